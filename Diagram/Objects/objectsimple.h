#pragma once

#include <Diagram/Base/object.h>
#include <Diagram/Geometry/rectangle.h>
#include <Diagram/Interfaces/objecthittest.h>

namespace Diagram {

// A plain child without a position of its own (a line of a table): a rectangle relative to its
// nearest positioned ancestor, answering point hit tests.
class CObjectSimple : public CObject, public IObjectHitTest
{
public:
    CObjectSimple();
    ~CObjectSimple() override;

    uint32_t HitTest(CHitTestInfo& info) override;

    const CRectangle& GetRectangle() const { return m_rectangle; }
    void SetRectangle(const CRectangle& r) { m_rectangle = r; }
    CRectangle GetAbsoluteRectangle() const;

private:
    CRectangle m_rectangle;
};

} // namespace Diagram
