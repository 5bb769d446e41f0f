#pragma once

#include <Diagram/Base/objectchildren.h>
#include <Diagram/Objects/objectposition.h>

#include <cstdint>

namespace Diagram {

// A positioned part of a relation (an end or a centre) with the side of the box it sits on.
class CObjectRelationPosition : public CObjectPosition, public IObjectChildren<CObject>
{
public:
    CObjectRelationPosition();
    ~CObjectRelationPosition() override;

    void OnPositionChanged() override;

    // 0 right, 90 top, 180 left, 270 bottom; -1 none, -2 unset.
    int32_t GetSide() const { return m_side; }
    void SetSide(int32_t side) { m_side = side; }
    bool IsExcluded() const { return m_excluded; }
    void SetExcluded(bool on) { m_excluded = on; }

private:
    int32_t m_side = -1;
    bool m_excluded = false;
};

} // namespace Diagram
