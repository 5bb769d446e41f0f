// The tiled layout of a grid's crossings: every crossing its own slot, all within the table.
#include <Diagram/Routing/gridtiles.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Diagram::CGridTiles;

TEST(CGridTiles, GivesEveryCrossingItsOwnSlotWithinTheTable)
{
    struct stCase {
        int64_t columns, rows;
    };
    std::vector<stCase> cases;
    for (int64_t columns = 1; columns <= 40; ++columns)
        for (int64_t rows = 1; rows <= 40; rows += 3)
            cases.push_back({columns, rows});
    // Tile edges in one direction only, and a grid of the size a large diagram has.
    cases.push_back({16, 100});
    cases.push_back({100, 16});
    cases.push_back({3892, 901});
    for (const stCase& c : cases) {
        const CGridTiles tiles(c.columns, c.rows);
        std::vector<bool> taken(static_cast<size_t>(tiles.Slots()), false);
        // Whole tiles only: the table is not much larger than the grid.
        EXPECT_LE(tiles.Slots(), (c.columns + 15) * (c.rows + 15)) << c.columns << " x " << c.rows;
        for (int64_t j = 0; j < c.rows; ++j) {
            for (int64_t i = 0; i < c.columns; ++i) {
                const int64_t slot = tiles.Slot(i, j);
                const std::string where = std::to_string(c.columns) + " x " +
                                          std::to_string(c.rows) + ": " + std::to_string(i) +
                                          ", " + std::to_string(j);
                ASSERT_GE(slot, 0) << where;
                ASSERT_LT(slot, tiles.Slots()) << where;
                ASSERT_FALSE(taken[static_cast<size_t>(slot)]) << where;
                taken[static_cast<size_t>(slot)] = true;
            }
        }
    }
}

// The slots beside a crossing, found from its own, are those of the crossings there, across the
// edges of tiles too.
TEST(CGridTiles, NeighboursSlotsAreThoseOfTheNeighbours)
{
    for (const auto& size : std::vector<std::pair<int64_t, int64_t>>{{1, 1}, {17, 3}, {40, 37},
                                                                      {16, 16}, {33, 65}}) {
        const CGridTiles tiles(size.first, size.second);
        for (int64_t j = 0; j < size.second; ++j) {
            for (int64_t i = 0; i < size.first; ++i) {
                const int64_t slot = tiles.Slot(i, j);
                const std::string where = std::to_string(i) + ", " + std::to_string(j);
                if (i + 1 < size.first) {
                    EXPECT_EQ(tiles.SlotRight(slot, i), tiles.Slot(i + 1, j)) << where;
                }
                if (i > 0) {
                    EXPECT_EQ(tiles.SlotLeft(slot, i), tiles.Slot(i - 1, j)) << where;
                }
                if (j + 1 < size.second) {
                    EXPECT_EQ(tiles.SlotBelow(slot, j), tiles.Slot(i, j + 1)) << where;
                }
                if (j > 0) {
                    EXPECT_EQ(tiles.SlotAbove(slot, j), tiles.Slot(i, j - 1)) << where;
                }
            }
        }
    }
}
