// Guillotine packing of boxes into square bins: each box goes into the top-left corner of a
// free rectangle, whose rest is split into two smaller free rectangles.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Area
{

class CRectPacker
{
public:
    // One box of a packed bin, relative to the bin's top-left corner.
    struct stPlacement {
        int32_t index; // position of the box in the caller's list
        int32_t x;
        int32_t y;
        bool rotated;
    };
    typedef std::vector<stPlacement> TBin;

    // Packs every box into as many bins of the side as needed, one placement list per bin.
    // A box larger than the side is left out.
    void Pack(const std::vector<std::pair<int32_t, int32_t>>& sizes, std::vector<TBin>& bins,
              int32_t side, bool rotationAllowed);

    // Steps of Pack.
    void PlaceInNode(int32_t node, bool rotationAllowed);
    void SplitNode(int32_t node, int32_t item);
    void CollectBin(int32_t node, TBin& out) const;

private:
    // Items and nodes share one layout; nodes refer to each other by index.
    struct stRecord {
        int32_t x;
        int32_t y;
        int32_t width;
        int32_t height;
        int32_t index;      // -1 in a free node
        int32_t firstChild; // -1 when none
        int32_t secondChild;
        bool rotated;
        bool placed;
    };
    static stRecord MakeFree(int32_t x, int32_t y, int32_t width, int32_t height);

    int32_t m_side = 0;
    int32_t m_placedCount = 0;
    std::vector<stRecord> m_items;
    std::vector<stRecord> m_nodes;
    std::vector<int32_t> m_binRoots;
};

} // namespace Area
