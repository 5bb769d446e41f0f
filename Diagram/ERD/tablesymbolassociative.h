#pragma once

#include <Diagram/ERD/tablesymbol.h>

namespace Diagram::ERD
{

// The associative-entity mark: a diamond inside its 16 x 16 box.
class CTableSymbolAssociative : public CTableSymbol
{
public:
    CTableSymbolAssociative();
    void Draw(CManagerDraw& manager) override;
};

} // namespace Diagram::ERD
