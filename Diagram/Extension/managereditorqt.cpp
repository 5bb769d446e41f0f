/*
 * Binds the diagram editor to a Qt widget. Two small adapters replace the editor's drawing and
 * menu interfaces; they call back into the manager, which passes the work on to the widget, while
 * the widget's paint and key events come in through Paint and HandleKeyEvent. The widget pointer
 * may be null, and the methods then do nothing or give a neutral answer. Positions cross between
 * diagram units and widget pixels through ToWidget and FromWidget, which share one zoom and the
 * diagram's left and top extents. Text is measured through a cache kept per thread, outside any
 * manager.
 */
#include <Diagram/Extension/managereditorqt.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Editor/managereditorcontextmenu.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditortools.h>
#include <Diagram/Extension/managerdrawqt.h>
#include <Diagram/Extension/managereditorqtmenu.h>
#include <Diagram/Extension/managereditorqttimerhandler.h>
#include <Diagram/Menu/contextmenuitem.h>

#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

namespace Diagram::Extension
{

namespace
{

// Text sizes by font and text. A table's layout measures every line of the table, and runs
// again for each line that changes, so one diagram measures each text many times; shaping it
// each time was most of the layout. A size depends only on the text, the font and the fonts
// installed, so the cache of each thread is emptied when the font database changes.
class CTextSizeCache
{
public:
    // One cache per thread lets the font list and the hashes go without locks; threads share only
    // the two atomics.
    static CTextSizeCache& ForThisThread()
    {
        thread_local CTextSizeCache cache;
        return cache;
    }

    // Finds the font by family, whole pixel size and style, then the text within that font, and
    // shapes the text only on a miss. The size is truncated, so 12.2 and 12.9 share the entry for
    // 12 pixels.
    CSize Measure(const QString& text, const QString& family, double pixelSize, int style)
    {
        // Has to run before the search: it may destroy every stFont, and the pointer found below
        // would dangle.
        ForgetStaleSizes();
        const int size = static_cast<int>(pixelSize);
        stFont* font = nullptr;
        for (const std::unique_ptr<stFont>& known : m_fonts) {
            if (known->size == size && known->style == style && known->family == family) {
                font = known.get();
                break;
            }
        }
        if (font == nullptr) {
            QFont qfont(family);
            // Qt takes only pixel sizes above zero. A size such as 0.5 truncates to 0 and leaves
            // the font at its default size.
            if (size > 0)
                qfont.setPixelSize(size);
            CManagerDrawQt::ApplyFontStyle(qfont, style);
            m_fonts.push_back(std::make_unique<stFont>(family, size, style, qfont));
            font = m_fonts.back().get();
        }
        const auto known = font->widths.constFind(text);
        if (known != font->widths.constEnd())
            return CSize(known.value(), font->height);
        // A full font forgets all its texts at once, which bounds the memory without tracking
        // which texts are in use; those still needed are measured again.
        if (font->widths.size() >= kMaxTextsPerFont)
            font->widths.clear();
        // The height is the font's and does not depend on the text: an empty text has width 0 and
        // a full line's height.
        const int width = font->metrics.horizontalAdvance(text);
        font->widths.insert(text, width);
        return CSize(width, font->height);
    }

    // Counts the texts of all fonts for the calling thread, after dropping stale ones so that they
    // are not counted.
    int CountTexts()
    {
        ForgetStaleSizes();
        int count = 0;
        for (const std::unique_ptr<stFont>& font : m_fonts)
            count += font->widths.size();
        return count;
    }

private:
    struct stFont {
        stFont(const QString& f, int s, int st, const QFont& font)
            : family(f), size(s), style(st), metrics(font), height(metrics.height())
        {
        }
        QString family;
        int size;
        int style;
        // Must stay declared before height, whose initializer reads it: members are initialized in
        // the order of declaration.
        QFontMetrics metrics;
        int height;
        QHash<QString, int> widths;
    };

    static constexpr int kMaxTextsPerFont = 100000;

    // Compares the generation this cache was filled under with the current one. Another thread's
    // cache cannot be cleared from outside, so each thread notices a font change here, on its next
    // call.
    void ForgetStaleSizes()
    {
        const int generation = FontGeneration();
        if (generation != m_generation) {
            m_fonts.clear();
            m_generation = generation;
        }
    }

    // Counts the changes of the application's font database, once a GUI application exists.
    // Fonts must not outlive the application: its end empties the main thread's cache and
    // watches the next application anew.
    static int FontGeneration()
    {
        // Null when there is no application or only a non-GUI one; nothing is hooked up then, and
        // a later call tries again.
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        // The load keeps the usual call cheap; the exchange picks one winner. If two threads both
        // load false, one exchange returns false and connects, the other returns true and skips.
        if (!s_watching.load(std::memory_order_acquire) && app != nullptr &&
            !s_watching.exchange(true)) {
            // A direct connection raises the count at once in the emitting thread, without waiting
            // for an event loop.
            QObject::connect(
                app, &QGuiApplication::fontDatabaseChanged, app,
                [] { s_generation.fetch_add(1); }, Qt::DirectConnection);
            // Runs while the application is being destroyed. Raising the count makes the other
            // threads drop their fonts on their next call, and clearing the flag lets the next
            // application be connected.
            qAddPostRoutine([] {
                ForThisThread().m_fonts.clear();
                s_generation.fetch_add(1);
                s_watching.store(false);
            });
        }
        return s_generation.load();
    }

    static std::atomic<int> s_generation;
    static std::atomic<bool> s_watching;

    // Held by pointer so that a stFont keeps its address when the vector grows.
    std::vector<std::unique_ptr<stFont>> m_fonts;
    // Starts below the counter's first value of 0, so a new cache takes up the current generation
    // on its first use.
    int m_generation = -1;
};

std::atomic<int> CTextSizeCache::s_generation{0};
std::atomic<bool> CTextSizeCache::s_watching{false};

// The drawing interface: repaints and the marquee go to the widget, text is measured by Qt.
class CEditorQtDraw : public IManagerEditorDraw
{
public:
    explicit CEditorQtDraw(CManagerEditorQt* editor) : IManagerEditorDraw(editor), m_editor(editor)
    {
    }

    void Repaint(uint32_t flags, const CRectangle& rect) override { m_editor->RepaintWidget(rect); }
    bool ShowFeedbackFrame(const CRectangle& rect) override
    {
        return m_editor->ShowWidgetMarquee(rect);
    }
    CSize MeasureText(const QString& text, const QString& family, double pixelSize,
                      int style) override
    {
        return CManagerEditorQt::MeasureTextWithQt(text, family, pixelSize, style);
    }

private:
    CManagerEditorQt* m_editor;
};

// The menu back end: builds the editor's own menu tree, which the widget shows.
class CEditorQtContextMenu : public IManagerEditorContextMenu
{
public:
    explicit CEditorQtContextMenu(CManagerEditorQt* editor)
        : IManagerEditorContextMenu(editor), m_editor(editor)
    {
    }

    // A null menu is a normal result, so the calls below accept one and do nothing with it.
    TMenu CreateMenu() override
    {
        // No menu can be shown without a widget.
        return m_editor->GetWidget() ? new CManagerEditorQtMenu : nullptr;
    }
    bool IsMenuEmpty(TMenu menu) override { return menu && Menu(menu)->IsEmpty(); }
    void AddSeparator(TMenu menu) override
    {
        if (menu)
            Menu(menu)->AddSeparator();
    }
    void AddMenuEntry(TMenu menu, uint32_t id, const QString& caption, int32_t parameter,
                      bool isDefault) override
    {
        if (menu)
            Menu(menu)->AddItem(caption, id);
    }
    // A command the provider does not know, or any command without a provider, still shows as an
    // entry: "Print" becomes "Missing callback [Print]" with id 0, the same value ExecMenu gives
    // when there is no menu.
    void AddCommandEntry(TMenu menu, uint32_t id, const QString& commandName) override
    {
        if (!menu)
            return;
        CManagerEditorQt::IActionProvider* provider = m_editor->GetActionProvider();
        if (provider && provider->HasAction(commandName))
            Menu(menu)->AddNamedAction(commandName);
        else
            Menu(menu)->AddItem(
                QStringLiteral("Missing callback [") + commandName + QStringLiteral("]"), 0);
    }
    TMenu AddSubMenu(TMenu menu, const QString& caption, int32_t parameter) override
    {
        return menu ? Menu(menu)->AddSubMenu(caption) : nullptr;
    }
    uint32_t ExecMenu(TMenu menu, const CPosition& position) override
    {
        return menu ? m_editor->ExecMenu(position, *Menu(menu)) : 0;
    }
    // A submenu belongs to its parent menu and goes with it.
    void DestroySubMenu(TMenu menu) override {}
    // For menus from CreateMenu only; a submenu is deleted along with its parent, and deleting
    // null does nothing.
    void DestroyMenu(TMenu menu) override { delete Menu(menu); }
    void RunNamedCommand(CContextMenuItem* item) override
    {
        CManagerEditorQt::IActionProvider* provider = m_editor->GetActionProvider();
        if (item && provider)
            provider->TriggerAction(item->GetCommandName(false));
    }

private:
    // The cast is unchecked, so only handles made by this adapter may come in.
    static CManagerEditorQtMenu* Menu(TMenu menu)
    {
        return static_cast<CManagerEditorQtMenu*>(menu);
    }

    CManagerEditorQt* m_editor;
};

} // namespace

CManagerEditorQt::CManagerEditorQt(bool arrowFlag, IEditorWidget* widget)
    : CManagerEditor(arrowFlag), m_widget(widget)
{
    // The adapters go in first: GetDraw below must already answer the Qt one when the feedback
    // frame is reset.
    ReplaceInterface(std::make_unique<CEditorQtDraw>(this));
    ReplaceInterface(std::make_unique<CEditorQtContextMenu>(this));
    GetDraw()->ResetFeedbackFrame();
    SetDrawingManager(new CManagerDrawQt);
    if (m_widget)
        m_widget->UpdateWidget();
}

CManagerEditorQt::~CManagerEditorQt()
{
    // The handlers were given a pointer to this manager, so they go first, before the rest is
    // taken apart.
    m_timerHandlers.clear();
    if (m_widget)
        m_widget->DetachEditor();
    m_widget = nullptr;
    m_cursors.clear();
}

QString CManagerEditorQt::DrawManagerTypeName(int type)
{
    // Only the painter surface has a name; the other slots of the table are empty.
    (void)type;
    return QStringLiteral("QtPaint");
}

int CManagerEditorQt::DrawManagerTypeFromName(const QString& name)
{
    return 0;
}

// Returns false when the type is already set, without a new surface or a repaint.
bool CManagerEditorQt::SetDrawManagerType(int type)
{
    if (type == m_drawManagerType)
        return false;
    m_drawManagerType = type;
    GetDraw()->ResetFeedbackFrame();
    if (type == 0)
        SetDrawingManager(new CManagerDrawQt);
    if (m_widget)
        m_widget->UpdateWidget();
    return true;
}

// Draws the diagram on the caller's painter, and returns false without drawing if the surface,
// widget, diagram or painter is missing.
bool CManagerEditorQt::Paint(QPainter* painter, double scrollX, double scrollY)
{
    CDiagram* diagram = GetDiagram();
    if (!GetDrawingManager() || !m_widget || !diagram || !painter)
        return false;
    // The clip set on the painter bounds the view. With no clip set Qt answers an empty region, so
    // the caller has to set one for the area to be drawn.
    const QRect clip = painter->clipRegion().boundingRect();
    if (m_drawManagerType == 0) {
        if (auto* qt = dynamic_cast<CManagerDrawQt*>(GetDrawingManager()))
            qt->SetPainter(painter);
    }
    GetDrawingManager()->SetupView(CRectangle(clip.left(), clip.top(), clip.right(), clip.bottom()),
                                   CPosition(scrollX, scrollY), GetEffectiveZoom(), 0);
    // An edit may have moved a box since the last paint: the routes follow it first.
    diagram->PlanRoutes();
    diagram->Draw(GetDrawingManager());
    return true;
}

bool CManagerEditorQt::IsKeyPressed(const stEditorKey& key)
{
    // Control is read from Qt's own modifier state, so it is right even if the key press never
    // passed through HandleKeyEvent. Other keys follow the base class.
    if (key.IsSpecial(stEditorKey::Control))
        return (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
    return CManagerEditor::IsKeyPressed(key);
}

// Type 9 is a registered cursor and the only one that reads customId; an id never registered gives
// the arrow, as does an unknown type. Types 4 and 7 share one diagonal, 5 and 6 the other.
QCursor CManagerEditorQt::CursorFor(int type, int customId) const
{
    switch (type) {
    case 9: {
        auto it = m_cursors.find(customId);
        return it == m_cursors.end() ? QCursor(Qt::ArrowCursor) : it->second;
    }
    case 1:
        return QCursor(Qt::SizeAllCursor);
    case 2:
        return QCursor(Qt::SizeHorCursor);
    case 3:
        return QCursor(Qt::SizeVerCursor);
    case 4:
    case 7:
        return QCursor(Qt::SizeFDiagCursor);
    case 5:
    case 6:
        return QCursor(Qt::SizeBDiagCursor);
    case 8:
        return QCursor(Qt::PointingHandCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

void CManagerEditorQt::SetCursorShape(int type, int customId)
{
    if (m_widget)
        m_widget->SetWidgetCursor(CursorFor(type, customId));
}

void CManagerEditorQt::RegisterCursor(int id, const QString& pixmapFile)
{
    // Qt puts the hot spot at the pixmap's centre for -1, -1. Registering an id again replaces its
    // cursor.
    m_cursors[id] = QCursor(QPixmap(pixmapFile), -1, -1);
}

void CManagerEditorQt::SetClipboardText(const QString& text)
{
    // The export road has no widget and must leave the user's clipboard alone.
    if (!m_widget)
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

// Later tests override earlier ones, so the gravest icon wins: flags 0x3 give the question icon,
// 0x7 the critical one.
int CManagerEditorQt::MessageIconFor(uint32_t flags)
{
    int icon = IconNone;
    if (flags & 0x2)
        icon = IconInformation;
    if (flags & 0x1)
        icon = IconQuestion;
    if (flags & 0x4)
        icon = IconCritical;
    return icon;
}

// The button groups add up: 0x10 gives Ok and Cancel, 0x30 gives all four. Flags that name no
// button give Ok, so the box can be closed.
int CManagerEditorQt::MessageButtonsFor(uint32_t flags)
{
    int buttons = 0;
    if (flags & 0x8)
        buttons |= ButtonOk;
    if (flags & 0x10)
        buttons |= ButtonOk | ButtonCancel;
    if (flags & 0x20)
        buttons |= ButtonYes | ButtonNo;
    return buttons ? buttons : ButtonOk;
}

// Expects a single button, not a combination. Anything else gives 0, which MessageBox also returns
// when there is no widget.
int CManagerEditorQt::MessageAnswerFor(int button)
{
    switch (button) {
    case ButtonOk:
        return 1;
    case ButtonCancel:
        return 2;
    case ButtonYes:
        return 3;
    case ButtonNo:
        return 4;
    default:
        return 0;
    }
}

int CManagerEditorQt::MessageBox(const QString& title, const QString& text, uint32_t flags)
{
    if (!m_widget)
        return 0;
    return MessageAnswerFor(
        m_widget->ShowMessageBox(title, text, MessageIconFor(flags), MessageButtonsFor(flags)));
}

void CManagerEditorQt::ScrollBy(const CPosition& delta)
{
    if (m_widget)
        m_widget->ScrollViewportBy(delta);
}

// Undefined without a widget, but Zero with a widget and no diagram, which comes from FromWidget.
CRectangle CManagerEditorQt::GetViewportRect()
{
    if (!m_widget)
        return CRectangle::Undefined;
    QRect rect;
    m_widget->GetViewportRect(rect);
    return FromWidget(rect);
}

// Starting a running timer begins its interval anew: 80 ms into 100 ms, a new start waits the full
// 100 ms again. The handler is made on the first start and reused until StopTimer.
void CManagerEditorQt::StartTimer(int platformTimerId, int intervalMs)
{
    auto& handler = m_timerHandlers[platformTimerId];
    if (!handler)
        handler = std::make_unique<CManagerEditorQtTimerHandler>(platformTimerId, this);
    handler->GetTimer()->stop();
    handler->GetTimer()->start(intervalMs);
}

// Erasing the entry destroys the handler, so pointers from GetTimerHandler end here. An unknown id
// is ignored.
void CManagerEditorQt::StopTimer(int platformTimerId)
{
    m_timerHandlers.erase(platformTimerId);
}

CManagerEditorQtTimerHandler* CManagerEditorQt::GetTimerHandler(int platformTimerId) const
{
    auto it = m_timerHandlers.find(platformTimerId);
    return it == m_timerHandlers.end() ? nullptr : it->second.get();
}

uint32_t CManagerEditorQt::ExecMenu(const CPosition& position, const CManagerEditorQtMenu& menu)
{
    return m_widget ? m_widget->ExecMenu(menu) : 0;
}

void CManagerEditorQt::OnObjectSizeChanged(CObject* object)
{
    // Only a resize of the diagram itself reaches the widget; other objects change size inside it.
    if (m_widget && object && object == GetDiagram())
        m_widget->OnDiagramResized();
}

void CManagerEditorQt::OnZoomChanged(double zoom)
{
    if (m_widget)
        m_widget->UpdateWidgetSize();
}

stEditorKey CManagerEditorQt::TranslateKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Control:
        return stEditorKey::Special(stEditorKey::Control);
    case Qt::Key_Shift:
        return stEditorKey::Special(stEditorKey::Shift);
    case Qt::Key_Alt:
        return stEditorKey::Special(stEditorKey::Alt);
    case Qt::Key_Space:
        return stEditorKey::Special(stEditorKey::Space);
    case Qt::Key_Escape:
        return stEditorKey::Special(stEditorKey::Escape);
    case Qt::Key_Left:
        return stEditorKey::Special(stEditorKey::Left);
    case Qt::Key_Up:
        return stEditorKey::Special(stEditorKey::Up);
    case Qt::Key_Right:
        return stEditorKey::Special(stEditorKey::Right);
    case Qt::Key_Down:
        return stEditorKey::Special(stEditorKey::Down);
    default:
        // Qt gives letter keys their upper-case code with or without Shift: both a and A arrive as
        // 0x41.
        return stEditorKey::Character(static_cast<uint32_t>(qtKey));
    }
}

bool CManagerEditorQt::HandleKeyEvent(int type, const QKeyEvent& event)
{
    IManagerEditorTools* tools = GetTools();
    return tools && tools->DispatchKeyEvent(type, TranslateKey(event.key()));
}

// FromWidget divides by this value, so neither zoom nor scale may be zero.
double CManagerEditorQt::GetEffectiveZoom() const
{
    const IManagerEditorDraw* draw = GetDraw();
    return draw ? draw->GetZoom() * draw->GetScale() : 1.0;
}

// The diagram's left and top extents shift its origin to the widget's corner before scaling. With
// a left extent of 100 and zoom 1.5, x = 20 becomes (20 + 100) * 1.5 = 180. Position and size are
// each truncated toward zero, so the result can fall short of the true right and bottom edges.
QRect CManagerEditorQt::ToWidget(const CRectangle& rect) const
{
    const CDiagram* diagram = GetDiagram();
    if (!diagram)
        return QRect();
    const double z = GetEffectiveZoom();
    const CSizeQuarto& size = diagram->GetSize();
    return QRect(static_cast<int>((rect.GetLeft() + size.GetLeft()) * z),
                 static_cast<int>((rect.GetTop() + size.GetTop()) * z),
                 static_cast<int>(rect.GetWidth() * z), static_cast<int>(rect.GetHeight() * z));
}

// The inverse of ToWidget: 180 / 1.5 - 100 gives 20 again. Fractions cut off by ToWidget do not
// come back.
CRectangle CManagerEditorQt::FromWidget(const QRect& rect) const
{
    const CDiagram* diagram = GetDiagram();
    if (!diagram)
        return CRectangle::Zero;
    const double z = GetEffectiveZoom();
    const CSizeQuarto& size = diagram->GetSize();
    return CRectangle(rect.left() / z - size.GetLeft(), rect.top() / z - size.GetTop(),
                      rect.right() / z - size.GetLeft(), rect.bottom() / z - size.GetTop());
}

QPoint CManagerEditorQt::ToWidget(const CPosition& position) const
{
    const CDiagram* diagram = GetDiagram();
    if (!diagram)
        return QPoint(0, 0);
    const double z = GetEffectiveZoom();
    const CSizeQuarto& size = diagram->GetSize();
    return QPoint(static_cast<int>((position.GetX() + size.GetLeft()) * z),
                  static_cast<int>((position.GetY() + size.GetTop()) * z));
}

CPosition CManagerEditorQt::FromWidget(const QPoint& point) const
{
    const CDiagram* diagram = GetDiagram();
    if (!diagram)
        return CPosition::Zero;
    const double z = GetEffectiveZoom();
    const CSizeQuarto& size = diagram->GetSize();
    return CPosition(point.x() / z - size.GetLeft(), point.y() / z - size.GetTop());
}

// A size has no origin, so only the zoom applies and no diagram is needed.
QSize CManagerEditorQt::ToWidget(const CSize& size) const
{
    const double z = GetEffectiveZoom();
    return QSize(static_cast<int>(size.GetWidth() * z), static_cast<int>(size.GetHeight() * z));
}

CSize CManagerEditorQt::FromWidget(const QSize& size) const
{
    const double z = GetEffectiveZoom();
    return CSize(size.width() / z, size.height() / z);
}

void CManagerEditorQt::RepaintWidget(const CRectangle& rect)
{
    // An object that was never drawn invalidates nothing.
    if (!m_widget || !GetDiagram() || rect.IsUndefined())
        return;
    // Handled before any conversion, since an unlimited rectangle has no pixel bounds to compute.
    if (rect.IsUnlimited()) {
        m_widget->UpdateWidget();
        return;
    }
    // The margin covers what truncation loses. At zoom 1, left 10.3 and width 5.4 end at 15.7 but
    // convert to pixels 10 to 14; widened by 3 they run from 7 to 17.
    m_widget->UpdateWidget(ToWidget(rect).adjusted(-3, -3, 3, 3));
}

bool CManagerEditorQt::ShowWidgetMarquee(const CRectangle& rect)
{
    // An undefined rectangle reaches the widget as an empty QRect, which stands for no marquee.
    if (m_widget)
        m_widget->ShowMarquee(rect.IsUndefined() ? QRect() : ToWidget(rect));
    return true;
}

CSize CManagerEditorQt::MeasureTextWithQt(const QString& text, const QString& family,
                                          double pixelSize, int style)
{
    return CTextSizeCache::ForThisThread().Measure(text, family, pixelSize, style);
}

// Covers the calling thread's cache only; texts measured on other threads are not included.
int CManagerEditorQt::CountCachedTextSizes()
{
    return CTextSizeCache::ForThisThread().CountTexts();
}

} // namespace Diagram::Extension
