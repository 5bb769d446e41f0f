#pragma once

#include <Diagram/Objects/objectrectangle.h>
#include <Diagram/Relation/objectrelationconnection.h>

#include <functional>

namespace Diagram::ERD
{

class CErdRelation;

// The mark at one end of a line: 12 units long away from the table side, 9 across it.
class CErdRelationSymbol : public CObjectRectangle, public CObjectRelationConnection::IChild
{
public:
    // A point k steps (0 to 6) away from the table side and v (0 to 1) across the symbol.
    using TPoint = std::function<CPosition(int k, double v)>;

    explicit CErdRelationSymbol(CErdRelation* owner);
    ~CErdRelationSymbol() override;

    void OnAttach() override;
    void OnSideChanged() override { UpdateBox(); }
    using CObjectRectangle::Draw;
    CRectangle Draw(CManagerDraw& manager) override;

    CErdRelation* GetOwner() const { return m_owner; }
    // Places the box by the side of the connection; unchanged without a side.
    void UpdateBox();
    // The mark's box at an end point on a side, in the point's frame.
    static CRectangle BoxOnSide(const CPosition& p, int32_t side);

    int32_t kind = 0;

protected:
    // Draws the kind's shape through the point scheme.
    virtual void DrawShape(CManagerDraw& manager, const TPoint& p) = 0;

private:
    CErdRelation* m_owner;
};

} // namespace Diagram::ERD
