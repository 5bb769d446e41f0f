/*
 * Declares a rectangular area whose four extents may be its own or another object's. Setters write
 * through the size target and getters read through the size source; both point to the own size
 * until they are redirected. The geometry overrides answer the base area's questions about sides,
 * points and growth from those extents, while drawing and hit testing use the rectangle built from
 * extents and position.
 */
#pragma once

#include <Diagram/Geometry/rectangle.h>
#include <Diagram/Geometry/size.h>
#include <Diagram/Geometry/sizequarto.h>
#include <Diagram/Objects/objectarea.h>

namespace Diagram {

// An area whose shape is a rectangle given by four extents about the object's anchor.
class CObjectRectangle : public CObjectArea
{
public:
    CObjectRectangle();
    ~CObjectRectangle() override;

    void ConnectNotifiers() override;
    void Destroy() override;

    void ResizeByHandle(double& dx, double& dy, uint32_t handles) override;
    // The shift is added to the child's rectangle before comparing, so it must bring the child
    // into the coordinates of GetRectangle. Returns whether a grow call was made; a child that is
    // no rectangle gives false.
    bool GrowToContain(CObject* child, const CPosition& shift) override;
    int32_t GetSideForPoint(const CPosition& p) override;
    CPosition GetPointOnSide(int32_t side, double t) override;
    double GetOffsetAlongSide(int32_t side, const CPosition& p) override;
    CPosition GetCenter() override;

    CRectangle Draw(CManagerDraw& manager) override;
    CRectangle GetBoundingRect() override;
    uint32_t HitTest(CHitTestInfo& info) override;

    void SetSize(double width, double height) { m_sizeTarget->SetSize(width, height); }
    void SetExtents(double left, double top, double right, double bottom)
    {
        m_sizeTarget->SetExtents(left, top, right, bottom);
    }
    void SetWidth(double width) { m_sizeTarget->SetWidth(width); }
    void SetHeight(double height) { m_sizeTarget->SetHeight(height); }
    void SetMinimumSize(double width, double height) { m_sizeTarget->SetMinimumSize(width, height); }
    void SetMinimumSize(const CSize& s) { SetMinimumSize(s.GetWidth(), s.GetHeight()); }
    void SetMinimumWidth(double width) { m_sizeTarget->SetMinimumWidth(width); }
    void SetMinimumHeight(double height) { m_sizeTarget->SetMinimumHeight(height); }
    void SetAnchorFlags(uint32_t flags) { m_sizeTarget->SetAnchorFlags(flags); }
    // Places the object over r, given in its parent's coordinates.
    void SetRectangle(const CRectangle& r);
    void SetRectangle(double left, double top, double right, double bottom)
    {
        SetRectangle(CRectangle(left, top, right, bottom));
    }
    double GetWidth() const { return m_sizeSource->GetHorizontal(); }
    double GetHeight() const { return m_sizeSource->GetVertical(); }
    // After a redirection this may differ from GetOwnSize.
    const CSizeQuarto& GetSize() const { return *m_sizeSource; }
    void SetSizeSource(CSizeQuarto& source);
    // Needs no subscription, unlike SetSizeSource, as the target is only written to.
    void SetSizeTarget(CSizeQuarto& target) { m_sizeTarget = &target; }
    CSizeQuarto& GetOwnSize() { return m_size; }
    // The rectangle in the parent's coordinates.
    CRectangle GetRectangle() const;
    CRectangle GetAbsoluteRectangle() const;

private:
    CSizeQuarto m_size;
    // Both are plain pointers, so a size set from outside has to live as long as it is used here.
    CSizeQuarto* m_sizeSource;
    CSizeQuarto* m_sizeTarget;
};

} // namespace Diagram
