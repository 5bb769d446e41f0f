/*
 * Draws a diamond that keeps 4 units clear of each side of its box.
 */
#include <Diagram/ERD/tablesymbolassociative.h>

#include <Diagram/Draw/managerdraw.h>

namespace Diagram::ERD
{

CTableSymbolAssociative::CTableSymbolAssociative() : CTableSymbol(CSize(16.0, 16.0)) {}

void CTableSymbolAssociative::Draw(CManagerDraw& manager)
{
    const CSize s = GetSize();
    // For the 16 x 16 box a and b are both 4, giving the corners (8,4), (12,8), (8,12) and (4,8).
    const double a = (s.GetWidth() - 8.0) * 0.5;
    const double b = (s.GetHeight() - 8.0) * 0.5;
    manager.SetColorHelper(CManagerDraw::ColorFill, -1);
    manager.DrawPolygonHelper({CPosition(a + 4.0, 4.0), CPosition(2 * a + 4.0, b + 4.0),
                               CPosition(a + 4.0, 2 * b + 4.0), CPosition(4.0, b + 4.0)});
}

} // namespace Diagram::ERD
