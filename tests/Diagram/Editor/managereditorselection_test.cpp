/*
 * Checks how the editor's selection manager tracks selected objects, works out which of them are
 * top level and reports changes. The fixture puts a child inside a container and a third box
 * beside it, attaches the editor and then takes the manager from it. Tests change the selection
 * through the manager and compare the boxes' own flags, the manager's sets and the hook strings
 * kept by the notify target. Those strings pile up in one list, so a test clears it before
 * counting anew.
 */
#include "../diagramtestobjects.h"
#include "../testeditor.h"

#include <Diagram/Editor/managereditorselection.h>
#include <Diagram/Interfaces/objecthover.h>
#include <Diagram/Interfaces/objectselect.h>

#include <gtest/gtest.h>

#include <new>
#include <set>

using Diagram::CDiagram;
using Diagram::IObjectSelect;
using DiagramTest::CBox;
using DiagramTest::CRecordingNotify;

namespace {

// A box always allocated at the same place, to show that a new object at a dead object's
// address starts with a selection state of its own.
class CReusedBox : public CBox
{
public:
    using CBox::CBox;
    // Hands out the one static buffer on each call, so two boxes of this class must not be alive
    // at once: the second would be built over the first.
    static void* operator new(std::size_t size)
    {
        // A failed check marks the test as failed but does not stop the allocation; a class grown
        // past 4096 bytes needs a larger buffer.
        EXPECT_LE(size, sizeof(storage));
        return storage;
    }
    static void operator delete(void*) {}
    alignas(std::max_align_t) static unsigned char storage[4096];
};
alignas(std::max_align_t) unsigned char CReusedBox::storage[4096];

class Selection : public ::testing::Test
{
protected:
    Selection() : diagram(new CDiagram)
    {
        editor.SetNotifyTarget(&notify);
        container = Add(new CBox(0, 0, 300, 300));
        child = container->Add(new CBox(10, 10, 50, 50));
        other = Add(new CBox(400, 0, 50, 50));
        // A report counts just the selected objects that have notification on, so without this an
        // expected Selection(1) would read Selection(0).
        for (CBox* b : {container, child, other})
            b->SetNotify(true);
        diagram->AttachEditor(&editor);
        selection = editor.GetSelection();
        notify.hooks.clear();
    }
    // Runs before the members are destroyed, so the editor and the notify target still exist while
    // the diagram is taken down.
    ~Selection() override { diagram->RemoveHierarchy(); }
    CBox* Add(CBox* box)
    {
        diagram->GetAreas().AddChild(box);
        return box;
    }
    static IObjectSelect* S(CBox* b) { return b; }
    std::set<IObjectSelect*> TopLevel() const { return selection->GetTopLevel(); }

    DiagramTest::CFakeMetricsEditor editor;
    CRecordingNotify notify;
    CDiagram* diagram;
    CBox *container, *child, *other;
    Diagram::IManagerEditorSelection* selection;
};

} // namespace

TEST_F(Selection, ObjectUnderASelectedAncestorIsNotTopLevelUntilTheAncestorGoes)
{
    EXPECT_TRUE(selection->Select(S(container)));
    EXPECT_TRUE(selection->Select(S(child)));
    EXPECT_TRUE(S(child)->IsSelected());
    EXPECT_EQ(TopLevel(), std::set<IObjectSelect*>{S(container)});
    // The child stayed selected while it was covered, so taking the container out uncovers it
    // without a new Select.
    EXPECT_TRUE(selection->Deselect(S(container)));
    EXPECT_EQ(TopLevel(), std::set<IObjectSelect*>{S(child)});
}

TEST_F(Selection, ContainerSelectedAfterItsContentsIsTheOnlyTopLevelObject)
{
    selection->Select(S(child));
    selection->Select(S(container));
    EXPECT_EQ(TopLevel(), std::set<IObjectSelect*>{S(container)});
    EXPECT_EQ(selection->GetSelected().size(), 2u);
}

TEST_F(Selection, SelectingTwiceAnswersFalseWithoutASecondReport)
{
    EXPECT_TRUE(selection->Select(S(other)));
    EXPECT_FALSE(selection->Select(S(other)));
    EXPECT_EQ(notify.hooks, std::vector<std::string>{"Selection(1)"});
    EXPECT_FALSE(selection->Deselect(S(child)));
}

TEST_F(Selection, DeselectAllReportsOnceAndOnlyWhenSomethingWasSelected)
{
    EXPECT_FALSE(selection->DeselectAll());
    EXPECT_TRUE(notify.hooks.empty());
    selection->Select(S(other));
    selection->Select(S(container));
    notify.hooks.clear();
    EXPECT_TRUE(selection->DeselectAll());
    EXPECT_EQ(notify.hooks, std::vector<std::string>{"Selection(0)"});
    EXPECT_FALSE(S(other)->IsSelected());
    EXPECT_TRUE(TopLevel().empty());
    EXPECT_TRUE(selection->GetSelectedIds().empty());
}

TEST_F(Selection, ChangesInsideALockGiveOneReportAtTheOutermostUnlock)
{
    // False as first argument locks and true unlocks. The depth goes 1, 2, then 1 at the first
    // unlock, which stays silent, and 0 at the second, which reports. Two selects and one deselect
    // leave only the child, hence a single report with count 1.
    selection->LockNotifications(false, true);
    selection->LockNotifications(false, true);
    selection->Select(S(other));
    selection->Select(S(child));
    selection->Deselect(S(other));
    selection->LockNotifications(true, true);
    EXPECT_TRUE(notify.hooks.empty());
    selection->LockNotifications(true, true);
    EXPECT_EQ(notify.hooks, std::vector<std::string>{"Selection(1)"});

    notify.hooks.clear();
    selection->LockNotifications(false, true);
    selection->Select(S(other));
    // False as second argument makes the outermost unlock drop the pending report, and the surplus
    // unlock below does not bring it back.
    selection->LockNotifications(true, false);
    EXPECT_TRUE(notify.hooks.empty());
    selection->LockNotifications(true, true); // unlocking an open lock does nothing
    EXPECT_TRUE(notify.hooks.empty());
}

TEST_F(Selection, ObjectsWithoutNotificationAreSelectedButNotReported)
{
    other->SetNotify(false);
    EXPECT_TRUE(selection->Select(S(other)));
    EXPECT_TRUE(S(other)->IsSelected());
    EXPECT_EQ(notify.hooks, std::vector<std::string>{"Selection(0)"});
}

TEST_F(Selection, OnlyRealIdsAreKept)
{
    other->SetId(7);
    selection->Select(S(other));
    selection->Select(S(child));
    // Two objects are selected, but the child was never given an id, so only 7 appears.
    EXPECT_EQ(selection->GetSelectedIds(), std::set<int32_t>{7});
    selection->Deselect(S(other));
    EXPECT_TRUE(selection->GetSelectedIds().empty());
}

TEST_F(Selection, HoverChangesCallTheHookOnce)
{
    Diagram::IObjectHover hover(other);
    EXPECT_TRUE(selection->SetHovered(&hover));
    EXPECT_FALSE(selection->SetHovered(&hover));
    EXPECT_TRUE(hover.IsHovered());
    EXPECT_EQ(notify.hooks, std::vector<std::string>{"Hover"});
    // Also takes the local hover object out of the manager before it goes out of scope.
    EXPECT_TRUE(selection->SetHovered(nullptr));
    EXPECT_FALSE(hover.IsHovered());
    EXPECT_EQ(notify.hooks.back(), "Hover(null)");
}

TEST_F(Selection, PartsFollowTheirWhole)
{
    // The two boxes are siblings in the diagram, so this link alone carries the selection from one
    // to the other.
    S(container)->AddPart(S(other));
    selection->Select(S(container));
    EXPECT_TRUE(S(other)->IsSelected());
    EXPECT_EQ(selection->GetSelected().size(), 2u);
    selection->Deselect(S(container));
    EXPECT_FALSE(S(other)->IsSelected());
    EXPECT_TRUE(selection->GetSelected().empty());
}

TEST_F(Selection, ADeletedObjectsClosureIsNotInheritedByANewObjectAtItsAddress)
{
    auto* reused = container->Add(new CReusedBox(20, 20, 30, 30));
    selection->Select(S(reused));
    selection->Select(S(other));
    reused->RemoveHierarchy(); // leaves the selection and the diagram
    EXPECT_EQ(selection->GetSelected().size(), 1u);

    auto* fresh = Add(new CReusedBox(500, 500, 30, 30)); // top level this time
    // Compares addresses only, as the old box is gone. With different addresses the rest would
    // prove nothing, so the test stops here.
    ASSERT_EQ(static_cast<CBox*>(fresh), static_cast<CBox*>(reused));
    selection->Select(S(container));
    selection->Select(S(fresh));
    // Had the old closure (with the container) survived, the new box would count as covered.
    EXPECT_EQ(TopLevel(), (std::set<IObjectSelect*>{S(container), S(other), S(fresh)}));
    fresh->RemoveHierarchy();
}

TEST_F(Selection, MovedObjectIsRefreshed)
{
    selection->Select(S(child));
    selection->Select(S(other));
    EXPECT_TRUE(selection->RefreshObject(child));
    EXPECT_FALSE(selection->RefreshObject(container));
    EXPECT_EQ(TopLevel(), (std::set<IObjectSelect*>{S(child), S(other)}));
}

TEST_F(Selection, EditorSelectObjectSelectsOneAndRepaintsEverything)
{
    editor.fakeDraw->repaints.clear();
    editor.SelectObject(other, true);
    EXPECT_EQ(selection->GetSelected(), std::set<IObjectSelect*>{S(other)});
    EXPECT_EQ(notify.hooks, std::vector<std::string>{"Selection(1)"});
    ASSERT_FALSE(editor.fakeDraw->repaints.empty());
    EXPECT_TRUE(editor.fakeDraw->repaints.back().rect.IsUnlimited());
    // The id is given only after the box was selected, and the lookup still finds it; 4 was given
    // to no box.
    other->SetId(3);
    EXPECT_TRUE(editor.SelectObjectById(3));
    EXPECT_FALSE(editor.SelectObjectById(4));
}
