#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Geometry/rectangle.h>

#include <cstdint>

namespace Diagram {

class CObject;

// The part of an object that grabs it for moving, and the move itself.
class IObjectMove : public InterfaceConcrete<IObjectMove, CObject>
{
public:
    explicit IObjectMove(CObject* owner);
    ~IObjectMove() override;

    // 2 when p (in the coordinates of the owner's parent) grabs the object, else 0.
    virtual uint32_t GetMoveFlags(const CPosition& p);
    virtual void MoveBy(double dx, double dy);

    // Relative to the owner's anchor; undefined means the whole object.
    void SetMoveArea(const CRectangle& area) { m_moveArea = area; }
    const CRectangle& GetMoveArea() const { return m_moveArea; }

private:
    CRectangle m_moveArea;
};

} // namespace Diagram
