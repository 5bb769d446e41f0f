// The straightening shared out among workers: enough lines that each batch holds several, whose
// straightened routes meet, give the same routes on one, two and eight workers as without any,
// and every route stays clean of the other lines' tracks with its stubs straight.
#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/routeplannerstages.h>

#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/trackindex.h>

#include "../geometryprinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::RoutePlanning::CPlanWorkers;

namespace
{

// The rules the tests' routers lay their routes by: every expected distance follows from them.
const Diagram::stRoutingRules kStairsRules;

using TStairs = std::vector<CPosition>;
using Diagram::RoutePlanning::stLine;

const CRectangle kStairsBounds(-100, -100, 1200, 5000);

// Lines from a column of boxes on the left to one on the right, each on a staircase of two or
// three jogs through the room between, close enough to the others that straightening one often
// runs into another's track. Each is clean of the boxes and of the lines before it; every tenth
// cannot move.
std::vector<stLine> StaircaseLines(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<CRectangle> boxes;
    for (size_t i = 0; i < count; ++i) {
        const double y = 20.0 * static_cast<double>(i);
        boxes.emplace_back(0, y, 40, y + 12);
        boxes.emplace_back(1000, y, 1040, y + 12);
    }
    const Diagram::COrthogonalRouter router(boxes, {}, kStairsBounds);
    // Targets a few rows up or down, each box taken once.
    std::vector<size_t> targets(count);
    for (size_t i = 0; i < count; ++i)
        targets[i] = i;
    for (size_t i = 0; i + 8 <= count; i += 8)
        std::shuffle(targets.begin() + static_cast<ptrdiff_t>(i),
                     targets.begin() + static_cast<ptrdiff_t>(i) + 8, random);
    std::vector<stLine> lines;
    Diagram::CTrackIndex index(count);
    for (size_t i = 0; i < count; ++i) {
        stLine line;
        line.boxes[0] = boxes[2 * i];
        line.boxes[1] = boxes[2 * targets[i] + 1];
        line.sides[0] = 0;
        line.sides[1] = 180;
        line.movable = i % 10 != 9;
        const double ya = 20.0 * static_cast<double>(i) + 6;
        const double yb = 20.0 * static_cast<double>(targets[i]) + 6;
        const int id = static_cast<int>(lines.size());
        for (int attempt = 0; attempt < 200 && line.points.empty(); ++attempt) {
            const int jogs = between(2, 3);
            std::vector<double> xs;
            for (int k = 0; k < jogs; ++k)
                xs.push_back(60.0 + 6.0 * between(0, 150));
            std::sort(xs.begin(), xs.end());
            TStairs points{CPosition(40, ya)};
            double y = ya;
            for (int k = 0; k < jogs; ++k) {
                points.emplace_back(xs[static_cast<size_t>(k)], y);
                y = k + 1 == jogs ? yb : ya + 2.0 * between(-60, 60);
                points.emplace_back(xs[static_cast<size_t>(k)], y);
            }
            points.emplace_back(1000, yb);
            bool clean = router.IsPathClean(points, 2.0);
            for (size_t k = 0; k + 1 < points.size() && clean; ++k)
                clean = points[k] != points[k + 1] &&
                        !index.Conflicts(id, points[k], points[k + 1],
                                         kStairsRules.trackGap);
            if (clean)
                line.points = Diagram::COrthogonalRouter::KeepElbows(points);
        }
        if (line.points.size() < 6)
            continue;
        index.Insert(id, line.points);
        lines.push_back(line);
    }
    return lines;
}

// The routes straightened with the workers given (none for null).
std::vector<stLine> Straightened(const std::vector<stLine>& start, bool slides,
                                 CPlanWorkers* workers)
{
    std::vector<stLine> lines = start;
    std::vector<CRectangle> boxes;
    for (const stLine& line : lines)
        for (const CRectangle& box : line.boxes)
            boxes.push_back(box);
    const Diagram::COrthogonalRouter router(boxes, {}, kStairsBounds);
    Diagram::CTrackIndex index(lines);
    Diagram::RoutePlanning::Straighten(lines, router, index, slides, workers);
    // The index followed every change: it answers as one built anew.
    const Diagram::CTrackIndex fresh(lines);
    for (size_t l = 0; l < lines.size(); ++l)
        for (size_t k = 0; k + 1 < lines[l].points.size(); ++k)
            EXPECT_EQ(fresh.Blocker(static_cast<int>(l), lines[l].points[k], lines[l].points[k + 1],
                                    kStairsRules.trackGap),
                      index.Blocker(static_cast<int>(l), lines[l].points[k], lines[l].points[k + 1],
                                    kStairsRules.trackGap))
                << "line " << l << " segment " << k;
    return lines;
}

// Whether the route leaves its box to the right and enters the other from the left, straight
// and with room for the end mark.
bool StubsStraight(const TStairs& p)
{
    if (p.size() < 2)
        return false;
    const size_t n = p.size();
    const double stub = kStairsRules.minimumStub;
    return p[1].GetY() == p[0].GetY() && p[1].GetX() - p[0].GetX() >= stub &&
           p[n - 2].GetY() == p[n - 1].GetY() && p[n - 1].GetX() - p[n - 2].GetX() >= stub;
}

} // namespace

TEST(RoutePlanning, StraightenGivesTheSameCleanRoutesOnAnyNumberOfWorkers)
{
    const std::vector<stLine> start = StaircaseLines(240, 5);
    // Several lines a batch.
    ASSERT_GE(start.size(), 200u);
    for (bool slides : {false, true}) {
        const std::string what = slides ? "with slides" : "without slides";
        const std::vector<stLine> alone = Straightened(start, slides, nullptr);
        size_t changed = 0;
        std::vector<CRectangle> boxes;
        for (const stLine& line : alone)
            for (const CRectangle& box : line.boxes)
                boxes.push_back(box);
        const Diagram::COrthogonalRouter router(boxes, {}, kStairsBounds);
        const Diagram::CTrackIndex index(alone);
        for (size_t l = 0; l < alone.size(); ++l) {
            const TStairs& p = alone[l].points;
            changed += p != start[l].points;
            if (!start[l].movable) {
                EXPECT_EQ(start[l].points, p) << what << ", line " << l;
            }
            EXPECT_EQ(start[l].points.front(), p.front()) << what << ", line " << l;
            EXPECT_EQ(start[l].points.back(), p.back()) << what << ", line " << l;
            EXPECT_TRUE(StubsStraight(p)) << what << ", line " << l;
            EXPECT_TRUE(router.IsPathClean(p, 2.0)) << what << ", line " << l;
            for (size_t k = 0; k + 1 < p.size(); ++k) {
                EXPECT_TRUE(p[k].GetX() == p[k + 1].GetX() || p[k].GetY() == p[k + 1].GetY())
                    << what << ", line " << l << " segment " << k;
                EXPECT_FALSE(index.Conflicts(static_cast<int>(l), p[k], p[k + 1],
                                             kStairsRules.trackGap))
                    << what << ", line " << l << " segment " << k << " from "
                    << ::testing::PrintToString(p[k]) << " to "
                    << ::testing::PrintToString(p[k + 1]) << " beside line "
                    << index.Blocker(static_cast<int>(l), p[k], p[k + 1],
                                     kStairsRules.trackGap);
            }
        }
        // Most staircases lose a jog.
        EXPECT_GT(changed, start.size() / 3) << what;
        for (unsigned count : {1u, 2u, 8u}) {
            CPlanWorkers workers(count);
            // Twice on the same workers.
            for (int run = 0; run < 2; ++run) {
                const std::vector<stLine> shared = Straightened(start, slides, &workers);
                ASSERT_EQ(alone.size(), shared.size());
                for (size_t l = 0; l < alone.size(); ++l)
                    ASSERT_EQ(alone[l].points, shared[l].points)
                        << what << ", " << count << " workers, run " << run << ", line " << l;
            }
        }
    }
}
