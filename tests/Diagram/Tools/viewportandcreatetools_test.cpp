/*
 * Runs the tools that move and zoom the viewport and those that create objects, over a diagram
 * with one area in it. Events reach the active tool through the manager, and results are read from
 * the viewport, the zoom, the feedback frame, the logs and the parent of the created box. The
 * creating tools are templates over the real ones that only supply the box and decide whether it
 * is accepted. A creating tool that has finished hands over to the arrow, which the fixture
 * activated first.
 */
#include "../diagramtestobjects.h"
#include "../testeditor.h"

#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditorgridsimple.h>
#include <Diagram/Editor/managereditortools.h>
#include <Diagram/Tools/managereditortoolarrow.h>
#include <Diagram/Tools/managereditortoolcreateobjectposition.h>
#include <Diagram/Tools/managereditortoolcreateobjectrectangle.h>
#include <Diagram/Tools/managereditortoolmoveviewport.h>
#include <Diagram/Tools/managereditortoolzoomviewport.h>

#include <gtest/gtest.h>

#include <cmath>

using Diagram::CDiagram;
using Diagram::CObject;
using Diagram::CPosition;
using Diagram::CRectangle;
using DiagramTest::CBox;
using DiagramTest::CFakeMetricsEditor;
using DiagramTest::CRecordingNotify;

namespace {

// Supplies the two hooks a creating tool asks for, and works for the point and the rectangle tool
// alike.
template <class Base>
class CCreateBox : public Base
{
public:
    bool accept = true;
    // Does not own the box. Null means CreateObject was never called; after a refusal the tests
    // look at the area instead of following this pointer.
    CBox* created = nullptr;
    CObject* CreateObject() override
    {
        created = new CBox(0, 0, 40, 40);
        created->SetReparentable(true);
        return created;
    }
    bool AcceptObject(CObject*) override { return accept; }
};
using CPointTool = CCreateBox<Diagram::CManagerEditorToolCreateObjectPosition>;
using CDragTool = CCreateBox<Diagram::CManagerEditorToolCreateObjectRectangle>;

class ToolsOnADiagram : public ::testing::Test
{
protected:
    ToolsOnADiagram() : diagram(new CDiagram)
    {
        diagram->SetSize(1000, 1000);
        area = new CBox(100, 100, 300, 300);
        diagram->GetAreas().AddChild(area);
        editor.SetNotifyTarget(&notify);
        editor.viewport = CRectangle(0, 0, 400, 300);
        diagram->AttachEditor(&editor);
        tools = editor.GetTools();
        tools->ActivateTool(tools->FindArrowTool());
        editor.platform.clear();
        notify.hooks.clear();
    }
    // Runs while the editor member still exists, so the diagram is taken down before the editor it
    // is attached to.
    ~ToolsOnADiagram() override
    {
        editor.SetGrid(nullptr);
        diagram->RemoveHierarchy();
    }
    // Goes straight to the active tool to get at its answer, which Dispatch drops.
    uint32_t Mouse(int32_t type, double x, double y)
    {
        CPosition p(x, y);
        return tools->GetActiveTool()->HandleMouseEvent(type, p);
    }
    void Dispatch(int32_t type, double x, double y) { tools->HandleMouseEvent(type, CPosition(x, y), 0); }
    // Searches the tool list by type and gives null when there is none; the pointer stays owned by
    // the list.
    Diagram::CManagerEditorTool* ZoomTool() const
    {
        for (const auto& t : tools->GetToolList()) {
            if (dynamic_cast<Diagram::CManagerEditorToolZoomViewport*>(t.get()))
                return t.get();
        }
        return nullptr;
    }
    double Zoom() const { return editor.GetDraw()->GetZoom(); }

    CFakeMetricsEditor editor;
    CRecordingNotify notify;
    CDiagram* diagram;
    CBox* area;
    Diagram::IManagerEditorTools* tools;
};

} // namespace

TEST_F(ToolsOnADiagram, MoveViewportDragScrollsByTheGrabbedDifference)
{
    tools->ActivateTool(tools->FindMoveViewportTool());
    Dispatch(9, 100, 100); // no button held: nothing
    Dispatch(0, 100, 100);
    Dispatch(9, 110, 95);
    EXPECT_EQ(editor.Only("ScrollBy"), std::vector<std::string>{"ScrollBy(-10,5)"});
    Dispatch(1, 110, 95);
    Dispatch(3, 110, 95);
    Dispatch(9, 130, 95); // right button only
    // The log was not cleared, so a count of one means that the move with the right button held
    // added no scroll.
    EXPECT_EQ(editor.Only("ScrollBy").size(), 1u);
}

TEST_F(ToolsOnADiagram, ZoomClickKeepsTheClickedPointOnTheScreen)
{
    tools->ActivateTool(ZoomTool());
    Dispatch(0, 100, 100);
    Dispatch(1, 100, 100);
    EXPECT_DOUBLE_EQ(Zoom(), 1.1);
    // The point's distance from the viewport's edge times the zoom is its place on the screen. It
    // was 100 at zoom 1, so at 1.1 the left edge has to move to about 9.09. The division is
    // inexact, hence the tolerance.
    EXPECT_NEAR((100 - editor.viewport.GetLeft()) * Zoom(), 100, 1e-9);
    EXPECT_NEAR((100 - editor.viewport.GetTop()) * Zoom(), 100, 1e-9);

    editor.GetDraw()->SetZoom(0.1);
    // Taken after the zoom is set, so that only the effect of the right click is compared.
    const CRectangle before = editor.viewport;
    Dispatch(3, 50, 50);
    Dispatch(4, 50, 50);
    EXPECT_DOUBLE_EQ(Zoom(), 0.1);
    EXPECT_EQ(editor.viewport, before);
}

TEST_F(ToolsOnADiagram, ZoomBandsFillTheViewUnlessTooNarrow)
{
    tools->ActivateTool(ZoomTool());
    Dispatch(0, 0, 0);
    Dispatch(9, 300, 200);
    EXPECT_EQ(editor.GetDraw()->GetFeedbackFrame(), CRectangle(0, 0, 300, 200));
    Dispatch(1, 300, 200);
    // The smaller of 400 / 300 and 300 / 200, so that the whole band fits in both directions.
    EXPECT_DOUBLE_EQ(Zoom(), 400.0 / 300.0); // FitScale of the 400 x 300 viewport
    EXPECT_TRUE(editor.GetDraw()->GetFeedbackFrame().IsUndefined());

    editor.GetDraw()->SetZoom(1);
    Dispatch(0, 0, 0);
    Dispatch(9, 300, 15);
    Dispatch(1, 300, 15);
    // A band 15 high counts as a click and zooms by one step. Taken as a band it would have given
    // 400 / 300 again, so 1.1 tells the two apart.
    EXPECT_DOUBLE_EQ(Zoom(), 1.1);

    editor.GetDraw()->SetZoom(1);
    Dispatch(0, 0, 0);
    Dispatch(9, 300, 20); // exactly 20 screen units still counts as a click
    Dispatch(1, 300, 20);
    EXPECT_DOUBLE_EQ(Zoom(), 1.1);
}

TEST_F(ToolsOnADiagram, PointToolOutsideTheDiagramDestroysTheObjectAndStaysActive)
{
    auto* tool = new CPointTool;
    tools->AddTool(tool);
    tools->ActivateTool(tool);
    notify.hooks.clear();
    // The diagram ends at 1000, so nothing can be placed. The tool answers zero, raises no hook
    // and stays active for another try.
    EXPECT_EQ(Mouse(1, 2000, 2000), 0u);
    EXPECT_EQ(tools->GetActiveTool(), tool);
    EXPECT_TRUE(notify.hooks.empty());
}

TEST_F(ToolsOnADiagram, PointToolPlacesTheObjectInTheAcceptingArea)
{
    auto* tool = new CPointTool;
    tools->AddTool(tool);
    tools->ActivateTool(tool);
    notify.hooks.clear();
    Dispatch(1, 150, 170);
    // Fatal on failure, because the lines below go through the pointer.
    ASSERT_NE(tool->created, nullptr);
    EXPECT_EQ(tool->created->GetParent(), area);
    // Counted from the area's corner at 100, 100.
    EXPECT_EQ(tool->created->GetLocalPosition(), CPosition(50, 70));
    EXPECT_TRUE(tool->created->IsInitialised());
    EXPECT_EQ(notify.Count("Begin(5)"), 1);
    EXPECT_EQ(notify.Count("End(5)"), 1);
    EXPECT_EQ(editor.Only("Hack"), (std::vector<std::string>{"Hack(0)", "Hack(1)"}));
    EXPECT_EQ(tools->GetActiveTool(), tools->FindArrowTool()); // finished
}

TEST_F(ToolsOnADiagram, PointToolSnapsToTheGrid)
{
    Diagram::CManagerEditorGridSimple grid;
    grid.SetSnapEnabled(true);
    editor.SetGrid(&grid);
    auto* tool = new CPointTool;
    tools->AddTool(tool);
    tools->ActivateTool(tool);
    Dispatch(1, 503, 497);
    ASSERT_NE(tool->created, nullptr);
    // 500, 500 is outside the area, which ends at 400, so the diagram itself becomes the parent.
    EXPECT_EQ(tool->created->GetParent(), diagram);
    EXPECT_EQ(tool->created->GetAbsolutePosition(), CPosition(500, 500));
    // The grid is local and goes before the fixture's destructor runs, so the editor has to let go
    // of it here.
    editor.SetGrid(nullptr);
}

TEST_F(ToolsOnADiagram, RefusedObjectRaisesTheBeginHookOnly)
{
    auto* tool = new CPointTool;
    tool->accept = false;
    tools->AddTool(tool);
    tools->ActivateTool(tool);
    notify.hooks.clear();
    Dispatch(1, 150, 170);
    EXPECT_EQ(notify.Count("Begin(5)"), 1);
    EXPECT_EQ(notify.Count("End"), 0);
    // The second record is 2 where a placed object gives 1.
    EXPECT_EQ(editor.Only("Hack"), (std::vector<std::string>{"Hack(0)", "Hack(2)"}));
    // The cast picks the area's list of child areas, which must still be empty.
    EXPECT_EQ(static_cast<Diagram::IObjectChildren<Diagram::CObjectArea>&>(*area).GetCount(), 0u);
    // A refusal still finishes the tool, unlike a release outside the diagram.
    EXPECT_EQ(tools->GetActiveTool(), tools->FindArrowTool());
}

TEST_F(ToolsOnADiagram, RectangleToolGivesTheAreaTheDraggedRectangle)
{
    auto* tool = new CDragTool;
    tools->AddTool(tool);
    tools->ActivateTool(tool);
    Dispatch(0, 110, 110);
    Dispatch(9, 200, 180);
    EXPECT_EQ(editor.GetDraw()->GetFeedbackFrame(), CRectangle(110, 110, 200, 180));
    Dispatch(1, 200, 180);
    ASSERT_NE(tool->created, nullptr);
    EXPECT_EQ(tool->created->GetParent(), area);
    // Both corners are counted from the area's corner at 100, 100: 110 becomes 10, 200 becomes 100
    // and 180 becomes 80. The dragged size of 90 by 70 replaces the 40 by 40 the box was created
    // with.
    EXPECT_EQ(tool->created->GetRectangle(), CRectangle(10, 10, 100, 80));
    EXPECT_TRUE(editor.GetDraw()->GetFeedbackFrame().IsUndefined());
    EXPECT_EQ(tools->GetActiveTool(), tools->FindArrowTool());
}

TEST_F(ToolsOnADiagram, RightReleaseFinishesACreateToolWithoutCreating)
{
    auto* tool = new CDragTool;
    tools->AddTool(tool);
    tools->ActivateTool(tool);
    Dispatch(3, 10, 10);
    Dispatch(4, 10, 10);
    // Still null, so the tool ended without even asking for an object.
    EXPECT_EQ(tool->created, nullptr);
    EXPECT_EQ(tools->GetActiveTool(), tools->FindArrowTool());
}
