/*
 * Checks the factory that creates project-model objects from tag names. ModelClassRows() pairs
 * each tag with checks for its class, and the creation test walks those rows for single objects
 * and empty arrays. The later tests give the factory unknown names, and an array an object of
 * another class, and read the title and detail of the failure through CatchFailure().
 */
#include <OrmModel/schema/projectobjectfactory.h>

#include <tests/OrmModel/modelclassrows.h>
#include <tests/qnOrm/ormtestmodel.h>

#include <OrmModel/Behaviors/iundoredoable.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>
#include <qnOrm/utility/ormObjectFactory/ormobjectfactory.h>
#include <qnOrm/utility/statictypeof.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{

namespace Orm = Quenta::Orm;
typedef Orm::COrmObjectFactory<Quenta::SmartObject3::CMemoryManagerGraphImpl> CFactory;
using OrmModelTest::ModelClassRows;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;

const CFactory& ProjectFactory()
{
    // The tests work with the concrete factory; being a cast to a reference, this throws
    // std::bad_cast if the registered factory is of another type.
    return dynamic_cast<const CFactory&>(*OrmModel::RegisterProjectObjectFactory());
}

TEST(ProjectObjectFactory, IsOneFactoryWithARowForEachEntity)
{
    Orm::IOrmObjectFactory* pFactory = OrmModel::RegisterProjectObjectFactory();
    // One pointer and still 34 rows after repeated calls show that a later call registers nothing
    // twice.
    EXPECT_EQ(pFactory, OrmModel::RegisterProjectObjectFactory());
    EXPECT_EQ(34u, ProjectFactory().GetCount());
}

TEST(ProjectObjectFactory, EachTagNameCreatesAnObjectOfItsClass)
{
    for (const OrmModelTest::stModelClassRow& row : ModelClassRows()) {
        SCOPED_TRACE(row.entity);
        std::unique_ptr<Orm::IOrmObject> pObject(ProjectFactory().CreateOrmObject(row.tag()));
        // Asserted, because the lines below dereference the object.
        ASSERT_TRUE(row.isClass(pObject.get()));
        // A project-model object takes its uid when it is made; the others make no holder yet.
        EXPECT_EQ(dynamic_cast<Logic::IUndoRedoAble*>(pObject.get()) != nullptr,
                  row.hasHolder(*pObject));
        EXPECT_EQ(row.tag(), pObject->GetObjectType());
        EXPECT_EQ(nullptr, pObject->GetOwnerEntityManager());

        // The object type of a created object names its class again; a second object is new.
        std::unique_ptr<Orm::IOrmObject> pAgain(
            ProjectFactory().CreateOrmObject(pObject->GetObjectType()));
        EXPECT_TRUE(row.isClass(pAgain.get()));
        EXPECT_NE(pObject.get(), pAgain.get());

        std::unique_ptr<CFactory::TArray> pArray(ProjectFactory().CreateOrmObjectArray(row.tag()));
        EXPECT_EQ(0u, pArray->GetCount());
    }
}

TEST(ProjectObjectFactory, NamesThatAreNoKeyFailAndAddNoRow)
{
    const std::string entityName = Orm::StaticTypeOf<OrmModel::ProjectModel::Entity>();
    const std::string copied(entityName);
    struct Case {
        const char* name;
        std::string shown;
    } cases[] = {
        {Orm::StaticTypeOf<OrmModel::CEntity>(), "OrmModel::CEntity"},
        // Equal characters at another address are another key.
        {copied.c_str(), entityName},
        {nullptr, "(NULL)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Failure object = CatchFailure([&] { ProjectFactory().CreateOrmObject(c.name); });
        EXPECT_TRUE(object.bThrown);
        EXPECT_EQ("CreateOrmObject failed", object.title);
        EXPECT_EQ("Unknown class name [" + c.shown + "]", object.detail);
        // A failing array call reports under the title of the object call, so the title alone does
        // not tell the two apart.
        Failure array = CatchFailure([&] { ProjectFactory().CreateOrmObjectArray(c.name); });
        EXPECT_EQ("CreateOrmObject failed", array.title);
        EXPECT_EQ(object.detail, array.detail);
    }
    EXPECT_EQ(34u, ProjectFactory().GetCount());
}

TEST(ProjectObjectFactory, ArrayTakesOnlyObjectsOfItsClass)
{
    Orm::COrmObjectCollectionContainer list;
    CFactory::TArray* pArray =
        ProjectFactory().CreateOrmObjectArray(Orm::StaticTypeOf<OrmModel::ProjectModel::Entity>());
    list = pArray;
    // Added through pArray after the assignment, so the count read from list shows that the
    // container refers to this array and not to a copy.
    pArray->Add(new OrmModel::CEntity());
    EXPECT_EQ(1u, list.GetCount());

    // The field stays with the unique_ptr, since the array refuses it and does not take it over.
    std::unique_ptr<OrmModel::CField> pField(new OrmModel::CField());
    Failure failure = CatchFailure([&] { pArray->Add(pField.get()); });
    EXPECT_EQ("Convert from TBaseObject failed", failure.title);
    // Still 1, so the refused field left no entry behind.
    EXPECT_EQ(1u, list.GetCount());
}

} // namespace
