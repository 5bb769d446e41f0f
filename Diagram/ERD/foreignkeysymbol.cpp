#include <Diagram/ERD/foreignkeysymbol.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/ERD/foreignkey.h>

namespace Diagram::ERD
{

CForeignKeySymbol::CForeignKeySymbol(CForeignKey* owner) : CErdRelationSymbol(owner) {}

void CForeignKeySymbol::DrawShape(CManagerDraw& manager, const TPoint& p)
{
    auto circle = [&](const CPosition& a, const CPosition& b) {
        manager.SetColorHelper(CManagerDraw::ColorFill, -1);
        manager.DrawEllipseHelper(CRectangle(a, b, 0.0));
    };
    switch (kind) {
    case ZeroOrOne:
        circle(p(3, 1), p(1, 0));
        manager.DrawLine(p(4, 1), p(4, 0));
        break;
    case ExactlyOne:
        manager.DrawLine(p(2, 1), p(2, 0));
        manager.DrawLine(p(4, 1), p(4, 0));
        break;
    case ZeroOrMany:
        manager.DrawLine(p(4, 0.5), p(0, 0));
        manager.DrawLine(p(4, 0.5), p(0, 1));
        circle(p(6, 1), p(4, 0));
        break;
    case OneOrMany:
        manager.DrawLine(p(6, 0.5), p(0, 0));
        manager.DrawLine(p(6, 0.5), p(0, 1));
        manager.DrawLine(p(6, 1), p(6, 0));
        break;
    default:
        break;
    }
}

} // namespace Diagram::ERD
