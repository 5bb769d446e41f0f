// The route planner's passes on lines built by hand: loops cut out with the stubs kept, routes
// moved with a widened gap, the gap two lines on one track need, two such lines moved a track
// gap apart (the same moves with the tracks asked about side by side), a jog taken out where
// that crosses no other line, a line that bends too often straightened, the ends of two lines
// that cross beside their side swapped, the last lines on another's track or in a hook parted,
// those the mending rounds left on one track parted at last, and a line routed off a shared
// track giving back the channels it left.
#include <Diagram/Routing/routeplannerstages.h>

#include <Diagram/Routing/crossingcells.h>
#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/routesearchers.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/trackindex.h>

#include "../geometryprinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::RoutePlanning::RoundBudget;
using Diagram::RoutePlanning::stLine;
using Diagram::RoutePlanning::TPoints;

namespace
{

// The rules the tests' routers lay their routes by: every expected distance follows from them.
const Diagram::stRoutingRules kRules;

// A line between two boxes, leaving the first through its right side and entering the second
// through its left one.
stLine RightToLeft(const CRectangle& from, const CRectangle& to, TPoints points)
{
    stLine line;
    line.boxes[0] = from;
    line.boxes[1] = to;
    line.sides[0] = 0;
    line.sides[1] = 180;
    line.points = std::move(points);
    return line;
}

// Such a line that keeps its route: the others have to go round it.
stLine FixedLine(const CRectangle& from, const CRectangle& to, TPoints points)
{
    stLine line = RightToLeft(from, to, std::move(points));
    line.movable = false;
    return line;
}

// The boxes of the lines as the only obstacles, no frames, room all round.
Diagram::COrthogonalRouter RouterFor(const std::vector<stLine>& lines)
{
    std::vector<CRectangle> boxes;
    for (const stLine& line : lines)
        for (const CRectangle& box : line.boxes)
            boxes.push_back(box);
    return Diagram::COrthogonalRouter(boxes, {}, CRectangle(-100, -100, 500, 400));
}

// A line from the box (0, 0, 40, 40) to the box (300, 340, 340, 380): right out of the first,
// down in jogs between x 100 and 110 the step given apart, right into the second.
TPoints Weave(int jogs, double step)
{
    TPoints points{{40, 20}, {100, 20}};
    for (int k = 1; k <= jogs; ++k) {
        const double y = 20 + step * k;
        points.emplace_back(points.back().GetX(), y);
        points.emplace_back(k % 2 ? 110 : 100, y);
    }
    points.emplace_back(points.back().GetX(), 360);
    points.emplace_back(300, 360);
    return points;
}

// Two lines from boxes on the left to boxes on the right whose middle segments run on one track
// at x = 120 from y = 80 to y = 120.
std::vector<stLine> TwoOnOneTrack()
{
    return {RightToLeft(CRectangle(0, 0, 40, 40), CRectangle(200, 100, 240, 140),
                        {{40, 20}, {120, 20}, {120, 120}, {200, 120}}),
            RightToLeft(CRectangle(0, 60, 40, 100), CRectangle(200, 160, 240, 200),
                        {{40, 80}, {120, 80}, {120, 180}, {200, 180}})};
}

} // namespace

TEST(RoutePlanning, CutLoopsTakesOutTheLoopAndKeepsTheStubs)
{
    struct stCase {
        const char* name;
        TPoints route;
        bool cut;
        TPoints expected;
    } cases[] = {
        {"a segment that crosses an earlier one",
         {{0, 0}, {60, 0}, {60, 20}, {40, 20}, {40, -20}, {100, -20}},
         true,
         {{0, 0}, {40, 0}, {40, -20}, {100, -20}}},
        {"a stub that runs back on itself",
         {{0, 0}, {0, 40}, {0, 20}, {50, 20}},
         true,
         {{0, 0}, {0, 20}, {50, 20}}},
        {"a staircase without a loop",
         {{0, 0}, {40, 0}, {40, 30}, {80, 30}, {80, 60}},
         false,
         {{0, 0}, {40, 0}, {40, 30}, {80, 30}, {80, 60}}},
    };
    for (stCase& c : cases) {
        TPoints route = c.route;
        EXPECT_EQ(c.cut, Diagram::RoutePlanning::CutLoops(route)) << c.name;
        EXPECT_EQ(c.expected, route) << c.name;
        // The ends stay where they were, the first segment leaves the way it did.
        EXPECT_EQ(c.route.front(), route.front()) << c.name;
        EXPECT_EQ(c.route.back(), route.back()) << c.name;
    }
}

TEST(RoutePlanning, CleanInsteadTakesAPartOfAnInnerSegmentAsCleanAsTheSegmentWas)
{
    // The line's last inner segment runs at x 200, three units beside the left edge of a frame:
    // along it, as no new stretch may. A move of the segment before it that shortens it keeps
    // it on that stretch; one that lengthens it takes on more of the frame.
    const CRectangle from(0, 0, 40, 40), to(400, 200, 440, 240), frame(203, 90, 300, 230);
    stLine line = RightToLeft(
        from, to, {{40, 20}, {120, 20}, {120, 100}, {200, 100}, {200, 220}, {400, 220}});
    const Diagram::COrthogonalRouter router({from, to}, {frame}, CRectangle(-100, -100, 500, 400));
    ASSERT_TRUE(router.RunsAlongFrame({200, 100}, {200, 220}, kRules.trackGap));
    const Diagram::CTrackIndex index(std::vector<stLine>{line});
    struct stCase {
        const char* name;
        TPoints route;
        bool clean;
    } cases[] = {
        {"the segment shortened",
         {{40, 20}, {120, 20}, {120, 130}, {200, 130}, {200, 220}, {400, 220}},
         true},
        {"the segment lengthened",
         {{40, 20}, {120, 20}, {120, 60}, {200, 60}, {200, 220}, {400, 220}},
         false},
    };
    for (const stCase& c : cases)
        EXPECT_EQ(c.clean, Diagram::RoutePlanning::CleanInstead(line, 0, c.route, router, index))
            << c.name;
}

TEST(RoutePlanning, SeparateTracksMovesTwoLinesOnOneTrackATrackGapApart)
{
    std::vector<stLine> lines = TwoOnOneTrack();
    const std::vector<stLine> before = lines;
    Diagram::COrthogonalRouter router = RouterFor(lines);
    Diagram::CTrackIndex index(lines);
    ASSERT_TRUE(index.Conflicts(0, lines[0].points[1], lines[0].points[2], kRules.trackGap));

    const std::vector<size_t> moved =
        Diagram::RoutePlanning::SeparateTracks(lines, router, index, {0, 1});

    // The first line's middle segment moved one track gap; the second line stays.
    EXPECT_EQ(std::vector<size_t>{0}, moved);
    EXPECT_EQ(before[1].points, lines[1].points);
    ASSERT_EQ(4u, lines[0].points.size());
    EXPECT_EQ(kRules.trackGap,
              std::abs(lines[0].points[1].GetX() - lines[1].points[1].GetX()));
    EXPECT_EQ(lines[0].points[1].GetX(), lines[0].points[2].GetX());
    // The ends stay on their sides with straight stubs, and no segment shares a track now.
    EXPECT_EQ(before[0].points.front(), lines[0].points.front());
    EXPECT_EQ(before[0].points.back(), lines[0].points.back());
    for (size_t l = 0; l < lines.size(); ++l)
        for (size_t k = 0; k + 1 < lines[l].points.size(); ++k)
            EXPECT_FALSE(index.Conflicts(static_cast<int>(l), lines[l].points[k],
                                         lines[l].points[k + 1], kRules.trackGap))
                << "line " << l << " segment " << k;
}

TEST(RoutePlanning, SeparateTracksMovesAlikeWhateverTheWorkers)
{
    // Eighty lines from a column of boxes on the left to one on the right, whose middle
    // segments crowd onto four tracks two units apart: enough lines for the pass to take them
    // in batches, the turns of a batch found side by side where there are workers. Lines of
    // one batch share tracks and find the same free ones beside them: all but the first take
    // their turns again.
    constexpr int kLines = 80;
    std::vector<stLine> lines;
    for (int i = 0; i < kLines; ++i) {
        const int j = (i * 7 + 3) % kLines;
        const double x = 300 + 2 * (i % 4);
        lines.push_back(RightToLeft(
            CRectangle(0, 60 * i, 40, 60 * i + 40), CRectangle(600, 60 * j, 640, 60 * j + 40),
            {{40, 60.0 * i + 20}, {x, 60.0 * i + 20}, {x, 60.0 * j + 20}, {600, 60.0 * j + 20}}));
    }
    std::vector<CRectangle> boxes;
    for (const stLine& line : lines)
        for (const CRectangle& box : line.boxes)
            boxes.push_back(box);
    const Diagram::COrthogonalRouter router(boxes, {},
                                            CRectangle(-100, -100, 800, 60 * kLines + 100));
    std::vector<size_t> all;
    for (size_t l = 0; l < lines.size(); ++l)
        all.push_back(l);
    auto conflicting = [](const std::vector<stLine>& routes, const Diagram::CTrackIndex& index) {
        int count = 0;
        for (size_t l = 0; l < routes.size(); ++l)
            count += index.Conflicts(static_cast<int>(l), routes[l].points[1], routes[l].points[2],
                                     kRules.trackGap);
        return count;
    };

    std::vector<stLine> alone = lines;
    Diagram::CTrackIndex aloneIndex(alone);
    const int before = conflicting(alone, aloneIndex);
    const std::vector<size_t> movedAlone =
        Diagram::RoutePlanning::SeparateTracks(alone, router, aloneIndex, all);
    EXPECT_GT(movedAlone.size(), size_t(kLines / 2));
    EXPECT_LT(conflicting(alone, aloneIndex), before / 2);
    for (unsigned count : {2u, 8u}) {
        std::vector<stLine> shared = lines;
        Diagram::CTrackIndex sharedIndex(shared);
        Diagram::RoutePlanning::CPlanWorkers workers(count);
        const std::vector<size_t> movedShared = Diagram::RoutePlanning::SeparateTracks(
            shared, router, sharedIndex, all, nullptr, nullptr, &workers);
        EXPECT_EQ(movedAlone, movedShared) << count << " workers";
        for (size_t l = 0; l < lines.size(); ++l)
            EXPECT_EQ(alone[l].points, shared[l].points)
                << "line " << l << ", " << count << " workers";
    }
}

TEST(RoutePlanning, GapsToWidenFindsTheTracksTheCrowdedLinesLack)
{
    const CRectangle left(0, 0, 40, 40), right(300, 0, 340, 40);
    // A line whose middle segment runs at x on the rows from y0 to y1.
    auto through = [&](double x, double y0, double y1) {
        return RightToLeft(left, right, {{40, y0}, {x, y0}, {x, y1}, {300, y1}});
    };
    struct stCase {
        const char* name;
        std::vector<stLine> lines;
        std::vector<Diagram::stGapWidening> expected;
    } cases[] = {
        {"two lines on one track", {through(120, 100, 200), through(120, 150, 250)},
         {{true, 120, kRules.trackGap}}},
        {"three lines side by side need two tracks more, from the first on",
         {through(120, 100, 200), through(121, 110, 210), through(122, 120, 220)},
         {{true, 120, 2 * kRules.trackGap}}},
        {"two pairs at two places along one gap need one track",
         {through(120, 100, 200), through(120, 150, 250), through(121, 400, 500),
          through(121, 450, 550)},
         {{true, 120, kRules.trackGap}}},
        {"lines a track gap apart need none",
         {through(120, 100, 200), through(120 + kRules.trackGap, 150, 250)},
         {}},
    };
    for (stCase& c : cases) {
        Diagram::CTrackIndex index(c.lines);
        std::vector<size_t> crowded;
        for (size_t l = 0; l < c.lines.size(); ++l)
            crowded.push_back(l);
        const std::vector<Diagram::stGapWidening> found =
            Diagram::RoutePlanning::GapsToWiden(kRules, c.lines, crowded, index);
        ASSERT_EQ(c.expected.size(), found.size()) << c.name;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(c.expected[i].vertical, found[i].vertical) << c.name;
            EXPECT_EQ(c.expected[i].at, found[i].at) << c.name;
            EXPECT_EQ(c.expected[i].by, found[i].by) << c.name;
        }
    }
}

TEST(RoutePlanning, ShiftLinesMovesTheRoutesWithTheWidenedGap)
{
    std::vector<stLine> lines = TwoOnOneTrack();
    // A line left of the cut, which nothing moves.
    lines.push_back(RightToLeft(CRectangle(0, 300, 20, 340), CRectangle(60, 300, 80, 340),
                                {{20, 320}, {60, 320}}));
    Diagram::COrthogonalRouter router = RouterFor(lines);
    Diagram::CTrackIndex index(lines);
    const Diagram::CGapShift shift({{true, 100, 12}});

    const std::vector<Diagram::RoutePlanning::stGrown> grown =
        Diagram::RoutePlanning::ShiftLines(lines, shift, index, router);

    // The ends move with their boxes, the middle segments with the cut; the segments that cross
    // the cut grew.
    EXPECT_EQ((TPoints{{40, 20}, {132, 20}, {132, 120}, {212, 120}}), lines[0].points);
    EXPECT_EQ((TPoints{{40, 80}, {132, 80}, {132, 180}, {212, 180}}), lines[1].points);
    EXPECT_EQ((TPoints{{20, 320}, {60, 320}}), lines[2].points);
    EXPECT_EQ(CRectangle(212, 100, 252, 140), lines[0].boxes[1]);
    EXPECT_EQ(CRectangle(0, 0, 40, 40), lines[0].boxes[0]);
    ASSERT_EQ(2u, grown.size());
    EXPECT_EQ(0u, grown[0].line);
    EXPECT_EQ(0u, grown[0].segment);
    EXPECT_EQ(1u, grown[1].line);
    EXPECT_EQ(0u, grown[1].segment);
}

// Bundles that turn two corners and lines straight through their first gap, in vertical and
// horizontal gaps at once: shifted with the gaps and spread across them on workers (the gaps'
// orders found side by side), they move as on one thread.
TEST(RoutePlanning, GapsSpreadWithWorkersMoveAsOnOneThread)
{
    const CRectangle left(0, 0, 40, 2000), right(1500, 0, 1540, 2000);
    std::vector<stLine> lines;
    for (int bundle = 0; bundle < 4; ++bundle) {
        const double x0 = 200 + 100 * bundle, ym = 400 + 300 * bundle, x1 = 900 + 100 * bundle;
        for (int i = 0; i < 12; ++i) {
            const double y0 = 20 + 20 * (12 * bundle + i), y1 = 1990 - 20 * (12 * bundle + i);
            lines.push_back(RightToLeft(
                left, right, {{40, y0}, {x0, y0}, {x0, ym}, {x1, ym}, {x1, y1}, {1500, y1}}));
        }
        for (int i = 0; i < 4; ++i) {
            const double y0 = 1000 + 20 * (4 * bundle + i) + 10, y1 = y0 + 400;
            lines.push_back(RightToLeft(left, right, {{40, y0}, {x0, y0}, {x0, y1}, {1500, y1}}));
        }
    }
    std::vector<size_t> all(lines.size());
    for (size_t l = 0; l < lines.size(); ++l)
        all[l] = l;
    Diagram::CTrackIndex index(lines);
    const std::vector<Diagram::RoutePlanning::stGapNeed> needs =
        Diagram::RoutePlanning::GapNeeds(kRules, lines, all, index);
    ASSERT_GE(needs.size(), 8u);
    std::vector<Diagram::stGapWidening> widenings;
    for (const auto& need : needs)
        widenings.push_back(need.widening);
    const Diagram::CGapShift shift(widenings);
    // Moved with the gaps side by side too, in the same order.
    Diagram::RoutePlanning::CPlanWorkers workers(4);
    std::vector<stLine> shiftedApart = lines;
    Diagram::CTrackIndex shiftedApartIndex(shiftedApart);
    const auto grownApart = Diagram::RoutePlanning::ShiftLines(
        shiftedApart, shift, shiftedApartIndex, RouterFor(lines), &workers);
    const auto grown = Diagram::RoutePlanning::ShiftLines(lines, shift, index, RouterFor(lines));
    ASSERT_EQ(grown.size(), grownApart.size());
    for (size_t g = 0; g < grown.size(); ++g) {
        EXPECT_EQ(grown[g].line, grownApart[g].line) << g;
        EXPECT_EQ(grown[g].segment, grownApart[g].segment) << g;
    }
    for (size_t l = 0; l < lines.size(); ++l)
        ASSERT_EQ(lines[l].points, shiftedApart[l].points) << "line " << l;
    std::vector<Diagram::RoutePlanning::stGapNeed> spread = needs;
    for (auto& need : spread) {
        auto& w = need.widening;
        w.at = w.vertical ? shift.X(w.at) : shift.Y(w.at);
    }
    std::vector<stLine> alone = lines, apart = lines;
    Diagram::CTrackIndex aloneIndex(alone), apartIndex(apart);
    const Diagram::COrthogonalRouter router = RouterFor(lines);
    const std::vector<size_t> movedAlone =
        Diagram::RoutePlanning::SpreadAcross(alone, spread, router, aloneIndex);
    const std::vector<size_t> movedApart =
        Diagram::RoutePlanning::SpreadAcross(apart, spread, router, apartIndex, &workers);
    EXPECT_FALSE(movedAlone.empty());
    EXPECT_EQ(movedAlone, movedApart);
    for (size_t l = 0; l < lines.size(); ++l)
        EXPECT_EQ(alone[l].points, apart[l].points) << "line " << l;
}

// Three lines whose middle segments share one track, as a search leaves a bundle through a
// channel: the gap widened for them gives each a track of its own, so that none asks for the
// gap again; and they take the tracks in the order in which their lines do not cross.
TEST(RoutePlanning, ABundleOnOneTrackPartsAcrossTheGapWidenedForIt)
{
    const CRectangle left(0, 0, 40, 200), below(0, 220, 40, 400), right(400, 0, 440, 400);
    // A line from the left box at y0 down the track at x = 200 to the right box at y1.
    auto through = [&](double y0, double y1) {
        return RightToLeft(left, right, {{40, y0}, {200, y0}, {200, y1}, {400, y1}});
    };
    // And one from the box below up the track and back to the left box.
    stLine back = RightToLeft(below, left, {{40, 300}, {200, 300}, {200, 150}, {40, 150}});
    back.sides[1] = 0;
    std::vector<stLine> lines{through(100, 200), through(120, 220), back};
    const std::vector<size_t> all{0, 1, 2};
    Diagram::CTrackIndex index(lines);
    const std::vector<Diagram::RoutePlanning::stGapNeed> needs =
        Diagram::RoutePlanning::GapNeeds(kRules, lines, all, index);
    ASSERT_EQ(1u, needs.size());
    EXPECT_TRUE(needs[0].widening.vertical);
    EXPECT_EQ(200, needs[0].widening.at);
    EXPECT_EQ(2 * kRules.trackGap, needs[0].widening.by);
    EXPECT_EQ(3u, needs[0].segments.size());

    // The cut lies on the bundle's own coordinate: moving the routes alone parts nothing.
    const Diagram::CGapShift shift({needs[0].widening});
    Diagram::RoutePlanning::ShiftLines(lines, shift, index, RouterFor(lines));
    Diagram::CTrackIndex shifted(lines);
    EXPECT_EQ(1u, Diagram::RoutePlanning::GapNeeds(kRules, lines, all, shifted).size());

    std::vector<Diagram::RoutePlanning::stGapNeed> spread = needs;
    spread[0].widening.at = shift.X(needs[0].widening.at);
    const std::vector<size_t> moved =
        Diagram::RoutePlanning::SpreadAcross(lines, spread, RouterFor(lines), shifted);
    EXPECT_EQ((std::vector<size_t>{0, 1}), moved);
    // One track each, a track gap apart from the cut on: the line that comes down from higher
    // up lies further right, the one that turns back lies left of them all, so that no
    // neighbour runs across another line's track.
    const double gap = kRules.trackGap;
    auto trackOf = [&](size_t l) { return lines[l].points[1].GetX(); };
    EXPECT_EQ(200, trackOf(2));
    EXPECT_EQ(200 + gap, trackOf(1));
    EXPECT_EQ(200 + 2 * gap, trackOf(0));
    for (const stLine& line : lines) {
        EXPECT_EQ(line.points[1].GetX(), line.points[2].GetX());
        EXPECT_EQ(40, line.points.front().GetX());
    }
    // The box on the right moved by the widening.
    EXPECT_EQ(400 + 2 * gap, lines[0].points.back().GetX());
    EXPECT_EQ(40, lines[2].points.back().GetX());
    EXPECT_TRUE(Diagram::RoutePlanning::GapNeeds(kRules, lines, all, shifted).empty());
    for (size_t l = 0; l < lines.size(); ++l)
        for (size_t k = 0; k + 1 < lines[l].points.size(); ++k)
            EXPECT_FALSE(shifted.Conflicts(static_cast<int>(l), lines[l].points[k],
                                           lines[l].points[k + 1], kRules.trackGap))
                << "line " << l << " segment " << k;
}

// A segment spread across a gap takes the first track its neighbours leave free, however many
// tracks below that are not: one neighbour must first pass the end of another line's segment
// beside it, the other must first grow long enough to keep its way.
TEST(RoutePlanning, ASpreadSegmentTakesTheFirstTrackItsNeighboursLeaveFree)
{
    const CRectangle left(0, 0, 40, 40), right(400, 300, 440, 340);
    // The tracks of a gap lie a track gap apart from its cut on: the first at or past a
    // coordinate, and the first past it.
    const double gap = kRules.trackGap;
    auto atOrPast = [&](double at, double c) { return at + gap * std::ceil((c - at) / gap); };
    auto past = [&](double at, double c) { return at + gap * (std::floor((c - at) / gap) + 1); };
    struct stCase {
        const char* what;
        TPoints route;
        size_t segment;
        double gapAt;
        bool beside;
        double track;
    };
    const stCase cases[] = {
        // The neighbour below runs right beside the fixed line's segment at y = 323 up to
        // x = 250, where they share no more than a point.
        {"beside another line",
         {{40, 20}, {100, 20}, {100, 320}, {400, 320}},
         1,
         100,
         true,
         atOrPast(100, 250)},
        // The neighbour at y = 100 comes from x = 60: only a track right of that keeps it.
        {"too short a neighbour",
         {{40, 20}, {60, 20}, {60, 100}, {100, 100}, {100, 320}, {400, 320}},
         3,
         40,
         false,
         past(40, 60)},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<stLine> lines{RightToLeft(left, right, c.route)};
        if (c.beside)
            lines.push_back(FixedLine(CRectangle(-80, 303, -40, 343),
                                      CRectangle(280, 360, 320, 400),
                                      {{-40, 323}, {250, 323}, {250, 380}, {280, 380}}));
        Diagram::RoutePlanning::stGapNeed need;
        need.widening.vertical = true;
        need.widening.at = c.gapAt;
        need.widening.by = 40 * kRules.trackGap;
        need.segments = {{0, c.segment}};
        Diagram::CTrackIndex index(lines);
        EXPECT_EQ((std::vector<size_t>{0}),
                  Diagram::RoutePlanning::SpreadAcross(lines, {need}, RouterFor(lines), index));
        const TPoints& p = lines[0].points;
        EXPECT_EQ(c.track, p[c.segment].GetX());
        EXPECT_EQ(c.track, p[c.segment + 1].GetX());
        for (size_t k = 0; k + 1 < p.size(); ++k)
            EXPECT_FALSE(index.Conflicts(0, p[k], p[k + 1], kRules.trackGap)) << k;
    }
}

// A segment beside a stub of another line, which no widening moves: the cut lies below both,
// so that the room it opens parts them, where a cut at the segment's own track would leave
// them as they were and be asked for again.
TEST(RoutePlanning, AGapIsCutBelowTheStubThatCrowdsASegment)
{
    // A line out of the box's top whose stub runs up at x = 100, and one whose middle segment
    // runs down beside it at x = 103.
    const CRectangle box(80, 200, 140, 260), high(0, 0, 40, 40), far(300, 300, 340, 340);
    stLine stub;
    stub.boxes[0] = box;
    stub.boxes[1] = high;
    stub.sides[0] = 90;
    stub.sides[1] = 0;
    stub.points = {{100, 200}, {100, 20}, {40, 20}};
    stLine beside = RightToLeft(high, far, {{40, 30}, {103, 30}, {103, 180}, {200, 180}, {200, 320}, {300, 320}});
    std::vector<stLine> lines{stub, beside};
    Diagram::CTrackIndex index(lines);
    const std::vector<Diagram::RoutePlanning::stGapNeed> needs =
        Diagram::RoutePlanning::GapNeeds(kRules, lines, {0, 1}, index);
    ASSERT_EQ(1u, needs.size());
    EXPECT_EQ(100, needs[0].widening.at);

    const Diagram::CGapShift shift({needs[0].widening});
    Diagram::RoutePlanning::ShiftLines(lines, shift, index, RouterFor(lines));
    Diagram::CTrackIndex shifted(lines);
    EXPECT_FALSE(shifted.Conflicts(1, lines[1].points[1], lines[1].points[2], kRules.trackGap));
    EXPECT_TRUE(Diagram::RoutePlanning::GapNeeds(kRules, lines, {0, 1}, shifted).empty());
}

// A few lines are routed again at once; many only after the gaps widened, and never more in a
// round than a large diagram can afford whatever its size.
TEST(RoutePlanning, TheRoundsRouteAgainFewerLinesAndNeverManyMore)
{
    EXPECT_EQ(RoundBudget(kRules, 100, 0).searches, 100u);
    EXPECT_EQ(RoundBudget(kRules, 1000, 0).searches, 0u);
    EXPECT_EQ(RoundBudget(kRules, 1000, 0).stepsEach, 2000u);
    EXPECT_EQ(RoundBudget(kRules, 100, 1).searches, 25u);
    EXPECT_EQ(RoundBudget(kRules, 100, 2).searches, 12u);
    EXPECT_EQ(RoundBudget(kRules, 100, 2).steps, 12u * RoundBudget(kRules, 1, 0).steps);
    EXPECT_EQ(RoundBudget(kRules, 100, 2).stepsEach, 0u);
    for (int round = 1; round < 4; ++round) {
        const size_t most = RoundBudget(kRules, 5000, round).searches;
        EXPECT_GT(most, RoundBudget(kRules, 100, round).searches);
        EXPECT_EQ(RoundBudget(kRules, 500000, round).searches, most) << round;
    }
    EXPECT_EQ(RoundBudget(kRules, 1000, 70).searches, 0u);
}

TEST(RoutePlanning, StraightenTakesOutAJogWhereThatCrossesNoOtherLine)
{
    const CRectangle from(0, 0, 40, 40), to(200, 80, 240, 120);
    // A staircase with two jogs' worth of elbows; one of its two ways to two elbows crosses the
    // fixed line when there is one.
    const TPoints staircase{{40, 20}, {80, 20}, {80, 60}, {140, 60}, {140, 100}, {200, 100}};
    struct stCase {
        const char* name;
        bool crossing;
        TPoints expected;
    } cases[] = {
        {"nothing in the way", false, {{40, 20}, {140, 20}, {140, 100}, {200, 100}}},
        {"a fixed line across the first way", true, {{40, 20}, {80, 20}, {80, 100}, {200, 100}}},
    };
    for (stCase& c : cases) {
        std::vector<stLine> lines{RightToLeft(from, to, staircase)};
        if (c.crossing) {
            lines.push_back(FixedLine(CRectangle(100, -60, 120, -40), CRectangle(100, 40, 120, 50),
                                      {{110, -40}, {110, 40}}));
        }
        Diagram::COrthogonalRouter router = RouterFor({lines[0]});
        Diagram::CTrackIndex index(lines);
        Diagram::RoutePlanning::Straighten(lines, router, index, false);
        EXPECT_EQ(c.expected, lines[0].points) << c.name;
    }
}

TEST(RoutePlanning, StraightenGivenLinesLeavesTheOthersAsTheyAre)
{
    // The same staircase twice, far apart: both could lose their jog.
    const TPoints staircase{{40, 20}, {80, 20}, {80, 60}, {140, 60}, {140, 100}, {200, 100}};
    TPoints below = staircase;
    for (CPosition& p : below)
        p.OffsetY(200);
    std::vector<stLine> lines{
        RightToLeft(CRectangle(0, 0, 40, 40), CRectangle(200, 80, 240, 120), staircase),
        RightToLeft(CRectangle(0, 200, 40, 240), CRectangle(200, 280, 240, 320), below)};
    Diagram::COrthogonalRouter router = RouterFor(lines);
    Diagram::CTrackIndex index(lines);
    const std::vector<size_t> only{1};
    Diagram::RoutePlanning::Straighten(lines, router, index, false, nullptr, &only);
    EXPECT_EQ(staircase, lines[0].points);
    EXPECT_EQ(4u, lines[1].points.size());
    // No line given, none looked at.
    const std::vector<size_t> none;
    Diagram::RoutePlanning::Straighten(lines, router, index, false, nullptr, &none);
    EXPECT_EQ(staircase, lines[0].points);
}

TEST(RoutePlanning, NeedsAskTheSameWhereverTheirGapsMoved)
{
    using Diagram::RoutePlanning::stGapNeed;
    using Diagram::RoutePlanning::NeedsStamp;
    const std::vector<stGapNeed> asked{{{true, 120, 12}, {{0, 1}, {3, 2}}},
                                       {{false, 80, 6}, {{1, 1}}}};
    std::vector<stGapNeed> moved = asked;
    moved[0].widening.at = 180;
    moved[1].widening.at = 95;
    EXPECT_EQ(NeedsStamp(asked), NeedsStamp(moved));
    struct stCase {
        const char* name;
        void (*change)(std::vector<stGapNeed>&);
    } cases[] = {
        {"more room", [](std::vector<stGapNeed>& n) { n[0].widening.by = 18; }},
        {"the other axis", [](std::vector<stGapNeed>& n) { n[1].widening.vertical = true; }},
        {"another segment", [](std::vector<stGapNeed>& n) { n[0].segments[1].segment = 3; }},
        {"one segment fewer", [](std::vector<stGapNeed>& n) { n[0].segments.pop_back(); }},
        {"one gap fewer", [](std::vector<stGapNeed>& n) { n.pop_back(); }},
    };
    for (const stCase& c : cases) {
        std::vector<stGapNeed> other = asked;
        c.change(other);
        EXPECT_NE(NeedsStamp(asked), NeedsStamp(other)) << c.name;
    }
}

// A route meets itself where two segments that are not neighbours share a point: across, one
// on another's stretch, or at an end. A route of more segments than usual is asked too.
TEST(RoutePlanning, MeetsItselfWhereTwoSegmentsThatAreNotNeighboursShareAPoint)
{
    // Up, across, down and on, fifty times: 200 segments.
    TPoints zigzag{{0, 0}};
    for (int k = 0; k < 50; ++k) {
        const double x = k * 20.0;
        zigzag.insert(zigzag.end(), {{x, 100}, {x + 10, 100}, {x + 10, 0}, {x + 20, 0}});
    }
    TPoints zigzagBack = zigzag;
    // Then up a little and back across every one of its risers.
    zigzagBack.insert(zigzagBack.end(), {{1000, 50}, {-10, 50}});
    const struct {
        const char* name;
        TPoints route;
        bool meets;
    } cases[] = {
        {"too short to", {{0, 0}, {100, 0}, {100, 50}}, false},
        {"a plain hook", {{0, 0}, {100, 0}, {100, 50}, {50, 50}}, false},
        {"across", {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, -20}}, true},
        {"onto its own corner", {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 0}}, true},
        {"back along itself", {{0, 0}, {100, 0}, {100, 50}, {80, 50}, {80, 0}, {60, 0}}, true},
        {"a unit short of it", {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 1}}, false},
        {"beside itself", {{0, 0}, {100, 0}, {100, 6}, {0, 6}, {0, 12}}, false},
        {"a point on itself", {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 0}, {50, 0}}, true},
        {"a long zigzag", zigzag, false},
        {"a long zigzag and back", zigzagBack, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.meets, Diagram::RoutePlanning::MeetsItself(c.route)) << c.name;
}

TEST(RoutePlanning, UntangleTakesTheHookOutOfALineThatCrossesItself)
{
    const CRectangle from(0, 60, 40, 100), to(200, 0, 240, 40);
    // Up past the height of its end, back and down to it: the last stub crosses the line's own
    // way up at (190, 24).
    const TPoints hooked{{40, 80}, {190, 80}, {190, 10}, {180, 10}, {180, 24}, {200, 24}};
    struct stCase {
        const char* name;
        bool blocked;
        TPoints expected;
    } cases[] = {
        {"room where the jog was", false, {{40, 80}, {180, 80}, {180, 24}, {200, 24}}},
        // A line on the track the shorter route would take: a route searched anew instead.
        {"that way taken", true, {}},
    };
    for (stCase& c : cases) {
        std::vector<stLine> lines{RightToLeft(from, to, hooked)};
        if (c.blocked) {
            lines.push_back(FixedLine(CRectangle(170, 200, 190, 220),
                                      CRectangle(170, 300, 190, 320), {{180, 60}, {180, 180}}));
        }
        Diagram::COrthogonalRouter router = RouterFor({lines[0]});
        Diagram::CTrackIndex index(lines);
        Diagram::RoutePlanning::Untangle(lines, router, index);
        const TPoints& route = lines[0].points;
        EXPECT_FALSE(Diagram::RoutePlanning::MeetsItself(route)) << c.name;
        EXPECT_EQ(hooked.front(), route.front()) << c.name;
        EXPECT_EQ(hooked.back(), route.back()) << c.name;
        if (!c.expected.empty())
            EXPECT_EQ(c.expected, route) << c.name;
        else
            EXPECT_NE(TPoints({{40, 80}, {180, 80}, {180, 24}, {200, 24}}), route) << c.name;
    }
    // A line without a hook stays as it is, also where a point repeats.
    const TPoints plain{{40, 80}, {120, 80}, {120, 80}, {120, 24}, {200, 24}};
    std::vector<stLine> lines{RightToLeft(from, to, plain)};
    Diagram::COrthogonalRouter router = RouterFor(lines);
    Diagram::CTrackIndex index(lines);
    Diagram::RoutePlanning::Untangle(lines, router, index);
    EXPECT_EQ(plain, lines[0].points);
}

TEST(RoutePlanning, FewerElbowsTakesTheWeaveOutOfALineThatBendsTooOften)
{
    const CRectangle from(0, 0, 40, 40), to(300, 340, 340, 380);
    auto weave = [](int jogs) { return Weave(jogs, 30); };
    ASSERT_EQ(20, Diagram::RoutePlanning::Elbows(weave(9)));
    struct stCase {
        const char* name;
        int jogs;
        bool blocked;
        TPoints expected;
    } cases[] = {
        {"nothing in the way", 9, false, {{40, 20}, {100, 20}, {100, 360}, {300, 360}}},
        // A fixed line runs on the track at x 100 for a while: the weave goes straight at 110.
        {"a line on the first way", 9, true, {{40, 20}, {110, 20}, {110, 360}, {300, 360}}},
        // Few enough elbows: the line is left to the passes that weigh its crossings.
        {"16 elbows", 7, false, weave(7)},
    };
    for (stCase& c : cases) {
        std::vector<stLine> lines{RightToLeft(from, to, weave(c.jogs))};
        if (c.blocked) {
            lines.push_back(FixedLine(CRectangle(60, 500, 80, 520), CRectangle(120, 500, 140, 520),
                                      {{100, 150}, {100, 250}}));
        }
        Diagram::COrthogonalRouter router = RouterFor({lines[0]});
        Diagram::CTrackIndex index(lines);
        Diagram::RoutePlanning::FewerElbows(lines, router, index);
        EXPECT_EQ(c.expected, lines[0].points) << c.name;
    }
}

TEST(RoutePlanning, OrderEndsSwapsTheEndsOfTwoLinesThatCrossBesideTheirSide)
{
    // Both lines enter the right box's left side, the one from the upper box at its lower
    // point and the other way round, so that they cross just before it.
    const CRectangle upper(0, 0, 40, 40), lower(0, 120, 40, 160), to(200, 0, 240, 100);
    std::vector<stLine> lines{
        RightToLeft(upper, to, {{40, 10}, {100, 10}, {100, 80}, {200, 80}}),
        RightToLeft(lower, to, {{40, 140}, {120, 140}, {120, 20}, {200, 20}})};
    Diagram::COrthogonalRouter router = RouterFor(lines);
    Diagram::CTrackIndex index(lines);

    Diagram::RoutePlanning::OrderEnds(lines, router, index);

    // The side holds the same two points, each line now at the one on its own side of the other.
    EXPECT_EQ((TPoints{{40, 10}, {100, 10}, {100, 20}, {200, 20}}), lines[0].points);
    EXPECT_EQ((TPoints{{40, 140}, {120, 140}, {120, 80}, {200, 80}}), lines[1].points);
    // Lines in order stay as they are.
    const std::vector<stLine> ordered = lines;
    Diagram::RoutePlanning::OrderEnds(lines, router, index);
    EXPECT_EQ(ordered[0].points, lines[0].points);
    EXPECT_EQ(ordered[1].points, lines[1].points);
}

TEST(RoutePlanning, OrderEndsPutsThreeLinesInTheOrderTheyComeFromWithOrWithoutWorkers)
{
    // Three lines enter the right box's left side in the reverse order of where they come
    // from. The outer two change places; the middle one, which crossed the lower one, keeps its
    // place once the lower one moved. Alike with workers and on this thread alone.
    const CRectangle a(0, 0, 40, 40), b(0, 130, 40, 170), c(0, 270, 40, 310), to(200, 0, 240, 320);
    const std::vector<stLine> reversed{
        RightToLeft(a, to, {{40, 10}, {100, 10}, {100, 200}, {200, 200}}),
        RightToLeft(b, to, {{40, 150}, {120, 150}, {120, 120}, {200, 120}}),
        RightToLeft(c, to, {{40, 290}, {140, 290}, {140, 40}, {200, 40}})};
    std::vector<std::vector<stLine>> results;
    for (unsigned count : {1u, 4u}) {
        std::vector<stLine> lines = reversed;
        Diagram::COrthogonalRouter router = RouterFor(lines);
        Diagram::CTrackIndex index(lines);
        Diagram::RoutePlanning::CPlanWorkers workers(count);
        Diagram::RoutePlanning::CCrossingCellsCache cache(&workers);
        Diagram::RoutePlanning::OrderEnds(lines, router, index, &cache, &workers);
        results.push_back(lines);
    }
    const std::vector<stLine>& lines = results[0];
    EXPECT_EQ((TPoints{{40, 10}, {100, 10}, {100, 40}, {200, 40}}), lines[0].points);
    EXPECT_EQ(reversed[1].points, lines[1].points);
    EXPECT_EQ((TPoints{{40, 290}, {140, 290}, {140, 200}, {200, 200}}), lines[2].points);
    for (size_t l = 0; l < lines.size(); ++l)
        EXPECT_EQ(lines[l].points, results[1][l].points) << "line " << l;
}

TEST(RoutePlanning, FewerCrossingRoutesTakesAWayAcrossFewerLinesThatIsNotMuchLonger)
{
    const CRectangle from(0, 200, 40, 240), to(300, 200, 340, 240);
    // Up over the other line's lower box and down again: it crosses that line at (170, 140).
    const TPoints over{{40, 220}, {80, 220}, {80, 140}, {260, 140}, {260, 220}, {300, 220}};
    struct stCase {
        const char* name;
        // The other line's lower box: short, or down past the line's ends.
        CRectangle lower;
        bool rerouted;
    } cases[] = {
        {"a way under the box", CRectangle(150, 160, 190, 180), true},
        {"only ways far round", CRectangle(150, 160, 190, 380), false},
    };
    for (const stCase& c : cases) {
        stLine across = RightToLeft(CRectangle(150, 0, 190, 40), c.lower, {{170, 40}, {170, 160}});
        across.sides[0] = 270;
        across.sides[1] = 90;
        across.movable = false;
        std::vector<stLine> lines{RightToLeft(from, to, over), across};
        Diagram::COrthogonalRouter router = RouterFor(lines);
        Diagram::CTrackIndex index(lines);
        Diagram::RoutePlanning::CRouteSearchers searchers(1);
        searchers.Begin(router);
        Diagram::RoutePlanning::CCrossingCells cells(lines);
        Diagram::RoutePlanning::FewerCrossingRoutes(lines, router, index, searchers, cells);
        const TPoints& route = lines[0].points;
        EXPECT_EQ(over.front(), route.front()) << c.name;
        EXPECT_EQ(over.back(), route.back()) << c.name;
        EXPECT_EQ((TPoints{{170, 40}, {170, 160}}), lines[1].points) << c.name;
        if (c.rerouted) {
            EXPECT_NE(over, route) << c.name;
            EXPECT_TRUE(router.IsPathClean(route, 0)) << c.name;
            for (const CPosition& p : route)
                EXPECT_GT(p.GetY(), 180) << c.name << ": " << p.GetX() << ", " << p.GetY();
        } else {
            EXPECT_EQ(over, route) << c.name;
        }
    }
}

namespace
{

// The crossings between the lines, each counted once.
int CrossingsOf(const std::vector<stLine>& lines)
{
    const Diagram::RoutePlanning::CCrossingCells cells(lines);
    int crossings = 0;
    for (size_t l = 0; l < lines.size(); ++l)
        crossings += cells.Crossings(static_cast<int>(l), lines[l].points, {});
    // Each line counts its crossings with the others: every crossing twice.
    return crossings / 2;
}

} // namespace

// A line that crosses others takes a route that crosses fewer where one near is clean, and only
// then: the other lines stay as they were, and the route keeps clear of the boxes and of the
// other lines' tracks.
TEST(RoutePlanning, RepairCrossingsLowersWhatALineCrossesOnlyWhereARouteCrossesFewer)
{
    // A line down from an upper box that turns right into a box below.
    const stLine fixed = FixedLine(CRectangle(0, 0, 40, 40), CRectangle(200, 180, 240, 220),
                                   {{40, 20}, {120, 20}, {120, 200}, {200, 200}});
    // One from a box below that, beside the first on its right, crosses it twice: where it
    // leaves its box and where the first turns. On the left of it, it crosses none.
    const stLine besideRight =
        RightToLeft(CRectangle(0, 100, 40, 140), CRectangle(200, 280, 240, 320),
                    {{40, 120}, {126, 120}, {126, 260}, {180, 260}, {180, 300}, {200, 300}});
    // A line from a box above to one below past the ends of a line from left to right: crossed
    // on any way that is not far round them.
    stLine across = FixedLine(CRectangle(150, 0, 190, 40), CRectangle(150, 160, 190, 380),
                              {{170, 40}, {170, 160}});
    across.sides[0] = 270;
    across.sides[1] = 90;
    const stLine over = RightToLeft(
        CRectangle(0, 200, 40, 240), CRectangle(300, 200, 340, 240),
        {{40, 220}, {80, 220}, {80, 140}, {260, 140}, {260, 220}, {300, 220}});
    struct stCase {
        const char* name;
        std::vector<stLine> lines;
        int before, after;
    } cases[] = {
        {"a way on the other side", {fixed, besideRight}, 2, 0},
        {"only ways far round", {across, over}, 1, 1},
    };
    for (stCase& c : cases) {
        std::vector<stLine>& lines = c.lines;
        const std::vector<stLine> was = lines;
        Diagram::COrthogonalRouter router = RouterFor(lines);
        Diagram::CTrackIndex index(lines);
        Diagram::RoutePlanning::CRouteSearchers searchers(1);
        searchers.Begin(router);
        Diagram::RoutePlanning::CCrossingCellsCache cache;
        ASSERT_EQ(c.before, CrossingsOf(lines)) << c.name;

        Diagram::RoutePlanning::RepairCrossings(lines, router, index, searchers, cache);

        EXPECT_EQ(c.after, CrossingsOf(lines)) << c.name;
        EXPECT_EQ(was[0].points, lines[0].points) << c.name;
        const TPoints& route = lines[1].points;
        EXPECT_EQ(was[1].points.front(), route.front()) << c.name;
        EXPECT_EQ(was[1].points.back(), route.back()) << c.name;
        if (c.after == c.before) {
            EXPECT_EQ(was[1].points, route) << c.name;
            continue;
        }
        EXPECT_TRUE(router.IsPathClean(route, 0)) << c.name;
        EXPECT_LE(Diagram::RoutePlanning::Elbows(route), Diagram::RoutePlanning::Elbows(was[1].points) + 2)
            << c.name;
        for (size_t k = 0; k + 1 < route.size(); ++k)
            EXPECT_FALSE(index.Conflicts(1, route[k], route[k + 1], kRules.trackGap))
                << c.name << ", segment " << k;
    }
}

// Segments side by side in a gap, placed one by one: each goes to the first place where, with
// those before it on its low side and the others on its high side, its line and theirs cross
// the fewest times, counted whole at every place. Ends on the same places along the gap and
// spans that meet only at an end are frequent among them. The order keeps its places in runs
// of a bounded length: runs of a few places split often, which a large gap does. In a long gap
// most segments lie beside one another along it, and whole runs change no crossings.
TEST(RoutePlanning, SegmentsSideBySideGoWhereTheyCrossTheFewest)
{
    struct stSegment {
        double from, to, ends[2];
        bool low[2];
    };
    // A neighbour of the segment on the low side that leaves it towards the high one crosses
    // the other where the other spans that place, and the other way round.
    auto crossings = [](const stSegment& lowSide, const stSegment& highSide) {
        int count = 0;
        for (int e = 0; e < 2; ++e) {
            count += !lowSide.low[e] && lowSide.ends[e] > highSide.from && lowSide.ends[e] < highSide.to;
            count += highSide.low[e] && highSide.ends[e] > lowSide.from && highSide.ends[e] < lowSide.to;
        }
        return count;
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> along(0, 12), side(0, 1), count(1, 60);
    std::uniform_int_distribution<int> alongLong(0, 200), shortSpan(-3, 3);
    for (int list = 0; list < 200; ++list) {
        const size_t runs[] = {256, 2, 3, 7};
        Diagram::RoutePlanning::CSideBySideOrder order(runs[list % 4]);
        const bool longGap = list % 8 >= 4;
        std::vector<stSegment> placed;
        std::vector<size_t> numbers;
        const int segments = count(random);
        for (int n = 0; n < segments; ++n) {
            double a = along(random) * 10.0, b = along(random) * 10.0;
            if (longGap) {
                a = alongLong(random) * 10.0;
                b = a + shortSpan(random) * 10.0;
            }
            const bool up = side(random) == 1;
            const stSegment m{std::min(a, b), std::max(a, b), {a, b}, {up, side(random) == 1}};
            size_t best = 0;
            int fewest = 0;
            for (size_t p = 0; p <= placed.size(); ++p) {
                int crossed = 0;
                for (size_t q = 0; q < placed.size(); ++q)
                    crossed += q < p ? crossings(placed[q], m) : crossings(m, placed[q]);
                if (p == 0 || crossed < fewest) {
                    fewest = crossed;
                    best = p;
                }
            }
            ASSERT_EQ(best, order.Place(m.from, m.to, m.ends, m.low)) << list << ", " << n;
            placed.insert(placed.begin() + static_cast<ptrdiff_t>(best), m);
            numbers.insert(numbers.begin() + static_cast<ptrdiff_t>(best), static_cast<size_t>(n));
        }
        EXPECT_EQ(placed.size(), order.Size());
        EXPECT_EQ(numbers, order.Order()) << list;
    }
}

TEST(RoutePlanning, PartReadAsOneTakesALineOffAnotherLinesStubTrack)
{
    // Both lines end on the top side of one box, two units apart as a crowded side's points
    // may be. The second comes down on the first one's stub track and jogs to its own point
    // just before the box, in a corridor between two boxes too narrow to move it a track gap.
    const CRectangle upper(0, 0, 40, 40), lower(0, 60, 40, 100), to(80, 200, 160, 260);
    const CRectangle west(60, 110, 95, 160), east(109, 110, 150, 160);
    // Which table each end joins.
    auto owner = [](int t) { return static_cast<int32_t>(t); };
    auto down = [&](const CRectangle& from, int table, TPoints points) {
        stLine line = RightToLeft(from, to, std::move(points));
        line.sides[1] = 90;
        line.owners[0] = owner(table);
        line.owners[1] = owner(2);
        return line;
    };
    const TPoints first{{40, 20}, {102, 20}, {102, 200}};
    const TPoints jog{{40, 80}, {102, 80}, {102, 150}, {98, 150}, {98, 200}};
    std::vector<stLine> lines{down(upper, 0, first), down(lower, 1, jog)};
    // The first one keeps its route, so that only the second can leave the track.
    lines[0].movable = false;
    Diagram::COrthogonalRouter router({upper, lower, to, west, east}, {},
                                      CRectangle(-100, -100, 500, 400));
    Diagram::CTrackIndex index(lines);

    const std::vector<size_t> left = Diagram::RoutePlanning::PartReadAsOne(lines, router, index);

    EXPECT_TRUE(left.empty());
    EXPECT_EQ(first, lines[0].points);
    // The jog is gone: the stub runs beside the other one, as the stubs of one side may.
    EXPECT_EQ((TPoints{{40, 80}, {98, 80}, {98, 200}}), lines[1].points);
}

TEST(RoutePlanning, PartReadAsOneTakesTheHookOutWhereTheRoomIsNarrowerThanATrack)
{
    // The line comes down between a frame and its box's left side too close to the box for its
    // stub, passes its point and hooks back to it, crossing itself.
    const CRectangle from(0, 60, 40, 100), to(200, 0, 240, 40);
    const TPoints hooked{{40, 80}, {190, 80}, {190, 16}, {181, 16}, {181, 20}, {200, 20}};
    std::vector<stLine> lines{RightToLeft(from, to, hooked)};
    // A frame round the box's group, its left edge a stub and a track gap left of the box.
    const double stubAt = to.GetLeft() - kRules.minimumStub;
    const double frameAt = stubAt - kRules.trackGap;
    Diagram::COrthogonalRouter router({from, to}, {CRectangle(frameAt, -60, 300, 60)},
                                      CRectangle(-100, -100, 500, 400));
    Diagram::CTrackIndex index(lines);

    const std::vector<size_t> left = Diagram::RoutePlanning::PartReadAsOne(lines, router, index);

    EXPECT_TRUE(left.empty());
    // It comes down off the frame just far enough out for the stub.
    EXPECT_EQ((TPoints{{40, 80}, {stubAt, 80}, {stubAt, 20}, {200, 20}}), lines[0].points);
    EXPECT_FALSE(Diagram::RoutePlanning::MeetsItself(lines[0].points));
}

TEST(RoutePlanning, SearchFewerElbowsGivesALineThatStillWeavesAWayWithFewElbows)
{
    const CRectangle from(0, 0, 40, 40), to(300, 340, 340, 380);
    auto weave = [](int jogs) { return Weave(jogs, 25); };
    ASSERT_EQ(24, Diagram::RoutePlanning::Elbows(weave(11)));
    struct stCase {
        const char* name;
        int jogs;
        bool blocked;
        bool taken;
    } cases[] = {
        {"24 elbows", 11, false, true},
        // The way the search takes first runs down at x 60: the route moves off that track.
        {"a line on the way down", 11, true, true},
        // Few enough: the passes before have weighed its crossings.
        {"20 elbows", 9, false, false},
    };
    for (const stCase& c : cases) {
        const TPoints weaving = weave(c.jogs);
        std::vector<stLine> lines{RightToLeft(from, to, weaving)};
        if (c.blocked) {
            lines.push_back(FixedLine(CRectangle(40, 500, 50, 510), CRectangle(70, 500, 80, 510),
                                      {{60, 100}, {60, 250}}));
        }
        Diagram::COrthogonalRouter router = RouterFor({lines[0]});
        Diagram::CTrackIndex index(lines);
        const std::vector<size_t> taken =
            Diagram::RoutePlanning::SearchFewerElbows(lines, router, index);
        const TPoints& route = lines[0].points;
        if (!c.taken) {
            EXPECT_TRUE(taken.empty()) << c.name;
            EXPECT_EQ(weaving, route) << c.name;
            continue;
        }
        EXPECT_EQ(std::vector<size_t>{0}, taken) << c.name;
        EXPECT_LE(Diagram::RoutePlanning::Elbows(route), 6)
            << c.name << " " << ::testing::PrintToString(route);
        EXPECT_EQ(weaving.front(), route.front()) << c.name;
        EXPECT_EQ(weaving.back(), route.back()) << c.name;
        EXPECT_TRUE(router.IsPathClean(route, 0.0)) << c.name;
        for (size_t k = 0; k + 1 < route.size(); ++k) {
            EXPECT_FALSE(index.Conflicts(0, route[k], route[k + 1], kRules.trackGap))
                << c.name << " " << ::testing::PrintToString(route);
        }
        if (c.blocked) {
            EXPECT_EQ(TPoints({{60, 100}, {60, 250}}), lines[1].points) << c.name;
        }
    }
}

TEST(RoutePlanning, RuleBreakersAreRoutedAgainOffTheTrackTheyShareAndOutOfTheirWeave)
{
    using Diagram::RoutePlanning::RerouteBreakers;
    using Diagram::RoutePlanning::RuleBreakers;
    struct stCase {
        const char* name;
        std::vector<stLine> lines;
        std::vector<size_t> breakers;
    };
    std::vector<stLine> apart = TwoOnOneTrack();
    for (size_t k : {1, 2})
        apart[1].points[k].SetX(130);
    std::vector<stLine> fixed = TwoOnOneTrack();
    fixed[0].movable = false;
    const std::vector<stCase> cases{
        {"two lines on one track", TwoOnOneTrack(), {0, 1}},
        // Only a line that may move is routed again; the other stays as it is.
        {"one of them fixed", fixed, {1}},
        {"two lines a track gap and more apart", apart, {}},
        {"a line of 24 elbows",
         {RightToLeft(CRectangle(0, 0, 40, 40), CRectangle(300, 340, 340, 380), Weave(11, 25))},
         {0}},
    };
    for (const stCase& c : cases) {
        std::vector<stLine> lines = c.lines;
        Diagram::COrthogonalRouter router = RouterFor(lines);
        for (const stLine& line : lines)
            router.Occupy(line.points);
        Diagram::CTrackIndex index(lines);
        const std::vector<size_t> breakers = RuleBreakers(kRules, lines, index);
        EXPECT_EQ(c.breakers, breakers) << c.name;

        const std::vector<stLine> before = lines;
        const std::vector<size_t> rerouted = RerouteBreakers(lines, breakers, router, index);

        EXPECT_EQ(c.breakers.empty(), rerouted.empty()) << c.name;
        EXPECT_TRUE(RuleBreakers(kRules, lines, index).empty()) << c.name;
        for (size_t l = 0; l < lines.size(); ++l) {
            const TPoints& route = lines[l].points;
            const bool taken = std::find(rerouted.begin(), rerouted.end(), l) != rerouted.end();
            EXPECT_EQ(taken, route != before[l].points) << c.name << " line " << l;
            EXPECT_EQ(before[l].points.front(), route.front()) << c.name << " line " << l;
            EXPECT_EQ(before[l].points.back(), route.back()) << c.name << " line " << l;
            EXPECT_TRUE(router.IsPathClean(route, 0.0)) << c.name << " line " << l;
            EXPECT_LE(Diagram::RoutePlanning::Elbows(route), kRules.mostBends)
                << c.name << " line " << l;
        }
    }
}

// Once the rounds that mend are spent, a line still on a fixed line's track is parted: moved
// further than the moving apart of a round looks where walls stand on both sides of the track
// within that, else routed round walls that reach its ends. Either way it runs as one with no
// line after, keeps its ends and stubs, and stays clean of the boxes.
TEST(RoutePlanning, PartBreakersCleanlyPartsTheLinesTheMendingRoundsLeftOnOneTrack)
{
    using Diagram::RoutePlanning::PartBreakersCleanly;
    using Diagram::RoutePlanning::RuleBreakers;
    const double gap = kRules.trackGap;
    const double track = 200;
    // Walls from the track to the first free track on either side beyond the round's tries: two
    // and a half track gaps further.
    const double reach = (kRules.trackTries + 2.5) * gap;
    struct stCase {
        const char* name;
        std::vector<CRectangle> walls;
        bool keepsShape;
    } cases[] = {
        {"walls beyond the round's tries",
         {CRectangle(track - reach, 40, track - gap + 2, 300),
          CRectangle(track + gap - 2, 40, track + reach, 300)},
         true},
        {"walls up to the ends' stubs",
         {CRectangle(50, 40, track - gap + 2, 300), CRectangle(track + gap - 2, 40, 390, 300)},
         false},
    };
    for (const stCase& c : cases) {
        std::vector<stLine> lines{
            RightToLeft(CRectangle(0, 0, 40, 40), CRectangle(400, 300, 440, 340),
                        {{40, 20}, {track, 20}, {track, 320}, {400, 320}}),
            FixedLine(CRectangle(0, 60, 40, 100), CRectangle(400, 360, 440, 400),
                      {{40, 80}, {track, 80}, {track, 380}, {400, 380}})};
        std::vector<CRectangle> boxes = c.walls;
        for (const stLine& line : lines)
            boxes.insert(boxes.end(), std::begin(line.boxes), std::end(line.boxes));
        Diagram::COrthogonalRouter router(boxes, {}, CRectangle(-100, -100, 500, 460));
        for (const stLine& line : lines)
            router.Occupy(line.points);
        Diagram::CTrackIndex index(lines);
        const TPoints before = lines[0].points;
        ASSERT_EQ(std::vector<size_t>{0}, RuleBreakers(kRules, lines, index)) << c.name;
        // A round's moving apart finds no track free.
        EXPECT_TRUE(Diagram::RoutePlanning::SeparateTracks(lines, router, index, {0}).empty())
            << c.name;
        lines[0].stuck = Diagram::RoutePlanning::HashOf(lines[0].points);

        EXPECT_EQ(std::vector<size_t>{0}, PartBreakersCleanly(lines, {0}, router, index))
            << c.name;

        const TPoints& route = lines[0].points;
        EXPECT_TRUE(RuleBreakers(kRules, lines, index).empty())
            << c.name << " " << ::testing::PrintToString(route);
        EXPECT_EQ(before.front(), route.front()) << c.name;
        EXPECT_EQ(before.back(), route.back()) << c.name;
        EXPECT_TRUE(router.IsPathClean(route, 0.0)) << c.name;
        EXPECT_TRUE(Diagram::RoutePlanning::HasStubs(route, 0, 180, kRules.minimumStub))
            << c.name;
        if (c.keepsShape) {
            ASSERT_EQ(4u, route.size()) << c.name << " " << ::testing::PrintToString(route);
            // Onto the first track clear of a wall: the nearest it can move to.
            EXPECT_EQ((std::floor((reach + kRules.passClearance) / gap) + 1) * gap,
                      std::abs(route[1].GetX() - track))
                << c.name << " " << ::testing::PrintToString(route);
        }
    }
}

TEST(RoutePlanning, RerouteCrowdedGivesBackTheChannelsOfTheRouteALineLeaves)
{
    // The two lines on one track, their shared segment on a channel line of the router between
    // the boxes, so that the router counts it.
    std::vector<stLine> lines = TwoOnOneTrack();
    Diagram::COrthogonalRouter router = RouterFor(lines);
    double x = 0;
    for (double channel : router.ChannelXs())
        if (std::abs(channel - 120) < std::abs(x - 120))
            x = channel;
    ASSERT_GT(x, 40);
    ASSERT_LT(x, 200);
    for (stLine& line : lines) {
        line.points[1] = CPosition(x, line.points[1].GetY());
        line.points[2] = CPosition(x, line.points[2].GetY());
        router.Occupy(line.points);
    }
    const std::vector<stLine> before = lines;
    ASSERT_EQ(2, router.Taken(CPosition(x, 80), CPosition(x, 120)));
    Diagram::CTrackIndex index(lines);
    Diagram::RoutePlanning::CRouteSearchers searchers(1);
    searchers.Begin(router);
    Diagram::RoutePlanning::CCrossingCellsCache cache(&searchers.Workers());
    Diagram::RoutePlanning::stRerouteBudget budget{lines.size(), 5000 * lines.size()};
    std::vector<size_t> crowded{0, 1};

    Diagram::RoutePlanning::RerouteCrowded(lines, router, index, budget, crowded, searchers, {},
                                           cache);

    // A line that took a way off the shared track no longer counts on the segment it left, nor
    // does the dearness of its search: the later searches are free to take that room.
    size_t moved = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (lines[l].points == before[l].points)
            continue;
        ++moved;
        EXPECT_GE(1, router.Taken(before[l].points[1], before[l].points[2]))
            << "line " << l << " left " << ::testing::PrintToString(before[l].points);
    }
    EXPECT_LE(1u, moved);
    for (size_t l = 0; l < lines.size(); ++l)
        for (size_t k = 0; k + 1 < lines[l].points.size(); ++k)
            EXPECT_FALSE(index.Conflicts(static_cast<int>(l), lines[l].points[k],
                                         lines[l].points[k + 1], kRules.trackGap))
                << "line " << l << " segment " << k;
}

// Lines that meet one box go into different batches, the later one after the earlier; the
// others fill the first batch with room, in their order.
TEST(RoutePlanning, BatchesApartKeepsLinesOfOneBoxInBatchesOneAfterTheOther)
{
    auto line = [](int a, int b) {
        stLine l;
        l.owners[0] = a;
        l.owners[1] = b;
        return l;
    };
    using Batches = std::vector<std::vector<size_t>>;
    {
        const std::vector<stLine> lines{line(0, 1), line(0, 2), line(3, 4), line(5, 6), line(1, 7)};
        EXPECT_EQ((Batches{{0, 2}, {1, 3}, {4}}),
                  Diagram::RoutePlanning::BatchesApart(lines, {0, 1, 2, 3, 4}, 2));
        // Lines of boxes of their own come in their order, a batch full before the next.
        EXPECT_EQ((Batches{{4, 3}, {2}}),
                  Diagram::RoutePlanning::BatchesApart(lines, {4, 3, 2}, 2));
    }
    std::mt19937 random(11);
    for (int round = 0; round < 50; ++round) {
        const int tableCount = 2 + round % 38;
        std::vector<stLine> lines;
        std::vector<size_t> which;
        for (int l = 0; l < 60; ++l) {
            lines.push_back(line(static_cast<int>(random() % tableCount),
                                 static_cast<int>(random() % tableCount)));
            if (random() % 4 != 0)
                which.push_back(static_cast<size_t>(l));
        }
        std::shuffle(which.begin(), which.end(), random);
        const size_t size = 1 + round % 7;
        const Batches batches = Diagram::RoutePlanning::BatchesApart(lines, which, size);
        std::vector<size_t> batchOf(lines.size(), SIZE_MAX), seen;
        for (size_t b = 0; b < batches.size(); ++b) {
            EXPECT_FALSE(batches[b].empty());
            EXPECT_LE(batches[b].size(), size);
            for (size_t l : batches[b]) {
                EXPECT_EQ(SIZE_MAX, batchOf[l]) << "line " << l << " twice";
                batchOf[l] = b;
                seen.push_back(l);
            }
        }
        std::vector<size_t> sorted = which;
        std::sort(sorted.begin(), sorted.end());
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(sorted, seen);
        for (size_t i = 0; i < which.size(); ++i) {
            for (size_t j = i + 1; j < which.size(); ++j) {
                const stLine &a = lines[which[i]], &b = lines[which[j]];
                const bool meet = a.owners[0] == b.owners[0] || a.owners[0] == b.owners[1] ||
                                  a.owners[1] == b.owners[0] || a.owners[1] == b.owners[1];
                if (meet) {
                    EXPECT_LT(batchOf[which[i]], batchOf[which[j]]) << "round " << round;
                }
                // In one batch, the lines keep their order.
                if (batchOf[which[i]] == batchOf[which[j]]) {
                    const auto& batch = batches[batchOf[which[i]]];
                    EXPECT_LT(std::find(batch.begin(), batch.end(), which[i]),
                              std::find(batch.begin(), batch.end(), which[j]));
                }
            }
        }
    }
}

// The highest number among the placed stretches that overlap one, as a look at each of them
// tells, on stretches with shared and touching ends.
TEST(RoutePlanning, HighestOverlappingAnswersAsALookAtEachPlacedStretch)
{
    std::mt19937 random(5);
    for (int round = 0; round < 40; ++round) {
        const int count = 1 + round * 3;
        std::vector<std::pair<double, double>> stretches;
        for (int s = 0; s < count; ++s) {
            // Few distinct ends, so that many stretches share or touch them.
            const double from = static_cast<double>(random() % 20) * 0.5;
            stretches.emplace_back(from, from + 0.5 * static_cast<double>(1 + random() % 8));
        }
        Diagram::RoutePlanning::CHighestOverlapping highest(stretches);
        std::vector<int> placed(stretches.size(), 0);
        for (int step = 0; step < 3 * count; ++step) {
            const size_t i = random() % stretches.size();
            if (random() % 2 == 0) {
                const int number = 1 + static_cast<int>(random() % 50);
                highest.Place(i, number);
                placed[i] = std::max(placed[i], number);
                continue;
            }
            int expected = 0;
            for (size_t o = 0; o < stretches.size(); ++o) {
                if (placed[o] > 0 && stretches[o].first < stretches[i].second &&
                    stretches[i].first < stretches[o].second)
                    expected = std::max(expected, placed[o]);
            }
            ASSERT_EQ(expected, highest.Highest(i)) << "round " << round << " step " << step;
        }
    }
}

TEST(RoutePlanning, PartFansTurnsTheLinesOfOneSideOffNestedAfterStubsAsLongAsTheirPlace)
{
    // Three lines leave the top of a box 2 units apart (x 300, 302, 304) and turn left after
    // stubs of 100, 110 and 120 into boxes on the left, so that they run side by side up to there.
    const CRectangle hub(200, 200, 400, 300);
    std::vector<stLine> lines;
    for (int i = 0; i < 3; ++i) {
        const double x = 300 + 2 * i, y = 100 - 10 * i;
        stLine line = RightToLeft(hub, CRectangle(0, y - 5, 40, y + 5),
                                  {{x, 200}, {x, y}, {40, y}});
        line.sides[0] = 90;
        line.sides[1] = 0;
        line.owners[0] = 0;
        line.owners[1] = i + 1;
        lines.push_back(line);
    }
    Diagram::COrthogonalRouter router = RouterFor(lines);
    Diagram::CTrackIndex index(lines);

    const std::vector<size_t> moved = Diagram::RoutePlanning::PartFans(lines, router, index);

    // The outermost turns off first, each further in a track gap later, onto tracks a track gap
    // apart; the innermost keeps its point's track.
    EXPECT_EQ((std::vector<size_t>{0, 1}), moved);
    const double gap = kRules.trackGap;
    const double turn = 200 - kRules.minimumStub;
    const double inner = 304;
    EXPECT_EQ((TPoints{{300, 200}, {300, turn}, {inner - 2 * gap, turn}, {inner - 2 * gap, 100},
                       {40, 100}}),
              lines[0].points);
    EXPECT_EQ((TPoints{{302, 200}, {302, turn - gap}, {inner - gap, turn - gap}, {inner - gap, 90},
                       {40, 90}}),
              lines[1].points);
    EXPECT_EQ((TPoints{{inner, 200}, {inner, 80}, {40, 80}}), lines[2].points);
    EXPECT_EQ(0, Diagram::RoutePlanning::CrossingsBetween(lines[0].points, lines[1].points));
    // Parted, the fan stays as it is.
    const std::vector<stLine> parted = lines;
    EXPECT_TRUE(Diagram::RoutePlanning::PartFans(lines, router, index).empty());
    for (size_t l = 0; l < lines.size(); ++l)
        EXPECT_EQ(parted[l].points, lines[l].points) << "line " << l;
}

TEST(RoutePlanning, FanJogCutsAStubAndJogsNoFurtherThanTheTurnReaches)
{
    const TPoints route{{300, 200}, {300, 100}, {40, 100}};
    // At either end of the route; a jog past the turn's far end turns off there.
    EXPECT_EQ((TPoints{{300, 200}, {300, 186}, {292, 186}, {292, 100}, {40, 100}}),
              Diagram::RoutePlanning::FanJog(route, 0, 90, 14, 292));
    TPoints reversed(route.rbegin(), route.rend());
    EXPECT_EQ((TPoints{{40, 100}, {292, 100}, {292, 186}, {300, 186}, {300, 200}}),
              Diagram::RoutePlanning::FanJog(reversed, 1, 90, 14, 292));
    EXPECT_EQ((TPoints{{300, 200}, {300, 186}, {100, 186}, {100, 50}}),
              Diagram::RoutePlanning::FanJog({{300, 200}, {300, 100}, {100, 100}, {100, 50}}, 0,
                                             90, 14, -50));
}
