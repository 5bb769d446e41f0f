/*
 * Drives the editor's tool manager with key, wheel and pinch events and checks which of them reach
 * the active tool, which the manager keeps to itself and when the active tool changes. A logging
 * tool, added and activated by the fixture, records what reaches it and returns scripted answers.
 * Events enter through the manager, which tracks held keys, zooms the view and acts on the tool's
 * answer. The fixture empties the logs after its setup, so expected lists hold only what the test
 * caused.
 */
#include "../testeditor.h"

#include <Diagram/Base/diagram.h>
#include <Diagram/Editor/managereditortools.h>
#include <Diagram/Tools/managereditortool.h>
#include <Diagram/Tools/managereditortoolarrow.h>
#include <Diagram/Tools/managereditortoolmoveviewport.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::stEditorKey;
using DiagramTest::CFakeMetricsEditor;
using DiagramTest::CRecordingNotify;

namespace {

// A tool that logs what reaches it and answers scripted results.
class CLogTool : public Diagram::CManagerEditorTool
{
public:
    std::vector<std::string> log;
    // Nonzero makes DispatchKeyEvent answer true, and 1 also finishes a temporary tool.
    int32_t keyAnswer = 0;
    // The value 1 finishes a temporary tool. With 0 HandleMouseEvent still answers true, so its
    // result is not this value passed on.
    uint32_t mouseAnswer = 0;

    void Activate(int flag) override
    {
        log.push_back("activate(" + std::to_string(flag) + ")");
        CManagerEditorTool::Activate(flag);
    }
    void Reset() override
    {
        log.push_back("reset");
        CManagerEditorTool::Reset();
    }
    uint32_t OnMouseEvent(int32_t type, const CPosition&) override
    {
        log.push_back("mouse(" + std::to_string(type) + ")");
        return mouseAnswer;
    }
    int32_t OnKeyEvent(int32_t type, const stEditorKey& key) override
    {
        // Type 0 is a press and 1 a release. The character 'a' has code 0, so its press logs
        // key(0,0), while releasing Control logs key(1,1).
        log.push_back("key(" + std::to_string(type) + "," + std::to_string(key.code) + ")");
        return keyAnswer;
    }
};

class EditorTools : public ::testing::Test
{
protected:
    EditorTools()
    {
        editor.SetNotifyTarget(&notify);
        diagram.AttachEditor(&editor);
        tools = editor.GetTools();
        tool = new CLogTool;
        tool->SetCursor(2, 0);
        tools->AddTool(tool);
        tools->ActivateTool(tool);
        tool->log.clear();
        notify.hooks.clear();
        editor.platform.clear();
    }
    CFakeMetricsEditor editor;
    CRecordingNotify notify;
    // Declared after the editor and the notify target, so it is destroyed before them.
    Diagram::CDiagram diagram;
    Diagram::IManagerEditorTools* tools;
    CLogTool* tool;
};

} // namespace

TEST(IManagerEditorTools, TheEditorBuildsTheThreeStandardTools)
{
    CFakeMetricsEditor editor(true);
    Diagram::IManagerEditorTools* tools = editor.GetTools();
    ASSERT_EQ(tools->GetToolList().size(), 3u);
    ASSERT_NE(tools->FindArrowTool(), nullptr);
    EXPECT_TRUE(tools->FindArrowTool()->IsReadOnly());
    ASSERT_NE(tools->FindMoveViewportTool(), nullptr);
    EXPECT_EQ(tools->FindMoveViewportTool()->GetCursorId(), 1411);
    EXPECT_EQ(tools->SetArrowFlag(false), tools->FindArrowTool());
    EXPECT_FALSE(tools->FindArrowTool()->IsReadOnly());
    EXPECT_EQ(tools->GetActiveTool(), nullptr);
    // Without an active tool mouse events are answered true and go nowhere.
    EXPECT_TRUE(tools->HandleMouseEvent(0, CPosition(0, 0), 0));
}

TEST_F(EditorTools, ActivationNotifiesAndSetsTheCursor)
{
    Diagram::CManagerEditorToolArrow* arrow = tools->FindArrowTool();
    tools->ActivateTool(arrow);
    EXPECT_EQ(notify.hooks, std::vector<std::string>{"ToolChanged"});
    EXPECT_EQ(editor.Only("Cursor"), std::vector<std::string>{"Cursor(0,0)"});
    EXPECT_EQ(tools->GetActiveTool(), arrow);
    EXPECT_EQ(tools->GetActiveStack().size(), 1u); // a non-temporary tool empties the stack
    EXPECT_EQ(tool->log.back(), "reset");
    // Activating the tool that is already active is no change, so the count stays at 1.
    tools->ActivateTool(arrow);
    EXPECT_EQ(notify.hooks.size(), 1u);
}

TEST_F(EditorTools, TemporaryToolsStackAndFinish)
{
    auto* temporary = new CLogTool;
    temporary->SetTemporary(true);
    temporary->SetReplacing(false);
    tools->AddTool(temporary);
    tools->ActivateTool(temporary);
    EXPECT_EQ(tools->GetActiveStack().size(), 2u);
    EXPECT_EQ(tools->GetActiveTool(), temporary);
    // Null finishes the active tool. The return to the tool below is a change as well, so
    // ToolChanged is counted twice in all.
    tools->FinishTool(nullptr);
    EXPECT_EQ(tools->GetActiveTool(), tool);
    EXPECT_EQ(notify.Count("ToolChanged"), 2);
    // A non-temporary tool is never finished.
    tools->FinishTool(nullptr);
    EXPECT_EQ(tools->GetActiveTool(), tool);
}

TEST_F(EditorTools, RepeatedKeyPressReachesTheToolOnce)
{
    const stEditorKey a = stEditorKey::Character('a');
    tools->DispatchKeyEvent(0, a);
    // A press of a key already held is not passed on, so three calls leave one press and one
    // release in the log.
    tools->DispatchKeyEvent(0, a);
    EXPECT_TRUE(editor.IsKeyPressed(a));
    tools->DispatchKeyEvent(1, a);
    EXPECT_FALSE(editor.IsKeyPressed(a));
    EXPECT_EQ(tool->log, (std::vector<std::string>{"key(0,0)", "key(1,0)"}));

    tool->keyAnswer = 3;
    EXPECT_TRUE(tools->DispatchKeyEvent(0, stEditorKey::Special(stEditorKey::Left)));
    tool->keyAnswer = 0;
    // Uses another key because Left is still held, and a second press of it would count as a
    // repeat.
    EXPECT_FALSE(tools->DispatchKeyEvent(0, stEditorKey::Special(stEditorKey::Up)));
}

TEST_F(EditorTools, ControlWheelZoomsAroundTheCursorAndAnswersFalse)
{
    editor.viewport = CRectangle(0, 0, 400, 300);
    tools->DispatchKeyEvent(0, stEditorKey::Special(stEditorKey::Control));
    tool->log.clear();
    const CPosition point(100, 100);
    EXPECT_FALSE(tools->HandleMouseEvent(10, point, 60));
    EXPECT_DOUBLE_EQ(editor.GetDraw()->GetZoom(), 1.1);
    EXPECT_TRUE(tool->log.empty());
    // The point keeps its screen offset from the viewport's corner.
    const double z = editor.GetDraw()->GetZoom();
    // At zoom 1 the point lies 100 pixels from the left edge at 0. At 1.1 the edge must move to
    // 100 - 100/1.1, about 9.09, to keep that distance on screen.
    EXPECT_NEAR((point.GetX() - editor.viewport.GetLeft()) * z, 100.0, 1e-9);
    EXPECT_NEAR((point.GetY() - editor.viewport.GetTop()) * z, 100.0, 1e-9);

    // Delta 0 goes to the tool; without Control the wheel goes to the tool.
    EXPECT_TRUE(tools->HandleMouseEvent(10, point, 0));
    tools->DispatchKeyEvent(1, stEditorKey::Special(stEditorKey::Control));
    EXPECT_TRUE(tools->HandleMouseEvent(10, point, 60));
    EXPECT_DOUBLE_EQ(editor.GetDraw()->GetZoom(), 1.1);
    // The first mouse(10) is the zero delta with Control held, the second the delta of 60 after
    // its release.
    EXPECT_EQ(tool->log, (std::vector<std::string>{"mouse(10)", "key(1,1)", "mouse(10)"}));
}

TEST_F(EditorTools, PinchZoomsAndStillReachesTheTool)
{
    // The last argument is the zoom factor here. Unlike the wheel with Control, a pinch is also
    // passed to the tool and answered true.
    EXPECT_TRUE(tools->HandleMouseEvent(11, CPosition(10, 10), 1.25));
    EXPECT_DOUBLE_EQ(editor.GetDraw()->GetZoom(), 1.25);
    EXPECT_EQ(tool->log, std::vector<std::string>{"mouse(11)"});
}

TEST_F(EditorTools, AFinishedAnswerFinishesATemporaryTool)
{
    auto* temporary = new CLogTool;
    temporary->SetTemporary(true);
    tools->AddTool(temporary);
    tools->ActivateTool(temporary);
    temporary->mouseAnswer = 1;
    tools->HandleMouseEvent(0, CPosition(0, 0), 0);
    EXPECT_EQ(tools->GetActiveTool(), tool);
    temporary->keyAnswer = 1;
    tools->ActivateTool(temporary);
    // A release with no press before it still reaches the tool.
    EXPECT_TRUE(tools->DispatchKeyEvent(1, stEditorKey::Special(stEditorKey::Escape)));
    EXPECT_EQ(tools->GetActiveTool(), tool);
}
