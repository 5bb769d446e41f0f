// The crossing cells kept up to date route change by route change count the same crossings as
// cells built anew for the routes as they then are.
#include <Diagram/Routing/crossingcells.h>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

using Diagram::CPosition;
using Diagram::RoutePlanning::CCrossingCells;
using Diagram::RoutePlanning::CCrossingCellsCache;
using Diagram::RoutePlanning::CPlanWorkers;
using Diagram::RoutePlanning::stLine;
using Diagram::RoutePlanning::TPoints;

namespace
{

// The grid the random routes lie on: an eighth of a cell, so that a route reaches across
// many cells and lines meet in a cell's corners and on its borders.
constexpr double kGrid = 128.0;

// An orthogonal route of a few segments on the grid, long enough to reach across several
// cells; now and then it runs back over a stretch or stands still.
TPoints RandomRoute(std::mt19937& random)
{
    std::uniform_int_distribution<int> step(-40, 40), count(1, 6), grid(0, 60);
    TPoints points{CPosition(kGrid * grid(random), kGrid * grid(random))};
    const int segments = count(random);
    for (int s = 0; s < segments; ++s) {
        CPosition next = points.back();
        if (s % 2 == 0)
            next.SetX(next.GetX() + kGrid * step(random));
        else
            next.SetY(next.GetY() + kGrid * step(random));
        points.push_back(next);
    }
    return points;
}

// So many lines, each routed at random.
std::vector<stLine> RandomLines(std::mt19937& random, size_t count)
{
    std::vector<stLine> lines(count);
    for (stLine& line : lines)
        line.points = RandomRoute(random);
    return lines;
}

// The route with one segment moved across its direction, as the moves apart do.
TPoints MovedSegment(TPoints points, std::mt19937& random)
{
    if (points.size() < 2)
        return points;
    const size_t k = std::uniform_int_distribution<size_t>(0, points.size() - 2)(random);
    const double delta = 6.0 * std::uniform_int_distribution<int>(-5, 5)(random);
    const bool vertical = points[k].GetX() == points[k + 1].GetX();
    for (size_t i : {k, k + 1}) {
        if (vertical)
            points[i].OffsetX(delta);
        else
            points[i].OffsetY(delta);
    }
    return points;
}

// The crossings of the route with the other lines' routes, counted route against route.
int CountedOneByOne(const std::vector<stLine>& lines, int line, const TPoints& points)
{
    int crossings = 0;
    for (size_t o = 0; o < lines.size(); ++o) {
        if (static_cast<int>(o) != line)
            crossings += Diagram::RoutePlanning::CrossingsBetween(points, lines[o].points);
    }
    return crossings;
}

// Each line's route, and a random probe in its place, crosses as many of the others in the
// cells as in cells built anew for the routes as they are.
void ExpectCountsAsBuiltAnew(const std::vector<stLine>& lines, const CCrossingCells& cells,
                             std::mt19937& random, int change)
{
    const CCrossingCells fresh(lines);
    for (size_t o = 0; o < lines.size(); ++o) {
        const int id = static_cast<int>(o);
        ASSERT_EQ(fresh.Crossings(id, lines[o].points, {}),
                  cells.Crossings(id, lines[o].points, {}))
            << "line " << o << " after change " << change;
        const TPoints probe = RandomRoute(random);
        ASSERT_EQ(fresh.Crossings(id, probe, {}), cells.Crossings(id, probe, {}))
            << "a probe as line " << o << " after change " << change;
    }
}

// The counts of every slide of an inner segment at once are those of each moved part counted
// on its own, on random routes whose segments cross many cells and lie on their borders.
TEST(CCrossingCells, CountsTheSlidesOfASegmentAsEachMovedPartOnItsOwn)
{
    std::mt19937 random(5);
    const std::vector<stLine> lines = RandomLines(random, 300);
    const CCrossingCells cells(lines);
    std::vector<double> deltas;
    for (int m = 1; m <= 8; ++m)
        deltas.insert(deltas.end(), {6.0 * m, -6.0 * m});
    // Slides far enough to reach the next row of cells.
    deltas.insert(deltas.end(), {640.0, -640.0, 1024.0});
    std::vector<int> counts;
    int compared = 0, crossed = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const TPoints& points = lines[l].points;
        for (size_t k = 1; k + 2 < points.size(); ++k) {
            if (!cells.SlideCrossings(static_cast<int>(l), points, k, deltas, counts))
                continue;
            const bool vertical = points[k].GetX() == points[k + 1].GetX();
            for (size_t d = 0; d < deltas.size(); ++d) {
                TPoints part(points.begin() + static_cast<ptrdiff_t>(k) - 1,
                             points.begin() + static_cast<ptrdiff_t>(k) + 3);
                for (size_t i : {size_t(1), size_t(2)}) {
                    if (vertical)
                        part[i].OffsetX(deltas[d]);
                    else
                        part[i].OffsetY(deltas[d]);
                }
                const int expected = cells.Crossings(static_cast<int>(l), part, TPoints());
                ASSERT_EQ(expected, counts[d])
                    << "line " << l << " segment " << k << " delta " << deltas[d];
                ++compared;
                crossed += expected > 0;
            }
        }
    }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(crossed, compared / 4);
}

// A route counts the sum of its segments' crossings, less those of the segments another route
// holds: what the straightening counts segment by segment, once a route.
TEST(CCrossingCells, ARouteCountsAsItsSegmentsOneByOne)
{
    std::mt19937 random(11);
    const std::vector<stLine> lines = RandomLines(random, 300);
    const CCrossingCells cells(lines);
    int crossed = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const int id = static_cast<int>(l);
        const TPoints& points = lines[l].points;
        const TPoints moved = MovedSegment(points, random);
        const int besides = static_cast<int>((l + 1) % lines.size());
        for (const TPoints* other : {&moved, static_cast<const TPoints*>(nullptr)}) {
            int sum = 0;
            for (size_t k = 0; k + 1 < points.size(); ++k) {
                if (points[k] == points[k + 1] ||
                    (other && CCrossingCells::Holds(*other, points[k], points[k + 1])))
                    continue;
                sum += cells.SegmentCrossings(id, points[k], points[k + 1], besides);
            }
            ASSERT_EQ(cells.Crossings(id, points, other ? *other : TPoints(), besides), sum)
                << "line " << l << (other ? " beside its moved route" : " alone");
            crossed += sum > 0;
        }
    }
    EXPECT_GT(crossed, 100);
}

} // namespace

TEST(CrossingCells, ChangedRoutesCountAsCellsBuiltForThemAnew)
{
    std::mt19937 random(7);
    std::vector<stLine> lines = RandomLines(random, 24);
    CCrossingCells cells(lines);
    std::uniform_int_distribution<size_t> which(0, lines.size() - 1);
    for (int change = 0; change < 300; ++change) {
        const size_t l = which(random);
        TPoints route;
        switch (change % 5) {
        case 0:
            route = RandomRoute(random);
            break;
        case 1:
            // Reversed: the same segments, each from its other end.
            route.assign(lines[l].points.rbegin(), lines[l].points.rend());
            break;
        case 2:
            // A segment run twice, there and back.
            route = lines[l].points;
            if (route.size() >= 2)
                route.insert(route.end(), {route[route.size() - 2], route.back()});
            break;
        case 3:
            // Beyond the cells' first bounds.
            route = lines[l].points;
            for (CPosition& p : route)
                p.Offset(20000, -12000);
            break;
        default:
            route = MovedSegment(lines[l].points, random);
            break;
        }
        cells.Replace(static_cast<int>(l), route);
        lines[l].points = route;

        ExpectCountsAsBuiltAnew(lines, cells, random, change);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// Thousands of changes drop far more entries than stay: the cells let them go and number the
// others anew now and then, and still count as cells built anew. With workers, the cells and the
// lines are compacted in parts side by side.
TEST(CrossingCells, CountAsBuiltAnewAfterThousandsOfChanges)
{
    for (const auto& [count, lineCount] : {std::pair<unsigned, size_t>{0, 16}, {3, 96}}) {
        std::mt19937 random(3);
        std::vector<stLine> lines = RandomLines(random, lineCount);
        std::optional<CPlanWorkers> workers;
        if (count > 0)
            workers.emplace(count);
        CCrossingCells cells(lines, workers ? &*workers : nullptr);
        std::uniform_int_distribution<size_t> which(0, lines.size() - 1);
        for (int change = 1; change <= 12000; ++change) {
            const size_t l = which(random);
            const TPoints route =
                change % 3 ? MovedSegment(lines[l].points, random) : RandomRoute(random);
            cells.Replace(static_cast<int>(l), route);
            lines[l].points = route;
            if (change % 400 != 0)
                continue;
            SCOPED_TRACE(::testing::Message() << count << " workers");
            ExpectCountsAsBuiltAnew(lines, cells, random, change);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST(CrossingCells, ARouteReplacedByNothingCrossesNothingMore)
{
    std::vector<stLine> lines(2);
    lines[0].points = {{0, 100}, {600, 100}};
    lines[1].points = {{300, 0}, {300, 400}};
    CCrossingCells cells(lines);
    EXPECT_EQ(1, cells.Crossings(1, lines[1].points, {}));
    cells.Replace(0, {});
    EXPECT_EQ(0, cells.Crossings(1, lines[1].points, {}));
    cells.Replace(0, {{0, 200}, {600, 200}});
    EXPECT_EQ(1, cells.Crossings(1, lines[1].points, {}));
}

// The plan's cells are followed to the routes as they are each time they are asked for, a few
// changed routes or nearly all of them (as a widening moves every line): they count what cells
// made anew count, and what the routes cross one segment against another. A slanted segment is
// counted as cells made anew count it. Made and followed by workers, bands of rows side by side,
// they count as cells made on one thread.
TEST(CrossingCells, CellsFollowedToTheRoutesCountAsRoutesCountedOneByOne)
{
    for (unsigned count : {0u, 1u, 3u}) {
        std::mt19937 random(11);
        std::vector<stLine> lines = RandomLines(random, 40);
        std::optional<CPlanWorkers> workers;
        if (count > 0)
            workers.emplace(count);
        CCrossingCellsCache cache(workers ? &*workers : nullptr);
        std::uniform_int_distribution<size_t> which(0, lines.size() - 1);
        for (int round = 0; round < 60; ++round) {
            if (round % 10 == 9) {
                // Moved, or spread apart and drawn together again: made anew in the memory they
                // held, the cells then cover more of them or fewer.
                const double scale = round % 30 == 19 ? 2.0 : round % 30 == 29 ? 0.5 : 1.0;
                for (stLine& line : lines)
                    for (CPosition& p : line.points) {
                        p.Set(p.GetX() * scale, p.GetY() * scale);
                        p.Offset(384, -256);
                    }
            } else {
                for (int n = round % 4; n >= 0; --n) {
                    stLine& line = lines[which(random)];
                    line.points = n % 2 ? RandomRoute(random) : MovedSegment(line.points, random);
                }
            }
            const CCrossingCells& cells = cache.For(lines);
            const CCrossingCells fresh(lines);
            for (size_t o = 0; o < lines.size(); ++o) {
                const int id = static_cast<int>(o);
                ASSERT_EQ(CountedOneByOne(lines, id, lines[o].points),
                          cells.Crossings(id, lines[o].points, {}))
                    << "line " << o << " in round " << round << ", " << count << " workers";
                const TPoints probe = RandomRoute(random);
                ASSERT_EQ(CountedOneByOne(lines, id, probe), cells.Crossings(id, probe, {}))
                    << "a probe as line " << o << " in round " << round << ", " << count
                    << " workers";
                const TPoints slanted{probe.front(), probe.front() + CPosition(2800, 2000)};
                ASSERT_EQ(fresh.Crossings(id, slanted, {}), cells.Crossings(id, slanted, {}))
                    << "a slanted probe as line " << o << " in round " << round << ", " << count
                    << " workers";
            }
        }
    }
}
