#pragma once

#include <Diagram/ERD/erdrelationsymbol.h>

namespace Diagram::ERD
{

class CInheritance;

// The triangle of an inheritance line: 0 points into the parent's table, 1 (drawn only while the
// line is split) points away from the child's table along its stub.
class CInheritanceSymbol : public CErdRelationSymbol
{
public:
    enum : int32_t { ParentMark = 0, ChildMark = 1 };

    explicit CInheritanceSymbol(CInheritance* owner);

protected:
    void DrawShape(CManagerDraw& manager, const TPoint& p) override;
};

} // namespace Diagram::ERD
