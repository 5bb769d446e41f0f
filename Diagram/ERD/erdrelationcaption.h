#pragma once

#include <Diagram/Interfaces/objectmove.h>
#include <Diagram/Objects/objectrectangle.h>
#include <Diagram/Relation/objectrelationconnection.h>

#include <vector>

namespace Diagram::ERD
{

class CErdRelation;

// A caption box of a line: centred on the line's centre point, or beside an end of a split line.
class CErdRelationCaption : public CObjectRectangle,
                            public IObjectMove,
                            public CObjectRelationConnection::IChild
{
public:
    explicit CErdRelationCaption(CErdRelation* owner);
    ~CErdRelationCaption() override;

    void OnAttach() override;
    void Recalculate() override;
    void OnSideChanged() override { Place(); }
    using CObjectRectangle::Draw;
    CRectangle Draw(CManagerDraw& manager) override;
    // The point halfway along a route by length.
    static CPosition Halfway(const std::vector<CPosition>& route);
    using CObjectRectangle::MoveBy;

    CErdRelation* GetOwner() const { return m_owner; }
    // Measures the owner's caption and puts the box beside its end or on the centre.
    void Place();

private:
    CErdRelation* m_owner;
};

} // namespace Diagram::ERD
