/*
 * Describes a uniform grid whose spacing and tolerance are set separately for each axis.
 * ComputeSnapX and ComputeSnapY pass the width or height values to SnapDelta, and Draw uses the
 * same spacing for the lines.
 */
#pragma once

#include <Diagram/Editor/managereditorgrid.h>
#include <Diagram/Geometry/size.h>

#include <cstdint>

namespace Diagram {

// Evenly spaced grid lines, with snapping to them within a tolerance; invisible until enabled.
class CManagerEditorGridSimple : public CManagerEditorGrid
{
public:
    CManagerEditorGridSimple();
    ~CManagerEditorGridSimple() override;

    double ComputeSnapX(double x) override;
    double ComputeSnapY(double y) override;
    CRectangle Draw(CManagerDraw& manager) override;

    double SnapDelta(double value, double spacing, double tolerance) const;

    const CSize& GetSpacing() const { return m_spacing; }
    // A spacing of 0 on one axis stops snapping there, and Draw then leaves out the lines of both
    // axes.
    void SetSpacing(const CSize& spacing) { m_spacing = spacing; }
    const CSize& GetTolerance() const { return m_tolerance; }
    void SetTolerance(const CSize& tolerance) { m_tolerance = tolerance; }
    bool IsSnapEnabled() const { return m_snapEnabled; }
    void SetSnapEnabled(bool on) { m_snapEnabled = on; }
    int32_t GetColor() const { return m_color; }
    void SetColor(int32_t color) { m_color = color; }

private:
    // With these defaults a value strictly less than 5 from a multiple of 50 snaps: 96 and 104
    // move to 100, 95 and 105 stay.
    CSize m_spacing{50, 50};
    CSize m_tolerance{5, 5};
    // Independent of visibility, so an invisible grid can still snap.
    bool m_snapEnabled = false;
    int32_t m_color = 0x969696;
};

} // namespace Diagram
