/*
 * Runs the drawing pass and turns the coordinates object code uses into those of the concrete
 * surface. The forwarding operations add the current origin and then call the virtual primitives,
 * which therefore receive shifted positions. An object that moves the origin for its own drawing
 * has to move it back by the same amount, since the origin carries over to whatever is drawn next.
 */
#include <Diagram/Draw/managerdraw.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Draw/managerdrawrecorder.h>

#include <QImage>

namespace Diagram {

CManagerDraw::CManagerDraw() : m_origin(0, 0) {}

CManagerDraw::~CManagerDraw() = default;

bool CManagerDraw::Draw(CManagerDrawRecorder& recorder)
{
    // A refused start ends the pass at once: nothing is drawn and EndDraw is not called.
    if (!BeginDraw())
        return false;
    recorder.DrawAll(*this);
    return EndDraw();
}

// Joins neighbouring points, so four positions give three segments and none or one gives nothing.
// The points are already shifted here, hence DrawLines and not DrawLine, which would add the
// origin twice.
void CManagerDraw::DrawPath(const TPositions& positions)
{
    for (size_t i = 1; i < positions.size(); ++i)
        DrawLines(positions[i - 1], positions[i]);
}

void CManagerDraw::TranslateBy(double dx, double dy)
{
    m_origin.Offset(dx, dy);
    Translate(dx, dy);
}

// Undoes a TranslateBy of the same position, in both the origin and the surface.
void CManagerDraw::TranslateBack(const CPosition& p)
{
    m_origin.Offset(-p.GetX(), -p.GetY());
    Translate(-p.GetX(), -p.GetY());
}

void CManagerDraw::SetFontAndStyle(const QString& family, double pixelSize, int32_t style)
{
    SetFont(family, pixelSize);
    SetFontStyle(style);
}

CPosition CManagerDraw::Shifted(const CPosition& p) const
{
    return CPosition(p.GetX() + m_origin.GetX(), p.GetY() + m_origin.GetY());
}

CRectangle CManagerDraw::Shifted(const CRectangle& r) const
{
    CRectangle copy = r;
    copy.Offset(m_origin);
    return copy;
}

void CManagerDraw::DrawTextHelper(const QString& text, const CRectangle& rect, int32_t alignment)
{
    DrawText(text, Shifted(rect), alignment);
}

void CManagerDraw::DrawRectangle(const CRectangle& rect) { DrawRectangles(Shifted(rect)); }

void CManagerDraw::DrawEllipseHelper(const CRectangle& rect) { DrawEllipse(Shifted(rect)); }

void CManagerDraw::DrawLine(const CPosition& from, const CPosition& to)
{
    DrawLines(Shifted(from), Shifted(to));
}

void CManagerDraw::DrawPathHelper(const TPositions& positions)
{
    TPositions shifted;
    shifted.reserve(positions.size());
    for (const CPosition& p : positions)
        shifted.push_back(Shifted(p));
    DrawPath(shifted);
}

void CManagerDraw::DrawPolygonHelper(const TPositions& positions)
{
    TPositions shifted;
    shifted.reserve(positions.size());
    for (const CPosition& p : positions)
        shifted.push_back(Shifted(p));
    DrawPolygon(shifted);
}

void CManagerDraw::DrawCachedImage(const QString& key, const CRectangle& rect)
{
    if (!m_diagram)
        return;
    if (QImage* image = m_diagram->IObjectDiagram::GetImage(key))
        DrawImage(*image, rect);
}

// Derives the visible area in diagram units from the target. With a target from 0 to 800 across, a
// zero target origin and scale 2, the view spans 0 to 400; a diagram whose left edge is at 10
// shifts it to -10 to 390, before the final widening. The scale must not be zero.
void CManagerDraw::SetupView(const CRectangle& target, const CPosition& targetOrigin, double scale,
                             uint32_t options)
{
    m_target = target;
    m_targetOrigin = targetOrigin;
    m_scale = scale;
    m_options = options;
    m_view = target;
    m_view.Offset(targetOrigin);
    // Unlimited and undefined rectangles are markers rather than measurements, so they are not
    // divided.
    if (!m_view.IsUnlimited() && !m_view.IsUndefined())
        m_view = CRectangle(m_view.GetLeft() / scale, m_view.GetTop() / scale,
                            m_view.GetRight() / scale, m_view.GetBottom() / scale);
    if (m_diagram)
        m_view.Offset(-m_diagram->GetSize().GetLeft(), -m_diagram->GetSize().GetTop());
    m_view.Inflate(2.0);
}

} // namespace Diagram
