/*
 * Defines the virtual destructor that lets a mark be deleted through CTableSymbol.
 */
#include <Diagram/ERD/tablesymbol.h>

namespace Diagram::ERD
{

CTableSymbol::~CTableSymbol() = default;

} // namespace Diagram::ERD
