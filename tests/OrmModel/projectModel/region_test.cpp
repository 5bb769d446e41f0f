/*
 * Checks regions as a tree: each has at most one parent, and the parent's list of children must
 * agree with it however the link is changed. A parent that lies inside the region's own subtree is
 * refused before anything is altered, which requires walking up the parents and, for stored
 * regions, loading them. The first tests work on objects in memory. The StoredRegions tests use a
 * database, where raw SQL can write a loop that the setters would refuse, and where a parent and
 * its child are saved together.
 */
#include <OrmModel/projectModel/region.h>

#include <tests/OrmModel/modelrepositories.h>
#include <tests/OrmModel/modelstore.h>
#include <tests/qnOrm/ormtestgraph.h>
#include <tests/qnOrm/ormtestmodel.h>

#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/projectModel/comment.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/regiontags.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/object/associationlist.h>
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
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
typedef OrmModel::ProjectModel::Region::Associations RegionEnds;
typedef String::CSmartString<wchar_t> WString;

template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

// Passed as a parent, it makes the region a root; passed as a child, it adds nothing.
TSingle<OrmModel::CRegion> NoRegion()
{
    return TSingle<OrmModel::CRegion>();
}

template <class T> std::vector<Orm::IOrmObject*> Members(T collection)
{
    std::vector<Orm::IOrmObject*> members;
    for (const auto* pElement : collection)
        members.push_back(pElement->m_pElement);
    return members;
}

// Reads the list without asking for a reload, so it shows what the setters did to the objects in
// memory.
std::vector<Orm::IOrmObject*> ChildrenOf(const Held<OrmModel::CRegion>& region)
{
    return Members(region->GetChildRegions(false));
}

TEST(Region, NewRegionReadsNullAndAsksNoRepository)
{
    OrmTestGraph::CFakeEntityManager manager;
    int lookups = 0;
    OrmModelTest::AddEmptyRepositories(manager.repositories, lookups);
    OrmModel::BaseObjects::CBaseRegion region;
    region.SetOwnerEntityManager(&manager);

    for (const WString& text :
         {region.GetCaption(), region.GetDescription(), region.GetVisBkColor()})
        EXPECT_TRUE(text.IsNull());
    for (int value : {region.GetId(), region.GetVisSizeX(), region.GetVisSizeY(),
                      region.GetVisSizeX2(), region.GetVisSizeY2(), region.GetVisPositionX(),
                      region.GetVisPositionY(), region.GetTmpDirtyFlag()})
        EXPECT_EQ(2147483646, value);
    // A new region is given its identity.
    EXPECT_NE(2147483646, region.GetUid());
    EXPECT_FALSE(region.GetUuid().IsNullOrEmpty());
    EXPECT_FALSE(region.HasOwnerProject());
    EXPECT_FALSE(region.HasModule());
    EXPECT_FALSE(region.HasOrmAttribute());
    EXPECT_FALSE(region.HasOwnerRegion());
    EXPECT_TRUE(region.GetOwnerRegion(false).IsEmpty());
    EXPECT_FALSE(region.HasAnyEntities());
    EXPECT_FALSE(region.HasAnyChildRegions());
    EXPECT_FALSE(region.HasAnyComments());
    // Passing true asks for a reload, but an unsaved region has no key to search by, so the result
    // is empty and the lookup count stays 0.
    EXPECT_EQ(0u, region.GetChildRegions(true).GetCount());
    EXPECT_EQ(0u, region.GetEntities(false).GetCount());
    EXPECT_EQ(0, lookups);

    // The parent link is the one self-referring association.
    const Orm::IOrmObjectAssociation& parent =
        region.GetAssociationList().GetAssociationHolder(StaticTypeOf<RegionEnds::OwnerRegion>());
    EXPECT_TRUE(parent.IsSelfReferring());
    // The link may be empty because the top regions of a tree have no parent.
    EXPECT_FALSE(parent.IsRequired());
    region.SetOwnerEntityManager(nullptr);
}

// Runs one region through the ways its parent can change, from the child's side and from the
// parent's, and compares both ends after each step.
TEST(Region, ParentMovesKeepBothSidesInStep)
{
    Held<OrmModel::CRegion> region, p, q, child;

    region->SetOwnerRegion(S(p));
    // A move in one call: p loses the region from its list before or as q gains it, so the region
    // is never left in two lists afterwards.
    region->SetOwnerRegion(S(q));
    EXPECT_TRUE(ChildrenOf(p).empty());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{region.pObject}, ChildrenOf(q));
    EXPECT_EQ(q.pObject, region->GetOwnerRegion(false).Get());

    // No parent on a root changes nothing.
    p->SetOwnerRegion(NoRegion());
    EXPECT_FALSE(p->HasOwnerRegion());
    EXPECT_TRUE(ChildrenOf(p).empty());

    // Adopting another parent's child moves it.
    p->AddChildRegions(S(region));
    EXPECT_TRUE(ChildrenOf(q).empty());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{region.pObject}, ChildrenOf(p));
    EXPECT_EQ(p.pObject, region->GetOwnerRegion(false).Get());

    // Removing another parent's child changes nothing on either side.
    q->RemoveChildRegions(S(region));
    EXPECT_EQ(p.pObject, region->GetOwnerRegion(false).Get());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{region.pObject}, ChildrenOf(p));
    p->RemoveChildRegions(S(region));
    EXPECT_FALSE(region->HasOwnerRegion());
    EXPECT_TRUE(ChildrenOf(p).empty());

    // A deleted region leaves its parent; its children still name it.
    child->SetOwnerRegion(S(region));
    // Places the region in the middle, with q above and child below, so that the deletion has a
    // link to drop and one to keep.
    region->SetOwnerRegion(S(q));
    region->OnDeleted();
    EXPECT_FALSE(region->HasOwnerRegion());
    EXPECT_TRUE(ChildrenOf(q).empty());
    EXPECT_EQ(region.pObject, child->GetOwnerRegion(false).Get());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{child.pObject}, ChildrenOf(region));
}

// Deleting drops the region's own links upwards and takes it off the module's list. Entities and
// comments keep naming it, so they are not freed by the deletion.
TEST(Region, OnDeletedLeavesModuleAndKeepsEntitiesAndComments)
{
    Held<OrmModel::CProject> project;
    Held<OrmModel::CModule> module;
    Held<OrmModel::CRegion> region;
    Held<OrmModel::CAttribute> attribute;
    Held<OrmModel::CEntity> entity;
    Held<OrmModel::CComment> comment;
    region->SetModule(S(module));
    // Setting the same module twice must still leave one entry in its list.
    region->SetModule(S(module));
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{region.pObject}, Members(module->GetRegions(false)));
    region->SetOwnerProject(S(project));
    region->SetOrmAttribute(S(attribute));
    // Linked from the entity's side; the region's list picks it up without a call on the region.
    entity->SetRegion(S(region));
    EXPECT_TRUE(region->HasEntities(S(entity)));
    region->AddComments(S(comment));

    region->OnDeleted();
    EXPECT_FALSE(region->HasModule());
    EXPECT_FALSE(region->HasOwnerProject());
    EXPECT_FALSE(region->HasOrmAttribute());
    EXPECT_FALSE(module->HasAnyRegions());
    EXPECT_EQ(region.pObject, entity->GetRegion(false).Get());
    EXPECT_EQ(region.pObject, comment->GetRegion(false).Get());
}

// The refusal of a parent at or below the region.
void ExpectRefused(const Failure& failure, int uid)
{
    // A failed ASSERT leaves only this helper, not the calling test, so the remaining refusals are
    // still checked.
    ASSERT_TRUE(failure.bThrown);
    EXPECT_EQ("Invalid region parent", failure.title);
    // The uid is that of the region that would move, not of the parent it was offered. For uid 21
    // the text starts with "Region [21]".
    EXPECT_EQ("Region [" + std::to_string(uid) +
                  "] can't be placed inside itself or inside one of its child regions",
              failure.detail);
}

// The tree starts as outer, region, child, grandchild from the top down, with root standing apart.
TEST(Region, ParentAtOrBelowTheRegionIsRefusedBeforeAnythingChanges)
{
    Held<OrmModel::CRegion> root, region, child, grandchild, outer;
    region->SetUid(21);
    root->SetUid(11);
    region->SetOwnerRegion(S(outer));
    child->SetOwnerRegion(S(region));
    grandchild->SetOwnerRegion(S(child));

    ExpectRefused(CatchFailure([&] { region->SetOwnerRegion(S(region)); }), 21);
    // Offered as a child or as a parent, the region meets the same check, so neither side offers a
    // way round it.
    ExpectRefused(CatchFailure([&] { region->AddChildRegions(S(region)); }), 21);
    ExpectRefused(CatchFailure([&] { region->SetOwnerRegion(S(grandchild)); }), 21);
    // The call is made on grandchild, yet the message names 21, because region is the one that
    // would be moved.
    ExpectRefused(CatchFailure([&] { grandchild->AddChildRegions(S(region)); }), 21);
    // The region kept its place in the tree.
    EXPECT_EQ(outer.pObject, region->GetOwnerRegion(false).Get());
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{region.pObject}, ChildrenOf(outer));
    EXPECT_EQ(std::vector<Orm::IOrmObject*>{child.pObject}, ChildrenOf(region));

    // A parent beside the region's subtree is taken, a former ancestor too.
    region->SetOwnerRegion(S(root));
    EXPECT_EQ(root.pObject, region->GetOwnerRegion(false).Get());
    // Allowed only because region has just left outer. The chain is now root, region, child,
    // outer, so the former ancestor ends up at the bottom without closing a loop.
    child->AddChildRegions(S(outer));
    EXPECT_EQ(child.pObject, outer->GetOwnerRegion(false).Get());
    // An empty container is never refused.
    grandchild->AddChildRegions(NoRegion());
    region->SetOwnerRegion(NoRegion());
    EXPECT_FALSE(region->HasOwnerRegion());
}

// A stored project with one module, whose regions the tests write.
class StoredRegions : public testing::Test
{
protected:
    // Saves the project and module first, since the inserted rows need their ids. The member order
    // matters too: graph is built from the manager in store.
    StoredRegions() { store.manager.Flush(); }

    // Writes the row directly, past the setters and their loop check. A parent of 0 is stored as
    // NULL, which makes a root. The uid is the id plus 9000, so region 101 has uid 9101 and uuid
    // 'r101'.
    void InsertRegion(int id, int parent)
    {
        const std::string project = std::to_string(OrmModelTest::KeyOf(*graph.project.pObject));
        const std::string module = std::to_string(OrmModelTest::KeyOf(*graph.module.pObject));
        store.Execute("INSERT INTO [Region] (id, uid, uuid, tmpDirtyFlag, ownerProject_id, "
                      "module_id, region_id) VALUES (" +
                      std::to_string(id) + ", " + std::to_string(id + 9000) + ", 'r" +
                      std::to_string(id) + "', 0, " + project + ", " + module + ", " +
                      (parent == 0 ? std::string("NULL") : std::to_string(parent)) + ")");
    }

    // Repacks the store's general container as a typed one while the first is still alive.
    TSingle<OrmModel::CRegion> LoadRegion(int id)
    {
        Orm::COrmObjectSingleContainer loaded = store.Load<OrmModel::ProjectModel::Region>(id);
        TSingle<OrmModel::CRegion> region;
        region.Attach(loaded.Get());
        return region;
    }

    OrmModelTest::stModelStore store;
    OrmModelTest::stStoredProject graph{store.manager};
};

TEST_F(StoredRegions, StoredLoopIsWalkedOnceAndEndsInTheRefusal)
{
    // Two regions that name each other as parent: a tree without a root.
    InsertRegion(101, 102);
    // Closes the loop. The row before it already named 102 when no such row existed, so the
    // database has to accept a parent that is not there yet.
    InsertRegion(102, 101);
    TSingle<OrmModel::CRegion> first = LoadRegion(101);
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_TRUE(first->HasOwnerRegion());
    // Discards the queries spent on loading, so the next count covers only the walk.
    store.TakeQueries();

    // The walk loads the second region by its key and stops on meeting the first again.
    Held<OrmModel::CRegion> fresh;
    // Traced: the walk goes from 101 to 102, which costs the one query, and then back to 101,
    // where it ends. The new region was not met on the way, so the parent is accepted even though
    // it sits in a loop.
    fresh->SetOwnerRegion(first);
    EXPECT_EQ(first.Get(), fresh->GetOwnerRegion(false).Get());
    EXPECT_EQ(1, store.TakeQueries());

    TSingle<OrmModel::CRegion> second = first->GetOwnerRegion(false);
    ASSERT_FALSE(second.IsEmpty());
    EXPECT_EQ(9102, second->GetUid());
    ExpectRefused(CatchFailure([&] { second->SetOwnerRegion(first); }), 9102);
    ExpectRefused(CatchFailure([&] { first->SetOwnerRegion(fresh.holder); }), 9101);
    // Going up from fresh leads to 101 and then to 102, the very region being added, so a match
    // two steps up is found as well.
    ExpectRefused(CatchFailure([&] { fresh->AddChildRegions(second); }), 9102);
    // Both regions of the loop are in memory by now, so the three refusals are decided without a
    // query.
    EXPECT_EQ(0, store.TakeQueries());
    EXPECT_EQ(second.Get(), first->GetOwnerRegion(false).Get());
}

// The child's foreign key cannot be known until the parent's row has its id, and both rows are
// made in the same Flush.
TEST_F(StoredRegions, ParentAndChildMadeInOneCommitAreBothStored)
{
    Held<OrmModel::CRegion> parent, child;
    for (auto* pRegion : {child.pObject, parent.pObject}) {
        pRegion->SetModule(S(graph.module));
        pRegion->SetOwnerProject(S(graph.project));
        OrmModelTest::FillColumns(*pRegion);
    }
    child->SetOwnerRegion(S(parent));
    // The child is queued first: its unsaved parent sets it aside for a later pass.
    store.manager.Attach(child.pObject);
    store.manager.Attach(parent.pObject);
    store.manager.Flush();

    const int parentId = OrmModelTest::KeyOf(*parent.pObject);
    const int childId = OrmModelTest::KeyOf(*child.pObject);
    EXPECT_NE(2147483646, parentId);
    EXPECT_NE(2147483646, childId);
    // ifnull turns a missing parent into text, so a root can be compared as a string.
    EXPECT_EQ("(NULL)", store.Value("SELECT ifnull(region_id, '(NULL)') FROM [Region] WHERE id = " +
                                    std::to_string(parentId)));
    // The id that the parent received during the Flush has reached the child's row, although the
    // child was queued first.
    EXPECT_EQ(std::to_string(parentId),
              store.Value("SELECT region_id FROM [Region] WHERE id = " + std::to_string(childId)));
}

} // namespace
