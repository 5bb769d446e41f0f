/*
 * Sends numbered mouse and key events through the tool manager to a bare tool and to the
 * viewport-moving tool, then checks tool state and what the fake editor and the hook recorder
 * logged. An event goes from the manager to the active tool, whose handling tracks held buttons,
 * the mouse capture and a scroll timer. Both logs grow until they are cleared, so a count covers
 * everything since the last clear. Tests that scroll or zoom set the viewport first, as distances
 * to its edges decide the outcome.
 */
#include "../diagramtestobjects.h"
#include "../testeditor.h"

#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditortools.h>
#include <Diagram/Tools/managereditortool.h>
#include <Diagram/Tools/managereditortoolarrow.h>
#include <Diagram/Tools/managereditortoolmoveviewport.h>

#include <gtest/gtest.h>

using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::stEditorKey;
using DiagramTest::CFakeMetricsEditor;
using DiagramTest::CRecordingNotify;

namespace {

// A tool with the base behaviour whose press answer can be scripted.
class CBaseTool : public Diagram::CManagerEditorTool
{
public:
    // Zero leaves a left press to the base tool; another value is returned in place of the base
    // handling.
    uint32_t pressAnswer = 0;
    uint32_t OnMouseEvent(int32_t type, const CPosition& position) override
    {
        if (type == LeftPress && pressAnswer)
            return pressAnswer;
        return CManagerEditorTool::OnMouseEvent(type, position);
    }
};

class ToolBase : public ::testing::Test
{
protected:
    ToolBase()
    {
        editor.SetNotifyTarget(&notify);
        diagram.AttachEditor(&editor);
        tools = editor.GetTools();
        tool = new CBaseTool;
        tools->AddTool(tool);
        tools->ActivateTool(tools->FindArrowTool());
        tools->ActivateTool(tool);
        // Cleared last, so that what the setup itself logs does not enter a test's counts.
        editor.platform.clear();
        notify.hooks.clear();
    }
    bool Mouse(int32_t type, double x, double y) { return tools->HandleMouseEvent(type, CPosition(x, y), 0); }

    CFakeMetricsEditor editor;
    CRecordingNotify notify;
    // Declared after the editor and the recorder, so it is destroyed before both of them.
    Diagram::CDiagram diagram;
    Diagram::IManagerEditorTools* tools;
    CBaseTool* tool;
};

} // namespace

TEST_F(ToolBase, HeldButtonsAndMouseCapture)
{
    Mouse(0, 10, 10);
    EXPECT_TRUE(editor.IsMouseCaptured());
    Mouse(3, 10, 10);
    EXPECT_TRUE(tool->IsButtonPressed(0));
    EXPECT_TRUE(tool->IsButtonPressed(3));
    Mouse(4, 10, 10);
    EXPECT_TRUE(tool->IsButtonPressed(0));
    EXPECT_FALSE(tool->IsButtonPressed(3));
    EXPECT_FALSE(editor.IsMouseCaptured()); // a release always releases the capture
    Mouse(6, 10, 10);
    EXPECT_TRUE(editor.IsMouseCaptured());
    // Three presses leave two captures: press 3 came while the mouse was already captured and
    // added none.
    EXPECT_EQ(editor.Only("Capture").size(), 2u);
    EXPECT_EQ(tool->GetLastEventPosition(6), CPosition(10, 10));
    // No event 8 was sent, so there is no position to return.
    EXPECT_TRUE(tool->GetLastEventPosition(8).IsUndefined());

    tools->FinishTool(tool); // not temporary: stays
    tool->CallReset();
    EXPECT_FALSE(tool->IsAnyButtonPressed());
    EXPECT_FALSE(editor.IsMouseCaptured());
}

TEST_F(ToolBase, AConsumedPressIsNotRecorded)
{
    tool->pressAnswer = 2;
    Mouse(0, 10, 10);
    EXPECT_FALSE(tool->IsAnyButtonPressed());
    EXPECT_FALSE(editor.IsMouseCaptured());
    // The release of a press that was never recorded must leave the held buttons empty too.
    Mouse(1, 10, 10);
    EXPECT_FALSE(tool->IsAnyButtonPressed());
}

TEST_F(ToolBase, TemporaryToolsFinishByRightReleaseAndEscapeRelease)
{
    // Back to the arrow first, so that the tool, now temporary, is activated over it and has a
    // tool to return to.
    tools->ActivateTool(tools->FindArrowTool());
    tool->SetTemporary(true);
    tools->ActivateTool(tool);
    Mouse(3, 0, 0);
    EXPECT_EQ(tools->GetActiveTool(), tool);
    Mouse(4, 0, 0);
    EXPECT_EQ(tools->GetActiveTool(), tools->FindArrowTool());

    tools->ActivateTool(tool);
    tools->DispatchKeyEvent(0, stEditorKey::Special(stEditorKey::Escape));
    // The press of Escape changes nothing yet; the tool ends when the key comes up, just as with
    // the right button above.
    EXPECT_EQ(tools->GetActiveTool(), tool);
    tools->DispatchKeyEvent(1, stEditorKey::Special(stEditorKey::Escape));
    EXPECT_EQ(tools->GetActiveTool(), tools->FindArrowTool());
}

TEST_F(ToolBase, AutoScrollNearTheEdgeEveryTimerTickUntilItEnds)
{
    editor.viewport = CRectangle(0, 0, 400, 300);
    tool->SetDragging(true);
    Mouse(9, 5, 150);
    EXPECT_EQ(editor.Only("StartTimer"), std::vector<std::string>{"StartTimer(113,100)"});
    editor.OnTimer(113);
    editor.OnTimer(113);
    // Each tick scrolls by 20 and the viewport follows, so after two ticks its left edge is at
    // -40. That makes x = -35 below 5 units from the edge, as x = 5 was before, while x = 0 is 40
    // units inside and ends the scrolling.
    EXPECT_EQ(editor.Only("ScrollBy"),
              (std::vector<std::string>{"ScrollBy(-20,0)", "ScrollBy(-20,0)"}));
    Mouse(9, -35, 151); // near the moved edge: the timer keeps running with a new handler
    EXPECT_EQ(editor.Only("StartTimer").size(), 1u);
    editor.platform.clear();
    Mouse(9, 0, 150); // inside again
    EXPECT_EQ(editor.Only("StopTimer"), std::vector<std::string>{"StopTimer(113)"});
    // A tick that arrives after the stop must not scroll.
    editor.OnTimer(113);
    EXPECT_TRUE(editor.Only("ScrollBy").empty());

    // Leaving dragging or a reset stops it too.
    Mouse(9, -39, 150);
    tool->SetDragging(false);
    // HasTimer is asked for 112 where the platform calls and OnTimer carry 113.
    EXPECT_FALSE(editor.HasTimer(112));
    tool->SetDragging(true);
    Mouse(9, -39, 150);
    EXPECT_TRUE(editor.HasTimer(112));
    tool->CallReset();
    EXPECT_FALSE(editor.HasTimer(112));
}

TEST_F(ToolBase, MarginAndStepScaleWithTheZoom)
{
    editor.viewport = CRectangle(0, 0, 400, 300);
    editor.GetDraw()->SetZoom(2);
    tool->SetDragging(true);
    Mouse(9, 30, 150); // inside 20 but within 40 of the edge
    editor.OnTimer(113);
    // The step doubles along with the margin: 20 at zoom 1, 40 at zoom 2.
    EXPECT_EQ(editor.Only("ScrollBy").back(), "ScrollBy(-40,0)");
}

TEST_F(ToolBase, SpaceSwitchesToTheMoveViewportToolAndBack)
{
    tools->ActivateTool(tools->FindArrowTool());
    notify.hooks.clear();
    auto* move = tools->FindMoveViewportTool();
    EXPECT_TRUE(tools->DispatchKeyEvent(0, stEditorKey::Special(stEditorKey::Space)));
    EXPECT_EQ(tools->GetActiveTool(), move);
    EXPECT_TRUE(move->IsTemporary());
    EXPECT_EQ(editor.Only("Cursor").back(), "Cursor(9,1411)");
    EXPECT_TRUE(tools->DispatchKeyEvent(1, stEditorKey::Special(stEditorKey::Space)));
    EXPECT_EQ(tools->GetActiveTool(), tools->FindArrowTool());
    // One change to the viewport tool and one back to the arrow.
    EXPECT_EQ(notify.Count("ToolChanged"), 2);
}

TEST_F(ToolBase, SpaceWhileAButtonIsHeldWaitsUnderTheBusyTool)
{
    Mouse(0, 10, 10);
    notify.hooks.clear();
    auto* move = tools->FindMoveViewportTool();
    tools->DispatchKeyEvent(0, stEditorKey::Special(stEditorKey::Space));
    EXPECT_EQ(tools->GetActiveTool(), tool);
    EXPECT_EQ(notify.Count("ToolChanged"), 0);
    // Fatal on failure, because the next line reads the stack by index.
    ASSERT_EQ(tools->GetActiveStack().size(), 2u);
    // Index 0 lies under the busy tool: the viewport tool is queued there and raises no change of
    // tool while the button is held.
    EXPECT_EQ(tools->GetActiveStack()[0], move);
}

TEST_F(ToolBase, SpaceReleasedDuringADragFinishesAtTheRelease)
{
    editor.viewport = CRectangle(0, 0, 400, 300);
    tools->ActivateTool(tools->FindArrowTool());
    auto* move = tools->FindMoveViewportTool();
    tools->DispatchKeyEvent(0, stEditorKey::Special(stEditorKey::Space));
    Mouse(0, 100, 100);
    EXPECT_EQ(editor.Only("Cursor").back(), "Cursor(9,1412)");
    tools->DispatchKeyEvent(1, stEditorKey::Special(stEditorKey::Space));
    EXPECT_EQ(tools->GetActiveTool(), move);
    // Space came up in the middle of the drag, so the tool only notes that it has to finish. It
    // goes on scrolling, by 100 - 110 = -10 and 100 - 95 = 5, until the left button is released.
    EXPECT_TRUE(move->IsPendingFinish());
    Mouse(9, 110, 95);
    EXPECT_EQ(editor.Only("ScrollBy").back(), "ScrollBy(-10,5)");
    Mouse(1, 110, 95);
    EXPECT_EQ(tools->GetActiveTool(), tools->FindArrowTool());

    // Space held over a whole drag: the cursor comes back and the tool stays.
    tools->DispatchKeyEvent(0, stEditorKey::Special(stEditorKey::Space));
    Mouse(0, 100, 100);
    Mouse(1, 100, 100);
    EXPECT_EQ(tools->GetActiveTool(), move);
    EXPECT_EQ(editor.Only("Cursor").back(), "Cursor(9,1411)");
    // A right release does nothing to it.
    Mouse(4, 100, 100);
    // Unlike the temporary base tool, which a right release finishes, this one stays for as long
    // as Space is down.
    EXPECT_EQ(tools->GetActiveTool(), move);
}
