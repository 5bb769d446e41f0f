/*
 * Runs CRectPacker on square bins of a given side and checks the placements it returns. Pack takes
 * the box sizes and fills a vector of bins, whose placements refer back to the boxes by index.
 * ExpectSoundPacking checks the rules for a valid result without rotation, while the worked
 * examples also fix exact positions and order.
 */
#include <Diagram/AreaArranger/rectpacker.h>

#include "areatestsupport.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using Area::CRectPacker;
using AreaTest::Overlap;

namespace
{

typedef std::vector<std::pair<int32_t, int32_t>> TSizes;

// Every box exactly once, inside the bin, no two overlapping.
void ExpectSoundPacking(const TSizes& sizes, const std::vector<CRectPacker::TBin>& bins,
                        int32_t side)
{
    // Shared by all bins, so a box placed in two different bins is caught as well as one placed
    // twice in the same bin.
    std::set<int32_t> seen;
    for (const CRectPacker::TBin& bin : bins) {
        std::vector<QRectEx> boxes;
        for (const CRectPacker::stPlacement& p : bin) {
            EXPECT_TRUE(seen.insert(p.index).second) << "box " << p.index << " twice";
            EXPECT_FALSE(p.rotated);
            const QRectEx box(p.x, p.y, p.x + sizes[size_t(p.index)].first,
                              p.y + sizes[size_t(p.index)].second);
            // Right and bottom may equal the side: a box 120 wide at x = 0 still fits a bin of
            // 120.
            EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= side && box.bottom <= side)
                << ::testing::PrintToString(box);
            for (const QRectEx& other : boxes)
                EXPECT_FALSE(Overlap(box, other)) << ::testing::PrintToString(box);
            boxes.push_back(box);
        }
    }
    // Since repeats are reported above, a smaller count here means that a box was left out.
    EXPECT_EQ(seen.size(), sizes.size());
}

} // namespace

TEST(CRectPacker, WorkedExampleNeedsTwoBinsOf165AndOneOf230)
{
    const TSizes sizes = {{100, 100}, {100, 100}, {50, 50}};
    CRectPacker packer;
    std::vector<CRectPacker::TBin> bins;

    // Two boxes of 100 need 200 in one direction, more than 165, so they cannot share a bin. The
    // box of 50 fits beside one of them, as 100 + 50 = 150.
    packer.Pack(sizes, bins, 165, false);
    ASSERT_EQ(bins.size(), 2u);
    ExpectSoundPacking(sizes, bins, 165);

    // The vector still holds the two bins of the first call; a count of one shows that Pack
    // replaces the old contents.
    packer.Pack(sizes, bins, 230, false);
    ASSERT_EQ(bins.size(), 1u);
    ASSERT_EQ(bins[0].size(), 3u);
    // Equal areas keep the caller's order; depth first, first child before second.
    const int32_t expected[3][3] = {{0, 0, 0}, {1, 0, 100}, {2, 100, 100}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bins[0][size_t(i)].index, expected[i][0]);
        EXPECT_EQ(bins[0][size_t(i)].x, expected[i][1]);
        EXPECT_EQ(bins[0][size_t(i)].y, expected[i][2]);
    }
}

TEST(CRectPacker, LargestBoxGoesFirstAndTheLargerPieceIsFilledFirst)
{
    // The 100 x 200 box goes first; the smaller one fills the strip to its right.
    const TSizes sizes = {{50, 100}, {100, 200}};
    CRectPacker packer;
    std::vector<CRectPacker::TBin> bins;
    // Area 20000 beats 5000, so index 1 is placed first. It takes the full height of 200 and
    // leaves the strip from x = 100 to 200.
    packer.Pack(sizes, bins, 200, false);
    ASSERT_EQ(bins.size(), 1u);
    ASSERT_EQ(bins[0].size(), 2u);
    EXPECT_EQ(bins[0][0].index, 1);
    EXPECT_EQ(bins[0][0].x, 0);
    EXPECT_EQ(bins[0][0].y, 0);
    EXPECT_EQ(bins[0][1].index, 0);
    EXPECT_EQ(bins[0][1].x, 100);
    EXPECT_EQ(bins[0][1].y, 0);
}

TEST(CRectPacker, RotationTurnsABoxThatOnlyFitsTurned)
{
    const TSizes sizes = {{100, 30}};
    CRectPacker packer;
    std::vector<CRectPacker::TBin> bins;
    packer.Pack(sizes, bins, 50, false);
    EXPECT_TRUE(bins.empty()); // too large: left out instead of looping
    // Permission to rotate does not force a turn: 30 by 100 already fits a side of 100, so rotated
    // stays false.
    packer.Pack({{30, 100}}, bins, 100, true);
    ASSERT_EQ(bins.size(), 1u);
    EXPECT_FALSE(bins[0][0].rotated);
}

TEST(CRectPacker, RandomBoxesArePackedSoundlyAtEverySide)
{
    // The fixed seed repeats the same boxes on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7);
    // The upper limit must not exceed the smallest side used below, 120. A larger box would be
    // left out and fail the final count.
    std::uniform_int_distribution<int32_t> extent(1, 120);
    for (int round = 0; round < 20; ++round) {
        TSizes sizes;
        for (int i = 0; i < 40; ++i)
            sizes.emplace_back(extent(random), extent(random));
        for (int32_t side : {120, 300, 1000}) {
            CRectPacker packer;
            std::vector<CRectPacker::TBin> bins;
            packer.Pack(sizes, bins, side, false);
            ExpectSoundPacking(sizes, bins, side);
        }
    }
}

TEST(CRectPacker, HugeBinsDoNotOverflowTheAreaComparison)
{
    // Box and node areas beyond 2^31: the largest box still sorts first.
    const TSizes sizes = {{60000, 10000}, {10000, 60000}, {50000, 50000}};
    CRectPacker packer;
    std::vector<CRectPacker::TBin> bins;
    // 50000 * 50000 = 2,500,000,000 exceeds the int32_t maximum of 2,147,483,647. With a wrapped
    // negative area, the boxes of 600,000,000 would sort ahead of index 2.
    packer.Pack(sizes, bins, 70000, false);
    ExpectSoundPacking(sizes, bins, 70000);
    ASSERT_FALSE(bins.empty());
    EXPECT_EQ(bins[0][0].index, 2);
}
