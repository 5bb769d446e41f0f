#pragma once

#include <Diagram/Geometry/position.h>
#include <Diagram/Geometry/rectangle.h>

#include <cstdint>
#include <vector>

namespace Diagram {

class IObjectHitTest;
class IObjectHover;

// The question and the answer list of a hit test.
class CHitTestInfo
{
public:
    // Mode bits: point test with detail flags, bounds intersect, bounds enclosed, keep every hit.
    enum : uint32_t { ModePoint = 0x1, ModeIntersect = 0x2, ModeEnclose = 0x4, ModeKeepAll = 0x8 };

    CHitTestInfo(const CPosition& point, uint32_t mode);
    CHitTestInfo(const CRectangle& rectangle, uint32_t mode);

    uint32_t GetMode() const { return m_mode; }
    const CRectangle& GetRectangle() const { return m_rectangle; }
    // The point of a point test in the coordinates of the object being tested.
    CPosition GetPosition() const { return m_rectangle.GetTopLeft(); }
    // Shifts the tested rectangle while a pass descends into a positioned object.
    void OffsetRectangle(double dx, double dy) { m_rectangle.Offset(dx, dy); }

    const std::vector<IObjectHitTest*>& GetHits() const { return m_hits; }
    uint32_t GetHitCount() const { return static_cast<uint32_t>(m_hits.size()); }
    // Records a hit: a point test without "keep all" keeps only the hit of the highest layer,
    // the earlier one on equal layers.
    bool AddHit(IObjectHitTest* hit);
    // The hover interface of the first hit's primary owner.
    IObjectHover* GetFirstHover() const;

private:
    uint32_t m_mode;
    CRectangle m_rectangle;
    std::vector<IObjectHitTest*> m_hits;
};

} // namespace Diagram
