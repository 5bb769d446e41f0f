/*
 * Covers the drawing side of the editor: zoom limits, collecting repaint requests, the feedback
 * frame and the simple grid. The fake drawing manager stores repaint requests in a list, while a
 * recording notification collects hooks and a recording surface the drawing calls. Tests change a
 * setting and then check both the value and how many requests came out of it.
 */
#include "../recordingsurface.h"
#include "../testeditor.h"

#include <Diagram/Base/diagram.h>
#include <Diagram/Editor/managereditorgridsimple.h>

#include <gtest/gtest.h>

#include <cmath>

using Diagram::CDiagram;
using Diagram::CPosition;
using Diagram::CRectangle;
using DiagramTest::CFakeMetricsEditor;
using DiagramTest::CRecordingNotify;

namespace {

class EditorDraw : public ::testing::Test
{
protected:
    EditorDraw()
    {
        editor.SetNotifyTarget(&notify);
        diagram.AttachEditor(&editor);
        draw = editor.fakeDraw;
        // Both logs are emptied last, so entries made while attaching the diagram do not count in
        // a test.
        draw->repaints.clear();
        notify.hooks.clear();
    }
    CFakeMetricsEditor editor;
    CRecordingNotify notify;
    CDiagram diagram;
    DiagramTest::CFakeMetricsDraw* draw;
};

} // namespace

TEST_F(EditorDraw, ZoomIsClampedAndNotifiedOnChange)
{
    draw->SetZoom(20);
    EXPECT_EQ(draw->GetZoom(), 10.0);
    EXPECT_EQ(notify.hooks, std::vector<std::string>{"Zoom(10)"});
    // 20 was already cut to the limit of 10, so this sets the same value and causes neither a hook
    // nor a repaint.
    draw->SetZoom(10);
    EXPECT_EQ(notify.hooks.size(), 1u);
    ASSERT_EQ(draw->repaints.size(), 1u);
    EXPECT_EQ(draw->repaints[0].flags, 4u);
    EXPECT_TRUE(draw->repaints[0].rect.IsUnlimited());

    draw->SetZoom(0.15);
    // The return value is the factor really applied. The step would pass the lower limit, so zoom
    // stops at 0.1 and the factor is 0.1 / 0.15, about 0.67.
    EXPECT_DOUBLE_EQ(draw->ZoomOut(), 0.1 / 0.15);
    EXPECT_EQ(draw->GetZoom(), 0.1);
    draw->SetZoom(3);
    // New limits leave the current zoom of 3 alone; they take effect at the next SetZoom, which
    // cuts 2.5 to 2.
    draw->SetZoomLimits(0.5, 2);
    EXPECT_EQ(draw->GetZoom(), 3.0);
    draw->SetZoom(2.5);
    EXPECT_EQ(draw->GetZoom(), 2.0);
    EXPECT_DOUBLE_EQ(draw->ZoomBy(0.5), 0.5);
}

TEST_F(EditorDraw, DeferredRepaintsAreUnitedAndSentOnce)
{
    // Asking for the recorder gives a valid recording, which the flag 4 request can then
    // invalidate on resume.
    draw->GetRecorder();
    draw->SetUpdatesImmediate(false);
    draw->Invalidate(1, CRectangle(0, 0, 10, 10));
    draw->Invalidate(2, CRectangle(20, 20, 30, 30));
    draw->Invalidate(4, CRectangle(5, 5, 6, 6));
    EXPECT_TRUE(draw->repaints.empty());
    EXPECT_TRUE(draw->IsRecordingValid()); // flag 4 waits for the resume
    draw->SetUpdatesImmediate(true);
    ASSERT_EQ(draw->repaints.size(), 1u);
    // Flags are combined with or, 1 + 2 + 4 = 7, and the rectangle is the union of the three.
    EXPECT_EQ(draw->repaints[0].flags, 7u);
    EXPECT_EQ(draw->repaints[0].rect, CRectangle(0, 0, 30, 30));
    EXPECT_FALSE(draw->IsRecordingValid());

    // Pausing and resuming with no request in between sends nothing.
    draw->SetUpdatesImmediate(false);
    draw->SetUpdatesImmediate(true);
    EXPECT_EQ(draw->repaints.size(), 1u);
}

TEST(IManagerEditorDraw, WithoutADiagramInvalidateDoesNothing)
{
    CFakeMetricsEditor editor;
    editor.fakeDraw->Invalidate(1, CRectangle(0, 0, 1, 1));
    editor.fakeDraw->SetUpdatesImmediate(false);
    editor.fakeDraw->Invalidate(1, CRectangle(0, 0, 1, 1));
    editor.fakeDraw->SetUpdatesImmediate(true);
    EXPECT_TRUE(editor.fakeDraw->repaints.empty());
    EXPECT_EQ(editor.GetDraw()->GetTextSize("abcd", "Arial", 10, 0), Diagram::CSize(24, 12));
}

TEST_F(EditorDraw, FeedbackFrameIsKeptOnlyWhenThePlatformShowsIt)
{
    draw->SetFeedbackFrame(CRectangle(0, 0, 5, 5));
    EXPECT_EQ(draw->GetFeedbackFrame(), CRectangle(0, 0, 5, 5));
    // The platform now refuses, so the old frame must survive. The reset below clears it even
    // though the refusal is still in force.
    draw->frameAnswer = false;
    draw->SetFeedbackFrame(CRectangle(1, 1, 2, 2));
    EXPECT_EQ(draw->GetFeedbackFrame(), CRectangle(0, 0, 5, 5));
    draw->ResetFeedbackFrame();
    EXPECT_TRUE(draw->GetFeedbackFrame().IsUndefined());
}

TEST(CManagerEditorGridSimple, SnapDeltaTable)
{
    Diagram::CManagerEditorGridSimple grid;
    EXPECT_EQ(grid.SnapX(103), 0.0); // snapping off
    grid.SetSnapEnabled(true);
    struct Case {
        double value, expected;
    };
    for (const Case& c : {Case{103, -3}, Case{147, 3}, Case{120, 0}, Case{-103, 3},
                          Case{-147, -3}, Case{105, 0}, Case{100, 0}}) {
        EXPECT_EQ(grid.SnapX(c.value), c.expected) << c.value;
        // The remembered delta is overwritten by a result of 0 as well, so it does not keep an
        // older snap.
        EXPECT_EQ(grid.GetLastSnapX(), c.expected);
    }
    EXPECT_EQ(grid.SnapY(52), -2.0);
}

TEST(CManagerEditorGridSimple, DrawsLinesInsideTheDiagramUnlessTheSurfaceHasFlags)
{
    CFakeMetricsEditor editor;
    CDiagram diagram;
    diagram.SetSize(120, 80);
    Diagram::CManagerEditorGridSimple grid;
    editor.SetGrid(&grid);
    diagram.AttachEditor(&editor);
    DiagramTest::CRecordingSurface surface;
    // Called directly, the grid draws although drawing is off by default. In 120 by 80 the lines
    // fall at y 50 and x 50 and 100, with none on the border.
    EXPECT_EQ(grid.Draw(surface), CRectangle(0, 0, 120, 80));
    EXPECT_EQ(surface.Only("DrawLine"),
              (std::vector<std::string>{"DrawLine(120,50)(0,50)", "DrawLine(50,80)(50,0)",
                                        "DrawLine(100,80)(100,0)"}));
    EXPECT_EQ(surface.Only("SetLineStyle"),
              (std::vector<std::string>{"SetLineStyle(20,0)", "SetLineStyle(2,0)"}));

    // Invisible by default: a pass draws no grid.
    surface.calls.clear();
    diagram.Draw(&surface);
    EXPECT_TRUE(surface.Only("DrawLine").empty());

    grid.SetDrawEnabled(true);
    surface.calls.clear();
    // The grid is switched on now, so it is the surface's option that keeps the lines out.
    surface.options = 1;
    diagram.Draw(&surface);
    EXPECT_TRUE(surface.Only("DrawLine").empty());
    // The grid is declared after the editor and destroyed before it, so the editor has to let go
    // of it here.
    editor.SetGrid(nullptr);
}
