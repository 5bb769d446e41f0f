#include <qnOrm/unitOfWork/objectQueue/objectqueue.h>

#include <tests/qnOrm/ormtestgraph.h>

#include <qnOrm/unitOfWork/objectQueue/objectqueuecontainer.h>
#include <qnOrm/utility/modelentityprioritylevel.h>
#include <qnOrm/utility/modelobjectstaticmap.h>
#include <qnOrm/utility/ormIdentityMap/ormidentitymap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <functional>
#include <string>
#include <vector>

using namespace OrmTestGraph;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
namespace UOW = Quenta::Orm::UnitOfWork;

namespace
{

// A queue over the test model and an identity map, as one working state holds them.
struct stQueue {
    OrmTestModel::CTestModel model;
    Orm::ModelMap::CModelObjectStaticMap staticMap{&model.map};
    Orm::ModelMap::CModelEntityPriorityLevel levels{&model.map};
    Orm::COrmIdentityMap identityMap{&staticMap};
    UOW::CObjectQueue queue{staticMap, levels, &identityMap};

    // What the entity manager does on Attach.
    void Attach(Orm::IOrmObject* pObject)
    {
        queue.Attach(pObject);
        identityMap.AddOrUpdateObject(pObject, Orm::IdentityMapCurrent);
    }
    // A loaded object: keyed, accepted and filed, not queued.
    template <class T> void Load(Held<T>& object, int key)
    {
        object->H().key.GetKeyProperty().Set(key);
        object->AcceptChanges(3);
        identityMap.AddObject(object.pObject, Orm::IdentityMapBoth);
    }
    int State(Orm::IOrmObject* pObject) const { return queue.GetObjectState(pObject); }
    // The objects of the groups in group order, one group a line: "Parent:1,2".
    std::string Groups() const
    {
        std::string text;
        for (const auto& group : queue.GetContainer().GetPriorityGroups()) {
            text += String::ConvertToStdString(
                        queue.GetContainer().GetEntityMap(group.first.type).GetName()) +
                    ":";
            std::string members;
            for (const UOW::CObjectQueueContainerItem* pItem : group.second) {
                if (!members.empty())
                    members += ",";
                members += std::to_string(pItem->GetObject()->GetPrimaryKey().GetTemporaryId());
            }
            text += members + "\n";
        }
        return text;
    }
};

std::string Id(Orm::IOrmObject* pObject)
{
    return std::to_string(pObject->GetPrimaryKey().GetTemporaryId());
}

int LiveParents()
{
    return MM::Instance()->GetObjectsCountOfType(typeid(CGParent));
}

} // namespace

TEST(CObjectQueue, NewObjectsAreQueuedForInsertOnce)
{
    stQueue s;
    Held<CGParent> parent;
    EXPECT_EQ(Orm::ObjectStateUnmanaged, s.State(parent.pObject));
    s.Attach(parent.pObject);
    EXPECT_EQ(Orm::ObjectStateNew, s.State(parent.pObject));
    s.Attach(parent.pObject);
    EXPECT_EQ(Orm::ObjectStateNew, s.State(parent.pObject));
    EXPECT_EQ(1u, s.queue.GetCount());
    EXPECT_FALSE(s.queue.IsEmpty());

    // Queued but not filed still reads new, whatever it is queued for.
    Held<CGParent> unfiled;
    s.queue.Attach(unfiled.pObject);
    s.queue.Remove(unfiled.pObject);
    EXPECT_EQ(3, s.queue.GetContainer().GetQueuedState(unfiled.pObject));
    EXPECT_EQ(Orm::ObjectStateNew, s.State(unfiled.pObject));
}

TEST(CObjectQueue, LoadedObjectsMoveBetweenUpdateAndDelete)
{
    stQueue s;
    Held<CGParent> parent;
    s.Load(parent, 7);
    EXPECT_EQ(Orm::ObjectStateManaged, s.State(parent.pObject));
    s.queue.Attach(parent.pObject);
    EXPECT_EQ(Orm::ObjectStateModified, s.State(parent.pObject));
    s.queue.Remove(parent.pObject);
    EXPECT_EQ(Orm::ObjectStateRemoved, s.State(parent.pObject));
    s.queue.Attach(parent.pObject);
    EXPECT_EQ(Orm::ObjectStateModified, s.State(parent.pObject));

    Held<CGParent> other;
    s.Load(other, 8);
    s.queue.Remove(other.pObject);
    EXPECT_EQ(Orm::ObjectStateRemoved, s.State(other.pObject));
    s.queue.Attach(other.pObject);
    EXPECT_EQ(Orm::ObjectStateModified, s.State(other.pObject));
    EXPECT_EQ(2u, s.queue.GetCount());
}

TEST(CObjectQueue, ANewObjectRemovedAndAttachedAgainIsInsertedNotUpdated)
{
    stQueue s;
    Held<CGParent> parent;
    s.Attach(parent.pObject);
    s.queue.Remove(parent.pObject);
    EXPECT_EQ(Orm::ObjectStateRemoved, s.State(parent.pObject));
    s.queue.Attach(parent.pObject);
    EXPECT_EQ(Orm::ObjectStateNew, s.State(parent.pObject));
}

TEST(CObjectQueue, RemovingAnUnknownObjectQueuesNothing)
{
    stQueue s;
    Held<CGParent> parent;
    Held<CGChild> child;
    parent->H().children.AttachAssociatedObject(child.pObject);
    s.Load(child, 3);
    s.queue.Remove(parent.pObject);
    EXPECT_TRUE(s.queue.IsEmpty());
    EXPECT_EQ(Orm::ObjectStateUnmanaged, s.State(parent.pObject));
    EXPECT_EQ(Orm::ObjectStateManaged, s.State(child.pObject));
}

TEST(CObjectQueue, DetachAnswersWhetherTheObjectWasQueued)
{
    stQueue s;
    Held<CGParent> loaded, fresh;
    s.Load(loaded, 4);
    EXPECT_FALSE(s.queue.Detach(loaded.pObject));
    EXPECT_FALSE(s.queue.Detach(fresh.pObject));
    s.queue.Attach(loaded.pObject);
    s.queue.Attach(fresh.pObject);
    EXPECT_TRUE(s.queue.Detach(loaded.pObject));
    EXPECT_EQ(Orm::ObjectStateManaged, s.State(loaded.pObject));
    EXPECT_TRUE(s.queue.Detach(fresh.pObject));
    EXPECT_EQ(Orm::ObjectStateUnmanaged, s.State(fresh.pObject));
    EXPECT_TRUE(s.queue.IsEmpty());
    EXPECT_EQ("Parent:\n", s.Groups());
}

// Thousands of objects queued and taken out in a shuffled order, the table of entries growing
// and closing its gaps: each object's state stays its own.
TEST(CObjectQueue, ManyObjectsKeepTheirStatesThroughChurn)
{
    stQueue s;
    const int kObjects = 3000;
    std::vector<std::unique_ptr<Held<CGParent>>> parents;
    for (int i = 0; i < kObjects; ++i) {
        parents.push_back(std::make_unique<Held<CGParent>>());
        s.queue.Attach(parents.back()->pObject);
    }
    std::vector<int> order(kObjects);
    for (int i = 0; i < kObjects; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::vector<bool> queued(kObjects, true);
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < kObjects; ++n) {
            const int i = order[(n * 7 + round) % kObjects];
            if (queued[i] ? (n % 3 != 0) : (n % 2 == 0)) {
                if (queued[i])
                    EXPECT_TRUE(s.queue.Detach(parents[i]->pObject));
                else
                    s.queue.Attach(parents[i]->pObject);
                queued[i] = !queued[i];
            }
        }
        unsigned int count = 0;
        for (int i = 0; i < kObjects; ++i) {
            ASSERT_EQ(queued[i] ? Orm::ObjectStateNew : Orm::ObjectStateUnmanaged,
                      s.State(parents[i]->pObject))
                << "round " << round << ", object " << i;
            count += queued[i] ? 1 : 0;
        }
        EXPECT_EQ(count, s.queue.GetContainer().GetCount());
    }
    s.queue.GetContainer().Clear();
    EXPECT_TRUE(s.queue.IsEmpty());
    for (int i = 0; i < kObjects; ++i)
        ASSERT_EQ(Orm::ObjectStateUnmanaged, s.State(parents[i]->pObject));
}

TEST(CObjectQueue, NullObjectsAreRefusedEverywhere)
{
    stQueue s;
    const std::vector<std::function<void()>> calls = {
        [&] { s.queue.Attach(nullptr); }, [&] { s.queue.Remove(nullptr); },
        [&] { s.queue.Detach(nullptr); }, [&] { s.queue.GetObjectState(nullptr); }};
    for (const auto& call : calls) {
        Failure failure = CatchFailure(call);
        EXPECT_EQ("NULL object passed to UOW queue", failure.title);
        EXPECT_EQ("NULL ptr can't be handled by UOW QUEUE]", failure.detail);
    }
    EXPECT_TRUE(s.queue.IsEmpty());
}

TEST(CObjectQueue, AnEntryInsertedInsideACommitHasNoPublicState)
{
    stQueue s;
    Held<CGParent> parent;
    s.Attach(parent.pObject);
    s.queue.GetContainer().SetObjectState(parent.pObject, 4);
    Failure failure = CatchFailure([&] { s.State(parent.pObject); });
    EXPECT_EQ("Invalid UOW object state", failure.title);
    EXPECT_EQ("Unknown object state [idmap:1, uow:1, state: 4]", failure.detail);
}

TEST(CObjectQueue, RemovingAParentQueuesItsManagedChildren)
{
    stQueue s;
    Held<CGParent> parent;
    Held<CGChild> first, second, unmanaged;
    for (Held<CGChild>* pChild : {&first, &second, &unmanaged})
        parent->H().children.AttachAssociatedObject(pChild->pObject);
    s.Load(parent, 1);
    s.Load(first, 10);
    s.Attach(second.pObject);
    s.queue.Remove(parent.pObject);
    EXPECT_EQ(Orm::ObjectStateRemoved, s.State(parent.pObject));
    EXPECT_EQ(Orm::ObjectStateRemoved, s.State(first.pObject));
    EXPECT_EQ(Orm::ObjectStateRemoved, s.State(second.pObject));
    EXPECT_EQ(Orm::ObjectStateUnmanaged, s.State(unmanaged.pObject));
    EXPECT_EQ(3u, s.queue.GetCount());
}

TEST(CObjectQueue, CascadesRunDepthFirstAndEndOnMutualAliases)
{
    stQueue s;
    // Both directions of the node tree cascade: a walk that visited an object twice would
    // never end.
    s.model.pChildNodes->SetCascadeRemove(true);
    s.model.pParentNode->SetCascadeRemove(true);
    Held<CGNode> root, middle, leaf;
    middle->H().parentNode.AttachAssociatedObject(root.pObject);
    root->H().firstChild.AttachAssociatedObject(middle.pObject);
    leaf->H().parentNode.AttachAssociatedObject(middle.pObject);
    middle->H().firstChild.AttachAssociatedObject(leaf.pObject);
    s.Load(root, 1);
    s.Load(middle, 2);
    s.Load(leaf, 3);

    s.queue.Remove(middle.pObject);
    EXPECT_EQ(3u, s.queue.GetCount());
    for (Held<CGNode>* pNode : {&root, &middle, &leaf})
        EXPECT_EQ(Orm::ObjectStateRemoved, s.State(pNode->pObject));
    // Middle first, then up the owner alias to the root, then down to the leaf.
    EXPECT_EQ("Node:" + Id(middle.pObject) + "," + Id(root.pObject) + "," + Id(leaf.pObject) + "\n",
              s.Groups());
}

TEST(CObjectQueue, GroupsFollowLevelThenRegistrationThenFirstQueuing)
{
    stQueue s;
    Held<CGNode> node;
    Held<CGChild> child;
    Held<CGParent> first, second;
    s.Attach(child.pObject);
    s.Attach(node.pObject);
    s.Attach(second.pObject);
    s.Attach(first.pObject);
    // A state change keeps the entry where it was.
    s.queue.Remove(second.pObject);
    // Parent and Node share level 0; Parent was registered first; Child is at 1000.
    EXPECT_EQ("Parent:" + Id(second.pObject) + "," + Id(first.pObject) +
                  "\nNode:" + Id(node.pObject) + "\nChild:" + Id(child.pObject) + "\n",
              s.Groups());
}

TEST(CObjectQueue, QueuedObjectsStayAliveUntilTheyLeaveTheQueue)
{
    stQueue s;
    const int before = LiveParents();
    auto* pParent = new CGParent();
    s.queue.Attach(pParent);
    EXPECT_EQ(before + 1, LiveParents());
    EXPECT_TRUE(s.queue.Detach(pParent));
    EXPECT_EQ(before, LiveParents());

    s.queue.Attach(new CGParent());
    s.queue.Attach(new CGParent());
    EXPECT_EQ(before + 2, LiveParents());
    s.queue.Clear();
    EXPECT_EQ(before, LiveParents());
    EXPECT_TRUE(s.queue.IsEmpty());
    EXPECT_EQ(0u, s.queue.GetCount());
    EXPECT_EQ("", s.Groups());
    s.queue.Clear();
    EXPECT_TRUE(s.queue.IsEmpty());
}

// While a commit runs, entries that leave the queue (detached by a hook, or the queue cleared)
// keep their objects alive and stay in their group lists: the run and its journal still point
// at them. Ending the retention frees them.
TEST(CObjectQueue, RetainedEntriesKeepTheirObjectsUntilTheRetentionEnds)
{
    stQueue s;
    const int before = LiveParents();
    auto* pDetached = new CGParent();
    auto* pCleared = new CGParent();
    s.queue.Attach(pDetached);
    s.queue.Attach(pCleared);
    UOW::CObjectQueueContainer& container = s.queue.GetContainer();
    container.SetRetainRemovedItems(true);
    EXPECT_TRUE(s.queue.Detach(pDetached));
    EXPECT_FALSE(container.ContainsObject(pDetached));
    EXPECT_EQ(before + 2, LiveParents());
    EXPECT_EQ("Parent:" + Id(pDetached) + "," + Id(pCleared) + "\n", s.Groups());
    container.Clear();
    EXPECT_EQ(before + 2, LiveParents());
    EXPECT_TRUE(s.queue.IsEmpty());
    container.SetRetainRemovedItems(false);
    EXPECT_EQ(before, LiveParents());
    EXPECT_EQ("", s.Groups());

    // Without retention a detach frees at once.
    auto* pFreed = new CGParent();
    s.queue.Attach(pFreed);
    EXPECT_TRUE(s.queue.Detach(pFreed));
    EXPECT_EQ(before, LiveParents());
}

// A commit asks an entry whether it is still queued instead of looking its object up: every way
// out of the object map (a detach, a clear) must say so, and an object queued again gets a new
// entry that is queued while the old one stays out.
TEST(CObjectQueue, RetainedEntriesKnowTheyLeftTheQueue)
{
    stQueue s;
    auto* pDetached = new CGParent();
    auto* pCleared = new CGParent();
    s.queue.Attach(pDetached);
    s.queue.Attach(pCleared);
    UOW::CObjectQueueContainer& container = s.queue.GetContainer();
    UOW::CObjectQueueContainerItem* pDetachedItem = container.GetItem(pDetached);
    UOW::CObjectQueueContainerItem* pClearedItem = container.GetItem(pCleared);
    ASSERT_NE(nullptr, pDetachedItem);
    ASSERT_NE(nullptr, pClearedItem);
    EXPECT_TRUE(pDetachedItem->IsInQueue());
    EXPECT_TRUE(pClearedItem->IsInQueue());

    container.SetRetainRemovedItems(true);
    EXPECT_TRUE(s.queue.Detach(pDetached));
    EXPECT_FALSE(pDetachedItem->IsInQueue());
    EXPECT_TRUE(pClearedItem->IsInQueue());
    s.queue.Attach(pDetached);
    UOW::CObjectQueueContainerItem* pAgain = container.GetItem(pDetached);
    ASSERT_NE(nullptr, pAgain);
    EXPECT_NE(pDetachedItem, pAgain);
    EXPECT_TRUE(pAgain->IsInQueue());
    EXPECT_FALSE(pDetachedItem->IsInQueue());

    container.Clear();
    EXPECT_FALSE(pClearedItem->IsInQueue());
    EXPECT_FALSE(pAgain->IsInQueue());
    container.SetRetainRemovedItems(false);
    EXPECT_EQ("", s.Groups());
}

TEST(CObjectQueue, AnObjectOfAnUnknownEntityIsRefusedBeforeItIsQueued)
{
    stQueue s;
    Held<CGParent> parent;
    // A model without Parent: its levels know no such entity.
    Orm::ModelMap::CModelMap empty;
    Orm::ModelMap::CModelObjectStaticMap emptyStatic(&empty);
    Orm::ModelMap::CModelEntityPriorityLevel emptyLevels(&empty);
    UOW::CObjectQueue queue(emptyStatic, emptyLevels, &s.identityMap);
    Failure failure = CatchFailure([&] { queue.Attach(parent.pObject); });
    EXPECT_TRUE(failure.bThrown);
    EXPECT_TRUE(queue.IsEmpty());
}
