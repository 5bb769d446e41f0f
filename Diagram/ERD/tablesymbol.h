#pragma once

#include <Diagram/Geometry/size.h>

namespace Diagram
{
class CManagerDraw;
}

namespace Diagram::ERD
{

// A small mark in a table's header; owned by the table, not a diagram object.
class CTableSymbol
{
public:
    CTableSymbol() = default;
    CTableSymbol(const CTableSymbol&) = delete;
    CTableSymbol& operator=(const CTableSymbol&) = delete;
    virtual ~CTableSymbol();

    // Draws with its top-left corner at the surface's origin, in the line colour the table set.
    virtual void Draw(CManagerDraw& manager) = 0;
    CSize GetSize() const { return m_size; }

protected:
    explicit CTableSymbol(const CSize& size) : m_size(size) {}

private:
    CSize m_size{0.0, 0.0};
};

} // namespace Diagram::ERD
