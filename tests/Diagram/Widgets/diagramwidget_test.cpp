/*
 * Drives the Qt canvas widget with synthetic events and checks what reaches the editor, the active
 * tool and the scroll bars. The fixture builds a real editor with a 1000 x 800 model, puts a
 * canvas inside its scroll area and makes a logging tool the active one. Events go straight to the
 * widget through sendEvent, so no window is shown, and LayOut stands in for the layout a visible
 * window would get. The tests then compare logs, bar positions, canvas sizes or rendered pixels
 * with values worked out by hand. Canvas and editor point at each other, so several tests also
 * destroy them in different orders.
 */
#include "widgetapplication.h"

#include <Diagram/Base/diagram.h>
#include <Diagram/ERD/model.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditortools.h>
#include <Diagram/Extension/managerdrawqt.h>
#include <Diagram/Extension/managereditortbla.h>
#include <Diagram/Tools/managereditortool.h>
#include <Diagram/Widgets/diagramwidget.h>
#include <Diagram/Widgets/navigationwidget.h>
#include <Diagram/Widgets/scrollarea.h>

#include <QFile>
#include <QGestureEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Diagram::CManagerEditorTool;
using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::Extension::CManagerEditorTbla;
using Diagram::Extension::DiagramWidget;
using Diagram::Extension::NavigationWidget;
using Diagram::Extension::ScrollArea;

namespace
{

// The active tool: logs the events and the diagram positions it gets.
class CRecordingTool : public CManagerEditorTool
{
public:
    std::vector<std::string> log;
    std::vector<CPosition> positions;

    // Logs first and then lets the base tool handle the event, so the tool's normal behaviour is
    // kept.
    uint32_t OnMouseEvent(int32_t type, const CPosition& p) override
    {
        log.push_back("Mouse(" + std::to_string(type) + ")");
        positions.push_back(p);
        return CManagerEditorTool::OnMouseEvent(type, p);
    }
    // Does not call the base tool. With handleKeys left false it reports the key as unhandled,
    // which the key test needs to show that the canvas accepts a press nobody handled.
    int32_t OnKeyEvent(int32_t type, const Diagram::stEditorKey&) override
    {
        log.push_back("Key(" + std::to_string(type) + ")");
        return handleKeys ? KeyHandled : 0;
    }
    bool handleKeys = false;
};

// The ER editor with a scripted Control key that logs the key events the widget passes on.
class CControlEditor : public CManagerEditorTbla
{
public:
    CControlEditor() : CManagerEditorTbla(false) {}
    bool control = false;
    std::vector<std::string> keys;

    // Control is answered from the field, so a test can hold it down without a keyboard. Other
    // keys still get the base editor's answer.
    bool IsKeyPressed(const Diagram::stEditorKey& key) override
    {
        if (key.IsSpecial(Diagram::stEditorKey::Control))
            return control;
        return CManagerEditorTbla::IsKeyPressed(key);
    }
    bool HandleKeyEvent(int type, const QKeyEvent& event) override
    {
        // The entry is the event type plus an r for auto-repeat, so a repeated press reads 0r and
        // a plain release 1.
        keys.push_back(std::to_string(type) + (event.isAutoRepeat() ? "r" : ""));
        return CManagerEditorTbla::HandleKeyEvent(type, event);
    }
};

// Counts exact matches of the one grey shade in columns fromX up to but not including toX. An
// antialiased or blended pixel would not count.
int GreyPixelsOnRow(const QImage& image, int y, int fromX, int toX)
{
    int count = 0;
    for (int x = fromX; x < toX; ++x)
        count += image.pixel(x, y) == qRgb(150, 150, 150);
    return count;
}

class DiagramWidgetTest : public ::testing::Test
{
protected:
    // The editor already exists here through its member initializer. The model has to be set
    // before UpdateSize, which derives the canvas size from its extents, and the tool is added and
    // activated before any event is sent.
    DiagramWidgetTest()
    {
        auto* model = new Diagram::ERD::CModel;
        model->SetExtents(0, 0, 1000, 800);
        editor->SetModel(model, true);
        widget = new DiagramWidget(editor.get(), nullptr);
        widget->UpdateSize();
        tool = new CRecordingTool;
        editor->GetTools()->AddTool(tool);
        editor->GetTools()->ActivateTool(tool);
        LayOut(400, 300);
    }
    // Deleting the scroll area deletes the canvas as its child. A test that has deleted them
    // itself must set widget to null, or they would be deleted twice.
    ~DiagramWidgetTest() override
    {
        if (widget)
            delete widget->GetScrollArea();
    }

    // Sizes the scroll area and lays out its viewport and bars as a shown window would.
    void LayOut(int width, int height)
    {
        ScrollArea* area = widget->GetScrollArea();
        const QSize old = area->size();
        area->resize(width, height);
        // Qt holds back the resize event of a hidden widget until it is shown, so the event is
        // built and delivered by hand.
        QResizeEvent event(area->size(), old);
        QCoreApplication::sendEvent(area, &event);
        // A hidden viewport is resized silently; its event is what updates the bars.
        QResizeEvent viewportEvent(area->viewport()->size(), QSize());
        QCoreApplication::sendEvent(area->viewport(), &viewportEvent);
    }
    void Send(QEvent& event) { QCoreApplication::sendEvent(widget, &event); }
    // The button is passed both as the one that changed and as the held state. The position
    // defaults to a point near the canvas's top-left corner, in widget pixels.
    void Mouse(QEvent::Type type, Qt::MouseButton button, QPointF at = QPointF(10, 10))
    {
        QMouseEvent event(type, at, button, button, Qt::NoModifier);
        Send(event);
    }
    // The angle is in Qt's eighths of a degree, where 120 is one notch of a common wheel. The
    // pixel delta stays null, so the angle is the one source of movement.
    void Wheel(QPoint angle, QPointF at = QPointF(10, 10))
    {
        QWheelEvent event(at, at, QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        Send(event);
    }
    QScrollBar* VerticalBar() const { return widget->GetScrollArea()->verticalScrollBar(); }
    QScrollBar* HorizontalBar() const { return widget->GetScrollArea()->horizontalScrollBar(); }
    QImage Render()
    {
        // An empty widget would give a null image with nothing to paint on, so it gets a small
        // size first.
        if (widget->size().isEmpty())
            widget->resize(50, 50);
        QImage image(widget->size(), QImage::Format_RGB32);
        // The image starts white, so a pixel that is still white afterwards was either not painted
        // or painted white.
        image.fill(Qt::white);
        widget->render(&image);
        return image;
    }

    // Members are destroyed after the destructor body has run, so by default the canvas goes
    // before the editor.
    std::unique_ptr<CControlEditor> editor = std::make_unique<CControlEditor>();
    // Not owned directly: it lives as long as its scroll area. Null means that both are already
    // gone.
    DiagramWidget* widget;
    CRecordingTool* tool;
};

} // namespace

TEST_F(DiagramWidgetTest, TheCanvasSitsInItsScrollAreaAndAttachesToTheEditor)
{
    ScrollArea* area = widget->GetScrollArea();
    EXPECT_EQ(area->widget(), widget);
    EXPECT_EQ(area->GetDiagramWidget(), widget);
    EXPECT_EQ(editor->GetWidget(), widget);
    EXPECT_EQ(area->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(widget->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(widget->hasMouseTracking());
    EXPECT_EQ(area->frameStyle(), QFrame::Plain | QFrame::NoFrame);
    // A palette keeps a separate brush for each colour group, so the missing background is checked
    // in all three.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(area->palette().brush(group, QPalette::Window).style(), Qt::NoBrush) << group;

    // The scroll area goes with its parent and takes the canvas with it.
    auto parent = std::make_unique<QWidget>();
    // A second canvas on the same editor takes over as the editor's widget while the first one is
    // still alive.
    auto* second = new DiagramWidget(editor.get(), parent.get());
    EXPECT_EQ(second->GetScrollArea()->parentWidget(), parent.get());
    EXPECT_EQ(editor->GetWidget(), second);
    parent.reset();
    // The first canvas was replaced on the editor; the second detached on its way out.
    EXPECT_EQ(editor->GetWidget(), nullptr);
}

TEST_F(DiagramWidgetTest, TheCanvasCoversTheZoomedDiagramPlusOnePixel)
{
    EXPECT_EQ(widget->size(), QSize(1001, 801));
    // The ER editor reports the zoom as a signal; the canvas follows it.
    editor->SetZoomPercent(50);
    EXPECT_EQ(widget->size(), QSize(501, 401));

    // The extents on both sides count, rounded to the nearest pixel.
    editor->SetZoomPercent(150);
    // The width is left plus right, 20 + 80.4, and the height top plus bottom, 10 + 40.5. Rounding
    // comes before the extra pixel: 150.6 gives 151 + 1 and 75.75 gives 76 + 1. Truncation would
    // give 151 x 76.
    editor->GetModel()->SetExtents(20, 10, 80.4, 40.5);
    widget->UpdateSize();
    // 100.4 x 1.5 = 150.6 and 50.5 x 1.5 = 75.75
    EXPECT_EQ(widget->size(), QSize(152, 77));
}

TEST_F(DiagramWidgetTest, SettingADiagramBindsItToTheEditorAndSizesTheCanvas)
{
    // A null diagram leaves the canvas at its present size.
    widget->SetDiagram(nullptr);
    EXPECT_EQ(widget->size(), QSize(1001, 801));

    auto* model = new Diagram::ERD::CModel;
    model->SetExtents(0, 0, 300, 200);
    // Passing false leaves the model uninitialised, so the change seen below must come from
    // SetDiagram.
    editor->SetModel(model, false);
    EXPECT_FALSE(model->IsInitialised());
    widget->SetDiagram(model);
    EXPECT_TRUE(model->IsInitialised());
    EXPECT_EQ(editor->GetDiagram(), model);
    EXPECT_EQ(widget->size(), QSize(301, 201));
}

TEST_F(DiagramWidgetTest, MouseButtonsBecomeEventTypes)
{
    // A null logged text marks a button that must not reach the tool at all.
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
        const char* logged;
    };
    // Each button has a block of three types in the order press, release, double click: left
    // starts at 0, right at 3, middle at 6. A right release is therefore 3 + 1 = 4.
    const Case cases[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, "Mouse(0)"},
        {QEvent::MouseButtonRelease, Qt::LeftButton, "Mouse(1)"},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, "Mouse(2)"},
        {QEvent::MouseButtonPress, Qt::RightButton, "Mouse(3)"},
        {QEvent::MouseButtonRelease, Qt::RightButton, "Mouse(4)"},
        {QEvent::MouseButtonDblClick, Qt::RightButton, "Mouse(5)"},
        {QEvent::MouseButtonPress, Qt::MiddleButton, "Mouse(6)"},
        {QEvent::MouseButtonRelease, Qt::MiddleButton, "Mouse(7)"},
        {QEvent::MouseButtonDblClick, Qt::MiddleButton, "Mouse(8)"},
        {QEvent::MouseButtonPress, Qt::BackButton, nullptr},
        {QEvent::MouseButtonRelease, Qt::ForwardButton, nullptr},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case, so the comparison also catches an event that is sent
        // twice.
        tool->log.clear();
        Mouse(c.type, c.button);
        if (c.logged)
            EXPECT_EQ(tool->log, std::vector<std::string>{c.logged}) << c.logged;
        else
            EXPECT_TRUE(tool->log.empty()) << c.button;
    }

    // A move is sent whatever the buttons; positions are diagram units.
    tool->log.clear();
    tool->positions.clear();
    editor->SetZoomPercent(200);
    // The extents still add up to 1000 x 800, so the canvas size is unaffected and the diagram's
    // origin alone moves, to 10 from the left and 20 from the top.
    editor->GetModel()->SetExtents(10, 20, 990, 780);
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 100), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    Send(move);
    EXPECT_EQ(tool->log, std::vector<std::string>{"Mouse(9)"});
    ASSERT_EQ(tool->positions.size(), 1u);
    // The zoom is divided out before the left and top extents are taken off: 40 / 2 - 10 = 10 and
    // 100 / 2 - 20 = 30. The other order would give different numbers.
    EXPECT_EQ(tool->positions[0], CPosition(40 / 2.0 - 10, 100 / 2.0 - 20));
}

TEST_F(DiagramWidgetTest, AWheelNotchScrollsByHalfItsDelta)
{
    LayOut(200, 150);
    // setValue clamps to the bar's range, so the numbers below hold only if the bar can go well
    // past 200.
    ASSERT_GE(VerticalBar()->maximum(), 400);
    VerticalBar()->setValue(200);
    HorizontalBar()->setValue(200);
    Wheel(QPoint(0, 120));
    // Half of 120 is 60, and turning the wheel away from the user lowers the value: 200 - 60 =
    // 140.
    EXPECT_EQ(VerticalBar()->value(), 140);
    EXPECT_EQ(tool->log, std::vector<std::string>{"Mouse(10)"});
    Wheel(QPoint(0, -120));
    EXPECT_EQ(VerticalBar()->value(), 200);
    // A horizontal wheel moves the other bar; an odd delta is truncated toward zero.
    Wheel(QPoint(-15, 0));
    // -15 / 2 gives -7, which is subtracted: 200 + 7 = 207. Rounding down to -8 would give 208.
    EXPECT_EQ(HorizontalBar()->value(), 207);
    EXPECT_EQ(VerticalBar()->value(), 200);
}

TEST_F(DiagramWidgetTest, AWheelWithControlZoomsAtThePointerInsteadOfScrolling)
{
    LayOut(200, 150);
    // The bar must be moved before the zoom, since the pointer's distance from the top of the view
    // is its canvas position less the bar value: 250 - 200 = 50.
    VerticalBar()->setValue(200);
    editor->control = true;
    // The pointer is 50 pixels below the top of the view.
    Wheel(QPoint(0, 120), QPointF(10, 250));
    EXPECT_DOUBLE_EQ(editor->GetDraw()->GetZoom(), 1.1);
    // The diagram point under the pointer stays there: 250 x 1.1 - 50.
    EXPECT_NEAR(VerticalBar()->value(), 225, 1);
    // A wheel event used for zooming is not passed to the tool, unlike the plain one, which logs
    // Mouse(10).
    EXPECT_TRUE(tool->log.empty());
    // The canvas has followed the new zoom: 1000 x 1.1 + 1 and 800 x 1.1 + 1.
    EXPECT_EQ(widget->size(), QSize(1101, 881));
}

TEST_F(DiagramWidgetTest, APinchZoomsByTheRatioOfItsScaleFactors)
{
    // The canvas is the gesture's parent object and deletes it, so the test does not.
    auto* pinch = new QPinchGesture(widget);
    pinch->setChangeFlags(QPinchGesture::ScaleFactorChanged);
    // The zoom is multiplied by the current factor over the last one: 1.8 / 1.2 = 1.5. Using 1.8
    // alone would count the earlier part of the pinch again.
    pinch->setLastScaleFactor(1.2);
    pinch->setScaleFactor(1.8);
    // A gesture's hot spot is in global coordinates, hence the mapping from the canvas.
    pinch->setHotSpot(widget->mapToGlobal(QPoint(0, 0)));
    QGestureEvent event(QList<QGesture*>{pinch});
    Send(event);
    EXPECT_DOUBLE_EQ(editor->GetDraw()->GetZoom(), 1.5);
    EXPECT_TRUE(event.isAccepted(pinch));
    EXPECT_EQ(tool->log, std::vector<std::string>{"Mouse(11)"});

    // A rotation alone or a zero last factor leaves the zoom.
    tool->log.clear();
    // The factors 1.2 and 1.8 are still set, so ignoring the flags would zoom again, to 2.25.
    pinch->setChangeFlags(QPinchGesture::RotationAngleChanged);
    Send(event);
    pinch->setChangeFlags(QPinchGesture::ScaleFactorChanged);
    // As the divisor of the ratio, a zero last factor has no usable result and must be skipped.
    pinch->setLastScaleFactor(0.0);
    Send(event);
    EXPECT_DOUBLE_EQ(editor->GetDraw()->GetZoom(), 1.5);
    EXPECT_TRUE(tool->log.empty());
}

TEST_F(DiagramWidgetTest, KeysGoToTheEditorButRepeatedReleases)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", false);
    Send(press);
    // Nothing handled the press, and still the canvas keeps it.
    EXPECT_TRUE(press.isAccepted());
    QKeyEvent repeatedPress(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", true);
    Send(repeatedPress);
    QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", true);
    Send(repeatedRelease);
    // Qt events start out accepted, so false here shows that the canvas turned this one down.
    EXPECT_FALSE(repeatedRelease.isAccepted());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", false);
    Send(release);
    // Three of the four events arrive: the press, its repeat and the final release. The repeated
    // release stops at the canvas.
    EXPECT_EQ(editor->keys, (std::vector<std::string>{"0", "0r", "1"}));
    // The library drops the repeated press as a key already held.
    EXPECT_EQ(tool->log, (std::vector<std::string>{"Key(0)", "Key(1)"}));
}

TEST_F(DiagramWidgetTest, TheEditorScrollsAndReadsTheViewportInWidgetPixels)
{
    editor->SetZoomPercent(200);
    LayOut(200, 150);
    // The size is read after the layout because the scroll bars may take part of the 200 x 150
    // area.
    const QSize view = widget->GetScrollArea()->viewport()->size();
    // The offset is in diagram units and the bars are in pixels, so at 200 percent 30 and 40
    // become 60 and 80.
    editor->ScrollBy(CPosition(30, 40));
    EXPECT_EQ(HorizontalBar()->value(), 60);
    EXPECT_EQ(VerticalBar()->value(), 80);
    QRect rect;
    widget->GetViewportRect(rect);
    EXPECT_EQ(rect, QRect(QPoint(60, 80), view));
    // The editor reports the same view in diagram units. With zero left and top extents that is
    // just the pixels over the zoom: 60 / 2 and 80 / 2.
    const CRectangle visible = editor->GetViewportRect();
    EXPECT_DOUBLE_EQ(visible.GetLeft(), 30);
    EXPECT_DOUBLE_EQ(visible.GetTop(), 40);
}

TEST_F(DiagramWidgetTest, TheMarqueeIsPaintedDashedGreyUntilCleared)
{
    widget->ShowMarquee(QRect(10, 10, 50, 40));
    EXPECT_EQ(widget->GetMarquee(), QRect(10, 10, 50, 40));
    QImage image = Render();
    // Dashes along the top edge, nothing inside.
    const int dashes = GreyPixelsOnRow(image, 10, 10, 60);
    // The edge covers columns 10 to 59, 50 pixels in all. A solid line would count 50 and a
    // missing one 0, so the two limits leave room for a dash pattern without fixing its exact
    // lengths.
    EXPECT_GT(dashes, 20);
    EXPECT_LT(dashes, 45);
    EXPECT_EQ(image.pixel(35, 30), qRgb(255, 255, 255));

    // A null rectangle is how the marquee is taken away.
    widget->ShowMarquee(QRect());
    EXPECT_TRUE(widget->GetMarquee().isNull());
    image = Render();
    EXPECT_EQ(GreyPixelsOnRow(image, 10, 10, 60), 0);
}

TEST_F(DiagramWidgetTest, APaintAfterAModelChangeViewsTheNewModel)
{
    // The first paint sets the surface up for the old model, so the second one has to replace that
    // state rather than start fresh.
    Render();
    auto* fresh = new Diagram::ERD::CModel;
    fresh->SetExtents(100, 50, 900, 750);
    editor->SetModel(fresh, true);
    Render();
    auto* surface = dynamic_cast<Diagram::Extension::CManagerDrawQt*>(editor->GetDrawingManager());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetDiagram(), fresh);
    // The view starts at the diagram's own top-left corner, grown by the culling margin.
    EXPECT_DOUBLE_EQ(surface->GetView().GetLeft(), -102);
    EXPECT_DOUBLE_EQ(surface->GetView().GetTop(), -52);
}

TEST_F(DiagramWidgetTest, TheDiagramIsExportedAsAnImageOrAPdf)
{
    QTemporaryDir dir;
    // Both values are run in turn, so the second pass also shows that the border flag is switched
    // off again on the model.
    for (bool border : {true, false}) {
        const QString name = dir.filePath(border ? "framed.png" : "plain.png");
        ASSERT_TRUE(widget->ExportImage(name, border));
        EXPECT_EQ(editor->GetModel()->GetBorder(), border);
        const QImage image(name);
        EXPECT_EQ(image.size(), QSize(1001, 801));
        EXPECT_EQ(image.pixel(0, 0), border ? qRgb(150, 150, 150) : qRgb(255, 255, 255));
    }
    const QString pdf = dir.filePath("diagram.pdf");
    ASSERT_TRUE(widget->ExportPdf(pdf, false));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first four bytes are enough to tell a PDF from an empty or foreign file.
    EXPECT_TRUE(file.read(4) == "%PDF");

    // With no model both exports must report failure, and the image export must not leave a file
    // behind.
    editor->SetModel(nullptr, false);
    EXPECT_FALSE(widget->ExportImage(dir.filePath("none.png"), true));
    EXPECT_FALSE(widget->ExportPdf(dir.filePath("none.pdf"), true));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.png")));
}

TEST_F(DiagramWidgetTest, EitherSideMayGoFirst)
{
    // First order: the canvas goes while the editor lives on. The pointer is cleared at once
    // because the fixture's destructor tests it.
    delete widget->GetScrollArea();
    widget = nullptr;
    EXPECT_EQ(editor->GetWidget(), nullptr);

    widget = new DiagramWidget(editor.get(), nullptr);
    // Second order: the editor goes first and the canvas must drop its pointer to it. From here on
    // the tool must not be used either, as it was handed to that editor.
    editor.reset();
    EXPECT_EQ(widget->GetEditor(), nullptr);
    // Every handler is inert now.
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    Wheel(QPoint(0, 120));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", false);
    Send(press);
    widget->UpdateSize();
    EXPECT_FALSE(widget->ExportImage(QString(), false));
    Render();
}

TEST_F(DiagramWidgetTest, TheOverviewFollowsTheScrollBarsAndTheArea)
{
    auto navigation = std::make_unique<NavigationWidget>();
    navigation->resize(200, 150);
    navigation->SetEditor(editor.get());
    widget->SetNavigationWidget(navigation.get());
    LayOut(200, 150);
    const QRect start = navigation->GetMarker();
    // Nothing calls the overview directly, so its marker can move only if the canvas passes the
    // bar's change on.
    VerticalBar()->setValue(400);
    EXPECT_GT(navigation->GetMarker().top(), start.top());

    // A larger area shows more of the diagram.
    const int height = navigation->GetMarker().height();
    LayOut(400, 300);
    EXPECT_GT(navigation->GetMarker().height(), height);

    // A click in the overview scrolls the canvas.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The marker cannot be centred on a point this close to the corner, so it stops at the
    // preview's top and the bar goes from 400 to 0.
    QCoreApplication::sendEvent(navigation.get(), &press);
    EXPECT_EQ(VerticalBar()->value(), 0);

    // A diagram resize lays the overview out again.
    EXPECT_DOUBLE_EQ(navigation->GetScale(), 183.0 / 1000);
    // The aspect changes from 1.25 to 2.5. The overview's inner area is 196 x 146, about 1.342, so
    // the fit switches from full height, ceil(146 x 1.25) = 183 wide, to the full width of 196.
    editor->GetModel()->SetExtents(0, 0, 2000, 800);
    widget->OnDiagramResized();
    EXPECT_DOUBLE_EQ(navigation->GetScale(), 196.0 / 2000);
    EXPECT_EQ(widget->size(), QSize(2001, 801));

    // The overview may go first.
    navigation.reset();
    // The canvas has dropped its pointer, so the scroll and the layout below run without an
    // overview.
    EXPECT_EQ(widget->GetNavigationWidget(), nullptr);
    VerticalBar()->setValue(100);
    LayOut(300, 200);
}
