#pragma once

#include <Diagram/ERD/erdrelationsymbol.h>

namespace Diagram::ERD
{

class CForeignKey;

// The cardinality mark at one end of a foreign-key line: 0 zero or one, 1 exactly one, 2 zero or
// many, 3 one or many.
class CForeignKeySymbol : public CErdRelationSymbol
{
public:
    enum : int32_t { ZeroOrOne = 0, ExactlyOne = 1, ZeroOrMany = 2, OneOrMany = 3 };

    explicit CForeignKeySymbol(CForeignKey* owner);

protected:
    void DrawShape(CManagerDraw& manager, const TPoint& p) override;
};

} // namespace Diagram::ERD
