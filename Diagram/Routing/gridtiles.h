#pragma once

#include <cstdint>

namespace Diagram {

// Where the crossings of a grid lie in a table of them: in tiles of 16 by 16, row by row in a
// tile and tile by tile in rows of tiles, so that the crossings above and below one lie near it
// in memory as those beside it do. The table holds whole tiles: a few slots past the grid's
// edges stay unused.
class CGridTiles
{
public:
    static constexpr int64_t kTile = 16;

    CGridTiles() = default;
    CGridTiles(int64_t columns, int64_t rows)
        : m_tilesAcross((columns + kTile - 1) / kTile),
          m_slots(m_tilesAcross * ((rows + kTile - 1) / kTile) * kTile * kTile)
    {
    }

    // The slots the table needs.
    int64_t Slots() const { return m_slots; }
    // The slot of the crossing in column i and row j.
    int64_t Slot(int64_t i, int64_t j) const
    {
        const uint64_t u = static_cast<uint64_t>(i), v = static_cast<uint64_t>(j);
        constexpr uint64_t t = kTile;
        const uint64_t tile = (v / t) * static_cast<uint64_t>(m_tilesAcross) + u / t;
        return static_cast<int64_t>(tile * (t * t) + (v % t) * t + u % t);
    }

    // The slots of the crossings beside the one in column i and row j whose slot is given,
    // without working them out anew: a route search asks them at every step.
    int64_t SlotRight(int64_t slot, int64_t i) const
    {
        return (i + 1) % kTile != 0 ? slot + 1 : slot + kTile * kTile - (kTile - 1);
    }
    int64_t SlotLeft(int64_t slot, int64_t i) const
    {
        return i % kTile != 0 ? slot - 1 : slot - kTile * kTile + (kTile - 1);
    }
    int64_t SlotBelow(int64_t slot, int64_t j) const
    {
        return (j + 1) % kTile != 0 ? slot + kTile
                                    : slot + m_tilesAcross * kTile * kTile - (kTile - 1) * kTile;
    }
    int64_t SlotAbove(int64_t slot, int64_t j) const
    {
        return j % kTile != 0 ? slot - kTile
                              : slot - m_tilesAcross * kTile * kTile + (kTile - 1) * kTile;
    }

private:
    int64_t m_tilesAcross = 0;
    int64_t m_slots = 0;
};

} // namespace Diagram
