#include "countingobject.h"

#include <qnCore/qnDataStructures/smartObject/memoryManagers/graph/memorymanagergraphimpl.h>
#include <qnCore/qnDataStructures/smartObject/nonuniformheapcontainer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

using Quenta::SmartObject3::CMemoryManagerGraphImpl;
using TolviTest::CountingObject;

namespace {

class GraphManager : public ::testing::Test
{
protected:
    void SetUp() override { CountingObject::Reset(); }
    void TearDown() override
    {
        EXPECT_TRUE(Graph()->IsEmpty());
        EXPECT_EQ(0, Graph()->GetLinksCount());
    }
    static CMemoryManagerGraphImpl* Graph() { return CMemoryManagerGraphImpl::Instance(); }
    static int Deletions(const std::string& name)
    {
        const auto& log = CountingObject::Log();
        return static_cast<int>(std::count(log.begin(), log.end(), name));
    }
};

// A holder whose owner is not a managed object.
struct UnmanagedOwner : public Quenta::SmartObject3::ISmartObject
{
};

} // namespace

TEST_F(GraphManager, NullObjectAnswersZeroAndCreatesNoRecord)
{
    EXPECT_EQ(0, Graph()->AddReference(nullptr, nullptr, nullptr));
    EXPECT_EQ(0, Graph()->ReleaseReference(nullptr, nullptr, nullptr, true, false));
    EXPECT_TRUE(Graph()->IsEmpty());
}

TEST_F(GraphManager, LastRootReleaseDestroysObject)
{
    {
        CountingObject::Holder holder;
        holder.Attach(new CountingObject("a"));
        EXPECT_EQ(1, Graph()->GetReferencesCount(holder.Get()));
        CountingObject::Holder copy(holder);
        EXPECT_EQ(2, Graph()->GetReferencesCount(holder.Get()));
    }
    EXPECT_EQ(0, CountingObject::Live());
    EXPECT_EQ(1, Deletions("a"));
}

TEST_F(GraphManager, CycleWithOneRootIsCollected)
{
    {
        CountingObject::Holder root;
        CountingObject* a = root.Attach(new CountingObject("a"));
        CountingObject* b = new CountingObject("b");
        a->m_link.Attach(b);
        b->m_link.Attach(a);
        EXPECT_EQ(2, Graph()->GetObjectsCount());
        EXPECT_EQ(2, Graph()->GetLinksCount());
    }
    EXPECT_EQ(0, CountingObject::Live());
    EXPECT_EQ(1, Deletions("a"));
    EXPECT_EQ(1, Deletions("b"));
}

TEST_F(GraphManager, CycleWithSecondRootIsKept)
{
    CountingObject* a = new CountingObject("a");
    CountingObject* b = new CountingObject("b");
    Graph()->AddReference(a, nullptr, nullptr);
    CountingObject::Holder rootB;
    rootB.Attach(b);
    a->m_link.Attach(b);
    b->m_link.Attach(a);
    // The answer is what is left of a: its inner reference from b.
    EXPECT_EQ(1, Graph()->ReleaseReference(a, nullptr, nullptr, true, false));
    EXPECT_EQ(2, CountingObject::Live());
    rootB.Release();
    EXPECT_EQ(0, CountingObject::Live());
    EXPECT_EQ(1, Deletions("a"));
    EXPECT_EQ(1, Deletions("b"));
}

TEST_F(GraphManager, ObjectHeldThroughUnmanagedOwnerStaysAlive)
{
    UnmanagedOwner owner;
    CountingObject::Holder inner;
    inner.SetOwner(&owner);
    {
        CountingObject::Holder root;
        inner.Attach(root.Attach(new CountingObject("a")));
    }
    EXPECT_EQ(1, CountingObject::Live());
    inner.Release();
    EXPECT_EQ(0, CountingObject::Live());
}

TEST_F(GraphManager, DeferredReleasesWaitForCollectPendingObjects)
{
    CountingObject* a = new CountingObject("a");
    CountingObject* b = new CountingObject("b");
    Graph()->AddReference(a, nullptr, nullptr);
    Graph()->AddReference(b, nullptr, nullptr);
    a->m_link.Attach(b);
    b->m_link.Attach(a);
    // a is still reached from b's root: its inner reference is what is left.
    EXPECT_EQ(1, Graph()->ReleaseReference(a, nullptr, nullptr, true, true));
    EXPECT_EQ(2, Graph()->GetReferencesCount(b));
    EXPECT_EQ(0, Graph()->ReleaseReference(b, nullptr, nullptr, true, true));
    EXPECT_EQ(2, CountingObject::Live());
    Graph()->CollectPendingObjects();
    EXPECT_EQ(0, CountingObject::Live());
    EXPECT_EQ(1, Deletions("a"));
    EXPECT_EQ(1, Deletions("b"));
}

TEST_F(GraphManager, ReleaseDuringCollectionIsQueuedAndCollectedAfterwards)
{
    {
        // a <-> b with a root on a; a also holds c, and c <-> d hold each other.
        CountingObject::Holder root;
        CountingObject* a = root.Attach(new CountingObject("a"));
        CountingObject* b = new CountingObject("b");
        CountingObject* c = new CountingObject("c");
        CountingObject* d = new CountingObject("d");
        a->m_link.Attach(b);
        b->m_link.Attach(a);
        a->m_children.Add(c);
        c->m_link.Attach(d);
        d->m_link.Attach(c);
    }
    EXPECT_EQ(0, CountingObject::Live());
    const auto& log = CountingObject::Log();
    ASSERT_EQ(4u, log.size());
    for (const char* name : {"a", "b", "c", "d"})
        EXPECT_EQ(1, Deletions(name)) << name;
    // c and d are released by a's deletion inside the running collection: collected after it.
    const auto posC = std::find(log.begin(), log.end(), "c") - log.begin();
    const auto posA = std::find(log.begin(), log.end(), "a") - log.begin();
    EXPECT_GT(posC, posA);
}

TEST_F(GraphManager, CollectionOfCyclicElementsIsCollectedWithIt)
{
    {
        CountingObject::Collection collection;
        CountingObject* a = new CountingObject("a");
        CountingObject* b = new CountingObject("b");
        collection.Add(a);
        collection.Add(b);
        collection.Add(a);
        EXPECT_EQ(2u, collection.GetCount());
        a->m_link.Attach(b);
        b->m_link.Attach(a);
    }
    EXPECT_EQ(0, CountingObject::Live());
    EXPECT_EQ(1, Deletions("a"));
    EXPECT_EQ(1, Deletions("b"));
}

TEST_F(GraphManager, CollectionOwnedByCycleMemberIsCollected)
{
    {
        CountingObject::Holder root;
        CountingObject* project = root.Attach(new CountingObject("project"));
        for (const char* name : {"m1", "m2"}) {
            CountingObject* module = new CountingObject(name);
            project->m_children.Add(module);
            module->m_link.Attach(project);
        }
    }
    EXPECT_EQ(0, CountingObject::Live());
    for (const char* name : {"project", "m1", "m2"})
        EXPECT_EQ(1, Deletions(name)) << name;
}

// The shape of a loaded model: a rooted project holds modules, modules hold entities, and every
// child holds its parent back, so each object has many incoming links but only one way to the
// root. Releasing a handle anywhere must keep what the root still reaches and free exactly the
// groups cut off from it.
TEST_F(GraphManager, ModelShapedGraphKeepsWhatTheRootReachesAndFreesCutOffGroups)
{
    CountingObject::Holder root;
    CountingObject* project = root.Attach(new CountingObject("project"));
    std::vector<CountingObject*> modules;
    std::vector<CountingObject*> entities;
    for (int m = 0; m < 5; ++m) {
        CountingObject* module = new CountingObject("module");
        project->m_children.Add(module);
        module->m_link.Attach(project);
        modules.push_back(module);
        for (int e = 0; e < 20; ++e) {
            CountingObject* entity = new CountingObject("entity");
            module->m_children.Add(entity);
            entity->m_link.Attach(module);
            // Entities of a module refer to each other, as fields and associations do.
            if (e > 0)
                entity->m_children.Add(entities.back());
            entities.push_back(entity);
        }
    }
    const int total = 1 + 5 + 5 * 20;
    ASSERT_EQ(total, CountingObject::Live());

    // Local handles taken and let go, as a loader does for every object it touches.
    for (CountingObject* entity : entities) {
        CountingObject::Holder local;
        local.Attach(entity);
    }
    for (CountingObject* module : modules) {
        CountingObject::Holder local;
        local.Attach(module);
    }
    EXPECT_EQ(total, CountingObject::Live());

    // An outside handle keeps its module's group alive after the module leaves the project.
    CountingObject::Holder outside;
    outside.Attach(entities[45]);
    project->m_children.Remove(modules[2]);
    EXPECT_EQ(total, CountingObject::Live());
    outside.Release();
    // Module 2 and its entities hold each other only: collected as one group.
    EXPECT_EQ(total - 21, CountingObject::Live());

    root.Release();
    EXPECT_EQ(0, CountingObject::Live());
}

// An object that every entity refers to (as every object refers to its project), with the only
// root some owners above the entities: letting go of a local handle on it keeps it, however far
// up the root is.
TEST_F(GraphManager, SharedObjectIsKeptByARootFarAboveIt)
{
    for (int depth : {0, 1, 5, 6, 7, 40}) {
        SCOPED_TRACE(depth);
        CountingObject::Holder root;
        CountingObject* top = root.Attach(new CountingObject("top"));
        CountingObject* owner = top;
        for (int i = 0; i < depth; ++i) {
            CountingObject* next = new CountingObject("chain");
            owner->m_link.Attach(next);
            owner = next;
        }
        CountingObject* shared = new CountingObject("shared");
        std::vector<CountingObject*> entities;
        for (int e = 0; e < 200; ++e) {
            CountingObject* entity = new CountingObject("entity");
            entities.push_back(entity);
            owner->m_children.Add(entity);
            shared->m_children.Add(entity);
            entity->m_link.Attach(shared);
        }
        const int total = 1 + depth + 1 + 200;
        ASSERT_EQ(total, CountingObject::Live());
        for (int i = 0; i < 3; ++i) {
            CountingObject::Holder local;
            local.Attach(shared);
        }
        EXPECT_EQ(total, CountingObject::Live());
        EXPECT_EQ(200, Graph()->GetReferencesCount(shared));
        // Without the root, the links out of the shared object end it and its entities.
        root.Release();
        EXPECT_EQ(201, CountingObject::Live());
        for (CountingObject* entity : entities)
            entity->m_link.Release();
        EXPECT_EQ(0, CountingObject::Live());
        EXPECT_EQ(1, Deletions("shared"));
        CountingObject::Reset();
    }
}

// An object's links in and out are dropped at the front, in the middle and at the end of their
// lists, and a holder pointed elsewhere moves its one link.
TEST_F(GraphManager, LinksComeAndGoInAnyOrder)
{
    auto holdersOf = [](CountingObject* pObject) {
        std::list<Quenta::SmartObject3::ISmartObjectHolder*> holders;
        Graph()->GetObjectHolders(pObject, holders);
        return holders.size();
    };
    CountingObject::Holder root;
    CountingObject* hub = root.Attach(new CountingObject("hub"));
    std::vector<CountingObject*> spokes;
    for (int i = 0; i < 6; ++i) {
        auto* spoke = new CountingObject("spoke");
        hub->m_children.Add(spoke);
        spoke->m_link.Attach(hub);
        spokes.push_back(spoke);
    }
    EXPECT_EQ(6u, holdersOf(hub));
    const int links = Graph()->GetLinksCount();

    spokes[0]->m_link.Attach(spokes[1]);
    EXPECT_EQ(5u, holdersOf(hub));
    EXPECT_EQ(2u, holdersOf(spokes[1]));
    EXPECT_EQ(links, Graph()->GetLinksCount());

    // Held by nothing but their own way back to the hub: collected.
    int live = 7;
    for (int i : {5, 3, 2}) {
        hub->m_children.Remove(spokes[i]);
        EXPECT_EQ(--live, CountingObject::Live()) << i;
    }
    EXPECT_EQ(2u, holdersOf(hub));
    EXPECT_EQ(3, Deletions("spoke"));
    // Each one took its place in the collection and its own link to the hub along.
    EXPECT_EQ(links - 6, Graph()->GetLinksCount());

    root.Release();
    EXPECT_EQ(0, CountingObject::Live());
}

// The record asked last is remembered; a destroyed object must be forgotten with it, since its
// address comes back for the next object.
TEST_F(GraphManager, ADestroyedObjectIsUnknownAtOnce)
{
    for (int round = 0; round < 3; ++round) {
        CountingObject::Holder holder;
        CountingObject* pObject = holder.Attach(new CountingObject("a"));
        EXPECT_EQ(1, Graph()->GetReferencesCount(pObject));
        holder.Release();
        EXPECT_EQ(0, Graph()->GetReferencesCount(pObject));
        EXPECT_EQ(0, Graph()->ReleaseReference(pObject, nullptr, nullptr, true, false));
        // Most often at the same address: it starts with no references of the old one.
        CountingObject::Holder next;
        CountingObject* pNext = next.Attach(new CountingObject("b"));
        EXPECT_EQ(1, Graph()->GetReferencesCount(pNext));
    }
    EXPECT_EQ(0, CountingObject::Live());
    EXPECT_EQ(3, Deletions("a"));
}

TEST_F(GraphManager, HeapContainerKeepsItsObjects)
{
    {
        Quenta::SmartObject3::CNonUniformHeapContainer<CMemoryManagerGraphImpl> heap;
        CountingObject* a = new CountingObject("a");
        auto* item = heap.Add(a);
        EXPECT_EQ(item, heap.Add(a));
        {
            CountingObject::Holder root;
            root.Attach(a);
        }
        EXPECT_EQ(1, CountingObject::Live());
    }
    EXPECT_EQ(0, CountingObject::Live());
}

TEST_F(GraphManager, ClearingTheHeapContainerCollectsOnlyWhatNothingElseHolds)
{
    Quenta::SmartObject3::CNonUniformHeapContainer<CMemoryManagerGraphImpl> heap;
    CountingObject* kept = new CountingObject("kept");
    heap.Add(new CountingObject("dropped"));
    heap.Add(kept);
    CountingObject::Holder root;
    root.Attach(kept);
    heap.Clear();
    EXPECT_EQ(0u, heap.GetCount());
    EXPECT_EQ(1, CountingObject::Live());
    // The container stays usable.
    heap.Add(kept);
    EXPECT_EQ(1u, heap.GetCount());
}

TEST_F(GraphManager, OtherThreadHasItsOwnState)
{
    CountingObject::Holder root;
    root.Attach(new CountingObject("main"));
    int countOnThread = -1;
    std::thread worker([&] {
        CountingObject::Holder local;
        local.Attach(new CountingObject("worker"));
        countOnThread = Graph()->GetObjectsCount();
    });
    worker.join();
    EXPECT_EQ(1, countOnThread);
    EXPECT_EQ(1, Graph()->GetObjectsCount());
    EXPECT_EQ(1, Deletions("worker"));
    root.Release();
}

TEST(GraphManagerInstance, DestructorWithLinksLeftWarnsAndDeletesEachObjectOnce)
{
    CountingObject::Reset();
    CMemoryManagerGraphImpl* first = CMemoryManagerGraphImpl::Instance();
    CountingObject* a = new CountingObject("a");
    first->AddReference(a, nullptr, nullptr);
    CountingObject* b = new CountingObject("b");
    CountingObject* c = new CountingObject("c");
    a->m_link.Attach(b);
    b->m_link.Attach(a);
    a->m_children.Add(c);
    const int warnings = CMemoryManagerGraphImpl::GetLinksLeftWarningCount();
    CMemoryManagerGraphImpl::DestroyInstance();
    EXPECT_EQ(warnings + 1, CMemoryManagerGraphImpl::GetLinksLeftWarningCount());
    EXPECT_EQ(0, CountingObject::Live());
    EXPECT_EQ(3u, CountingObject::Log().size());
    CMemoryManagerGraphImpl* revived = CMemoryManagerGraphImpl::Instance();
    EXPECT_NE(nullptr, revived);
    (void)first;
    {
        CountingObject::Holder holder;
        holder.Attach(new CountingObject("d"));
        EXPECT_EQ(1, revived->GetObjectsCount());
    }
    EXPECT_TRUE(revived->IsEmpty());
}

// Each thread's bookkeeping is found again quickly by manager: managers used in turn, a manager
// made again in the same place, and threads that come and go never see another's records.
TEST(GraphManagerInstance, BookkeepingBelongsToOneManagerAndOneThread)
{
    CountingObject::Reset();
    CountingObject* a = new CountingObject("a");
    CountingObject* b = new CountingObject("b");
    {
        CMemoryManagerGraphImpl first;
        CMemoryManagerGraphImpl second;
        first.AddReference(a, nullptr, nullptr);
        second.AddReference(b, nullptr, nullptr);
        second.AddReference(b, nullptr, nullptr);
        EXPECT_EQ(1, first.GetReferencesCount(a));
        EXPECT_EQ(0, first.GetReferencesCount(b));
        EXPECT_EQ(2, second.GetReferencesCount(b));
        EXPECT_EQ(1, second.GetObjectsCount());
        std::thread([&] {
            EXPECT_EQ(0, first.GetObjectsCount());
            first.RegisterObject(b);
            EXPECT_EQ(1, first.GetObjectsCount());
        }).join();
        std::thread([&] { EXPECT_EQ(0, first.GetObjectsCount()); }).join();
        EXPECT_EQ(1, first.GetObjectsCount());
        EXPECT_EQ(0, first.ReleaseReference(a, nullptr, nullptr, false, false));
        EXPECT_EQ(1, second.ReleaseReference(b, nullptr, nullptr, false, false));
        EXPECT_EQ(0, second.ReleaseReference(b, nullptr, nullptr, false, false));
    }
    alignas(CMemoryManagerGraphImpl) unsigned char place[sizeof(CMemoryManagerGraphImpl)];
    for (int round = 0; round < 3; ++round) {
        auto* pManager = new (place) CMemoryManagerGraphImpl();
        EXPECT_EQ(0, pManager->GetObjectsCount()) << round;
        pManager->AddReference(round == 1 ? b : a, nullptr, nullptr);
        EXPECT_EQ(1, pManager->GetObjectsCount()) << round;
        EXPECT_EQ(0, pManager->ReleaseReference(round == 1 ? b : a, nullptr, nullptr, false,
                                                false));
        pManager->~CMemoryManagerGraphImpl();
    }
    delete a;
    delete b;
    EXPECT_EQ(0, CountingObject::Live());
}

// The first thread to keep books in a manager is found by its thread pointer, which a thread
// started after it ends may get again: that thread starts with no records.
TEST(GraphManagerInstance, AThreadAfterTheFirstOwnerEndsStartsWithNoRecords)
{
    CountingObject::Reset();
    CountingObject* a = new CountingObject("a");
    {
        CMemoryManagerGraphImpl manager;
        for (int round = 0; round < 4; ++round) {
            std::thread([&] {
                EXPECT_EQ(0, manager.GetObjectsCount()) << round;
                manager.AddReference(a, nullptr, nullptr);
                EXPECT_EQ(1, manager.GetReferencesCount(a)) << round;
                EXPECT_EQ(0, manager.ReleaseReference(a, nullptr, nullptr, false, false));
                manager.RegisterObject(a);
                EXPECT_EQ(1, manager.GetObjectsCount()) << round;
            }).join();
        }
        EXPECT_EQ(0, manager.GetObjectsCount());
        manager.AddReference(a, nullptr, nullptr);
        std::thread([&] { EXPECT_EQ(0, manager.GetReferencesCount(a)); }).join();
        EXPECT_EQ(1, manager.GetReferencesCount(a));
        EXPECT_EQ(0, manager.ReleaseReference(a, nullptr, nullptr, false, false));
    }
    delete a;
    EXPECT_EQ(0, CountingObject::Live());
}

// A holder finds its link through itself: links made, moved, dropped and made again in random
// order, by two managers over the same holders and by copies of linked holders, answer as a
// plain map from holder to object does.
TEST(GraphManagerLinks, HoldersAnswerAsAPlainMapFromHolderToObject)
{
    using Quenta::SmartObject3::ISmartObjectHolder;
    struct Slot : public ISmartObjectHolder
    {
    };
    CountingObject::Reset();
    std::vector<std::unique_ptr<CountingObject>> objects;
    for (int i = 0; i < 10; ++i)
        objects.push_back(std::make_unique<CountingObject>("o" + std::to_string(i)));
    std::vector<Slot> slots(40);
    std::vector<CountingObject*> owners;
    std::mt19937 random(20261217);
    for (size_t s = 0; s < slots.size(); ++s)
        owners.push_back(objects[random() % objects.size()].get());
    {
        CMemoryManagerGraphImpl managers[2];
        std::map<ISmartObjectHolder*, CountingObject*> held[2];
        std::map<ISmartObjectHolder*, CountingObject*> ownerOf;
        for (size_t s = 0; s < slots.size(); ++s)
            ownerOf[&slots[s]] = owners[s];
        // Every object keeps a root in both, so that nothing is collected on the way.
        for (auto& object : objects) {
            for (CMemoryManagerGraphImpl& manager : managers)
                manager.AddReference(object.get(), nullptr, nullptr);
        }
        auto check = [&](int m, int step) {
            SCOPED_TRACE(::testing::Message() << "manager " << m << " step " << step);
            ASSERT_EQ(static_cast<int>(held[m].size()), managers[m].GetLinksCount());
            for (auto& object : objects) {
                std::multiset<ISmartObjectHolder*> expected;
                for (const auto& entry : held[m]) {
                    if (entry.second == object.get())
                        expected.insert(entry.first);
                }
                std::list<ISmartObjectHolder*> holders;
                managers[m].GetObjectHolders(object.get(), holders);
                EXPECT_EQ(expected, std::multiset<ISmartObjectHolder*>(holders.begin(),
                                                                       holders.end()));
                EXPECT_EQ(1 + static_cast<int>(expected.size()),
                          managers[m].GetReferencesCount(object.get()));
            }
        };
        for (int step = 0; step < 3000; ++step) {
            const int m = static_cast<int>(random() % 2);
            Slot* pSlot = &slots[random() % slots.size()];
            auto found = held[m].find(pSlot);
            if (found != held[m].end() && random() % 3 == 0) {
                managers[m].ReleaseReference(found->second, pSlot, ownerOf[pSlot], false, false);
                held[m].erase(found);
            } else if (found != held[m].end() && random() % 4 == 0) {
                // A copy starts without the original's link and makes one of its own.
                Slot copy(*pSlot);
                CountingObject* pOther = objects[random() % objects.size()].get();
                ownerOf[&copy] = ownerOf[pSlot];
                managers[m].AddReference(pOther, &copy, ownerOf[pSlot]);
                held[m][&copy] = pOther;
                check(m, step);
                managers[m].ReleaseReference(pOther, &copy, ownerOf[pSlot], false, false);
                held[m].erase(&copy);
                ownerOf.erase(&copy);
            } else {
                CountingObject* pObject = objects[random() % objects.size()].get();
                managers[m].AddReference(pObject, pSlot, ownerOf[pSlot]);
                held[m][pSlot] = pObject;
            }
            if (step % 50 == 0 || step > 2950)
                check(m, step);
        }
        for (int m = 0; m < 2; ++m) {
            for (const auto& entry : held[m])
                managers[m].ReleaseReference(entry.second, entry.first, ownerOf[entry.first],
                                             false, false);
            EXPECT_EQ(0, managers[m].GetLinksCount());
            for (auto& object : objects)
                EXPECT_EQ(0, managers[m].ReleaseReference(object.get(), nullptr, nullptr, false,
                                                          false));
            EXPECT_TRUE(managers[m].IsEmpty());
        }
    }
    objects.clear();
    EXPECT_EQ(0, CountingObject::Live());
}

// Objects are found by address among thousands that come and go in random order (the table
// grows, and a record gone moves others into its place): the manager answers as a plain map
// from object to its count of roots does.
TEST(GraphManagerRecords, RecordsAnswerAsAPlainMapFromObjectToCount)
{
    CountingObject::Reset();
    std::vector<std::unique_ptr<CountingObject>> objects;
    for (int i = 0; i < 3000; ++i)
        objects.push_back(std::make_unique<CountingObject>());
    std::mt19937 random(20261219);
    {
        CMemoryManagerGraphImpl manager;
        std::map<CountingObject*, int> roots;
        auto check = [&](int step) {
            SCOPED_TRACE(::testing::Message() << "step " << step);
            ASSERT_EQ(static_cast<int>(roots.size()), manager.GetObjectsCount());
            EXPECT_EQ(static_cast<int>(roots.size()),
                      manager.GetObjectsCountOfType(typeid(CountingObject)));
            std::list<Quenta::SmartObject3::ISmartObject*> listed;
            manager.GetObjects(listed);
            std::set<Quenta::SmartObject3::ISmartObject*> expected;
            for (const auto& entry : roots)
                expected.insert(entry.first);
            EXPECT_EQ(expected, std::set<Quenta::SmartObject3::ISmartObject*>(listed.begin(),
                                                                               listed.end()));
            for (auto& object : objects) {
                const auto found = roots.find(object.get());
                EXPECT_EQ(found == roots.end() ? 0 : found->second,
                          manager.GetReferencesCount(object.get()));
            }
        };
        for (int step = 0; step < 40000; ++step) {
            // Grows towards the whole set first, then shrinks back to none.
            const bool bGrowing = step < 20000;
            CountingObject* pObject = objects[random() % objects.size()].get();
            if (random() % 3 == 0 ? !bGrowing : bGrowing) {
                EXPECT_EQ(++roots[pObject], manager.AddReference(pObject, nullptr, nullptr));
            } else if (roots.count(pObject) != 0) {
                const int left = --roots[pObject];
                if (left == 0)
                    roots.erase(pObject);
                EXPECT_EQ(left, manager.ReleaseReference(pObject, nullptr, nullptr, false, false));
            }
            if (step % 4000 == 0)
                check(step);
        }
        check(40000);
        for (const auto& entry : roots) {
            for (int i = 0; i < entry.second; ++i)
                manager.ReleaseReference(entry.first, nullptr, nullptr, false, false);
        }
        EXPECT_TRUE(manager.IsEmpty());
    }
    objects.clear();
    EXPECT_EQ(0, CountingObject::Live());
}

// Objects linked, relinked and let go at random, through single holders, collections and roots:
// after every step the live objects are exactly those a plain walk from the roots reaches, and
// none is ever destroyed while reached. The links of an object come and go at the head, the tail
// and the middle of its lists, which the search for a near root walks from either end.
TEST_F(GraphManager, LiveObjectsAreWhatAPlainWalkFromTheRootsReaches)
{
    std::mt19937 random(20261220);
    std::vector<CountingObject::Holder> roots(6);
    // Live objects by name; an entry goes when its name shows up in the deletion log.
    std::map<std::string, CountingObject*> live;
    size_t logged = 0;
    int created = 0;
    auto settle = [&] {
        const auto& log = CountingObject::Log();
        for (; logged < log.size(); ++logged)
            live.erase(log[logged]);
    };
    auto pick = [&]() -> CountingObject* {
        if (live.empty())
            return nullptr;
        auto it = live.begin();
        std::advance(it, static_cast<long>(random() % live.size()));
        return it->second;
    };
    auto reached = [&] {
        std::set<CountingObject*> seen;
        std::vector<CountingObject*> stack;
        for (CountingObject::Holder& root : roots) {
            if (!root.IsEmpty())
                stack.push_back(root.Get());
        }
        while (!stack.empty()) {
            CountingObject* pObject = stack.back();
            stack.pop_back();
            if (!seen.insert(pObject).second)
                continue;
            if (!pObject->m_link.IsEmpty())
                stack.push_back(pObject->m_link.Get());
            if (pObject->m_children.GetCount() != 0) {
                for (auto* pHolder : pObject->m_children)
                    stack.push_back(static_cast<CountingObject*>(pHolder->m_pSmart));
            }
        }
        return seen;
    };
    for (int step = 0; step < 4000; ++step) {
        CountingObject* a = pick();
        CountingObject* b = pick();
        const unsigned int action = random() % 10;
        if (a == nullptr || action == 0) {
            const std::string name = "n" + std::to_string(created++);
            CountingObject* pObject = new CountingObject(name);
            live[name] = pObject;
            roots[random() % roots.size()].Attach(pObject);
        } else if (action == 1) {
            roots[random() % roots.size()].Attach(a);
        } else if (action == 2) {
            roots[random() % roots.size()].Release();
        } else if (action <= 4) {
            a->m_link.Attach(b);
        } else if (action == 5) {
            a->m_link.Release();
        } else if (action <= 7) {
            a->m_children.Add(b);
        } else if (a->m_children.GetCount() != 0) {
            const unsigned int index = random() % a->m_children.GetCount();
            auto position = a->m_children.begin();
            std::advance(position, index);
            a->m_children.Remove(static_cast<CountingObject*>((*position)->m_pSmart));
        }
        settle();
        std::set<CountingObject*> alive;
        for (const auto& entry : live)
            alive.insert(entry.second);
        const std::set<CountingObject*> walk = reached();
        ASSERT_EQ(alive, walk) << "step " << step;
        ASSERT_EQ(static_cast<int>(live.size()), CountingObject::Live()) << "step " << step;
    }
    for (CountingObject::Holder& root : roots)
        root.Release();
    EXPECT_EQ(0, CountingObject::Live());
}

// Thousands of owners in a list hold one object, as the entities a query loaded hold their
// project; each owner releases it on its way out when the list goes. With the object holding
// one of its owners back, it sits on a cycle.
TEST_F(GraphManager, AnObjectHeldByThousandsOfOwnersGoesWithTheLastOfThem)
{
    for (const bool bCycle : {false, true}) {
        SCOPED_TRACE(bCycle);
        CountingObject::Reset();
        const int kOwners = 20000;
        {
            CountingObject::Collection owners;
            auto* hub = new CountingObject("hub");
            for (int i = 0; i < kOwners; ++i) {
                auto* owner = new CountingObject("owner");
                owners.Add(owner);
                owner->m_link.Attach(hub);
            }
            if (bCycle)
                hub->m_link.Attach(owners.Get(kOwners / 2).Get());
            EXPECT_EQ(kOwners + 1, CountingObject::Live());
        }
        EXPECT_EQ(0, CountingObject::Live());
        EXPECT_EQ(1, Deletions("hub"));
        EXPECT_EQ(kOwners, Deletions("owner"));
    }
}
