#include <Diagram/Extension/managerdrawqt.h>

#include <Diagram/Base/diagram.h>

#include <QFontMetrics>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Diagram::Extension
{

namespace
{

QColor ToQColor(int32_t color)
{
    return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, 255);
}

// QPen's setters detach it from the painter's copy even when they change nothing; the pens
// here have no dash pattern of their own for a new style to clear.
void SetPenColor(QPen& pen, const QColor& color)
{
    if (pen.brush().style() != Qt::SolidPattern || pen.color() != color)
        pen.setColor(color);
}

void SetPenStyle(QPen& pen, Qt::PenStyle style)
{
    if (pen.style() != style)
        pen.setStyle(style);
}

// A brush equal to the one given with data of its own, where it is a colour and a style alone.
QBrush OwnBrush(const QBrush& brush)
{
    if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush)
        return brush;
    // Made solid first: an empty brush made as such shares one instance with every other.
    QBrush own(brush.color(), Qt::SolidPattern);
    own.setStyle(brush.style());
    own.setTransform(brush.transform());
    return own;
}

// A pen equal to the one given with data of its own: setting its brush detaches it.
QPen OwnPen(const QPen& pen)
{
    QPen own(pen);
    own.setBrush(OwnBrush(pen.brush()));
    return own;
}

// Width 0 is one device pixel at any scale, the default pen of the element drawings.
QPen MakePen(const QColor& color)
{
    QPen pen(color);
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(0);
    return pen;
}

// Qt's cosmetic stroker costs about a hundred nanoseconds a pixel, which on a large diagram is
// most of the drawing. Where the outcome is known to be the same pixels, one-pixel solid lines
// along the axes are filled as one-pixel-wide rectangles instead: an opaque, solid pen of width
// 0 or 1, a solid opaque brush or none, no antialiasing, plain painting, an integer translation
// as the only transform, and a raster device that holds the whole figure. The stroker leaves
// out pixels of one-pixel segments and of lines cut by the device's edge, so those keep the
// stroker. A clip is fine: the stroker rasterises against the device and clips only the
// writes, as a fill does.
// On a device that is a window of a larger picture, the window's edges are not the picture's:
// a line cut there would lose a corner that the picture has, in a place that moves with the
// window. There every line along the axes is filled as on a device holding the whole picture.
class CAxisLineFiller
{
public:
    CAxisLineFiller(QPainter* painter, bool windowed) : m_windowed(windowed)
    {
        if (painter == nullptr || !painter->isActive() || painter->paintEngine() == nullptr ||
            painter->paintEngine()->type() != QPaintEngine::Raster ||
            painter->testRenderHint(QPainter::Antialiasing) || painter->opacity() != 1.0 ||
            painter->compositionMode() != QPainter::CompositionMode_SourceOver)
            return;
        const QTransform transform = painter->combinedTransform();
        if (transform.type() > QTransform::TxTranslate || !IsSmallInteger(transform.dx()) ||
            !IsSmallInteger(transform.dy()))
            return;
        m_painter = painter;
        m_dx = static_cast<int>(transform.dx());
        m_dy = static_cast<int>(transform.dy());
        m_width = painter->device()->width();
        m_height = painter->device()->height();
        const QPen& pen = painter->pen();
        m_hasLine = pen.style() == Qt::SolidLine && (pen.widthF() == 0.0 || pen.widthF() == 1.0) &&
                    pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255;
        m_noLine = pen.style() == Qt::NoPen;
        const QBrush& brush = painter->brush();
        m_hasFill = brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
        m_noFill = brush.style() == Qt::NoBrush;
    }

    // Draws the open polyline; false when it is left to the stroker. Points may lie well off
    // the device: the stroker cuts an axis-aligned segment at the device's edge without moving
    // it, so the part on the device is the same run of pixels, except that a segment whose end
    // is cut no longer fills the corner where it starts. Stroking such a segment would walk
    // each of its pixels, on the device or not, which a window of a large picture pays for
    // every line crossing it.
    bool Polyline(const std::vector<QPoint>& points) const
    {
        if (m_painter == nullptr || !m_hasLine || points.size() < 2)
            return false;
        bool bDegenerate = true;
        bool bStill = false;
        bool bOff = false;
        bool bLeft = false;
        for (size_t i = 0; i < points.size(); ++i) {
            const EPlace place = m_windowed ? EPlace::Inside : Place(points[i]);
            // Nor does the stroker end a line that comes back onto the device as it ends others.
            if (place == EPlace::Unsure || (bLeft && place == EPlace::Inside))
                return false;
            bLeft =
                bLeft || (place == EPlace::Off && i > 0 && Place(points[i - 1]) == EPlace::Inside);
            bOff = bOff || place == EPlace::Off;
            if (i == 0)
                continue;
            const QPoint d = points[i] - points[i - 1];
            if ((d.x() != 0 && d.y() != 0) || std::abs(d.x() + d.y()) == 1)
                return false;
            if (d.x() != 0 || d.y() != 0)
                bDegenerate = false;
            else
                bStill = true;
        }
        // A path that never moves draws nothing in Qt; the stroker decides that case.
        if (bDegenerate || (bOff && bStill))
            return false;
        // The corners the stroker leaves open: where a segment running up or left off the
        // device follows one running down or right; one turning back is capped, which is left
        // to the stroker.
        std::vector<char> open(bOff ? points.size() : 0, 0);
        for (size_t i = 2; i < points.size() && bOff; ++i) {
            const QPoint d = points[i] - points[i - 1];
            const QPoint last = points[i - 1] - points[i - 2];
            const int end = d.y() == 0 ? points[i].x() + m_dx : points[i].y() + m_dy;
            if (d.x() > 0 || d.y() > 0 || last.x() < 0 || last.y() < 0 || end >= 0 ||
                Place(points[i - 1]) != EPlace::Inside)
                continue;
            if ((d.x() == 0) == (last.x() == 0) &&
                (d.x() > 0) + (d.y() > 0) != (last.x() > 0) + (last.y() > 0))
                return false;
            open[i - 1] = 1;
        }
        const QColor color = m_painter->pen().color();
        const QRect device(-m_dx, -m_dy, m_width, m_height);
        for (size_t i = 1; i < points.size(); ++i) {
            QPoint a = points[i - 1];
            QPoint b = points[i];
            const QPoint step((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
            if (bOff && open[i - 1])
                a += step;
            if (bOff && open[i])
                b -= step;
            const QRect run = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                    QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))) &
                              device;
            if (!run.isEmpty())
                m_painter->fillRect(run, color);
        }
        return true;
    }

    // Fills and outlines the rectangle as drawRects does; false when it is left to Qt.
    bool Rectangle(const QRect& rect) const
    {
        if (m_painter == nullptr || (!m_hasLine && !m_noLine) || (!m_hasFill && !m_noFill) ||
            rect.width() < 2 || rect.height() < 2 ||
            (!m_windowed && (!Inside(rect.topLeft()) ||
                             !Inside(rect.topLeft() + QPoint(rect.width(), rect.height())))))
            return false;
        if (m_hasFill)
            m_painter->fillRect(rect, m_painter->brush().color());
        if (m_hasLine) {
            const QColor color = m_painter->pen().color();
            const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
            m_painter->fillRect(QRect(x, y, w + 1, 1), color);
            m_painter->fillRect(QRect(x, y + h, w + 1, 1), color);
            m_painter->fillRect(QRect(x, y, 1, h + 1), color);
            m_painter->fillRect(QRect(x + w, y, 1, h + 1), color);
        }
        return true;
    }

private:
    static bool IsSmallInteger(double value)
    {
        return std::floor(value) == value && std::abs(value) < 1.0e6;
    }

    // On the device; clearly off it, where the stroker cuts a segment ending there; or near
    // its edge, where the stroker's own bounds decide.
    enum class EPlace { Inside, Off, Unsure };
    EPlace Place(const QPoint& p) const
    {
        constexpr int kEdge = 8;
        constexpr int kFar = 1 << 24;
        const int x = p.x() + m_dx;
        const int y = p.y() + m_dy;
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            return EPlace::Inside;
        auto unsure = [](int v, int side) {
            return (v < 0 && v >= -kEdge) || (v >= side && v < side + kEdge) || std::abs(v) >= kFar;
        };
        return unsure(x, m_width) || unsure(y, m_height) ? EPlace::Unsure : EPlace::Off;
    }

    bool Inside(const QPoint& p) const
    {
        const int x = p.x() + m_dx;
        const int y = p.y() + m_dy;
        return x >= 0 && y >= 0 && x < m_width && y < m_height;
    }

    QPainter* m_painter = nullptr;
    bool m_windowed = false;
    int m_dx = 0;
    int m_dy = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_hasLine = false;
    bool m_noLine = false;
    bool m_hasFill = false;
    bool m_noFill = false;
};

} // namespace

CManagerDrawQt::CManagerDrawQt()
    : m_fillBrush(QColor(255, 255, 255, 255), Qt::SolidPattern),
      m_linePen(MakePen(QColor(0, 0, 0, 255))), m_textPen(MakePen(QColor(0, 0, 0, 255)))
{
    SetupView(CRectangle::Undefined, CPosition::Undefined, 0.0, 0);
}

CManagerDrawQt::~CManagerDrawQt() = default;

CManagerDrawQt::stDrawState CManagerDrawQt::SaveDrawState() const
{
    return {m_lineStyle, m_lineWidth, m_fillBrush, m_linePen, m_textPen, m_font, GetOrigin()};
}

void CManagerDrawQt::RestoreDrawState(const stDrawState& state)
{
    m_lineStyle = state.lineStyle;
    m_lineWidth = state.lineWidth;
    m_fillBrush = state.fillBrush;
    m_linePen = state.linePen;
    m_textPen = state.textPen;
    m_font = state.font;
    SetOrigin(state.origin);
}

void CManagerDrawQt::PutPen(const QPen& pen)
{
    if (!m_pensOnly) {
        m_painter->setPen(pen);
        return;
    }
    m_painterPen = pen;
    m_penPending = true;
}

void CManagerDrawQt::PutBrush(const QBrush& brush)
{
    if (!m_pensOnly) {
        m_painter->setBrush(brush);
        return;
    }
    m_painterBrush = brush;
    m_brushPending = true;
}

void CManagerDrawQt::PutPensOnPainter()
{
    if (m_painter == nullptr)
        return;
    if (m_penPending) {
        m_painter->setPen(m_painterPen);
        m_penPending = false;
    }
    if (m_brushPending) {
        m_painter->setBrush(m_painterBrush);
        m_brushPending = false;
    }
}

void CManagerDrawQt::OwnDrawState()
{
    m_fillBrush = OwnBrush(m_fillBrush);
    m_linePen = OwnPen(m_linePen);
    m_textPen = OwnPen(m_textPen);
}

void CManagerDrawQt::SetPainter(QPainter* painter)
{
    m_painter = painter;
    if (m_painter)
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
}

void CManagerDrawQt::ReleasePainter()
{
    delete m_painter;
    m_painter = nullptr;
}

bool CManagerDrawQt::BeginDraw()
{
    if (!m_painter)
        return false;
    m_painter->save();
    m_painter->setBrush(m_fillBrush);
    m_painter->setPen(m_linePen);
    m_painter->setFont(m_font);
    m_objectDepth = 0;
    m_objectPens.clear();
    m_penPending = false;
    m_brushPending = false;
    if (m_pensOnly)
        m_drawPens = {m_painter->pen(), m_painter->brush(), m_painter->font()};
    CDiagram* diagram = GetDiagram();
    if (!diagram)
        return false;
    const double z = GetScale();
    QTransform transform;
    transform.translate(diagram->GetSize().GetLeft() * z, diagram->GetSize().GetTop() * z);
    transform.scale(z, z);
    m_transform = transform;
    if (m_deviceOrigin.isNull())
        m_painter->setWorldTransform(transform, false);
    else
        m_painter->setWorldTransform(
            transform * QTransform::fromTranslate(-m_deviceOrigin.x(), -m_deviceOrigin.y()),
            false);
    return true;
}

bool CManagerDrawQt::EndDraw()
{
    if (m_painter)
        m_painter->restore();
    return true;
}

bool CManagerDrawQt::BeginObject(IObjectDraw* object)
{
    const bool ok = CManagerDraw::BeginObject(object);
    if (ok && m_painter) {
        if (!m_pensOnly)
            m_painter->save();
        else if (m_objectDepth++ > 0)
            m_objectPens.push_back({m_penPending ? m_painterPen : m_painter->pen(),
                                    m_brushPending ? m_painterBrush : m_painter->brush(),
                                    m_painter->font()});
    }
    return ok;
}

bool CManagerDrawQt::EndObject(IObjectDraw* object)
{
    const bool ok = CManagerDraw::EndObject(object);
    if (ok && m_painter) {
        if (!m_pensOnly) {
            m_painter->restore();
        } else if (m_objectDepth > 0) {
            const bool nested = --m_objectDepth > 0 && !m_objectPens.empty();
            const stPainterPens& kept = nested ? m_objectPens.back() : m_drawPens;
            // A font set is resolved anew.
            PutPen(kept.pen);
            PutBrush(kept.brush);
            if (!(m_painter->font() == kept.font))
                m_painter->setFont(kept.font);
            if (nested)
                m_objectPens.pop_back();
        }
    }
    return ok;
}

void CManagerDrawQt::SetColor(int32_t kind, int32_t color)
{
    switch (kind) {
    // Pens and brushes are shared with the painter: a setter detaches them even when it
    // changes nothing, and most calls set what is already there.
    case ColorFill:
        if (color == -1) {
            if (m_fillBrush.style() != Qt::NoBrush)
                m_fillBrush.setStyle(Qt::NoBrush);
        } else if (m_fillBrush.style() != Qt::SolidPattern ||
                   m_fillBrush.color() != ToQColor(color)) {
            m_fillBrush = QBrush(ToQColor(color), Qt::SolidPattern);
        }
        if (m_painter)
            PutBrush(m_fillBrush);
        break;
    case ColorLine:
        if (color == -1) {
            SetPenStyle(m_linePen, Qt::NoPen);
        } else {
            SetPenStyle(m_linePen, m_lineStyle);
            SetPenColor(m_linePen, ToQColor(color));
            if ((GetOptions() & OptionCosmeticLines) && !m_linePen.isCosmetic())
                m_linePen.setCosmetic(true);
        }
        if (m_painter)
            PutPen(m_linePen);
        break;
    case ColorText:
        if (color == -1) {
            SetPenStyle(m_textPen, Qt::NoPen);
        } else {
            SetPenStyle(m_textPen, Qt::SolidLine);
            SetPenColor(m_textPen, ToQColor(color));
        }
        break;
    default:
        break;
    }
}

void CManagerDrawQt::SetFont(const QString& family, double pixelSize)
{
    m_font.setStyleStrategy(QFont::PreferAntialias);
    m_font.setFamily(family);
    // Qt refuses pixel sizes below 1; such a font keeps its previous size.
    const int size = static_cast<int>(pixelSize);
    if (size > 0)
        m_font.setPixelSize(size);
    if (m_painter)
        m_painter->setFont(m_font);
}

void CManagerDrawQt::ApplyFontStyle(QFont& font, int32_t style)
{
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setWeight((style & FontBold) ? QFont::Bold : QFont::Normal);
    font.setItalic((style & FontItalic) != 0);
    font.setUnderline((style & FontUnderline) != 0);
    font.setStrikeOut((style & FontStrikeOut) != 0);
}

void CManagerDrawQt::SetFontStyle(int32_t style)
{
    ApplyFontStyle(m_font, style);
    if (m_painter)
        m_painter->setFont(m_font);
}

void CManagerDrawQt::SetLineStyle(int32_t style, double width)
{
    Qt::PenStyle penStyle = Qt::SolidLine;
    if (style & LineNone)
        penStyle = Qt::NoPen;
    else if (style & LineSolid)
        penStyle = Qt::SolidLine;
    else if (style & LineDashed)
        penStyle = Qt::DashLine;
    else if (style & LineDotted)
        penStyle = Qt::DotLine;
    m_lineStyle = penStyle;
    m_lineWidth = width;
    SetPenStyle(m_linePen, penStyle);
    if (m_linePen.widthF() != static_cast<double>(static_cast<int>(width)))
        m_linePen.setWidth(static_cast<int>(width));
    if ((GetOptions() & OptionCosmeticLines) && !m_linePen.isCosmetic())
        m_linePen.setCosmetic(true);
    if (m_painter)
        PutPen(m_linePen);
}

double CManagerDrawQt::GetTextWidth(const QString& text)
{
    const QFontMetrics metrics = m_painter ? m_painter->fontMetrics() : QFontMetrics(m_font);
    return metrics.horizontalAdvance(text);
}

int CManagerDrawQt::ToQtTextFlags(int32_t alignment)
{
    int flags = Qt::TextSingleLine;
    if (alignment & AlignLeft)
        flags = Qt::TextSingleLine | Qt::AlignLeft;
    if (alignment & AlignCenter)
        flags |= Qt::AlignCenter;
    if (alignment & AlignRight)
        flags |= Qt::AlignRight;
    if (alignment & AlignTop)
        flags |= Qt::AlignTop;
    if (alignment & AlignVCenter)
        flags |= Qt::AlignVCenter;
    if (alignment & AlignBottom)
        flags |= Qt::AlignBottom;
    if (alignment & AlignWordWrap) {
        flags &= ~Qt::TextSingleLine;
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

QRect CManagerDrawQt::ToQRect(const CRectangle& rect)
{
    return QRect(static_cast<int>(rect.GetLeft()), static_cast<int>(rect.GetTop()),
                 static_cast<int>(rect.GetRight() - rect.GetLeft()),
                 static_cast<int>(rect.GetBottom() - rect.GetTop()));
}

void CManagerDrawQt::DrawText(const QString& text, const CRectangle& rect, int32_t alignment)
{
    if (!m_painter)
        return;
    PutPensOnPainter();
    m_painter->setPen(m_textPen);
    m_painter->drawText(ToQRect(rect), ToQtTextFlags(alignment), text);
    m_painter->setPen(m_linePen);
}

void CManagerDrawQt::DrawRectangles(const CRectangle& rect)
{
    if (!m_painter)
        return;
    PutPensOnPainter();
    const QRect r = ToQRect(rect);
    if (!CAxisLineFiller(m_painter, m_deviceWindowed).Rectangle(r))
        m_painter->drawRects(&r, 1);
}

void CManagerDrawQt::DrawEllipse(const CRectangle& rect)
{
    if (!m_painter)
        return;
    PutPensOnPainter();
    m_painter->drawEllipse(ToQRect(rect));
}

void CManagerDrawQt::DrawLines(const CPosition& from, const CPosition& to)
{
    if (!m_painter)
        return;
    PutPensOnPainter();
    const QLine line(static_cast<int>(from.GetX()), static_cast<int>(from.GetY()),
                     static_cast<int>(to.GetX()), static_cast<int>(to.GetY()));
    if (!CAxisLineFiller(m_painter, m_deviceWindowed).Polyline({line.p1(), line.p2()}))
        m_painter->drawLines(&line, 1);
}

void CManagerDrawQt::DrawPath(const TPositions& positions)
{
    DrawPolyline(positions.data(), positions.size());
}

void CManagerDrawQt::DrawPolyline(const CPosition* positions, size_t count)
{
    if (!m_painter || count == 0)
        return;
    PutPensOnPainter();
    std::vector<QPoint>& points = m_points;
    points.clear();
    for (size_t i = 0; i < count; ++i)
        points.emplace_back(static_cast<int>(positions[i].GetX()),
                            static_cast<int>(positions[i].GetY()));
    if (CAxisLineFiller(m_painter, m_deviceWindowed).Polyline(points))
        return;
    QPainterPath path;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            path.moveTo(points[i]);
        else
            path.lineTo(points[i]);
    }
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawPath(path);
    m_painter->setBrush(m_fillBrush);
}

void CManagerDrawQt::DrawPolygon(const TPositions& positions)
{
    if (!m_painter)
        return;
    PutPensOnPainter();
    std::vector<QPoint> points;
    points.reserve(positions.size());
    for (const CPosition& p : positions)
        points.emplace_back(static_cast<int>(p.GetX()), static_cast<int>(p.GetY()));
    m_painter->drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
}

QPointF CManagerDrawQt::ImageCorner(const CRectangle& rect, double width, double height) const
{
    CRectangle r = rect;
    r.Offset(GetOrigin());
    const double dx = (r.GetWidth() - width) * 0.5;
    const double dy = (r.GetHeight() - height) * 0.5;
    return QPointF(static_cast<int>(r.GetLeft() + dx), static_cast<int>(r.GetTop() + dy));
}

void CManagerDrawQt::DrawImage(const QImage& image, const CRectangle& rect)
{
    if (!m_painter)
        return;
    PutPensOnPainter();
    const QPointF corner = ImageCorner(rect, image.width(), image.height());
    m_painter->drawImage(static_cast<int>(corner.x()), static_cast<int>(corner.y()), image);
}

void CManagerDrawQt::DrawPixmap(const QPixmap& pixmap, const CRectangle& rect)
{
    if (!m_painter)
        return;
    PutPensOnPainter();
    m_painter->drawPixmap(ImageCorner(rect, pixmap.width(), pixmap.height()), pixmap);
}

} // namespace Diagram::Extension
