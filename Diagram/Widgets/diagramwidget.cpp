#include <Diagram/Widgets/diagramwidget.h>

#include <Diagram/Widgets/managerdrawqtpdf.h>
#include <Diagram/Widgets/navigationwidget.h>
#include <Diagram/Widgets/scrollarea.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/ERD/model.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditortools.h>
#include <Diagram/Extension/managerdrawimage.h>
#include <Diagram/Extension/managereditorqtmenu.h>
#include <Diagram/Extension/managereditortbla.h>
#include <Diagram/Tools/managereditortool.h>

#include <QAction>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>
#include <map>
#include <utility>

namespace Diagram::Extension
{

namespace
{

// The window's own action of that object name, so that a named menu entry shows the action's
// text, icon and shortcut; null when the window has none.
QAction* FindWindowAction(QWidget* widget, const QString& name)
{
    if (!widget || name.isEmpty())
        return nullptr;
    for (QAction* action : widget->window()->findChildren<QAction*>()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void FillMenu(QWidget* owner, QMenu& target, const CManagerEditorQtMenu& menu,
              std::map<QAction*, uint32_t>& ids, std::map<QAction*, QString>& named)
{
    for (const CManagerEditorQtMenu::Entry& entry : menu.GetEntries()) {
        switch (entry.kind) {
        case CManagerEditorQtMenu::Kind::Separator:
            target.addSeparator();
            break;
        case CManagerEditorQtMenu::Kind::NamedAction:
            // A window action triggers itself when chosen; any other goes to the provider.
            if (QAction* action = FindWindowAction(owner, entry.actionName))
                target.addAction(action);
            else
                named[target.addAction(entry.actionName)] = entry.actionName;
            break;
        case CManagerEditorQtMenu::Kind::SubMenu:
            if (entry.subMenu)
                FillMenu(owner, *target.addMenu(entry.text), *entry.subMenu, ids, named);
            break;
        case CManagerEditorQtMenu::Kind::Item:
            ids[target.addAction(entry.text)] = entry.id;
            break;
        }
    }
}

} // namespace

DiagramWidget::DiagramWidget(CManagerEditorQt* editor, QWidget* parent)
    : QWidget(nullptr), m_scrollArea(new ScrollArea(parent, this)), m_editor(editor)
{
    m_scrollArea->setWidget(this);
    m_scrollArea->setFocusPolicy(Qt::StrongFocus);
    m_scrollArea->setFrameStyle(QFrame::Plain | QFrame::NoFrame);
    m_scrollArea->setBackgroundRole(QPalette::NoRole);
    QPalette palette = m_scrollArea->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::NoBrush));
    m_scrollArea->setPalette(palette);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MouseTracking, true);
    connect(m_scrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &DiagramWidget::scrollbarChanged);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &DiagramWidget::scrollbarChanged);
    grabGesture(Qt::PinchGesture);
    if (!m_editor)
        return;
    m_editor->SetWidget(this);
    // The ER editor reports a zoom change as a signal in place of resizing the canvas.
    if (auto* erEditor = qobject_cast<CManagerEditorTbla*>(m_editor))
        connect(erEditor, &CManagerEditorTbla::signalDiagramZoomChange, this,
                [this](double) { UpdateWidgetSize(); });
}

DiagramWidget::~DiagramWidget()
{
    ungrabGesture(Qt::PinchGesture);
    // A later widget on the same editor stays attached.
    if (m_editor && m_editor->GetWidget() == this)
        m_editor->SetWidget(nullptr);
}

void DiagramWidget::SetNavigationWidget(NavigationWidget* navigation)
{
    m_navigation = navigation;
}

NavigationWidget* DiagramWidget::GetNavigationWidget() const
{
    return m_navigation.data();
}

void DiagramWidget::DetachEditor()
{
    if (m_editor)
        disconnect(m_editor, nullptr, this, nullptr);
    m_editor = nullptr;
}

void DiagramWidget::SetDiagram(CDiagram* diagram)
{
    if (!diagram)
        return;
    diagram->AttachEditor(m_editor);
    UpdateSize();
}

void DiagramWidget::UpdateSize()
{
    CDiagram* diagram = m_editor ? m_editor->GetDiagram() : nullptr;
    if (!diagram)
        return;
    // The zoom the editor paints with, so that the canvas ends where the drawing does.
    const double z = m_editor->GetEffectiveZoom();
    const CSizeQuarto& size = diagram->GetSize();
    const double w = std::floor(size.GetHorizontal() * z + 0.5);
    const double h = std::floor(size.GetVertical() * z + 0.5);
    resize(static_cast<int>(w) + 1, static_cast<int>(h) + 1);
}

void DiagramWidget::UpdateWidgetSize()
{
    UpdateSize();
    // The same scroll values show another part of the diagram after a zoom.
    UpdateNavigationMarker();
}

bool DiagramWidget::Export(bool border, CManagerDraw& surface)
{
    CDiagram* diagram = m_editor ? m_editor->GetDiagram() : nullptr;
    if (!diagram)
        return false;
    if (auto* model = dynamic_cast<ERD::CModel*>(diagram))
        model->SetBorder(border);
    diagram->PlanRoutes();
    return diagram->Draw(&surface);
}

bool DiagramWidget::ExportImage(const QString& fileName, bool border)
{
    CManagerDrawImage surface(fileName, 1.0, 1);
    // The editor's live objects are drawn in a single pass, as on the screen.
    surface.SetBandHeight(0);
    return Export(border, surface);
}

bool DiagramWidget::ExportPdf(const QString& fileName, bool border)
{
    CManagerDrawQtPdf surface(fileName);
    return Export(border, surface);
}

void DiagramWidget::scrollbarChanged()
{
    UpdateNavigationMarker();
}

void DiagramWidget::UpdateNavigationMarker()
{
    if (m_navigation)
        m_navigation->UpdateMarker();
}

void DiagramWidget::ScrollViewportBy(const CPosition& delta)
{
    if (!m_editor)
        return;
    const QSize d = m_editor->ToWidget(CSize(delta.GetX(), delta.GetY()));
    QScrollBar* h = m_scrollArea->horizontalScrollBar();
    QScrollBar* v = m_scrollArea->verticalScrollBar();
    h->setValue(h->value() + d.width());
    v->setValue(v->value() + d.height());
    UpdateNavigationMarker();
}

void DiagramWidget::GetViewportRect(QRect& rect)
{
    rect = m_scrollArea->viewport()->rect();
    rect.moveTopLeft(QPoint(m_scrollArea->horizontalScrollBar()->value(),
                            m_scrollArea->verticalScrollBar()->value()));
}

void DiagramWidget::OnDiagramResized()
{
    UpdateSize();
    if (m_navigation)
        m_navigation->Relayout();
}

void DiagramWidget::ShowMarquee(const QRect& rect)
{
    if (rect.isNull())
        ClearMarquee();
    else
        SetMarquee(rect);
}

void DiagramWidget::SetMarquee(const QRect& rect)
{
    const QRect area = m_lastMarquee.united(rect);
    m_marquee = rect;
    update(area.adjusted(-2, -2, 2, 2));
}

void DiagramWidget::ClearMarquee()
{
    m_marquee = QRect();
    update(m_lastMarquee.adjusted(-2, -2, 2, 2));
}

int DiagramWidget::ShowMessageBox(const QString& title, const QString& text, int icon, int buttons)
{
    static const std::pair<int, QMessageBox::StandardButton> kButtons[] = {
        {CManagerEditorQt::ButtonOk, QMessageBox::Ok},
        {CManagerEditorQt::ButtonCancel, QMessageBox::Cancel},
        {CManagerEditorQt::ButtonYes, QMessageBox::Yes},
        {CManagerEditorQt::ButtonNo, QMessageBox::No}};
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    if (icon == CManagerEditorQt::IconInformation)
        boxIcon = QMessageBox::Information;
    else if (icon == CManagerEditorQt::IconQuestion)
        boxIcon = QMessageBox::Question;
    else if (icon == CManagerEditorQt::IconCritical)
        boxIcon = QMessageBox::Critical;
    QMessageBox::StandardButtons standard;
    for (const auto& [bit, button] : kButtons) {
        if (buttons & bit)
            standard |= button;
    }
    QMessageBox box(boxIcon, title, text, standard, this);
    const int pressed = box.exec();
    for (const auto& [bit, button] : kButtons) {
        if (pressed == button)
            return bit;
    }
    return CManagerEditorQt::ButtonNone;
}

uint32_t DiagramWidget::ExecMenu(const CManagerEditorQtMenu& menu)
{
    QMenu qmenu(this);
    std::map<QAction*, uint32_t> ids;
    std::map<QAction*, QString> named;
    FillMenu(this, qmenu, menu, ids, named);
    QAction* chosen = qmenu.exec(QCursor::pos());
    if (!chosen)
        return 0;
    if (auto it = named.find(chosen); it != named.end()) {
        if (m_editor && m_editor->GetActionProvider())
            m_editor->GetActionProvider()->TriggerAction(it->second);
        return 0;
    }
    auto it = ids.find(chosen);
    return it == ids.end() ? 0 : it->second;
}

bool DiagramWidget::event(QEvent* event)
{
    if (event->type() == QEvent::Gesture)
        return GestureEvent(static_cast<QGestureEvent*>(event));
    return QWidget::event(event);
}

bool DiagramWidget::GestureEvent(QGestureEvent* event)
{
    auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
    // A zero last factor would make the ratio infinite.
    if (pinch && (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) &&
        pinch->lastScaleFactor() != 0.0) {
        const double factor = pinch->scaleFactor() / pinch->lastScaleFactor();
        const QPointF spot = pinch->hasHotSpot() ? pinch->hotSpot() : pinch->centerPoint();
        if (factor != 0.0)
            SendMouse(CManagerEditorTool::Pinch, mapFromGlobal(spot.toPoint()), factor);
    }
    event->accept();
    return true;
}

void DiagramWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect(), Qt::ReplaceClip);
    if (m_editor)
        m_editor->Paint(&painter, 0, 0);
    if (!m_marquee.isNull()) {
        painter.save();
        QPen pen(QColor(150, 150, 150, 255));
        pen.setStyle(Qt::DashLine);
        pen.setWidth(1);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRects(&m_marquee, 1);
        painter.restore();
        m_lastMarquee = m_marquee;
    }
    painter.end();
}

bool DiagramWidget::SendMouse(int32_t type, const QPoint& point, double delta)
{
    if (!m_editor || !m_editor->GetTools())
        return true;
    return m_editor->GetTools()->HandleMouseEvent(type, m_editor->FromWidget(point), delta);
}

void DiagramWidget::SendButton(QMouseEvent* event, int32_t leftType)
{
    // Press, release and double click step by three a button: left, right, middle.
    int32_t type = leftType;
    switch (event->button()) {
    case Qt::LeftButton:
        break;
    case Qt::RightButton:
        type += 3;
        break;
    case Qt::MiddleButton:
        type += 6;
        break;
    default:
        return;
    }
    SendMouse(type, event->pos(), 0.0);
}

void DiagramWidget::mousePressEvent(QMouseEvent* event)
{
    SendButton(event, CManagerEditorTool::LeftPress);
}

void DiagramWidget::mouseReleaseEvent(QMouseEvent* event)
{
    SendButton(event, CManagerEditorTool::LeftRelease);
}

void DiagramWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    SendButton(event, CManagerEditorTool::LeftDoubleClick);
}

void DiagramWidget::mouseMoveEvent(QMouseEvent* event)
{
    SendMouse(CManagerEditorTool::MouseMove, event->pos(), 0.0);
}

void DiagramWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_editor || !m_editor->GetDiagram()) {
        event->ignore();
        return;
    }
    const QPoint angle = event->angleDelta();
    const bool vertical = angle.y() != 0 || angle.x() == 0;
    const int delta = (vertical ? angle.y() : angle.x()) / 2;
    // Accepted on both paths: an ignored wheel would scroll the area a second time.
    event->accept();
    if (!SendMouse(CManagerEditorTool::Wheel, event->position().toPoint(), delta))
        return;
    QScrollBar* bar =
        vertical ? m_scrollArea->verticalScrollBar() : m_scrollArea->horizontalScrollBar();
    bar->setValue(bar->value() - delta);
    UpdateNavigationMarker();
}

void DiagramWidget::keyPressEvent(QKeyEvent* event)
{
    if (!m_editor) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!m_editor->HandleKeyEvent(0, *event))
        event->accept();
}

void DiagramWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    if (!m_editor) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    m_editor->HandleKeyEvent(1, *event);
}

} // namespace Diagram::Extension
