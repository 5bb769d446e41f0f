// The model's repository map: one repository for each class, found by its class through an
// entity manager, and the failures of a wrong name or a wrong class.
#include <OrmModel/baseObjects/repositorymapinstance.h>

#include <tests/OrmModel/modelclassrows.h>
#include <tests/qnOrm/ormtestmodel.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/repositoryattribute.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/projectModel/repositoryproject.h>
#include <OrmModel/projectModel/repositoryundoredostate.h>
#include <OrmModel/schema/projectmodelmap.h>
#include <OrmModel/schema/projectobjectfactory.h>

#include <qnOrm/entityManager/entitymanager.h>
#include <qnOrm/entityManager/ormmodelbundle.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/repository/repositorymap.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/demangle.h>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
using OrmModelTest::ModelClassRows;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;

// Entity managers need no database until they run a statement.
struct stBundle {
    // The const_cast is needed because the built model map is referred to as const while the
    // bundle takes a mutable pointer. The repository map passed in is the shared instance, so two
    // stBundle objects still lead to the same repositories.
    Orm::stOrmModelBundle bundle{
        const_cast<Orm::ModelMap::CModelMap*>(&OrmModel::BuildProjectModelMap()),
        OrmModel::RegisterProjectObjectFactory(), OrmModel::GetRepositoryMapInstance()};
};

// Walks the rows and the map's names in step, so a class that is registered in another position
// fails as surely as one that is absent. For each row the tag, the repository's own object type
// and its concrete class must all agree.
TEST(RepositoryMapInstance, RegistersOneRepositoryForEachClassInTheModelMapsOrder)
{
    Orm::CRepositoryMap* pMap = OrmModel::GetRepositoryMapInstance();
    // The literal pins the number of registered repositories independently of the row table, so
    // adding a model class means changing this number as well as the table.
    ASSERT_EQ(34u, pMap->GetCount());
    // An ASSERT rather than an EXPECT, because the loop below indexes the name list with the row
    // number and would run past its end if the list were shorter.
    ASSERT_EQ(ModelClassRows().size(), pMap->GetEntityNames().size());
    for (size_t i = 0; i < ModelClassRows().size(); ++i) {
        const OrmModelTest::stModelClassRow& row = ModelClassRows()[i];
        SCOPED_TRACE(row.entity);
        // Both sides are const char*, so this compares addresses and not characters: the map must
        // hold the very pointer that the tag function returns.
        EXPECT_EQ(row.tag(), pMap->GetEntityNames()[i]);
        Orm::IOrmObjectRepository& repository = pMap->GetRepositoryInterface(row.tag());
        EXPECT_EQ(row.tag(), repository.GetObjectType());
        // typeid on a reference to a polymorphic object gives the dynamic class, so the concrete
        // repository is checked and not the interface. For the row "Field" the expected name is
        // "OrmModel::CFieldRepository".
        EXPECT_EQ("OrmModel::C" + row.entity + "Repository",
                  Quenta::DemangleTypeName(typeid(repository)));
    }
}

// Records the address of each repository before the second call and compares afterwards. An equal
// map pointer alone would not show that the entries were left in place.
TEST(RepositoryMapInstance, ASecondCallGivesTheSameMapAndCreatesNothing)
{
    Orm::CRepositoryMap* pFirst = OrmModel::GetRepositoryMapInstance();
    std::vector<Orm::IOrmObjectRepository*> before;
    // Takes the address of the object behind the returned reference, so a repository replaced by
    // the second call would show up as a different pointer.
    for (const char* name : pFirst->GetEntityNames())
        before.push_back(&pFirst->GetRepositoryInterface(name));
    Orm::CRepositoryMap* pSecond = OrmModel::GetRepositoryMapInstance();
    EXPECT_EQ(pFirst, pSecond);
    EXPECT_EQ(34u, pSecond->GetCount());
    // The names are read from the second result, so position i must still lead to the repository
    // recorded at position i.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i], &pSecond->GetRepositoryInterface(pSecond->GetEntityNames()[i]));
}

// A repository holds one entity manager at a time, and the last fetch decides which. Code that
// keeps a repository reference while another manager fetches the same class finds its reference
// bound to that other manager.
TEST(RepositoryMapInstance, EveryFetchBindsTheSharedRepositoryToItsEntityManager)
{
    stBundle shared;
    Orm::CEntityManager first(nullptr, &shared.bundle);
    // Both managers use the same bundle and therefore the same repository map, which is what makes
    // them compete for one repository object. The null first argument suffices because no
    // statement is run.
    Orm::CEntityManager second(nullptr, &shared.bundle);

    OrmModel::CEntityRepository& a = OrmModel::FetchRepository<OrmModel::CEntityRepository>(first);
    EXPECT_EQ(&first, &a.GetEntityManager());
    // Fetches through the accessor instead of the free function, so the test also shows that both
    // ways bind the manager and reach the same object.
    OrmModel::CEntityRepository& b = OrmModel::CRepositoryAccessor(&second).GetEntityRepository();
    EXPECT_EQ(&a, &b);
    // The reference a was obtained through first, yet it now reports second: the later fetch
    // rebound the shared object.
    EXPECT_EQ(&second, &a.GetEntityManager());
    EXPECT_EQ(&b,
              &OrmModel::GetRepositoryMapInstance()->GetRepository<OrmModel::CEntityRepository>());
}

TEST(RepositoryMapInstance, TheAccessorHandsOutTheMapsInstances)
{
    // Declared before the manager that points into it, so it is destroyed after it.
    stBundle shared;
    Orm::CEntityManager manager(nullptr, &shared.bundle);
    const OrmModel::CRepositoryAccessor accessor(&manager);
    Orm::CRepositoryMap& map = *OrmModel::GetRepositoryMapInstance();
    // The accessor names only declared classes: compare complete objects by address.
    const std::vector<const void*> fetched{&accessor.GetAttributeRepository(),
                                           &accessor.GetAttributeTypeRepository(),
                                           &accessor.GetOrmFrameworkRepository(),
                                           &accessor.GetMvcFrameworkRepository(),
                                           &accessor.GetMvcWithOrmRepository(),
                                           &accessor.GetNewProjectImporterRepository(),
                                           &accessor.GetContainerTypeRepository(),
                                           &accessor.GetProjectCfgRepository(),
                                           &accessor.GetDataTypeRepository(),
                                           &accessor.GetScriptFileRepository(),
                                           &accessor.GetImportExportFormatRepository(),
                                           &accessor.GetInheritanceTypeRepository(),
                                           &accessor.GetExternalImporterRepository(),
                                           &accessor.GetTemplateRepository(),
                                           &accessor.GetDynamicWordRepository(),
                                           &accessor.GetCustomSettingRepository(),
                                           &accessor.GetProjectRepository(),
                                           &accessor.GetModuleRepository(),
                                           &accessor.GetEntityRepository(),
                                           &accessor.GetFieldRepository(),
                                           &accessor.GetAssociationRepository(),
                                           &accessor.GetAssociationFieldRepository(),
                                           &accessor.GetIndexRepository(),
                                           &accessor.GetIndexFieldRepository(),
                                           &accessor.GetManyToManyAssociationRepository(),
                                           &accessor.GetManyToManyAssociationFieldRepository(),
                                           &accessor.GetInheritanceParentRepository(),
                                           &accessor.GetInheritanceChildRepository(),
                                           &accessor.GetManyToManyAssociationEntityRepository(),
                                           &accessor.GetRegionRepository(),
                                           &accessor.GetCommentRepository(),
                                           &accessor.GetDeletedObjectRepository(),
                                           &accessor.GetUndoRedoActionRepository(),
                                           &accessor.GetUndoRedoStateRepository()};
    // Guards the indexing below. The list above has to follow the map's registration order,
    // because entry i is compared with the repository of name i.
    ASSERT_EQ(map.GetEntityNames().size(), fetched.size());
    for (size_t i = 0; i < fetched.size(); ++i) {
        SCOPED_TRACE(map.GetEntityNames()[i]);
        Orm::IOrmObjectRepository& repository = map.GetRepositoryInterface(map.GetEntityNames()[i]);
        // dynamic_cast to const void* gives the start of the complete object. The interface may be
        // a base at an offset inside the repository, so its plain address could differ from the
        // accessor's pointer even for the same object.
        EXPECT_EQ(dynamic_cast<const void*>(&repository), fetched[i]);
        // The map lookup does not take a manager, so the binding seen here comes from the accessor
        // call that filled the list.
        EXPECT_EQ(&manager, &repository.GetEntityManager());
    }
}

// Asks each repository at run time whether it also implements the deletion interface. Of the
// project model's classes, AssociationField, DeletedObject, UndoRedoAction and UndoRedoState are
// expected not to, and neither is any class listed before Project.
TEST(RepositoryMapInstance, OnlyTheProjectModelsRecordingRepositoriesAreDeletionNotifiers)
{
    Orm::CRepositoryMap& map = *OrmModel::GetRepositoryMapInstance();
    std::vector<std::string> notifying;
    for (size_t i = 0; i < ModelClassRows().size(); ++i) {
        // A cross-cast between two interfaces of one object: it succeeds only if the concrete
        // repository derives from both, and gives null otherwise. The name comes from the map and
        // the label from the row at the same index, so this relies on both having the same order.
        if (dynamic_cast<Logic::INotifyDeleteRepository*>(
                &map.GetRepositoryInterface(map.GetEntityNames()[i])) != nullptr)
            notifying.push_back(ModelClassRows()[i].entity);
    }
    const std::vector<std::string> expected{"Project",
                                            "Module",
                                            "Entity",
                                            "Field",
                                            "Association",
                                            "Index",
                                            "IndexField",
                                            "ManyToManyAssociation",
                                            "ManyToManyAssociationField",
                                            "InheritanceParent",
                                            "InheritanceChild",
                                            "ManyToManyAssociationEntity",
                                            "Region",
                                            "Comment"};
    // Vector equality is sensitive to order, so the expected names must stay in the order of the
    // model map.
    EXPECT_EQ(expected, notifying);
}

TEST(RepositoryMapInstance, ANameCopiedIntoAnotherBufferFindsNoRepository)
{
    // The string holds the same characters as the tag's name but at another address. The lookup
    // goes by pointer, so callers must pass the pointer from StaticTypeOf and not a rebuilt name.
    const std::string copy = Orm::StaticTypeOf<OrmModel::ProjectModel::Entity>();
    const Failure failure = CatchFailure(
        [&] { OrmModel::GetRepositoryMapInstance()->GetRepositoryInterface(copy.c_str()); });
    EXPECT_TRUE(failure.bThrown);
    EXPECT_EQ("Missing repository for entity", failure.title);
    EXPECT_NE(std::string::npos, failure.detail.find("Repository for object ["));
}

// Registration under an explicit tag accepts a repository of another class; the mismatch surfaces
// at the typed lookup. That failure has its own title, so it can be told apart from a tag with no
// entry.
TEST(RepositoryMapInstance, ARepositoryOfAnotherClassUnderTheTagIsRefusedByClass)
{
    // A local map, so that the wrong entry does not end up in the instance the other tests share.
    Orm::CRepositoryMap map;
    map.RegisterRepository(Orm::StaticTypeOf<OrmModel::ProjectModel::Field>(),
                           new OrmModel::CEntityRepository());
    map.RegisterRepository<OrmModel::CProjectRepository>();
    // The control case: a repository registered by its own class passes the same typed lookup that
    // refuses the wrong one below.
    EXPECT_NO_THROW(map.GetRepository<OrmModel::CProjectRepository>());
    // An entry does exist under the Field tag, but it is a CEntityRepository, so the typed lookup
    // throws instead of returning a reference to the wrong class.
    const Failure failure = CatchFailure([&] { map.GetRepository<OrmModel::CFieldRepository>(); });
    EXPECT_TRUE(failure.bThrown);
    EXPECT_EQ("Repository is NULL", failure.title);
    // The message has to name the requested repository class as well as the tag, since the pair
    // shows which registration is wrong.
    EXPECT_NE(std::string::npos, failure.detail.find("OrmModel::CFieldRepository"));
    EXPECT_NE(std::string::npos, failure.detail.find("OrmModel::ProjectModel::Field"));
    // An unregistered class fails in the map itself.
    EXPECT_EQ("Missing repository for entity",
              CatchFailure([&] { map.GetRepository<OrmModel::CUndoRedoStateRepository>(); }).title);
}

TEST(RepositoryMapInstance, ALookupWithoutEntityManagerNamesTheRepositorysClass)
{
    // Built directly and not fetched, so no entity manager has been bound to it.
    OrmModel::CAttributeRepository repository;
    // The id is arbitrary: the call has to fail on the missing manager before any lookup takes
    // place.
    const Failure failure = CatchFailure([&] { repository.GetById(1); });
    EXPECT_TRUE(failure.bThrown);
    EXPECT_EQ("Entity manager is NULL", failure.title);
    EXPECT_EQ("Entity manager for repository [OrmModel::CAttributeRepository] is NULL.",
              failure.detail);
}

} // namespace
