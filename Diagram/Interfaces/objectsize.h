#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Geometry/position.h>

#include <cstdint>

namespace Diagram {

class CObject;

// Resize handles of an object.
class IObjectSize : public InterfaceConcrete<IObjectSize, CObject>
{
public:
    explicit IObjectSize(CObject* owner);
    ~IObjectSize() override;

    // The resize-band bits for p, in the coordinates of the owner's parent.
    virtual uint32_t GetResizeFlags(const CPosition& p);
    // Resizes by the handle bits; dx and dy receive the part that was not absorbed.
    virtual void Resize(double& dx, double& dy, uint32_t handles);

    double GetHandleSize() const { return m_handleSize; }
    void SetHandleSize(double size) { m_handleSize = size; }

private:
    double m_handleSize = 3.0;
};

} // namespace Diagram
