/*
 * Exercises the Qt back end of the diagram editor without a real widget. A scripted IEditorWidget
 * records what the editor asks of it and returns preset answers, so a test drives the editor and
 * then reads the record. Most tests share a fixture that joins that widget, an editor and a model
 * whose extents fix the coordinate arithmetic. The others build their own editor, with or without
 * a widget, or call static helpers directly. The text size cache is static and outlives a single
 * editor, so its test empties it before counting.
 */
#include "../guiapplication.h"

#include <Diagram/Base/callablefunction.h>
#include <Diagram/ERD/model.h>
#include <Diagram/Editor/managereditorcontextmenu.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Extension/managerdrawqt.h>
#include <Diagram/Extension/managereditorqt.h>
#include <Diagram/Extension/managereditorqtmenu.h>
#include <Diagram/Extension/managereditorqttimerhandler.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::CSize;
using Diagram::stEditorKey;
using Diagram::ERD::CModel;
using Diagram::Extension::CManagerEditorQt;
using Diagram::Extension::CManagerEditorQtMenu;

namespace
{

// A widget layer that records what the editor asks and answers from a script.
class CScriptedWidget : public CManagerEditorQt::IEditorWidget
{
public:
    // Holds the scroll, resize and whole-widget repaint calls in order of arrival. Repaints of a
    // single rectangle go to updates instead, so the two kinds can be checked apart. Creating an
    // editor already adds one "UpdateAll", which is why tests comparing the entire list clear it
    // first.
    std::vector<std::string> calls;
    std::vector<QRect> updates;
    QRect viewport{0, 0, 100, 50};
    // Starts as a non-null rectangle, so a null one can only have come through ShowMarquee.
    QRect marquee{1, 1, 1, 1};
    QCursor cursor;
    int button = CManagerEditorQt::ButtonNone;
    // Neither -1 is a value the message box tests expect, so a match proves that ShowMessageBox
    // was reached.
    int icon = -1;
    int buttons = -1;
    uint32_t menuChoice = 0;
    std::vector<std::string> menuTexts;
    bool detached = false;

    void ScrollViewportBy(const CPosition& d) override
    {
        // The distances are cut to whole numbers to keep the recorded text simple to compare; 3.0
        // and 4.0 become "Scroll(3,4)".
        calls.push_back("Scroll(" + std::to_string(int(d.GetX())) + "," +
                        std::to_string(int(d.GetY())) + ")");
    }
    void GetViewportRect(QRect& rect) override { rect = viewport; }
    void OnDiagramResized() override { calls.push_back("Resized"); }
    void UpdateWidgetSize() override { calls.push_back("UpdateSize"); }
    void UpdateWidget() override { calls.push_back("UpdateAll"); }
    void UpdateWidget(const QRect& rect) override { updates.push_back(rect); }
    void ShowMarquee(const QRect& rect) override { marquee = rect; }
    void SetWidgetCursor(const QCursor& c) override { cursor = c; }
    int ShowMessageBox(const QString&, const QString&, int i, int b) override
    {
        icon = i;
        buttons = b;
        return button;
    }
    uint32_t ExecMenu(const CManagerEditorQtMenu& menu) override
    {
        // Flattens the top level of the menu to "text#id" strings. Entries inside a submenu are
        // not visited, so a submenu shows up only as its own title entry.
        for (const auto& e : menu.GetEntries())
            menuTexts.push_back(e.text.toStdString() + "#" + std::to_string(e.id));
        return menuChoice;
    }
    void DetachEditor() override { detached = true; }
};

// Knows exactly one action, "known", which lets a menu test cover both a name that resolves and
// one that does not.
class CProvider : public CManagerEditorQt::IActionProvider
{
public:
    std::vector<std::string> triggered;
    bool HasAction(const QString& name) override { return name == "known"; }
    bool TriggerAction(const QString& name) override
    {
        // The name is recorded before the lookup, so requests for unknown actions are kept as
        // well, although they return false.
        triggered.push_back(name.toStdString());
        return HasAction(name);
    }
};

// Joins widget, editor and model for the tests that need a diagram. At zoom 1 a diagram coordinate
// d lands on widget pixel d + 5, and in general on (d + 5) * zoom; the expected numbers in the
// tests below follow from that.
class QtEditor : public ::testing::Test
{
protected:
    QtEditor() : editor(false, &widget), model(new CModel)
    {
        DiagramTest::GuiApp();
        model->SetExtents(5, 5, 195, 95);
        model->AttachEditor(&editor);
    }
    // The destructor body runs before the members are destroyed, so the model is removed while the
    // editor it is attached to still exists.
    ~QtEditor() override { model->RemoveHierarchy(); }

    // Must stay declared before editor. Members are built in declaration order and destroyed in
    // reverse, and the editor calls DetachEditor on the widget when it is destroyed.
    CScriptedWidget widget;
    CManagerEditorQt editor;
    CModel* model;
};

} // namespace

TEST(CManagerEditorQt, MeasuresTextHeadlessWithRealFonts)
{
    DiagramTest::GuiApp();
    CManagerEditorQt editor(false, nullptr);
    const CSize normal = editor.GetDraw()->GetTextSize("Person", "Arial", 9.0, 0);
    const CSize bold = editor.GetDraw()->GetTextSize("Person", "Arial", 9.0, 1);
    EXPECT_GT(normal.GetWidth(), 0.0);
    EXPECT_GT(normal.GetHeight(), 0.0);
    EXPECT_GT(bold.GetWidth(), normal.GetWidth());
    EXPECT_EQ(editor.GetDraw()->GetTextSize("", "Arial", 9.0, 0).GetWidth(), 0.0);
}

TEST(CManagerEditorQt, InstallsAPainterSurfaceAndStaysInertWithoutAWidget)
{
    DiagramTest::GuiApp();
    CManagerEditorQt editor(false, nullptr);
    EXPECT_NE(dynamic_cast<Diagram::Extension::CManagerDrawQt*>(editor.GetDrawingManager()),
              nullptr);
    EXPECT_TRUE(editor.GetDraw()->GetFeedbackFrame().IsUndefined());
    // With nobody to ask, the answer is 0, the same value a dialog gives when it is closed without
    // choosing a button.
    EXPECT_EQ(editor.MessageBox("Question", "Proceed?", 33), 0);
    EXPECT_TRUE(editor.GetViewportRect().IsUndefined());
    EXPECT_EQ(editor.GetContextMenu()->CreateMenu(), nullptr);
    EXPECT_EQ(editor.GetContextMenu()->ExecMenu(nullptr, CPosition(0, 0)), 0u);
    // A null menu is reported as not empty, so a false result here does not mean that there are
    // entries to show.
    EXPECT_FALSE(editor.GetContextMenu()->IsMenuEmpty(nullptr));
    editor.ScrollBy(CPosition(3, 4));
    editor.SetCursorShape(1, 0);
    editor.SetClipboardText("nothing");
    // Without a diagram the conversions give their fallbacks.
    EXPECT_EQ(editor.ToWidget(CRectangle(1, 2, 3, 4)), QRect());
    EXPECT_EQ(editor.FromWidget(QRect(1, 2, 3, 4)), CRectangle::Zero);
    EXPECT_EQ(editor.ToWidget(CPosition(1, 2)), QPoint(0, 0));
    EXPECT_EQ(editor.FromWidget(QPoint(1, 2)), CPosition::Zero);
    EXPECT_FALSE(editor.SetDrawManagerType(0));
}

TEST_F(QtEditor, ConvertsBetweenDiagramAndWidgetAndRepaintsGrown)
{
    editor.GetDraw()->SetZoom(2.0);
    // Setting the zoom may itself request repaints, so the record is emptied to leave just the one
    // under test.
    widget.updates.clear();
    // With zoom 2 the left edge is (10 + 5) * 2 = 30 and the right edge (20 + 5) * 2 = 50, giving
    // a width of 20.
    const QRect r = editor.ToWidget(CRectangle(10, 10, 20, 20));
    EXPECT_EQ(r, QRect(30, 30, 20, 20));
    editor.RepaintWidget(CRectangle(10, 10, 20, 20));
    ASSERT_EQ(widget.updates.size(), 1u);
    // The repaint area grows by 3 pixels on each side: 30 - 3 = 27 at the top left. QRect counts
    // its last pixel as inside, so a start of 30 and a width of 20 end at 49, and 49 + 3 = 52.
    EXPECT_EQ(widget.updates[0].topLeft(), QPoint(27, 27));
    EXPECT_EQ(widget.updates[0].bottomRight(), QPoint(52, 52));
    widget.calls.clear();
    // An unlimited rectangle has no usable pixel bounds and turns into a repaint of the whole
    // widget.
    editor.RepaintWidget(CRectangle::Unlimited);
    EXPECT_EQ(widget.calls, std::vector<std::string>{"UpdateAll"});

    // The way back uses the corner points, not the width: this QRect is 21 pixels wide, yet its
    // right edge 50 gives 50 / 2 - 5 = 20.
    EXPECT_EQ(editor.FromWidget(QRect(QPoint(30, 30), QPoint(50, 50))), CRectangle(10, 10, 20, 20));
    EXPECT_EQ(editor.ToWidget(CPosition(10, 10)), QPoint(30, 30));
    EXPECT_EQ(editor.FromWidget(QPoint(30, 30)), CPosition(10, 10));
    // Sizes are scaled without the offset of 5, and the fraction is dropped: 10.9 * 2 = 21.8
    // becomes 21.
    EXPECT_EQ(editor.ToWidget(CSize(10.9, 5)), QSize(21, 10));
    EXPECT_EQ(editor.FromWidget(QSize(20, 10)), CSize(10, 5));
    // The visible rectangle comes from the widget.
    widget.viewport = QRect(QPoint(10, 10), QPoint(30, 30));
    EXPECT_EQ(editor.GetViewportRect(), CRectangle(0, 0, 10, 10));
}

TEST_F(QtEditor, MessageBoxFlagsGiveIconsButtonsAndAnswers)
{
    widget.button = CManagerEditorQt::ButtonYes;
    // The flags select both icon and buttons, and the button pressed is translated to the editor's
    // own answer number: Yes gives 3 here and No gives 4 below.
    EXPECT_EQ(editor.MessageBox("Question", "Proceed?", 33), 3);
    EXPECT_EQ(widget.icon, CManagerEditorQt::IconQuestion);
    EXPECT_EQ(widget.buttons, CManagerEditorQt::ButtonYes | CManagerEditorQt::ButtonNo);
    widget.button = CManagerEditorQt::ButtonNo;
    EXPECT_EQ(editor.MessageBox("Question", "Proceed?", 33), 4);

    widget.button = CManagerEditorQt::ButtonOk;
    EXPECT_EQ(editor.MessageBox("Note", "Done", 0), 1);
    EXPECT_EQ(widget.icon, CManagerEditorQt::IconNone);
    EXPECT_EQ(widget.buttons, CManagerEditorQt::ButtonOk);
    widget.button = CManagerEditorQt::ButtonNone; // closed some other way
    EXPECT_EQ(editor.MessageBox("Note", "Done", 16), 0);
    EXPECT_EQ(widget.buttons, CManagerEditorQt::ButtonOk | CManagerEditorQt::ButtonCancel);

    // Later icon bits win.
    EXPECT_EQ(CManagerEditorQt::MessageIconFor(2), CManagerEditorQt::IconInformation);
    EXPECT_EQ(CManagerEditorQt::MessageIconFor(3), CManagerEditorQt::IconQuestion);
    EXPECT_EQ(CManagerEditorQt::MessageIconFor(7), CManagerEditorQt::IconCritical);
    EXPECT_EQ(CManagerEditorQt::MessageAnswerFor(CManagerEditorQt::ButtonCancel), 2);
}

TEST_F(QtEditor, TimersStartedTwiceKeepOneAndReachTheEditor)
{
    int fired = 0;
    editor.SetTimer(4, 100, new Function::CCallable<>([&fired] { ++fired; }));
    // The editor numbers its timers from a base of its own. SetTimer and KillTimer take the plain
    // number 4, while the handler functions and StartTimer take base + 4.
    const int platformId = editor.GetTimerIdBase() + 4;
    ASSERT_TRUE(editor.HasTimerHandler(platformId));
    auto* handler = editor.GetTimerHandler(platformId);
    EXPECT_TRUE(handler->GetTimer()->isActive());
    EXPECT_EQ(handler->GetTimer()->interval(), 100);

    // Starting a running timer again must reuse its handler and change only the interval; a second
    // handler would make the callback fire twice as often.
    editor.StartTimer(platformId, 250);
    EXPECT_EQ(editor.GetTimerHandler(platformId), handler);
    EXPECT_EQ(handler->GetTimer()->interval(), 250);
    EXPECT_TRUE(handler->GetTimer()->isActive());

    // Called directly, so the test needs neither an event loop nor a wait of 250 milliseconds.
    handler->OnTimer();
    EXPECT_EQ(fired, 1);

    editor.StopTimer(999); // no such timer
    editor.KillTimer(4);
    EXPECT_FALSE(editor.HasTimerHandler(platformId));
}

TEST_F(QtEditor, CursorsMapTypesAndFallBackToTheArrow)
{
    // Type 9 asks for a registered cursor by its id. Nothing is registered under 42 yet, so the
    // arrow is used; the same call gives a bitmap cursor at the end of this test.
    editor.SetCursorShape(9, 42);
    EXPECT_EQ(widget.cursor.shape(), Qt::ArrowCursor);
    const std::pair<int, Qt::CursorShape> cases[] = {
        {0, Qt::ArrowCursor},     {1, Qt::SizeAllCursor},   {2, Qt::SizeHorCursor},
        {3, Qt::SizeVerCursor},   {4, Qt::SizeFDiagCursor}, {5, Qt::SizeBDiagCursor},
        {6, Qt::SizeBDiagCursor}, {7, Qt::SizeFDiagCursor}, {8, Qt::PointingHandCursor},
        {77, Qt::ArrowCursor}};
    for (const auto& c : cases) {
        editor.SetCursorShape(c.first, 0);
        EXPECT_EQ(widget.cursor.shape(), c.second) << c.first;
    }
    // Removes the directory and the picture when it goes out of scope, so the file is there for
    // both the registration and the later lookup.
    QTemporaryDir dir;
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(dir.filePath("cursor.png")));
    editor.RegisterCursor(42, dir.filePath("cursor.png"));
    editor.SetCursorShape(9, 42);
    EXPECT_EQ(widget.cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(widget.cursor.pixmap().size(), QSize(16, 16));
}

// Keys with a special number in the editor are mapped to it, and others pass through with their Qt
// code. Qt::Key_A equals 'A', so letters need no table.
TEST(CManagerEditorQt, TranslatesQtKeys)
{
    const std::pair<int, stEditorKey> cases[] = {
        {Qt::Key_Control, stEditorKey::Special(1)},
        {Qt::Key_Shift, stEditorKey::Special(2)},
        {Qt::Key_Alt, stEditorKey::Special(3)},
        {Qt::Key_Space, stEditorKey::Special(4)},
        {Qt::Key_Escape, stEditorKey::Special(5)},
        {Qt::Key_Left, stEditorKey::Special(6)},
        {Qt::Key_Up, stEditorKey::Special(7)},
        {Qt::Key_Right, stEditorKey::Special(8)},
        {Qt::Key_Down, stEditorKey::Special(9)},
        {Qt::Key_A, stEditorKey::Character('A')},
        {Qt::Key_Delete, stEditorKey::Character(Qt::Key_Delete)}};
    for (const auto& c : cases)
        EXPECT_EQ(CManagerEditorQt::TranslateKey(c.first), c.second) << c.first;
}

TEST_F(QtEditor, KeyEventsReachTheTools)
{
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    editor.HandleKeyEvent(0, press);
    // The qualified name calls the base class version directly, so this reads the state
    // HandleKeyEvent left behind and bypasses the override in the Qt editor.
    EXPECT_TRUE(editor.CManagerEditor::IsKeyPressed(stEditorKey::Special(stEditorKey::Shift)));
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    editor.HandleKeyEvent(1, release);
    EXPECT_FALSE(editor.IsKeyPressed(stEditorKey::Special(stEditorKey::Shift)));
    // Control is asked of the keyboard, which nobody holds here.
    EXPECT_FALSE(editor.IsKeyPressed(stEditorKey::Special(stEditorKey::Control)));
}

TEST_F(QtEditor, MenuBackEndBuildsEntriesAndNamedActions)
{
    CProvider provider;
    editor.SetActionProvider(&provider);
    auto* menus = editor.GetContextMenu();
    auto handle = menus->CreateMenu();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(menus->IsMenuEmpty(handle));
    menus->AddMenuEntry(handle, 7, "Delete", 0, false);
    menus->AddSeparator(handle);
    menus->AddCommandEntry(handle, 8, "known");
    menus->AddCommandEntry(handle, 9, "unknown");
    auto sub = menus->AddSubMenu(handle, "More", 0);
    menus->AddMenuEntry(sub, 10, "Inner", 0, false);
    EXPECT_FALSE(menus->IsMenuEmpty(handle));
    widget.menuChoice = 7;
    EXPECT_EQ(menus->ExecMenu(handle, CPosition(0, 0)), 7u);
    // Only the plain entry carries its id. The separator and the known action have no text and id
    // 0, since the action is identified by its name, and an unresolved name becomes a visible
    // placeholder.
    EXPECT_EQ(widget.menuTexts,
              (std::vector<std::string>{"Delete#7", "#0", "#0", "Missing callback [unknown]#0",
                                        "More#0"}));
    // The handle is really a CManagerEditorQtMenu. The reference points into that object, so it
    // must not be used after DestroyMenu.
    const auto& entries = static_cast<CManagerEditorQtMenu*>(handle)->GetEntries();
    EXPECT_EQ(entries[2].kind, CManagerEditorQtMenu::Kind::NamedAction);
    EXPECT_EQ(entries[2].actionName, QString("known"));
    EXPECT_EQ(entries[4].subMenu->GetEntries().size(), 1u);
    menus->DestroySubMenu(sub);
    menus->DestroyMenu(handle);
}

TEST_F(QtEditor, ZoomAndDiagramSizeReachTheWidget)
{
    widget.calls.clear();
    editor.GetDraw()->SetZoom(1.5);
    // Looks for the entry anywhere in the list, because a zoom change may cause other widget calls
    // too.
    EXPECT_NE(std::find(widget.calls.begin(), widget.calls.end(), "UpdateSize"),
              widget.calls.end());
    widget.calls.clear();
    editor.OnObjectSizeChanged(model);
    EXPECT_EQ(widget.calls, std::vector<std::string>{"Resized"});
    editor.ScrollBy(CPosition(3, 4));
    // The zoom is still 1.5 here, yet the distance arrives as 3 and 4: scrolling is passed on in
    // widget units, unscaled.
    EXPECT_EQ(widget.calls.back(), "Scroll(3,4)");
}

TEST_F(QtEditor, MarqueeGoesToTheWidgetInPixels)
{
    EXPECT_TRUE(editor.ShowWidgetMarquee(CRectangle(0, 0, 10, 10)));
    EXPECT_EQ(widget.marquee, QRect(5, 5, 10, 10));
    // An undefined rectangle still counts as handled and reaches the widget as a null QRect, which
    // means that there is no marquee to show.
    EXPECT_TRUE(editor.ShowWidgetMarquee(CRectangle::Undefined));
    EXPECT_TRUE(widget.marquee.isNull());
}

TEST_F(QtEditor, PaintsTheDiagramOnTheWidgetsPainter)
{
    QImage image(200, 100, QImage::Format_RGB32);
    // Black is neither of the expected colours, so both pixel checks can pass only if Paint really
    // drew there.
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setClipRect(QRect(0, 0, 200, 100));
        ASSERT_TRUE(editor.Paint(&painter, 0, 0));
    }
    EXPECT_EQ(image.pixel(0, 0), qRgb(0x96, 0x96, 0x96));
    // Pixel (100, 50) corresponds to diagram point (95, 45), inside the model's extents, while
    // pixel (0, 0) corresponds to (-5, -5), outside them.
    EXPECT_EQ(image.pixel(100, 50), qRgb(255, 255, 255));
    EXPECT_FALSE(editor.Paint(nullptr, 0, 0));
}

TEST(CManagerEditorQt, TellsTheWidgetWhenItGoesAway)
{
    DiagramTest::GuiApp();
    // Declared outside the inner block so that it outlives the editor and its detached flag can
    // still be read.
    CScriptedWidget widget;
    {
        CManagerEditorQt editor(false, &widget);
        EXPECT_EQ(widget.calls, std::vector<std::string>{"UpdateAll"});
    }
    EXPECT_TRUE(widget.detached);
}

// Sizes are remembered by text and font: a remembered size is the one Qt measures, fonts that
// differ in family, size or style do not share sizes, and a change of the font database
// forgets them all.
TEST(CManagerEditorQt, RemembersTextSizesPerFontUntilTheFontsChange)
{
    DiagramTest::GuiApp();
    // Other tests in the same process may have measured text already; the signal empties the
    // shared cache so that the counts below start from 0.
    Q_EMIT qGuiApp->fontDatabaseChanged();
    EXPECT_EQ(CManagerEditorQt::CountCachedTextSizes(), 0);
    const char* texts[] = {"Person", "id : integer", "W", ""};
    struct Font {
        const char* family;
        double size;
        int style;
    };
    const Font fonts[] = {{"Arial", 9.0, 0},
                          {"Arial", 9.0, 1},
                          {"Arial", 14.7, 0},
                          {"Courier", 9.0, 0},
                          {"Arial", 9.0, 2}};
    // The first pass fills the cache and the second is answered from it; both are compared with
    // what Qt measures directly.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Font& f : fonts) {
            QFont font(f.family);
            // The pixel size is cut to a whole number, so 14.7 is measured as 14.
            font.setPixelSize(static_cast<int>(f.size));
            Diagram::Extension::CManagerDrawQt::ApplyFontStyle(font, f.style);
            const QFontMetrics metrics(font);
            for (const char* text : texts) {
                const CSize size =
                    CManagerEditorQt::MeasureTextWithQt(text, f.family, f.size, f.style);
                EXPECT_EQ(size.GetWidth(), metrics.horizontalAdvance(text))
                    << text << " " << f.family << " " << f.size << " " << f.style;
                EXPECT_EQ(size.GetHeight(), metrics.height());
            }
        }
    }
    // Five fonts times four texts make 20 entries; the second pass must not add more.
    EXPECT_EQ(CManagerEditorQt::CountCachedTextSizes(), 20);
    EXPECT_GT(CManagerEditorQt::MeasureTextWithQt("Person", "Arial", 9.0, 1).GetWidth(),
              CManagerEditorQt::MeasureTextWithQt("Person", "Arial", 9.0, 0).GetWidth());
    Q_EMIT qGuiApp->fontDatabaseChanged();
    EXPECT_EQ(CManagerEditorQt::MeasureTextWithQt("W", "Arial", 9.0, 0).GetWidth(),
              QFontMetrics([] {
                  QFont font("Arial");
                  font.setPixelSize(9);
                  Diagram::Extension::CManagerDrawQt::ApplyFontStyle(font, 0);
                  return font;
              }())
                  .horizontalAdvance("W"));
    // Only the "W" measured after the signal is left, which shows that the 20 earlier sizes were
    // dropped.
    EXPECT_EQ(CManagerEditorQt::CountCachedTextSizes(), 1);
}
