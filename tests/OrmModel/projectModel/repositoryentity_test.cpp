// The entity repository on SQLite: get-or-create in a module and in a project, unique names,
// load order and the small queries with their name lists.
#include <OrmModel/projectModel/repositoryentity.h>

#include <tests/OrmModel/projectModel/projectfixture.h>

#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositorymodule.h>
#include <OrmModel/projectModel/repositoryproject.h>

#include <qnOrm/interfaces/iunitofwork.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace ProjectModelTest;
using OrmModel::TSingle;

struct stEntities : stProjectFixture {
    stEntities()
    {
        SeedProject();
        shop = Repository<OrmModel::CProjectRepository>().GetById(1);
        other = Repository<OrmModel::CProjectRepository>().GetById(2);
        module1 = Repository<OrmModel::CModuleRepository>().GetById(1);
        module2 = Repository<OrmModel::CModuleRepository>().GetById(2);
        TakeQueries();
    }
    OrmModel::CEntityRepository& Entities() { return Repository<OrmModel::CEntityRepository>(); }

    TSingle<OrmModel::CProject> shop;
    TSingle<OrmModel::CProject> other;
    TSingle<OrmModel::CModule> module1;
    TSingle<OrmModel::CModule> module2;
};

std::vector<std::string> Names(OrmModel::TCollection<OrmModel::CEntity> entities)
{
    std::vector<std::string> names;
    for (unsigned int i = 0; i < entities.GetCount(); ++i)
        names.push_back(Text(entities.Get(i)->GetName()));
    return names;
}

TEST(CEntityRepository, CreatesUnderTheFirstNameFreeInTheProject)
{
    struct stCase {
        const wchar_t* name;
        std::string created;
    };
    // Invoice is taken only in the other project.
    const stCase cases[] = {{L"Order9", "Order10"},
                            {L"Customer", "Customer2"},
                            {L"Invoice", "Invoice"},
                            {L"Brand", "Brand"}};
    for (const stCase& c : cases) {
        stEntities f;
        TSingle<OrmModel::CEntity> entity = f.Entities().CreateWithUniqueName(f.module2, c.name);
        EXPECT_EQ(c.created, Text(entity->GetName()));
        EXPECT_EQ(f.module2.Get(), entity->GetModule(false).Get());
        EXPECT_EQ(Quenta::Orm::ObjectStateNew, f.manager.GetObjectState(entity.Get()));
    }
}

TEST(CEntityRepository, ModuleFormKeepsOrMovesAnEntityOfAnotherModule)
{
    {
        stEntities f;
        TSingle<OrmModel::CEntity> customer =
            f.Entities().GetOrCreate(f.module2, L"Customer", true);
        EXPECT_EQ(1, customer->GetId());
        EXPECT_EQ(f.module1.Get(), customer->GetModule(false).Get());
    }
    {
        stEntities f;
        TSingle<OrmModel::CEntity> customer =
            f.Entities().GetOrCreate(f.module2, L"Customer", false);
        EXPECT_EQ(1, customer->GetId());
        EXPECT_EQ(f.module2.Get(), customer->GetModule(false).Get());
        EXPECT_EQ(Quenta::Orm::ObjectStateModified, f.manager.GetObjectState(customer.Get()));
    }
}

TEST(CEntityRepository, ModuleFormReturnsItsOwnEntityAsItIsAndLinksANewOne)
{
    stEntities f;
    TSingle<OrmModel::CEntity> order = f.Entities().GetOrCreate(f.module1, L"Order9", false);
    EXPECT_EQ(2, order->GetId());
    EXPECT_EQ(Quenta::Orm::ObjectStateManaged, f.manager.GetObjectState(order.Get()));
    EXPECT_EQ(0u, f.manager.GetUnitOfWork()->GetCount());

    TSingle<OrmModel::CEntity> brand = f.Entities().GetOrCreate(f.module2, L"Brand", true);
    EXPECT_EQ(f.module2.Get(), brand->GetModule(false).Get());
    EXPECT_EQ(f.shop.Get(), brand->GetOwnerProject(false).Get());
    EXPECT_EQ(Quenta::Orm::ObjectStateNew, f.manager.GetObjectState(brand.Get()));
    f.TakeQueries();
    EXPECT_EQ(brand.Get(), f.Entities().GetOrCreate(f.module2, L"Brand", true).Get());
    EXPECT_EQ(0, f.TakeQueries());
}

TEST(CEntityRepository, ProjectFormPutsNewEntitiesIntoOneTmpModulePerProject)
{
    stEntities f;
    TSingle<OrmModel::CEntity> first = f.Entities().GetOrCreate(f.shop, L"Ghost");
    TSingle<OrmModel::CEntity> second = f.Entities().GetOrCreate(f.shop, L"Phantom");
    TSingle<OrmModel::CEntity> elsewhere = f.Entities().GetOrCreate(f.other, L"Ghost");
    TSingle<OrmModel::CModule> tmp = first->GetModule(false);
    ASSERT_TRUE(tmp);
    EXPECT_EQ("tmp", Text(tmp->GetName()));
    EXPECT_EQ(f.shop.Get(), tmp->GetProject(false).Get());
    EXPECT_EQ(tmp.Get(), second->GetModule(false).Get());
    EXPECT_NE(tmp.Get(), elsewhere->GetModule(false).Get());
    EXPECT_EQ(f.other.Get(), elsewhere->GetModule(false)->GetProject(false).Get());
    // Two modules and three entities queued.
    EXPECT_EQ(5u, f.manager.GetUnitOfWork()->GetCount());

    // A stored entity of the project is found wherever it lies.
    EXPECT_EQ(3, f.Entities().GetOrCreate(f.shop, L"Product")->GetId());
}

TEST(CEntityRepository, RefusesANullOrEmptyNameBeforeAnyLookup)
{
    stEntities f;
    const std::vector<std::function<void()>> calls{
        [&] { f.Entities().GetOrCreate(f.module1, NullText(), true); },
        [&] { f.Entities().GetOrCreate(f.module1, L"", false); },
        [&] { f.Entities().GetOrCreate(f.shop, NullText()); },
        [&] { f.Entities().GetOrCreate(f.shop, L""); }};
    for (const auto& call : calls) {
        EXPECT_EQ("Can't get entity with NULL name", OrmTestModel::CatchFailure(call).detail);
        EXPECT_EQ(0, f.TakeQueries());
    }
    EXPECT_EQ(0u, f.manager.GetUnitOfWork()->GetCount());
}

TEST(CEntityRepository, ModuleEntitiesComeInLoadOrderThenById)
{
    stEntities f;
    f.Run("INSERT INTO [Entity](id, name, innerLoadOrder, uid, uuid, tmpDirtyFlag, module_id, "
          "ownerProject_id) VALUES (5, 'Zeta', 1, 1035, 'e-5', 0, 1, 1)");
    EXPECT_EQ((std::vector<std::string>{"Order9", "Zeta", "Customer"}),
              Names(f.Entities().GetModuleEntitiesInLoadOrder(f.module1)));
    EXPECT_EQ((std::vector<std::string>{"Product"}),
              Names(f.Entities().GetModuleEntitiesInLoadOrder(f.module2)));
}

TEST(CEntityRepository, OwnerProjectAndPrimaryKeyQueries)
{
    stEntities f;
    auto& entities = f.Entities();
    EXPECT_EQ(2, entities.GetOwnerProjectId(4));
    EXPECT_EQ(kNoId, entities.GetOwnerProjectId(kNoId));
    EXPECT_EQ(kNoId, entities.GetOwnerProjectId(77));
    EXPECT_EQ(3, entities.GetCountOfProjectEntities(1));
    EXPECT_EQ(1, entities.GetCountOfProjectEntities(2));
    EXPECT_EQ(0, entities.GetCountOfProjectEntities(77));
    EXPECT_TRUE(entities.HasPrimaryKey(1));
    EXPECT_FALSE(entities.HasPrimaryKey(4));
    EXPECT_FALSE(entities.HasPrimaryKey(77));
    EXPECT_TRUE(entities.HasPrimaryKey(entities.GetById(3)));
    f.TakeQueries();
    EXPECT_FALSE(entities.HasPrimaryKey(TSingle<OrmModel::CEntity>()));
    EXPECT_EQ(0, f.TakeQueries());
}

TEST(CEntityRepository, NameListsOfEntitiesAndTheirFields)
{
    stEntities f;
    auto& entities = f.Entities();
    EXPECT_EQ("", Text(entities.GetEntityNames({}, L", ")));
    EXPECT_EQ("", Text(entities.GetFieldNamesOfEntities({}, L", ")));
    EXPECT_EQ(0, f.TakeQueries());

    EXPECT_EQ("Customer, Order9", Text(entities.GetEntityNames({2, 1}, L", ")));
    const std::vector<std::string> sent = f.TakeSelects();
    ASSERT_EQ(1u, sent.size());
    EXPECT_NE(std::string::npos, sent[0].find("e.id IN (1, 2)")) << sent[0];

    EXPECT_EQ("Customer', 'Order9", Text(entities.GetEntityNames({1, 2}, L"', '")));
    EXPECT_EQ("id;name", Text(entities.GetFieldNamesOfEntities({1}, L";")));
    EXPECT_EQ("id|name|id|customer_id", Text(entities.GetFieldNamesOfEntities({1, 2}, L"|")));
    EXPECT_TRUE(entities.GetEntityNames({77}, L", ").IsNull());
}

TEST(CEntityRepository, ParentAndChildNamesByAssociationThenInheritance)
{
    stEntities f;
    auto& entities = f.Entities();
    // Order9 points to Customer and derives from nothing: the list ends with the separator.
    EXPECT_EQ("Customer, ", Text(entities.GetParentEntityNames(2, L", ")));
    EXPECT_EQ("", Text(entities.GetParentEntityNames(1, L", ")));
    EXPECT_EQ("Order9, ", Text(entities.GetChildEntityNames(1, L", ")));

    // Product derives from Customer.
    f.Run("INSERT INTO [InheritanceParent](id, uid, uuid, tmpDirtyFlag, baseEntity_id, "
          "ownerProject_id) VALUES (1, 1061, 'ip-1', 0, 1, 1)");
    f.Run("INSERT INTO [InheritanceChild](id, uid, uuid, tmpDirtyFlag, inheritanceParent_id, "
          "childEntity_id, ownerProject_id) VALUES (1, 1062, 'ic-1', 0, 1, 3, 1)");
    EXPECT_EQ("Customer", Text(entities.GetParentEntityNames(3, L", ")));
    EXPECT_EQ("Order9' + 'Product", Text(entities.GetChildEntityNames(1, L"' + '")));
    EXPECT_EQ("", Text(entities.GetChildEntityNames(3, L", ")));
}

} // namespace

namespace
{

TEST(CEntityRepository, NameTestWithinTheProject)
{
    stEntities f;
    auto& entities = f.Entities();
    WString customer(L"Customer");
    EXPECT_TRUE(entities.IsNameUniqueInProject(kNoId, kNoId, customer));
    EXPECT_EQ(0, f.TakeQueries());
    // A new entity of the project, another project, and renaming an entity to its own name.
    EXPECT_FALSE(entities.IsNameUniqueInProject(1, kNoId, customer));
    EXPECT_TRUE(entities.IsNameUniqueInProject(2, kNoId, customer));
    EXPECT_TRUE(entities.IsNameUniqueInProject(1, 1, customer));
    EXPECT_FALSE(entities.IsNameUniqueInProject(1, 2, customer));
    WString invoice(L"Invoice");
    EXPECT_TRUE(OrmModel::CEntityRepository::IsNameUniqueInProject(&f.manager, 1, kNoId, invoice));
    EXPECT_FALSE(OrmModel::CEntityRepository::IsNameUniqueInProject(&f.manager, 2, kNoId, invoice));
}

} // namespace
