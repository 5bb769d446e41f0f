#include <Diagram/Widgets/navigationwidget.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Extension/managerdrawqt.h>

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace Diagram::Extension
{

namespace
{

constexpr int kFrame = 2;
// The overview mode: no images, one-pixel pens.
constexpr uint32_t kOverviewMode = CManagerDraw::OptionCosmeticLines;

// Preview pixels of a diagram length, rounded up. A position that CenterViewOn scrolled to comes
// back as a whole pixel count plus rounding noise, which must not make the marker jump a pixel.
int ScaledUp(double value, double scale)
{
    return static_cast<int>(std::ceil(value * scale - 1e-9));
}

} // namespace

NavigationWidget::NavigationWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking, true);
    setFocusPolicy(Qt::StrongFocus);
}

NavigationWidget::~NavigationWidget() = default;

CManagerEditor* NavigationWidget::GetEditor() const
{
    if (m_editorIsObject && !m_editorObject)
        return nullptr;
    return m_editor;
}

CDiagram* NavigationWidget::GetDiagram() const
{
    CManagerEditor* editor = GetEditor();
    return editor ? editor->GetDiagram() : nullptr;
}

void NavigationWidget::SetEditor(CManagerEditor* editor)
{
    if (editor == GetEditor())
        return;
    m_preview.reset();
    m_editor = editor;
    m_editorObject = dynamic_cast<QObject*>(editor);
    m_editorIsObject = m_editorObject != nullptr;
    Relayout();
}

void NavigationWidget::Relayout()
{
    if (!GetEditor()) {
        m_preview.reset();
        update();
        return;
    }
    CDiagram* diagram = GetDiagram();
    if (!diagram) {
        m_preview.reset();
        update();
        return;
    }
    const CSizeQuarto& size = diagram->GetSize();
    const double w = size.GetHorizontal();
    const double h = size.GetVertical();
    m_cachedWidth = w;
    m_cachedHeight = h;
    const QRect inner = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
    // An empty diagram or a collapsed widget has nothing to scale.
    if (w <= 0 || h <= 0 || inner.width() <= 0 || inner.height() <= 0) {
        m_preview.reset();
        m_previewRect = QRect();
        m_marker = QRect();
        update();
        return;
    }
    const double aspect = w / h;
    const double innerAspect = static_cast<double>(inner.width()) / inner.height();
    if (innerAspect < aspect) {
        const int height = static_cast<int>(std::ceil(inner.width() / aspect));
        m_previewRect =
            QRect(inner.left(), inner.top() + (inner.height() - height) / 2, inner.width(), height);
    } else {
        const int width = static_cast<int>(std::ceil(inner.height() * aspect));
        m_previewRect =
            QRect(inner.left() + (inner.width() - width) / 2, inner.top(), width, inner.height());
    }
    m_scale = m_previewRect.width() / w;
    UpdateMarker();
    RenderPreview();
}

void NavigationWidget::RenderPreview()
{
    CDiagram* diagram = GetDiagram();
    m_preview.reset();
    if (!diagram || m_previewRect.isEmpty()) {
        update();
        return;
    }
    m_preview = std::make_unique<QPixmap>(m_previewRect.size());
    m_preview->fill(Qt::white);
    QPainter painter(m_preview.get());
    CManagerDrawQt surface;
    surface.SetDiagram(diagram);
    surface.SetPainter(&painter);
    surface.SetupView(CRectangle(0, 0, m_previewRect.width(), m_previewRect.height()),
                      CPosition(0, 0), m_scale, kOverviewMode);
    diagram->PlanRoutes();
    diagram->Draw(&surface);
    painter.end();
    update();
}

void NavigationWidget::UpdateMarker()
{
    CDiagram* diagram = GetDiagram();
    if (!diagram)
        return;
    const CSizeQuarto& size = diagram->GetSize();
    if (size.GetHorizontal() != m_cachedWidth || size.GetVertical() != m_cachedHeight) {
        Relayout();
        return;
    }
    if (m_previewRect.isEmpty())
        return;
    CRectangle visible = GetEditor()->GetViewportRect();
    if (visible.IsUndefined())
        return;
    visible.Offset(size.GetLeft(), size.GetTop());
    const int x = ScaledUp(visible.GetLeft(), m_scale);
    const int y = ScaledUp(visible.GetTop(), m_scale);
    const int width = std::min(ScaledUp(visible.GetWidth(), m_scale), m_previewRect.width());
    const int height = std::min(ScaledUp(visible.GetHeight(), m_scale), m_previewRect.height());
    const int x1 = std::max(m_previewRect.left() + x, m_previewRect.left());
    const int y1 = std::max(m_previewRect.top() + y, m_previewRect.top());
    m_marker.setCoords(x1, y1, std::min(x1 + width, m_previewRect.right()),
                       std::min(y1 + height, m_previewRect.bottom()));
    update();
}

void NavigationWidget::CenterViewOn(int px, int py)
{
    CDiagram* diagram = GetDiagram();
    if (!diagram || m_scale <= 0)
        return;
    const int mw = m_marker.right() - m_marker.left();
    const int mh = m_marker.bottom() - m_marker.top();
    // Whatever the editor allows, the marker stays whole inside the preview: its last pixel
    // column is nx + mw.
    auto clamp = [](int v, int limit) { return v < 1 ? 0 : std::min(v, std::max(limit, 0)); };
    const int nx = clamp(px - m_previewRect.left() - (mw + 1) / 2, m_previewRect.width() - 1 - mw);
    const int ny = clamp(py - m_previewRect.top() - (mh + 1) / 2, m_previewRect.height() - 1 - mh);
    const CSizeQuarto& size = diagram->GetSize();
    GetEditor()->ScrollTo(CPosition(nx / m_scale - size.GetLeft(), ny / m_scale - size.GetTop()));
    UpdateMarker();
}

void NavigationWidget::resizeEvent(QResizeEvent*)
{
    Relayout();
    UpdateMarker();
}

void NavigationWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    CenterViewOn(event->pos().x(), event->pos().y());
}

void NavigationWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        CenterViewOn(event->pos().x(), event->pos().y());
}

void NavigationWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void NavigationWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_preview && GetDiagram()) {
        painter.drawPixmap(m_previewRect.adjusted(0, 0, 0, 1), *m_preview);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::black);
        painter.drawRect(m_previewRect);
        painter.setPen(QColor(49, 106, 197));
        painter.drawRect(m_marker);
        painter.setPen(QColor(193, 210, 237));
        painter.drawRect(m_marker.adjusted(1, 1, -1, -1));
        return;
    }
    const QRect box = rect().adjusted(5, 5, -5, -5);
    painter.fillRect(box, Qt::black);
    painter.fillRect(box.adjusted(1, 1, -1, -1), Qt::white);
    painter.setFont(QFont(QStringLiteral("Times New Roman"), 10));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, tr("No Model Loaded"));
}

} // namespace Diagram::Extension
