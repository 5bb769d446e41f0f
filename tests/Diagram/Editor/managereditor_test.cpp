/*
 * Exercises the editor's central bookkeeping: its binding to a diagram, change notifications,
 * resize bands, cursor, mouse capture, timers, scrolling and selection by id. The tests use a fake
 * editor that logs its platform calls, so many expectations are about how often something gets
 * through and not just about the final state. Repeating an unchanged request should leave no
 * second entry. Diagrams created with new are taken down by RemoveHierarchy while the editor still
 * exists.
 */
#include "../diagramtestobjects.h"
#include "../recordingsurface.h"
#include "../testeditor.h"

#include <Diagram/Base/callablefunction.h>
#include <Diagram/Editor/managereditorupdate.h>
#include <Diagram/Interfaces/objectsize.h>

#include <gtest/gtest.h>

using Diagram::CDiagram;
using Diagram::CPosition;
using Diagram::CRectangle;
using DiagramTest::CBox;
using DiagramTest::CFakeMetricsEditor;
using DiagramTest::CRecordingNotify;

// Setting either side also sets the other, so a repeated call from either direction has to stop
// once the binding is in place. SetEditor merely binds; initialising the tree is left to
// AttachEditor.
TEST(CManagerEditor, BindingNeverLoopsAndRemoveUnbindsTheEditor)
{
    CFakeMetricsEditor editor;
    auto* diagram = new CDiagram;
    diagram->SetEditor(&editor);
    EXPECT_EQ(editor.GetDiagram(), diagram);
    EXPECT_EQ(diagram->GetEditor(), &editor);
    editor.SetDiagram(diagram);
    diagram->SetEditor(&editor);
    EXPECT_FALSE(diagram->IsInitialised());

    // Attaching the same editor again still initialises the tree.
    diagram->AttachEditor(&editor);
    EXPECT_TRUE(diagram->IsInitialised());
    // Attaching null leaves the present binding as it is and does not detach.
    diagram->AttachEditor(nullptr);
    EXPECT_EQ(diagram->GetEditor(), &editor);

    diagram->RemoveHierarchy();
    EXPECT_EQ(editor.GetDiagram(), nullptr);
}

// The inner scope destroys the editor first, so its destruction must clear the pointer held by the
// diagram.
TEST(CManagerEditor, DiagramOutlivingItsEditorForgetsIt)
{
    CDiagram diagram;
    {
        CFakeMetricsEditor editor;
        diagram.AttachEditor(&editor);
    }
    EXPECT_EQ(diagram.GetEditor(), nullptr);
}

TEST(CManagerEditor, MoveToParentKeepsTheAbsolutePositionAndNotifies)
{
    CFakeMetricsEditor editor;
    CRecordingNotify notify;
    editor.SetNotifyTarget(&notify);
    auto* diagram = new CDiagram;
    auto* left = new CBox(0, 0, 200, 200);
    auto* right = new CBox(300, 100, 200, 200);
    // The right box goes in first, so the left one is last in the list at the start. Finding the
    // right box last afterwards proves that the move reordered them.
    diagram->GetAreas().AddChild(right);
    diagram->GetAreas().AddChild(left);
    auto* table = left->Add(new CBox(20, 30, 40, 40));
    table->SetNotify(true);
    diagram->AttachEditor(&editor);
    EXPECT_EQ(table->GetAbsolutePosition(), CPosition(20, 30));

    EXPECT_TRUE(table->MoveToParent(right));
    EXPECT_EQ(table->GetParent(), right);
    EXPECT_EQ(table->GetAbsolutePosition(), CPosition(20, 30));
    // The local position is recomputed against the new parent at (300,100): 20 - 300 = -280 and 30
    // - 100 = -70.
    EXPECT_EQ(table->GetLocalPosition(), CPosition(-280, -70));
    EXPECT_EQ(notify.Count("ParentChanged"), 1);
    // One Begin and End pair frames the whole move, although both parent and position are
    // reported.
    EXPECT_EQ(notify.Count("Begin(1)"), 1);
    EXPECT_EQ(notify.Count("End(1)"), 1);
    EXPECT_EQ(notify.Count("PositionChanged"), 1);
    EXPECT_EQ(notify.Count("Modified(true)"), 1);
    EXPECT_TRUE(diagram->IsModified());
    // The new parent was brought to the front of the diagram's areas.
    EXPECT_EQ(diagram->GetAreas().GetChildren().back(), right);

    // The child follows its new parent: 300 + 10 - 280 = 30.
    right->MoveBy(10, 0);
    EXPECT_EQ(table->GetAbsolutePosition(), CPosition(30, 30));
    diagram->RemoveHierarchy();
}

// The second call with true changes nothing and is not reported. The later change to false is
// real, but no target is left to receive it.
TEST(CManagerEditor, ModifiedMarkReachesTheHookOncePerChange)
{
    CFakeMetricsEditor editor;
    CRecordingNotify notify;
    editor.SetNotifyTarget(&notify);
    CDiagram diagram;
    diagram.AttachEditor(&editor);
    diagram.SetDiagramModified(true);
    diagram.SetDiagramModified(true);
    EXPECT_EQ(notify.Count("Modified"), 1);
    editor.SetNotifyTarget(nullptr);
    diagram.SetDiagramModified(false);
    EXPECT_EQ(notify.Count("Modified"), 1);
}

// The expected sums show the bits: the left edge gives 4 + 8 = 12, and the top-left corner adds 16
// to make 28. The opposite corner gives 4 + 32 + 64. A point well inside yields 0, while one far
// outside yields 4 alone.
TEST(IObjectSize, ResizeFlagsDependOnTheBandWidthInDiagramUnits)
{
    CFakeMetricsEditor editor;
    auto* diagram = new CDiagram;
    auto* box = new CBox(0, 0, 100, 60);
    diagram->GetAreas().AddChild(box);
    Diagram::IObjectSize size(box);
    EXPECT_EQ(size.GetResizeFlags(CPosition(2, 30)), 0u); // no editor yet
    diagram->AttachEditor(&editor);
    EXPECT_EQ(size.GetResizeFlags(CPosition(2, 30)), 12u);
    EXPECT_EQ(size.GetResizeFlags(CPosition(50, 30)), 0u);
    EXPECT_EQ(size.GetResizeFlags(CPosition(0, 0)), 28u);
    EXPECT_EQ(size.GetResizeFlags(CPosition(100, 60)), 4u + 32u + 64u);
    EXPECT_EQ(size.GetResizeFlags(CPosition(300, 300)), 4u);
    editor.GetDraw()->SetZoom(3); // the band is one unit wide now
    EXPECT_EQ(size.GetResizeFlags(CPosition(2, 30)), 0u);
    diagram->RemoveHierarchy();
}

// For the cursor, type and id are compared together, so (3,7) after (3,0) counts as a change.
// Capturing twice, or releasing without a capture, does not reach the platform.
TEST(CManagerEditor, CursorCaptureAndTimerTables)
{
    CFakeMetricsEditor editor;
    editor.SetCursor(3, 0);
    editor.SetCursor(3, 0);
    editor.SetCursor(3, 7);
    EXPECT_EQ(editor.Only("Cursor"), (std::vector<std::string>{"Cursor(3,0)", "Cursor(3,7)"}));

    editor.ReleaseMouse();
    editor.CaptureMouse();
    editor.CaptureMouse();
    EXPECT_TRUE(editor.IsMouseCaptured());
    editor.ReleaseMouse();
    EXPECT_EQ(editor.Only("Capture").size(), 1u);
    EXPECT_EQ(editor.Only("Release").size(), 1u);

    int h1 = 0, h2 = 0, h3 = 0;
    // Timer 5 is started on the platform as 6. SetTimer and KillTimer take the first number,
    // OnTimer the second.
    editor.SetTimer(5, 100, new Function::CCallable<void>([&] { ++h1; }));
    // With the same interval the callback is replaced and the running timer kept; a new interval,
    // as below, stops and restarts it.
    editor.SetTimer(5, 100, new Function::CCallable<void>([&] { ++h2; }));
    editor.OnTimer(6);
    EXPECT_EQ(h1, 0);
    EXPECT_EQ(h2, 1);
    editor.SetTimer(5, 200, new Function::CCallable<void>([&] { ++h3; }));
    editor.OnTimer(6);
    editor.OnTimer(99); // no entry: nothing
    EXPECT_EQ(h3, 1);
    editor.KillTimer(5);
    editor.KillTimer(5);
    editor.OnTimer(6);
    EXPECT_EQ(h3, 1);
    EXPECT_EQ(editor.Only("StartTimer"),
              (std::vector<std::string>{"StartTimer(6,100)", "StartTimer(6,200)"}));
    EXPECT_EQ(editor.Only("StopTimer"),
              (std::vector<std::string>{"StopTimer(6)", "StopTimer(6)"}));
}

TEST(CManagerEditor, ScrollToShowAndFitScale)
{
    CFakeMetricsEditor editor;
    editor.viewport = CRectangle(0, 0, 100, 100);
    // The centre is (210,210) and the middle of the view (50,50), hence a scroll by 160.
    editor.ScrollToShow(CRectangle(200, 200, 220, 220)); // fits: its centre goes to the middle
    EXPECT_EQ(editor.platform.back(), "ScrollBy(160,160)");
    // Scrolling has moved the middle of the view to (210,210); bringing the corner (500,500) there
    // takes 290.
    editor.ScrollToShow(CRectangle(500, 500, 800, 700)); // too large: its top-left corner
    EXPECT_EQ(editor.platform.back(), "ScrollBy(290,290)");
    editor.ScrollTo(CPosition(0, 0));
    EXPECT_EQ(editor.viewport, CRectangle(0, 0, 100, 100));

    // The result is the smaller of the two side ratios, so the scaled second rectangle fits into
    // the first: 400/100 = 4 and 200/100 = 2 give 2.
    EXPECT_EQ(CFakeMetricsEditor::FitScale(CRectangle(0, 0, 400, 200), CRectangle(0, 0, 100, 100)),
              2.0);
    EXPECT_EQ(CFakeMetricsEditor::FitScale(CRectangle(0, 0, 400, 200), CRectangle(0, 0, 200, 50)),
              2.0);
    // A target of height 0 counts as height 1 for the aspect test.
    EXPECT_EQ(CFakeMetricsEditor::FitScale(CRectangle(0, 0, 400, 200), CRectangle(0, 0, 100, 0)),
              4.0);
}

// On an empty diagram the two calls differ: the single id fails because nothing is found, while
// the list version answers true without a match.
TEST(CManagerEditor, SelectionByIdsWithoutDiagramAnswersFalse)
{
    CFakeMetricsEditor editor;
    EXPECT_FALSE(editor.SelectObjectById(1));
    EXPECT_FALSE(editor.SelectObjectsByIds({1, 2}));
    CDiagram diagram;
    diagram.AttachEditor(&editor);
    EXPECT_FALSE(editor.SelectObjectById(1));
    EXPECT_TRUE(editor.SelectObjectsByIds({1, 2}));
}
