#pragma once

#include <Diagram/ERD/tablesymbol.h>

namespace Diagram::ERD
{

// The kernel mark: an 8 x 8 square in the middle of its 16 x 16 box.
class CTableSymbolKernel : public CTableSymbol
{
public:
    CTableSymbolKernel();
    void Draw(CManagerDraw& manager) override;
};

} // namespace Diagram::ERD
