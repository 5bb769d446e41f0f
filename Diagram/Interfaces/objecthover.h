#pragma once

#include <Diagram/Base/interface.h>

namespace Diagram {

class CObject;

// Hover highlighting of an object.
class IObjectHover : public InterfaceConcrete<IObjectHover, CObject>
{
public:
    explicit IObjectHover(CObject* owner);
    ~IObjectHover() override;

    // Repaints every owner that is not being destroyed.
    virtual void OnHoverChanged();

    bool IsHovered() const { return m_hovered; }
    void SetHovered(bool hovered);

private:
    bool m_hovered = false;
};

} // namespace Diagram
