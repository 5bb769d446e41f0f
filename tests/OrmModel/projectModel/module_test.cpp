/*
 * Checks a module's links to its projects, entities, regions and comments, mostly on unsaved
 * objects in memory, by changing one end of a link and reading both. Where it matters whether a
 * call goes to a repository, a fake entity manager with counting or recording repositories is set
 * on the module, and it is taken off again before the test ends. The last test saves a small graph
 * through a model store instead, then reads it back by SQL and by index. Held objects pass through
 * S on their way into setters, and returned collections pass through Members on their way into
 * comparisons.
 */
#include <OrmModel/projectModel/module.h>

#include <tests/OrmModel/modelrepositories.h>
#include <tests/OrmModel/modelstore.h>
#include <tests/qnOrm/ormtestgraph.h>
#include <tests/qnOrm/ormtestrepositories.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/importexportformat.h>
#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/indexes/index.h>
#include <qnOrm/ormObject/indexes/indexlist.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/statictypeof.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace Orm = Quenta::Orm;
using Orm::StaticTypeOf;
using OrmModel::TSingle;
using OrmTestGraph::Held;
typedef OrmModel::ProjectModel::Module::Associations ModuleEnds;
typedef String::CSmartString<wchar_t> WString;

template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

// Keeps the collection's own order, so comparing the result with a vector checks membership, order
// and repeats in one step.
template <class T> std::vector<Orm::IOrmObject*> Members(T collection)
{
    std::vector<Orm::IOrmObject*> members;
    for (const auto* pElement : collection)
        members.push_back(pElement->m_pElement);
    return members;
}

TEST(Module, NewModuleReadsNullAndAsksNoRepository)
{
    OrmTestGraph::CFakeEntityManager manager;
    int lookups = 0;
    OrmModelTest::AddEmptyRepositories(manager.repositories, lookups);
    OrmModel::BaseObjects::CBaseModule module;
    module.SetOwnerEntityManager(&manager);

    for (const WString& text :
         {module.GetName(), module.GetDescription(), module.GetExternalStoragePath(),
          module.GetImportExportPath(), module.GetVisBkColor()})
        EXPECT_TRUE(text.IsNull());
    // An unset integer property reads as 2147483646, one below the largest 32-bit int, so 0 stays
    // usable as a real value.
    for (int value : {module.GetId(), module.GetVisSizeX(), module.GetVisSizeY(),
                      module.GetVisSizeX2(), module.GetVisSizeY2(), module.GetVisPositionX(),
                      module.GetVisPositionY(), module.GetTmpDirtyFlag()})
        EXPECT_EQ(2147483646, value);
    // A new module is given its identity.
    EXPECT_NE(2147483646, module.GetUid());
    EXPECT_FALSE(module.GetUuid().IsNullOrEmpty());
    EXPECT_FALSE(module.HasProject());
    EXPECT_FALSE(module.HasOwnerProject());
    EXPECT_FALSE(module.HasOrmAttribute());
    EXPECT_FALSE(module.HasImportExportFormat());
    EXPECT_TRUE(module.GetProject(false).IsEmpty());
    EXPECT_TRUE(module.GetImportExportFormat(false).IsEmpty());
    EXPECT_EQ(0u, module.GetEntities(false).GetCount());
    EXPECT_EQ(0u, module.GetRegions(false).GetCount());
    EXPECT_EQ(0u, module.GetComments(false).GetCount());
    EXPECT_FALSE(module.HasAnyEntities());
    // Checked after all the calls above so that it covers them together: on an unsaved module
    // neither the Has nor the Get methods may reach a repository.
    EXPECT_EQ(0, lookups);
    // Taken off while both objects are alive, so the module is destroyed without a manager set.
    module.SetOwnerEntityManager(nullptr);
}

// Project is a two-sided link: setting it on the module also edits the module lists of the old and
// the new project. OwnerProject is a separate link to the same type and has no such list to
// maintain.
TEST(Module, ProjectLinkMovesTheModuleBetweenProjectsAndListsItOnce)
{
    Held<OrmModel::CProject> first, second;
    Held<OrmModel::CModule> module, other;

    module->SetProject(S(first));
    EXPECT_TRUE(first->HasModules(S(module)));
    module->SetProject(S(second));
    EXPECT_FALSE(first->HasAnyModules());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{module.pObject}, Members(second->GetModules(false)));

    // The same project again: unlinked and linked again, so once and now last.
    other->SetProject(S(second));
    module->SetProject(S(second));
    // Traced: after other joins, the list is module, other. Setting the same project on module
    // takes it out and appends it, which gives other, module.
    EXPECT_EQ((std::vector<Orm::IOrmObject*>{other.pObject, module.pObject}),
              Members(second->GetModules(false)));

    // OwnerProject is one-sided: the project is not told.
    module->SetOwnerProject(S(first));
    EXPECT_FALSE(first->HasAnyModules());
    module->SetOwnerProject(TSingle<OrmModel::CProject>());
    EXPECT_FALSE(module->HasOwnerProject());
    // Clearing OwnerProject leaves the Project link as it was, so the module still belongs to
    // second here.
    EXPECT_EQ(second.pObject, module->GetProject(false).Get());
}

// Covers a module that holds only the foreign key of its old project. The move may look for that
// project among the objects already in memory, but must not load it merely to take the module off
// its list.
TEST(Module, ProjectKnownOnlyByItsKeyLosesNothingButTheModulesLink)
{
    OrmTestGraph::CFakeEntityManager manager;
    auto* pProjects = new OrmTestRepositories::CTestRepository<OrmModel::ProjectModel::Project>();
    manager.repositories.AddRepository(StaticTypeOf<OrmModel::ProjectModel::Project>(),
                                       pProjects);
    Held<OrmModel::CProject> stored, target;
    Held<OrmModel::CModule> module;
    module->SetOwnerEntityManager(&manager);
    Orm::IOrmObjectAssociation& end =
        module->GetAssociationList().GetAssociationHolder(StaticTypeOf<ModuleEnds::Project>());
    // Gives the link key 5 without any project object behind it; AcceptChanges then takes that key
    // as the current state.
    end.GetKeyForUpdate().GetKeyProperties()[0]->SetValueFromString(L"5");
    end.AcceptChanges();
    // The stored project lists the module, but is not found in the identity map.
    stored->GetAssociationList()
        .GetAssociationHolder(StaticTypeOf<OrmModel::ProjectModel::Project::Associations::Modules>())
        .AttachAssociatedObject(module.pObject);
    pProjects->pByPrimaryKey = stored.pObject;

    module->SetProject(S(target));
    // One lookup is made for the old project, restricted to the identity map. The old project
    // therefore keeps a list that still names the module, while the module itself names only the
    // target.
    EXPECT_EQ(1, pProjects->primaryKeyCalls);
    EXPECT_TRUE(pProjects->lastOnlyIdentityMap);
    EXPECT_TRUE(stored->HasModules(S(module)));
    EXPECT_TRUE(target->HasModules(S(module)));
    EXPECT_EQ(target.pObject, module->GetProject(false).Get());
    module->SetOwnerEntityManager(nullptr);
}

TEST(Module, MembersMoveBetweenModulesFromTheModulesSide)
{
    Held<OrmModel::CModule> first, second;
    Held<OrmModel::CEntity> entity;
    Held<OrmModel::CRegion> region;
    Held<OrmModel::CComment> comment;

    first->AddEntities(S(entity));
    first->AddRegions(S(region));
    first->AddComments(S(comment));
    // Adding to a second module is a move: the entity leaves the first module's list and its own
    // module link changes, without a prior RemoveEntities.
    second->AddEntities(S(entity));
    EXPECT_FALSE(first->HasEntities(S(entity)));
    EXPECT_TRUE(second->HasEntities(S(entity)));
    EXPECT_EQ(second.pObject, entity->GetModule(false).Get());

    // A member of another module is taken out of nothing and keeps its module.
    second->RemoveRegions(S(region));
    EXPECT_EQ(first.pObject, region->GetModule(false).Get());
    EXPECT_TRUE(first->HasRegions(S(region)));
    first->RemoveComments(S(comment));
    EXPECT_FALSE(comment->HasModule());
    EXPECT_FALSE(first->HasAnyComments());
    // An empty container is ignored. The first module lost its entity in the move above, so a list
    // that is still empty shows that no blank element was added.
    first->AddEntities(TSingle<OrmModel::CEntity>());
    EXPECT_FALSE(first->HasAnyEntities());
}

// Deleting clears the module's single links, and the project's list follows because Project is
// two-sided. Entities and regions are not unlinked: they go on naming the deleted module, so code
// that deletes a module has to deal with its members itself.
TEST(Module, OnDeletedDropsTheFourLinksAndKeepsTheCollections)
{
    Held<OrmModel::CProject> project;
    Held<OrmModel::CModule> module;
    Held<OrmModel::CAttribute> attribute;
    Held<OrmModel::CImportExportFormat> format;
    Held<OrmModel::CEntity> entity;
    Held<OrmModel::CRegion> region;
    module->SetProject(S(project));
    module->SetOwnerProject(S(project));
    module->SetOrmAttribute(S(attribute));
    module->SetImportExportFormat(S(format));
    module->AddEntities(S(entity));
    module->AddRegions(S(region));

    module->OnDeleted();
    EXPECT_FALSE(module->HasProject());
    EXPECT_FALSE(module->HasOwnerProject());
    EXPECT_FALSE(module->HasOrmAttribute());
    EXPECT_FALSE(module->HasImportExportFormat());
    EXPECT_FALSE(project->HasAnyModules());
    EXPECT_TRUE(module->HasEntities(S(entity)));
    EXPECT_EQ(module.pObject, region->GetModule(false).Get());
}

TEST(Module, NameAndProjectPairsTheNameWithTheOwnerProject)
{
    OrmModel::CModule module;
    const Orm::Index& key =
        module.GetIndexList().GetIndex(StaticTypeOf<OrmModel::ProjectModel::Module::Indexes::NameAndProject>());
    std::vector<std::string> parts;
    // An index part is either a property or an association, and each kind keeps its tag in a
    // different place.
    for (const Orm::stIndexPart& part : key)
        parts.push_back(part.kind == Orm::stIndexPart::KindProperty
                            ? part.pProperty->GetPropertyTag()
                            : part.pAssociation->GetAssociationTag());
    // The order is part of the contract, because a lookup by this index passes its values in the
    // same order: name first, then the owner project's key.
    EXPECT_EQ((std::vector<std::string>{StaticTypeOf<OrmModel::ProjectModel::Module::Name>(),
                                        StaticTypeOf<ModuleEnds::OwnerProject>()}),
              parts);
}

TEST(Module, EqualNamesUnderDifferentOwnerProjectsAreStoredAndFoundApart)
{
    OrmModelTest::stModelStore store;
    // Needs the store's manager, so the store has to be declared first.
    OrmModelTest::stStoredProject graph(store.manager);
    Held<OrmModel::CProjectCfg> cfg;
    Held<OrmModel::CProject> owner;
    Held<OrmModel::CModule> first, second;
    cfg->SetMvc(S(graph.mvc));
    cfg->SetOrm(S(graph.orm));
    owner->SetProjectCfg(S(cfg));
    for (Orm::IOrmObject* pObject : std::vector<Orm::IOrmObject*>{cfg.pObject, owner.pObject}) {
        OrmModelTest::FillColumns(*pObject);
        store.manager.Attach(pObject);
    }
    // Both under one Project, each with its own OwnerProject.
    for (auto* pModule : {first.pObject, second.pObject}) {
        pModule->SetProject(S(graph.project));
        OrmModelTest::FillColumns(*pModule);
        // Set after FillColumns, so the stored name is Shop whatever the fill put there.
        pModule->SetName(WString(L"Shop"));
        store.manager.Attach(pModule);
    }
    // From here on the two modules differ in their owner, while name and Project stay equal.
    first->SetOwnerProject(S(graph.project));
    second->SetOwnerProject(S(owner));
    store.manager.Flush();
    // Both rows were accepted, so an equal name under the same Project is no conflict as long as
    // the owner projects differ.
    EXPECT_EQ("2", store.Value("SELECT count(*) FROM [Module] WHERE name = 'Shop'"));

    Orm::CRepositoryParamList values;
    values.AddValue(Quenta::CVariantValue(WString(L"Shop")));
    // The key is read after Flush, once the owner has been stored.
    values.AddValue(Quenta::CVariantValue(OrmModelTest::KeyOf(*owner.pObject)));
    Orm::COrmObjectSingleContainer found =
        store.Repository<OrmModel::ProjectModel::Module>().GetByIndex(
            StaticTypeOf<OrmModel::ProjectModel::Module::Indexes::NameAndProject>(), values);
    // Comparing pointers shows two things: the owner's key picked the right one of two equal
    // names, and the lookup gave back the object already in memory, not a second copy.
    EXPECT_EQ(second.pObject, found.Get());
}

} // namespace
