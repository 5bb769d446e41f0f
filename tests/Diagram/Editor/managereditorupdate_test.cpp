/*
 * Checks that the editor's update lock holds back recalculations, lists each object once and runs
 * the list when the outermost lock opens. Three nodes write to one shared journal, so its entries
 * show the order across objects. They are added before the editor is attached, which initialises
 * them, and the journal is then cleared of what attaching wrote.
 */
#include "../Base/testtree.h"
#include "../testeditor.h"

#include <Diagram/Editor/managereditorupdate.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Diagram::CDiagram;
using DiagramTest::CFakeMetricsEditor;
using DiagramTest::CNode;

namespace {

// A node whose recalculation can run a scripted action.
class CScripted : public CNode
{
public:
    using CNode::CNode;
    std::function<void()> onRecalculate;
    void Recalculate() override
    {
        CNode::Recalculate();
        if (onRecalculate)
            onRecalculate();
    }
};

class UpdateLock : public ::testing::Test
{
protected:
    UpdateLock()
    {
        diagram = new DiagramTest::CTestDiagram;
        a = diagram->Add(new CScripted("a", &journal));
        b = diagram->Add(new CScripted("b", &journal));
        c = diagram->Add(new CScripted("c", &journal));
        diagram->AttachEditor(&editor);
        lock = editor.GetUpdate();
        journal.clear();
    }
    ~UpdateLock() override { diagram->RemoveHierarchy(); }

    CFakeMetricsEditor editor;
    std::vector<std::string> journal;
    DiagramTest::CTestDiagram* diagram;
    CScripted *a, *b, *c;
    Diagram::IManagerEditorUpdate* lock;
};

} // namespace

TEST_F(UpdateLock, NestedLockRecalculatesEachListedObjectOnceInFirstListedOrder)
{
    lock->LockUpdates(false);
    lock->LockUpdates(false);
    c->Update();
    a->Update();
    c->Update();
    b->Update();
    // The depth falls from 2 to 1, so nothing runs yet. Requests came as c, a, c, b, and the
    // repeated c keeps its first place.
    lock->LockUpdates(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(lock->GetLockCount(), 1);
    lock->LockUpdates(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:recalc", "a:recalc", "b:recalc"}));
    EXPECT_TRUE(lock->GetDeferred().empty());
}

TEST_F(UpdateLock, ObjectRemovedDuringTheFlushIsSkipped)
{
    lock->LockUpdates(false);
    a->Update();
    b->Update();
    c->Update();
    // b is still listed when a runs; the flush must pass over it and still reach c.
    a->onRecalculate = [this] { b->Remove(); };
    lock->LockUpdates(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:recalc", "c:recalc"}));
}

TEST_F(UpdateLock, LockTakenDuringTheFlushIsIgnored)
{
    lock->LockUpdates(false);
    a->Update();
    // Were this lock counted, the depth would stay at 1 with no unlock to follow, and later
    // updates would only be listed.
    a->onRecalculate = [this] { lock->LockUpdates(false); };
    lock->LockUpdates(true);
    EXPECT_EQ(lock->GetLockCount(), 0);
    EXPECT_EQ(journal, std::vector<std::string>{"a:recalc"});
}

TEST_F(UpdateLock, UninitialisedObjectsAreNeverListedAndUnlockWithoutLockDoesNothing)
{
    lock->LockUpdates(true);
    EXPECT_EQ(lock->GetLockCount(), 0);
    // Added after the editor was attached, so it is not initialised; neither Update nor a direct
    // AddDeferred gets it listed.
    auto* late = diagram->Add(new CScripted("late", &journal));
    lock->LockUpdates(false);
    late->Update();
    lock->AddDeferred(late);
    EXPECT_TRUE(lock->GetDeferred().empty());
    lock->LockUpdates(true);
    EXPECT_TRUE(journal.empty());
}

TEST_F(UpdateLock, UpdateHierarchyUpdatesEveryObjectOnceUnderTheLock)
{
    auto* fresh = new DiagramTest::CTestDiagram;
    CFakeMetricsEditor other;
    std::vector<std::string> log;
    fresh->Add(new CNode("x", &log));
    fresh->AttachEditor(&other);
    EXPECT_EQ(log, (std::vector<std::string>{"x:create", "x:attach", "x:connect", "x:recalc"}));
    EXPECT_EQ(other.GetUpdate()->GetLockCount(), 0);
    EXPECT_TRUE(other.GetDraw()->GetUpdatesImmediate());
    // The fixture does not know this diagram, so the test takes it down while its editor and log
    // still exist.
    fresh->RemoveHierarchy();
}
