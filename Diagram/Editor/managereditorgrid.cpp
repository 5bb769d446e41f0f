/*
 * Connects a grid to its editor and implements evenly spaced lines with snapping. Both drawing and
 * snapping work from multiples of the spacing counted from coordinate 0, so the visible lines are
 * the ones that positions snap to. The area to draw comes from the editor's diagram, while the
 * snap corrections need only spacing and tolerance.
 */
#include <Diagram/Editor/managereditorgrid.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Draw/managerdraw.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditorgridsimple.h>

#include <cmath>

namespace Diagram {

CManagerEditorGrid::CManagerEditorGrid() : IObjectDraw(this) {}

CManagerEditorGrid::~CManagerEditorGrid() = default;

void CManagerEditorGrid::AttachToEditor(CManagerEditor* editor)
{
    m_editor = editor;
    // Taken once at this point, whereas GetGridRectangle asks the editor for its diagram on each
    // call.
    m_diagram = editor ? editor->GetDiagram() : nullptr;
}

CRectangle CManagerEditorGrid::GetGridRectangle() const
{
    CDiagram* diagram = m_editor ? m_editor->GetDiagram() : nullptr;
    return diagram ? diagram->GetRectangle() : CRectangle::Undefined;
}

CManagerEditorGridSimple::CManagerEditorGridSimple() { SetDrawEnabled(false); }

CManagerEditorGridSimple::~CManagerEditorGridSimple() = default;

// Returns the correction to add to value, or 0 if no line is near enough. With spacing 50 and
// tolerance 5, 103 gives -3, 98 gives 2 and 120 gives 0.
double CManagerEditorGridSimple::SnapDelta(double value, double spacing, double tolerance) const
{
    if (!m_snapEnabled || spacing == 0.0)
        return 0.0;
    // The remainder keeps the sign of value, because trunc rounds towards zero: 98 leaves 48 and
    // -98 leaves -48.
    const double r = value - std::trunc(value / spacing) * spacing;
    if (std::fabs(r) < tolerance)
        return -r;
    if (std::fabs(r) > spacing - tolerance)
        return (r > 0 ? spacing : -spacing) - r;
    return 0.0;
}

double CManagerEditorGridSimple::ComputeSnapX(double x)
{
    return SnapDelta(x, m_spacing.GetWidth(), m_tolerance.GetWidth());
}

double CManagerEditorGridSimple::ComputeSnapY(double y)
{
    return SnapDelta(y, m_spacing.GetHeight(), m_tolerance.GetHeight());
}

CRectangle CManagerEditorGridSimple::Draw(CManagerDraw& manager)
{
    const CRectangle r = GetGridRectangle();
    if (manager.GetOptions() != 0 || r.IsUndefined())
        return r;
    const double sw = m_spacing.GetWidth();
    const double sh = m_spacing.GetHeight();
    // Also protects the loops below: a step of 0 would never reach the end, and the start position
    // divides by the spacing.
    if (sw <= 0 || sh <= 0)
        return r;
    manager.SetLineStyleHelper(0x14, 0.0);
    manager.SetColorHelper(CManagerDraw::ColorLine, m_color);
    double y = std::trunc(r.GetTop() / sh) * sh;
    // A rectangle that starts at 0 gets its first line one step inside, not on its own edge. The
    // strict comparison in the loop likewise leaves out a line on the far edge.
    if (y == 0 && r.GetTop() == 0)
        y = sh;
    for (; y < r.GetBottom(); y += sh)
        manager.DrawLine(CPosition(r.GetRight(), y), CPosition(r.GetLeft(), y));
    double x = std::trunc(r.GetLeft() / sw) * sw;
    if (x == 0 && r.GetLeft() == 0)
        x = sw;
    for (; x < r.GetRight(); x += sw)
        manager.DrawLine(CPosition(x, r.GetBottom()), CPosition(x, r.GetTop()));
    // Sets the line style back to solid for whatever is drawn next; the color is left as set.
    manager.SetLineStyleHelper(CManagerDraw::LineSolid, 0.0);
    return r;
}

} // namespace Diagram
