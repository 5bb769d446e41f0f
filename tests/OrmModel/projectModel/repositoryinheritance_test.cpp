// The inheritance and many-to-many repositories on SQLite.
#include <OrmModel/projectModel/repositoryinheritancechild.h>

#include <tests/OrmModel/projectModel/projectfixture.h>

#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/manytomanyassociationfield.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/projectModel/repositoryinheritanceparent.h>
#include <OrmModel/projectModel/repositorymanytomanyassociation.h>
#include <OrmModel/projectModel/repositorymanytomanyassociationentity.h>
#include <OrmModel/projectModel/repositorymanytomanyassociationfield.h>

#include <qnOrm/interfaces/iunitofwork.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using namespace ProjectModelTest;
using OrmModel::TSingle;
// Each pair holds the name of a field on the join entity, then the name of a field on the
// destination entity. With {b, y}, the from field lies on the join entity and the to field, y, on
// the destination.
typedef OrmModel::CManyToManyAssociationEntityRepository::TFieldPairList TPairs;

// Gives each test a seeded project with three of its entities already loaded. The tests compare
// raw pointers with these containers, which works because the repositories hand out one instance
// per stored object.
struct stRecords : stProjectFixture {
    stRecords()
    {
        SeedProject();
        auto& entities = Repository<OrmModel::CEntityRepository>();
        customer = entities.GetById(1);
        order = entities.GetById(2);
        product = entities.GetById(3);
        // Drops the count left by the three loads above, so a later TakeQueries reports only what
        // the test itself has sent.
        TakeQueries();
    }
    // Counts the objects waiting in the unit of work. A get-or-create call that leaves this number
    // unchanged has made no new record.
    unsigned int Queued() { return manager.GetUnitOfWork()->GetCount(); }
    OrmModel::CInheritanceChildRepository& Children()
    {
        return Repository<OrmModel::CInheritanceChildRepository>();
    }
    OrmModel::CManyToManyAssociationEntityRepository& Sides()
    {
        return Repository<OrmModel::CManyToManyAssociationEntityRepository>();
    }

    TSingle<OrmModel::CEntity> customer;
    TSingle<OrmModel::CEntity> order;
    TSingle<OrmModel::CEntity> product;
};

// The existing child is looked up by the derived entity alone. The base entity matters only when a
// child has to be made, so a later call with another base neither moves the child nor fails.
TEST(CInheritanceChildRepository, ADerivedEntityKeepsItsOneChildWhateverBaseIsNamed)
{
    stRecords f;
    TSingle<OrmModel::CInheritanceChild> child = f.Children().GetOrCreate(f.customer, f.product);
    EXPECT_EQ(f.product.Get(), child->GetChildEntity(false).Get());
    EXPECT_EQ(1, child->GetOwnerProject(false)->GetId());
    // The child record does not hold the base entity itself. It refers to a parent record, and
    // that one names the base.
    TSingle<OrmModel::CInheritanceParent> parent = child->GetInheritanceParent(false);
    ASSERT_TRUE(parent);
    EXPECT_EQ(f.customer.Get(), parent->GetBaseEntity(false).Get());
    // Two objects are queued: the new child and the new parent made along with it.
    EXPECT_EQ(2u, f.Queued());

    // Order is named as the base here, yet the child made for customer comes back. The count below
    // stays at 2, so no parent was made for order either.
    EXPECT_EQ(child.Get(), f.Children().GetOrCreate(f.order, f.product).Get());
    EXPECT_EQ(2u, f.Queued());
}

// The parent record is unique per base entity, so it is shared by the children of that base, even
// while none of these records has been flushed.
TEST(CInheritanceChildRepository, TwoDerivedEntitiesOfOneBaseShareItsParent)
{
    stRecords f;
    TSingle<OrmModel::CInheritanceChild> first = f.Children().GetOrCreate(f.customer, f.product);
    // The overload with ids takes the base first and the derived entity second: 1 is customer and
    // 2 is order. It must meet the same unflushed parent that the overload with containers has
    // just made.
    TSingle<OrmModel::CInheritanceChild> second = f.Children().GetOrCreate(1, 2);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(first->GetInheritanceParent(false).Get(), second->GetInheritanceParent(false).Get());
    EXPECT_EQ(first->GetInheritanceParent(false).Get(),
              f.Repository<OrmModel::CInheritanceParentRepository>().GetOrCreate(1).Get());
    // One parent and two children are queued. A count of 4 would mean that the second call had
    // made its own parent for customer.
    EXPECT_EQ(3u, f.Queued());
}

// An empty container is a failure in these calls, not a request for an empty result. The failure
// carries a fixed title and names the refusing method in its detail.
TEST(CInheritanceChildRepository, EmptyEntityContainersAreRefusedBeforeAnyLookup)
{
    stRecords f;
    const TSingle<OrmModel::CEntity> none;
    // The calls are kept as functions so that each one runs, and fails, inside its own
    // CatchFailure. They capture by reference, so f and none must outlive the list.
    const std::vector<std::function<void()>> calls{
        [&] { f.Children().GetOrCreate(none, f.product); },
        [&] { f.Children().GetOrCreate(f.customer, none); },
        [&] { f.Repository<OrmModel::CInheritanceParentRepository>().GetOrCreate(none); },
        [&] { f.Repository<OrmModel::CManyToManyAssociationRepository>().GetOrCreate(none); }};
    for (const auto& call : calls) {
        const OrmTestModel::Failure failure = OrmTestModel::CatchFailure(call);
        EXPECT_EQ("Entity is missing", failure.title);
        EXPECT_NE(std::string::npos, failure.detail.find("GetOrCreate")) << failure.detail;
        // No query has been sent, which shows that the argument is tested before the repository
        // looks for an existing record.
        EXPECT_EQ(0, f.TakeQueries());
    }
    // An id that finds no entity is refused too, after its one lookup.
    EXPECT_TRUE(OrmTestModel::CatchFailure([&] { f.Children().GetOrCreate(1, 77); }).bThrown);
    // Entity 1 exists, so a parent for it could have been made before id 77 failed. The empty
    // queue shows that the refused call leaves no half-made parent behind to be flushed later.
    EXPECT_EQ(0u, f.Queued());
}

// The rows are written with plain SQL, so the answers must come from the tables and not from
// objects that the repositories made earlier.
TEST(CInheritanceChildRepository, QueriesAnswerIdsAndCounts)
{
    stRecords f;
    // Entity 1 is the base through parent row 1, and entity 3 is derived from it through child row
    // 1. The child row refers to the parent row, so the parent is inserted first.
    f.Run("INSERT INTO [InheritanceParent](id, uid, uuid, tmpDirtyFlag, baseEntity_id, "
          "ownerProject_id) VALUES (1, 1061, 'ip-1', 0, 1, 1)");
    f.Run("INSERT INTO [InheritanceChild](id, uid, uuid, tmpDirtyFlag, inheritanceParent_id, "
          "childEntity_id, ownerProject_id) VALUES (1, 1062, 'ic-1', 0, 1, 3, 1)");
    auto& children = f.Children();
    EXPECT_EQ(1, children.GetCountOfChildEntity(3));
    // Entity 1 takes part only as a base, so it is not counted as a child.
    EXPECT_EQ(0, children.GetCountOfChildEntity(1));
    EXPECT_EQ(0, children.GetCountOfChildEntity(77));
    EXPECT_EQ(1, children.QueryBaseEntity(1));
    EXPECT_EQ(3, children.QueryChildEntity(1));
    // An id without a row gives kNoId from the queries that return an id, while the count above
    // gives 0 for the same unknown id. Callers have to test for the right one of the two.
    EXPECT_EQ(kNoId, children.QueryBaseEntity(77));
    EXPECT_EQ(kNoId, children.QueryChildEntity(77));
    EXPECT_EQ(1, children.GetOwnerProjectId(1));
    EXPECT_EQ(kNoId, children.GetOwnerProjectId(77));
}

// Adds the entity that joins the two sides of a many-to-many association. The base constructor
// runs first, so the module and project that the new row refers to are already seeded.
struct stManyToMany : stRecords {
    stManyToMany()
    {
        Run("INSERT INTO [Entity](id, name, uid, uuid, tmpDirtyFlag, module_id, ownerProject_id) "
            "VALUES (5, 'CustomerProduct', 1037, 'e-5', 0, 1, 1)");
        join = Repository<OrmModel::CEntityRepository>().GetById(5);
        // The load of the join entity would otherwise show up in the first count a test takes.
        TakeQueries();
    }
    TSingle<OrmModel::CEntity> join;
};

// The join entity is the key of its association. The second call finds the association although it
// has not been flushed, and the queue holds just that one new object.
TEST(CManyToManyAssociationRepository, OneAssociationPerJoinEntity)
{
    stManyToMany f;
    auto& associations = f.Repository<OrmModel::CManyToManyAssociationRepository>();
    TSingle<OrmModel::CManyToManyAssociation> association = associations.GetOrCreate(f.join);
    EXPECT_EQ(f.join.Get(), association->GetManyToManyEntity(false).Get());
    EXPECT_EQ(1, association->GetOwnerProject(false)->GetId());
    EXPECT_EQ(association.Get(), associations.GetOrCreate(f.join).Get());
    EXPECT_EQ(1u, f.Queued());
}

// A side is identified by its association, its destination entity, the owning flag and the set of
// first names in its pairs. The second names are used when a side is made but play no part in
// finding it.
TEST(CManyToManyAssociationEntityRepository, SidesAreFoundByDestinationFlagAndFirstNames)
{
    stManyToMany f;
    TSingle<OrmModel::CManyToManyAssociation> association =
        f.Repository<OrmModel::CManyToManyAssociationRepository>().GetOrCreate(f.join);
    // The first names a and b belong to the join entity, the second names x and y to customer, the
    // destination.
    const TPairs pairs{{L"a", L"x"}, {L"b", L"y"}};
    TSingle<OrmModel::CManyToManyAssociationEntity> side =
        f.Sides().GetOrCreate(association, f.customer, true, pairs);
    EXPECT_EQ(association.Get(), side->GetManyToManyAssociation(false).Get());
    EXPECT_EQ(f.customer.Get(), side->GetDestinationEntity(false).Get());
    EXPECT_EQ(1, side->GetIsOwningSide());
    EXPECT_EQ(1, side->GetOwnerProject(false)->GetId());
    OrmModel::TCollection<OrmModel::CManyToManyAssociationField> fields =
        side->GetManyToManyFields(false);
    // One field record is made per pair, in the order of the list: record 0 comes from {a, x} and
    // record 1 from {b, y}.
    ASSERT_EQ(2u, fields.GetCount());
    EXPECT_EQ(f.join.Get(), fields.Get(0)->GetFromField(false)->GetEntity(false).Get());
    EXPECT_EQ("y", Text(fields.Get(1)->GetToField(false)->GetName()));
    EXPECT_EQ(f.customer.Get(), fields.Get(1)->GetToField(false)->GetEntity(false).Get());

    EXPECT_EQ(side.Get(), f.Sides().GetOrCreate(association, f.customer, true, pairs).Get());
    // The pairs are in another order and their second names differ, one of them being empty. The
    // first names are still a and b, so the same side is found.
    EXPECT_EQ(
        side.Get(),
        f.Sides().Find(association, f.customer, true, TPairs{{L"b", L""}, {L"a", L"q"}}).Get());
    // The sets of first names must be equal. A third name, c, finds nothing, and neither does the
    // list below that has a alone.
    EXPECT_FALSE(f.Sides().Find(association, f.customer, true,
                                TPairs{{L"a", L"x"}, {L"b", L"y"}, {L"c", L"z"}}));
    EXPECT_FALSE(f.Sides().Find(association, f.customer, true, TPairs{{L"a", L"x"}}));
    EXPECT_FALSE(f.Sides().Find(association, f.product, true, pairs));

    // Only the flag differs from the first call, and that is enough for a second side. An
    // association may thus have the same entity on both sides, told apart by the flag.
    TSingle<OrmModel::CManyToManyAssociationEntity> inverse =
        f.Sides().GetOrCreate(association, f.customer, false, pairs);
    EXPECT_NE(side.Get(), inverse.Get());
    EXPECT_EQ(0, inverse->GetIsOwningSide());
    EXPECT_EQ(2u, association->GetManyToManyEntities(false).GetCount());
}

// The key of a pair is its side, its from field and its to field, in that order.
TEST(CManyToManyAssociationFieldRepository, GetOrCreateTwiceGivesOnePair)
{
    stManyToMany f;
    TSingle<OrmModel::CManyToManyAssociation> association =
        f.Repository<OrmModel::CManyToManyAssociationRepository>().GetOrCreate(f.join);
    // An empty pair list is accepted and gives a side without fields, to which the calls below add
    // their pairs one at a time.
    TSingle<OrmModel::CManyToManyAssociationEntity> side =
        f.Sides().GetOrCreate(association, f.customer, true, TPairs());
    auto& pairs = f.Repository<OrmModel::CManyToManyAssociationFieldRepository>();
    TSingle<OrmModel::CField> id = f.Repository<OrmModel::CFieldRepository>().GetById(1);
    TSingle<OrmModel::CField> name = f.Repository<OrmModel::CFieldRepository>().GetById(2);
    TSingle<OrmModel::CManyToManyAssociationField> pair = pairs.GetOrCreate(side, id, name);
    EXPECT_EQ(pair.Get(), pairs.GetOrCreate(side, id, name).Get());
    // The same two fields in swapped roles form another pair, because the direction counts.
    EXPECT_NE(pair.Get(), pairs.GetOrCreate(side, name, id).Get());
    EXPECT_EQ(side.Get(), pair->GetManyToManyAssociationEntity(false).Get());
    EXPECT_EQ(1, pair->GetOwnerProject(false)->GetId());
}

// An alias is searched from the point of view of one entity: the entity must take part in the
// association, and the alias must stand on the opposite side.
TEST(CManyToManyAssociationEntityRepository, AliasSearchAndTheSidesAssociation)
{
    stManyToMany f;
    f.Run("INSERT INTO [ManyToManyAssociation](id, uid, uuid, tmpDirtyFlag, manyToManyEntity_id, "
          "ownerProject_id) VALUES (1, 1081, 'mm-1', 0, 5, 1)");
    // Side 1 has the alias products and points to entity 1. Side 2 has the alias customers and
    // points to entity 3. Both belong to association 1.
    f.Run("INSERT INTO [ManyToManyAssociationEntity](id, alias, isOwningSide, uid, uuid, "
          "tmpDirtyFlag, manyToManyAssociation_id, destinationEntity_id, ownerProject_id) "
          "VALUES (1, 'products', 1, 1082, 'ms-1', 0, 1, 1, 1), "
          "(2, 'customers', 0, 1083, 'ms-2', 0, 1, 3, 1)");
    auto& sides = f.Sides();
    EXPECT_FALSE(sides.FindAssociationByAlias(1, L"", kNoId));
    EXPECT_FALSE(sides.FindAssociationByAlias(f.customer, NullText(), kNoId));
    // An empty or null alias matches nothing, and the answer is given without asking the database.
    // The rows inserted through Run do not enter this count.
    EXPECT_EQ(0, f.TakeQueries());

    TSingle<OrmModel::CManyToManyAssociation> found =
        sides.FindAssociationByAlias(1, L"customers", kNoId);
    // Entity 1 is on side 1 and the alias customers is on side 2, so association 1 is found. The
    // search from product below goes the other way, through the alias products.
    ASSERT_TRUE(found);
    EXPECT_EQ(1, found->GetId());
    EXPECT_EQ(found.Get(), sides.FindAssociationByAlias(f.product, L"products", kNoId).Get());
    // The entity's own side does not count, nor does the excluded association.
    EXPECT_FALSE(sides.FindAssociationByAlias(1, L"products", kNoId));
    // The last argument is the id of an association to leave out. With 1 excluded, the only match
    // is gone, so an association can be checked without colliding with itself.
    EXPECT_FALSE(sides.FindAssociationByAlias(1, L"customers", 1));

    EXPECT_EQ(1, sides.GetManyToManyAssociationId(2));
    // The two id lookups, from a side to its association and from an association to its project,
    // answer kNoId for an unknown id instead of failing.
    EXPECT_EQ(kNoId, sides.GetManyToManyAssociationId(77));
    EXPECT_EQ(1, f.Repository<OrmModel::CManyToManyAssociationRepository>().GetOwnerProjectId(1));
    EXPECT_EQ(kNoId,
              f.Repository<OrmModel::CManyToManyAssociationRepository>().GetOwnerProjectId(77));
}

} // namespace
