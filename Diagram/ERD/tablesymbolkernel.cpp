/*
 * Draws a rectangle inset by 4 units on each side, so a 16 x 16 box is filled from 4 to 12 both
 * ways.
 */
#include <Diagram/ERD/tablesymbolkernel.h>

#include <Diagram/Draw/managerdraw.h>

namespace Diagram::ERD
{

CTableSymbolKernel::CTableSymbolKernel() : CTableSymbol(CSize(16.0, 16.0)) {}

void CTableSymbolKernel::Draw(CManagerDraw& manager)
{
    const CSize s = GetSize();
    manager.SetColorHelper(CManagerDraw::ColorFill, -1);
    manager.DrawRectangle(CRectangle(4.0, 4.0, s.GetWidth() - 4.0, s.GetHeight() - 4.0));
}

} // namespace Diagram::ERD
