/*
 * Checks the overview widget against a fake editor whose viewport the tests set directly and whose
 * calls they can look up by name. The fixture attaches a 1000 x 500 diagram and a 200 x 150
 * overview, which leaves an inner area of 196 x 146 and a scale of 0.196. Tests change the
 * extents, the viewport or the widget size, or send mouse events, and then compare the preview and
 * marker rectangles in pixels. The remaining ones check painted pixels and how the overview
 * behaves without a diagram or an editor.
 */
#include "../testeditor.h"
#include "widgetapplication.h"

#include <Diagram/Base/diagram.h>
#include <Diagram/Extension/managereditorqt.h>
#include <Diagram/Widgets/navigationwidget.h>

#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>

#include <gtest/gtest.h>

#include <memory>

using Diagram::CRectangle;
using Diagram::Extension::NavigationWidget;

namespace
{

class NavigationTest : public ::testing::Test
{
protected:
    NavigationTest() : diagram(new Diagram::CDiagram)
    {
        diagram->SetExtents(0, 0, 1000, 500);
        diagram->AttachEditor(&editor);
        editor.viewport = CRectangle(0, 0, 400, 300);
        navigation.resize(200, 150);
        // Set last, when the diagram, the viewport and the widget size are in place for the first
        // layout.
        navigation.SetEditor(&editor);
    }
    ~NavigationTest() override
    {
        // The overview lets go of the editor, and so of its diagram, before the diagram is taken
        // down.
        navigation.SetEditor(nullptr);
        diagram->RemoveHierarchy();
    }

    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent event(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&navigation, &event);
    }
    void Move(QPoint at)
    {
        // The event reports the left button as held even when no press came before it.
        QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&navigation, &event);
    }
    void Release(QPoint at)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&navigation, &event);
    }
    void Resize(int width, int height)
    {
        const QSize old = navigation.size();
        navigation.resize(width, height);
        // The widget is hidden, so Qt would delay the resize event until it is shown. Sending it
        // by hand runs the layout now.
        QResizeEvent event(navigation.size(), old);
        QCoreApplication::sendEvent(&navigation, &event);
    }
    QImage Render()
    {
        QImage image(navigation.size(), QImage::Format_RGB32);
        image.fill(Qt::gray);
        // DrawChildren without the window background flag leaves the grey fill wherever the widget
        // itself paints nothing.
        navigation.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    QPoint MarkerCentre() const
    {
        const QRect m = navigation.GetMarker();
        // QRect's right and bottom are the last pixels inside, one less than left plus width, so 1
        // is added back. Edges 60 and 139 give 200 / 2 = 100.
        return QPoint((m.left() + m.right() + 1) / 2, (m.top() + m.bottom() + 1) / 2);
    }

    DiagramTest::CFakeMetricsEditor editor;
    Diagram::CDiagram* diagram;
    NavigationWidget navigation;
};

} // namespace

TEST_F(NavigationTest, ThePreviewFitsTheInnerAreaAndKeepsTheAspect)
{
    struct Case {
        double width, height;
        QRect preview;
        double scale;
    };
    // The 2 is the margin on each side, and the number added to it centres the preview in the
    // inner area: (146 - 98) / 2 = 24.
    const Case cases[] = {
        // Inner 196 x 146, aspect 1.342: a wide diagram takes the full width...
        {1000, 500, QRect(2, 2 + 24, 196, 98), 0.196},
        // ...a tall one the full height, ceil(146 x 0.5) = 73 wide, centred by (196 - 73) / 2.
        {500, 1000, QRect(2 + 61, 2, 73, 146), 73.0 / 500},
        // The height is rounded up: 196 / (1000 / 333) = 65.268.
        {1000, 333, QRect(2, 2 + 40, 196, 66), 0.196},
    };
    for (const Case& c : cases) {
        diagram->SetExtents(0, 0, c.width, c.height);
        navigation.Relayout();
        EXPECT_EQ(navigation.GetPreviewRect(), c.preview) << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(navigation.GetScale(), c.scale) << c.width << " x " << c.height;
        ASSERT_NE(navigation.GetPreview(), nullptr);
        EXPECT_EQ(navigation.GetPreview()->size(), c.preview.size());
    }
    EXPECT_EQ(navigation.sizeHint(), QSize(200, 150));
}

TEST_F(NavigationTest, TheMarkerShowsTheVisiblePartClampedToThePreview)
{
    // 400 x 300 visible: ceil(78.4) = 79 wide and ceil(58.8) = 59 high.
    EXPECT_EQ(navigation.GetMarker(), QRect(QPoint(2, 26), QPoint(81, 85)));

    // The diagram's left and top extents shift the visible rectangle.
    diagram->SetExtents(100, 50, 900, 450);
    // The extents still add up to 1000 x 500, so the scale stays at 0.196 and only the origin
    // moves.
    navigation.Relayout();
    editor.viewport = CRectangle(0, 0, 400, 300);
    navigation.UpdateMarker();
    // left ceil(100 x 0.196) = 20, top ceil(50 x 0.196) = 10
    EXPECT_EQ(navigation.GetMarker().topLeft(), QPoint(2 + 20, 26 + 10));

    // A view past the end is cut at the preview's edges.
    editor.viewport = CRectangle(800, 300, 1400, 700);
    navigation.UpdateMarker();
    EXPECT_EQ(navigation.GetMarker().bottomRight(), navigation.GetPreviewRect().bottomRight());
    // The left edge lies at -300 + 100 = -200 from the diagram's corner, so it is held at 0.
    editor.viewport = CRectangle(-300, -200, 100, 100);
    navigation.UpdateMarker();
    EXPECT_EQ(navigation.GetMarker().topLeft(), navigation.GetPreviewRect().topLeft());
}

TEST_F(NavigationTest, AChangeOfTheExtentsLaysTheOverviewOutAgain)
{
    diagram->SetExtents(0, 0, 2000, 500);
    // Relayout is not called, so UpdateMarker has to notice the new extents itself. The scale
    // becomes 196 / 2000, the height 49, and the top offset (146 - 49) / 2 is cut to 48.
    navigation.UpdateMarker();
    EXPECT_DOUBLE_EQ(navigation.GetScale(), 0.098);
    EXPECT_EQ(navigation.GetPreviewRect(), QRect(2, 2 + 48, 196, 49));

    Resize(300, 150);
    // The inner width is now 296, a quarter of it is 74 high, and (146 - 74) / 2 = 36.
    EXPECT_EQ(navigation.GetPreviewRect(), QRect(2, 2 + 36, 296, 74));
}

TEST_F(NavigationTest, AClickOrADragCentresTheMarkerInsideThePreview)
{
    Press(QPoint(100, 75));
    EXPECT_EQ(MarkerCentre(), QPoint(100, 75));
    // The two corners are 79 and 59 pixels apart and both belong to the marker, so it is 80 x 60.
    EXPECT_EQ(navigation.GetMarker().size(), QSize(80, 60));
    EXPECT_EQ(editor.Only("ScrollBy").size(), 1u);
    // nx = 100 - 2 - 40 = 58 pixels, 58 / 0.196 diagram units
    EXPECT_NEAR(editor.viewport.GetLeft(), 58 / 0.196, 1e-6);

    // Dragged to the far corner, the marker stops at the preview's edges.
    Move(QPoint(199, 149));
    const QRect preview = navigation.GetPreviewRect();
    QRect marker = navigation.GetMarker();
    EXPECT_EQ(marker.bottomRight(), preview.bottomRight());
    EXPECT_EQ(marker.size(), QSize(80, 60));
    // The last preview pixel has offset 195 and the marker reaches 79 past its left edge, so it
    // can start at 116 at most. Vertically that is 97 - 59 = 38.
    EXPECT_NEAR(editor.viewport.GetLeft(), (196 - 1 - 79) / 0.196, 1e-6);
    EXPECT_NEAR(editor.viewport.GetTop(), (98 - 1 - 59) / 0.196, 1e-6);

    // And at the near corner on the other side.
    Move(QPoint(0, 0));
    marker = navigation.GetMarker();
    EXPECT_EQ(marker.topLeft(), preview.topLeft());
    EXPECT_DOUBLE_EQ(editor.viewport.GetLeft(), 0);
    EXPECT_DOUBLE_EQ(editor.viewport.GetTop(), 0);

    // After the release a move no longer scrolls, nor does another button.
    Release(QPoint(0, 0));
    const size_t scrolls = editor.Only("ScrollBy").size();
    // This move still reports a held left button, so dragging must depend on the earlier press and
    // release and not on the event's button state.
    Move(QPoint(100, 75));
    Press(QPoint(100, 75), Qt::RightButton);
    EXPECT_EQ(editor.Only("ScrollBy").size(), scrolls);
}

TEST_F(NavigationTest, ThePreviewIsPaintedWithTheMarker)
{
    // This view puts the marker's corner at (61, 46), clear of the preview's frame, so the sampled
    // pixels do not overlap.
    editor.viewport = CRectangle(300, 100, 700, 400);
    navigation.UpdateMarker();
    const QImage image = Render();
    const QRect preview = navigation.GetPreviewRect();
    const QRect marker = navigation.GetMarker();
    EXPECT_EQ(image.pixel(preview.topLeft()), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(marker.topLeft()), qRgb(49, 106, 197));
    EXPECT_EQ(image.pixel(marker.topLeft() + QPoint(1, 1)), qRgb(193, 210, 237));
    // The preview is filled white where the diagram draws nothing.
    EXPECT_EQ(image.pixel(preview.left() + 5, preview.bottom() - 5), qRgb(255, 255, 255));
    // Outside the preview the widget paints nothing.
    EXPECT_EQ(image.pixel(1, 1), QColor(Qt::gray).rgb());
}

TEST_F(NavigationTest, WithoutADiagramItShowsTheEmptyBox)
{
    NavigationWidget empty;
    empty.resize(200, 150);
    DiagramTest::CFakeMetricsEditor bare;
    empty.SetEditor(&bare);
    EXPECT_EQ(empty.GetPreview(), nullptr);
    QImage image(empty.size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    empty.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The three samples run along the diagonal: the frame at 5, the inside at 6 and the untouched
    // grey at 4.
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(6, 6), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(4, 4), QColor(Qt::gray).rgb());
    // The text sits in the middle.
    bool dark = false;
    // The middle row is searched for a single dark pixel, so the check does not depend on the font
    // or the exact glyph positions.
    for (int x = 50; x < 150 && !dark; ++x)
        dark = qGray(image.pixel(x, 75)) < 128;
    EXPECT_TRUE(dark);

    // Discarding the editor discards the preview too.
    navigation.SetEditor(nullptr);
    EXPECT_EQ(navigation.GetPreview(), nullptr);
    // The bare editor is declared after this widget and is destroyed before it, so the widget has
    // to let go of it here.
    empty.SetEditor(nullptr);
}

TEST_F(NavigationTest, AQtEditorDestroyedFirstIsForgotten)
{
    NavigationWidget overview;
    overview.resize(200, 150);
    auto qtEditor = std::make_unique<Diagram::Extension::CManagerEditorQt>(false, nullptr);
    overview.SetEditor(qtEditor.get());
    EXPECT_EQ(overview.GetEditor(), qtEditor.get());
    // The editor is destroyed while still set on the overview, which must clear its own pointer.
    // The calls after it must then do nothing instead of reaching a dead editor.
    qtEditor.reset();
    EXPECT_EQ(overview.GetEditor(), nullptr);
    overview.Relayout();
    overview.UpdateMarker();
    overview.CenterViewOn(50, 50);
    EXPECT_EQ(overview.GetPreview(), nullptr);
}
