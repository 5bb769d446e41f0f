#include <Diagram/ERD/inheritancesymbol.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/ERD/inheritance.h>

namespace Diagram::ERD
{

CInheritanceSymbol::CInheritanceSymbol(CInheritance* owner) : CErdRelationSymbol(owner) {}

void CInheritanceSymbol::DrawShape(CManagerDraw& manager, const TPoint& p)
{
    if (kind == ParentMark) {
        manager.SetColorHelper(CManagerDraw::ColorFill, 0xFFFFFF);
        manager.DrawPolygonHelper({p(6, 0), p(6, 1), p(0, 0.5), p(6, 0)});
    } else if (kind == ChildMark && GetOwner()->IsSplitted()) {
        manager.SetColorHelper(CManagerDraw::ColorFill, 0xFFFFFF);
        manager.DrawPolygonHelper({p(1, 0), p(1, 1), p(6, 0.5), p(1, 0)});
    }
}

} // namespace Diagram::ERD
