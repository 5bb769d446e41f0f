/*
 * Checks how a diagram is drawn on a surface that only records its calls as text. The fixture
 * tests build boxes on a heap diagram, attach an editor and call Draw, then compare the recorded
 * calls; they cover layers, hidden levels, the reuse of a recording, absolute positions and
 * culling. The plain CManagerDraw tests skip the editor and drive the surface directly to check
 * the view, the origin and the path helper. A test that draws twice clears the recorded calls in
 * between when it counts them again.
 */
#include "../diagramtestobjects.h"
#include "../recordingsurface.h"
#include "../testeditor.h"

#include <Diagram/Draw/drawingdefaults.h>
#include <Diagram/Editor/managereditorgridsimple.h>

#include <gtest/gtest.h>

using Diagram::CDiagram;
using Diagram::CPosition;
using Diagram::CRectangle;
using DiagramTest::CBox;
using DiagramTest::CFakeMetricsEditor;
using DiagramTest::CRecordingSurface;

namespace {

// A diagram with editor; the fixture removes the tree at the end.
class DiagramDrawing : public ::testing::Test
{
protected:
    DiagramDrawing() : diagram(new CDiagram) {}
    ~DiagramDrawing() override
    {
        // This body runs before the members are destroyed, so the tree is taken apart while the
        // editor it may be attached to still exists.
        if (diagram)
            diagram->RemoveHierarchy();
    }
    // The box is handed to the diagram's tree, so a test keeps the pointer only for looking at it
    // and does not delete it.
    CBox* AddBox(double x, double y, double w, double h, int32_t layer = 0)
    {
        auto* box = new CBox(x, y, w, h);
        box->SetLayer(layer);
        static_cast<Diagram::IObjectChildrenBase*>(diagram)->AddChild(box);
        return box;
    }

    CFakeMetricsEditor editor;
    CDiagram* diagram;
    CRecordingSurface surface;
};

} // namespace

TEST_F(DiagramDrawing, NothingIsDrawnBeforeAnEditorIsAttached)
{
    AddBox(0, 0, 10, 10);
    diagram->UpdateHierarchy();
    EXPECT_FALSE(diagram->Draw(&surface));
    EXPECT_TRUE(surface.calls.empty());
}

TEST_F(DiagramDrawing, RefusedOrFailedPassesAnswerFalse)
{
    diagram->AttachEditor(&editor);
    surface.beginAnswer = false;
    EXPECT_FALSE(diagram->Draw(&surface));
    // A refused BeginDraw ends the pass at once: no drawing call and no EndDraw follows.
    EXPECT_EQ(surface.calls, std::vector<std::string>{"BeginDraw"});
    surface.calls.clear();
    surface.beginAnswer = true;
    surface.endAnswer = false;
    EXPECT_FALSE(diagram->Draw(&surface));
    // Here the pass ran to its end, and the false answer of EndDraw alone makes Draw fail.
    EXPECT_EQ(surface.calls.back(), "EndDraw");
    surface.endAnswer = true;
    EXPECT_TRUE(diagram->Draw(&surface));
    EXPECT_EQ(surface.GetDiagram(), diagram);
}

TEST_F(DiagramDrawing, LayersAreDrawnInAscendingOrderAndHiddenLevelsSkipped)
{
    diagram->SetSize(400, 300);
    // The box on layer 4 is added before the one on layer 1, so the expected order can only come
    // from the layers and not from the order of adding.
    AddBox(10, 10, 20, 20, 4);
    AddBox(50, 50, 20, 20, 1);
    Diagram::CManagerEditorGridSimple grid;
    grid.SetDrawEnabled(true);
    editor.SetGrid(&grid);
    diagram->AttachEditor(&editor);

    EXPECT_TRUE(diagram->Draw(&surface));
    // The first rectangle is the diagram itself at its size of 400 by 300.
    EXPECT_EQ(surface.Only("DrawRectangle"),
              (std::vector<std::string>{"DrawRectangle(0,0,400,300)", "DrawRectangle(50,50,70,70)",
                                        "DrawRectangle(10,10,30,30)"}));
    EXPECT_EQ(surface.Only("DrawLine").size(), 12u); // 5 horizontal and 7 vertical grid lines

    // Level 0 holds the diagram itself and the grid.
    Diagram::IManagerEditorDraw* draw = editor.GetDraw();
    draw->SetLevelVisible(0, false);
    surface.calls.clear();
    diagram->Draw(&surface);
    EXPECT_EQ(surface.Only("DrawRectangle").size(), 2u);
    EXPECT_TRUE(surface.Only("DrawLine").empty());
    // Hiding a level only leaves it out while drawing. The recording stays valid and need not be
    // made again.
    EXPECT_TRUE(draw->IsRecordingValid());
    draw->SetLevelVisible(0, true);
    surface.calls.clear();
    diagram->Draw(&surface);
    EXPECT_EQ(surface.Only("DrawRectangle").size(), 3u);
    // The grid is a local and dies before the fixture's editor, so it is taken off the editor
    // first.
    editor.SetGrid(nullptr);
}

TEST_F(DiagramDrawing, RecorderRecordsOnceUntilInvalidated)
{
    AddBox(10, 10, 20, 20);
    diagram->AttachEditor(&editor);
    Diagram::IManagerEditorDraw* draw = editor.GetDraw();
    Diagram::CManagerDrawRecorder& first = draw->GetRecorder();
    EXPECT_TRUE(draw->IsRecordingValid());
    // The two entries are the diagram and its box. Both are on level 0, since AddBox uses layer 0
    // by default.
    EXPECT_EQ(first.GetLevels().at(0).size(), 2u);
    AddBox(40, 40, 20, 20); // a container change marks the recording stale
    EXPECT_FALSE(draw->IsRecordingValid());
    // Asking for the recorder while the recording is stale makes it anew, so the added box is now
    // the third entry.
    EXPECT_EQ(draw->GetRecorder().GetLevels().at(0).size(), 3u);
    draw->GetRecorder();
    EXPECT_TRUE(draw->IsRecordingValid());
}

TEST_F(DiagramDrawing, ObjectsDrawAtTheirAbsoluteRectangleAndTheOriginIsRestored)
{
    CBox* module = AddBox(100, 50, 200, 200, 0);
    // The position is relative to the module: 100 + 10 and 50 + 20 give the corner (110,70), and
    // the size of 30 by 40 leads to (140,110). Layer 4 puts this box after the module on layer 0,
    // hence index 2 below.
    auto* table = module->Add(new CBox(10, 20, 30, 40));
    table->SetLayer(4);
    diagram->AttachEditor(&editor);
    EXPECT_TRUE(diagram->Draw(&surface));
    const auto rects = surface.Only("DrawRectangle");
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[2], "DrawRectangle(110,70,140,110)");
    EXPECT_EQ(surface.GetOrigin(), CPosition(0, 0));
    // Offsets are added to the coordinates before they reach the surface, so no Translate call is
    // recorded.
    EXPECT_TRUE(surface.Only("Translate").empty());
    EXPECT_EQ(table->GetLastDrawn(), CRectangle(110, 70, 140, 110));
}

TEST_F(DiagramDrawing, CullingSkipsObjectsOutsideTheViewAndDisabledObjects)
{
    CBox* inside = AddBox(10, 10, 20, 20, 1);
    CBox* outside = AddBox(1000, 1000, 20, 20, 1);
    diagram->AttachEditor(&editor);
    surface.target = CRectangle(0, 0, 200, 200);
    diagram->Draw(&surface);
    EXPECT_EQ(surface.Only("DrawRectangle").size(), 2u); // the diagram and the inside box
    // A box that was skipped as out of view still answers its bounding rectangle as last drawn.
    EXPECT_EQ(outside->GetLastDrawn(), outside->GetBoundingRect());

    surface.calls.clear();
    static_cast<Diagram::IObjectDraw*>(inside)->SetDrawEnabled(false);
    const CRectangle before = inside->GetLastDrawn();
    diagram->Draw(&surface);
    EXPECT_EQ(surface.Only("DrawRectangle").size(), 1u);
    // Disabling differs from culling: the rectangle of the last real drawing is kept as it was.
    EXPECT_EQ(inside->GetLastDrawn(), before);
}

TEST(CManagerDraw, UndefinedBoundsAreAlwaysDrawn)
{
    // An object that sets no bounds, so the view cannot rule it out. It draws far outside the
    // small view to prove that its Draw was called.
    struct CFree : Diagram::CObject, Diagram::IObjectDraw {
        CFree() : IObjectDraw(this) {}
        CRectangle Draw(Diagram::CManagerDraw& m) override
        {
            m.DrawLine(CPosition(5000, 5000), CPosition(6000, 6000));
            return CRectangle(5000, 5000, 6000, 6000);
        }
    } free;
    free.UpdateHierarchy();
    CRecordingSurface surface;
    surface.SetupView(CRectangle(0, 0, 10, 10), CPosition(0, 0), 1, 0);
    free.DrawObject(surface);
    EXPECT_EQ(surface.Only("DrawLine").size(), 1u);
}

TEST(CManagerDraw, SetupViewScalesShiftsByTheDiagramExtentsAndInflates)
{
    CRecordingSurface surface;
    CDiagram diagram;
    diagram.SetExtents(10, 20, 100, 100);
    surface.SetDiagram(&diagram);
    surface.SetupView(CRectangle(0, 0, 800, 600), CPosition(0, 0), 2, 0);
    // The target is divided by the scale, 800 / 2 = 400 and 600 / 2 = 300, then shifted by the
    // extents to (-10,-20,390,280) and widened by 2 on each side.
    EXPECT_EQ(surface.GetView(), CRectangle(-12, -22, 392, 282));
    // An unlimited target has to stay unlimited; scaling or shifting it would turn it into an
    // ordinary rectangle.
    surface.SetupView(CRectangle::Unlimited, CPosition(0, 0), 2, 0);
    EXPECT_TRUE(surface.GetView().IsUnlimited());
}

TEST(CManagerDraw, ForwardingAddsTheOriginAndPathsDrawSegments)
{
    CRecordingSurface surface;
    surface.TranslateBy(5, 7);
    surface.DrawRectangle(CRectangle(0, 0, 10, 10));
    EXPECT_EQ(surface.calls.back(), "DrawRectangle(5,7,15,17)");
    // Takes the shift to undo, not the origin to go back to: (5,7) minus (5,7) is (0,0).
    surface.TranslateBack(CPosition(5, 7));
    EXPECT_EQ(surface.GetOrigin(), CPosition(0, 0));
    surface.calls.clear();
    // Each point is joined to the one before it, so three points give two lines and a single point
    // gives none.
    surface.DrawPathHelper({CPosition(0, 0), CPosition(10, 0), CPosition(10, 10)});
    EXPECT_EQ(surface.calls, (std::vector<std::string>{"DrawLine(0,0)(10,0)",
                                                       "DrawLine(10,0)(10,10)"}));
    surface.calls.clear();
    surface.DrawPathHelper({CPosition(0, 0)});
    EXPECT_TRUE(surface.calls.empty());
    EXPECT_EQ(Diagram::CManagerDraw::MakeColor(0x31, 0x6a, 0xc5), Diagram::DrawingDefaults::ColorBlue);
}

TEST(CManagerDraw, CachedImagesComeFromTheDiagram)
{
    CDiagram diagram;
    CRecordingSurface surface;
    surface.SetDiagram(&diagram);
    // The name is looked up in the diagram set above. An unknown one draws nothing and is no
    // error.
    surface.DrawCachedImage("none", CRectangle(0, 0, 10, 10));
    EXPECT_TRUE(surface.calls.empty());
}
