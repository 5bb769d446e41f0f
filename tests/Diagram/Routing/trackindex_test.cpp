// The track index against a walk over every segment of every line, on random routes that share
// tracks, touch at their ends and are moved while they are searched.
#include <Diagram/Routing/trackindex.h>

#include "../geometryprinters.h"
#include "routemoves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using Diagram::CPosition;
using Diagram::CTrackIndex;

namespace
{

using TPoints = std::vector<CPosition>;

struct stRouted {
    TPoints points;
};

// Whether a segment of a line other than the given one (of only the one given, and only its
// segment given, where those are given) lies on a track closer than the gap to that of a to b,
// along the same axis, and shares more than half a unit with it.
bool ConflictsByWalk(const std::vector<stRouted>& lines, int line, const CPosition& a,
                     const CPosition& b, double gap, int only = -1, int onlySegment = -1)
{
    const bool vertical = a.GetX() == b.GetX() && a.GetY() != b.GetY();
    const bool horizontal = a.GetY() == b.GetY() && a.GetX() != b.GetX();
    if (!vertical && !horizontal)
        return false;
    auto across = [&](const CPosition& p) { return vertical ? p.GetX() : p.GetY(); };
    auto along = [&](const CPosition& p) { return vertical ? p.GetY() : p.GetX(); };
    const double c = across(a);
    const double lo = std::min(along(a), along(b)), hi = std::max(along(a), along(b));
    for (size_t l = 0; l < lines.size(); ++l) {
        if (static_cast<int>(l) == line || (only >= 0 && static_cast<int>(l) != only))
            continue;
        const TPoints& p = lines[l].points;
        for (size_t k = 1; k < p.size(); ++k) {
            if (onlySegment >= 0 && static_cast<int>(k) - 1 != onlySegment)
                continue;
            if (across(p[k - 1]) != across(p[k]) || along(p[k - 1]) == along(p[k]))
                continue;
            const double t = across(p[k]);
            if (!(t > c - gap && t < c + gap))
                continue;
            const double slo = std::min(along(p[k - 1]), along(p[k]));
            const double shi = std::max(along(p[k - 1]), along(p[k]));
            if (std::min(hi, shi) - std::max(lo, slo) > 0.5)
                return true;
        }
    }
    return false;
}

struct stField {
    const char* name;
    // Tracks lie on a grid of this step across this many steps; segments run up to this long.
    double step;
    int tracks;
    int length;
    int lines;
};

void PrintTo(const stField& field, std::ostream* os) { *os << field.name; }

class CRandomRoutes
{
public:
    CRandomRoutes(const stField& field, unsigned seed) : m_field(field), m_random(seed) {}

    double Coordinate()
    {
        return m_field.step * std::uniform_int_distribution<int>(0, m_field.tracks)(m_random);
    }

    // An orthogonal route of a few segments, some of them of no length, now and then one that
    // goes on along the same axis or one that runs aslant.
    TPoints Route()
    {
        TPoints points{CPosition(Coordinate(), Coordinate())};
        const int segments = std::uniform_int_distribution<int>(1, 7)(m_random);
        bool vertical = Chance(0.5);
        for (int s = 0; s < segments; ++s) {
            const CPosition& from = points.back();
            const double step = Chance(0.1) ? 0.0 : Length() * (Chance(0.5) ? 1 : -1);
            if (Chance(0.03))
                points.emplace_back(from.GetX() + step, from.GetY() + Length());
            else if (vertical)
                points.emplace_back(from.GetX(), from.GetY() + step);
            else
                points.emplace_back(from.GetX() + step, from.GetY());
            if (!Chance(0.1))
                vertical = !vertical;
        }
        return points;
    }

    // A segment near the tracks in use: one of a line's own, or one moved across by a whole
    // or a half step, or any at all.
    std::pair<CPosition, CPosition> Query(const std::vector<stRouted>& lines, int line)
    {
        const TPoints& p = lines[static_cast<size_t>(line)].points;
        const size_t k = std::uniform_int_distribution<size_t>(1, p.size() - 1)(m_random);
        CPosition a = p[k - 1], b = p[k];
        const double shift = Shift();
        if (Chance(0.2))
            return {CPosition(Coordinate(), Coordinate()), CPosition(Coordinate(), Coordinate())};
        RoutingTest::ShiftAcross(a, b, shift);
        return {a, b};
    }

    // Across by some steps, now and then by half a step.
    double Shift()
    {
        return m_field.step * std::uniform_int_distribution<int>(-6, 6)(m_random) /
               (Chance(0.3) ? 2 : 1);
    }

    // The field's lines, each routed at random.
    std::vector<stRouted> Lines()
    {
        std::vector<stRouted> lines(static_cast<size_t>(m_field.lines));
        for (stRouted& line : lines)
            line.points = Route();
        return lines;
    }

    // The line routed anew, in the index too.
    void Reroute(std::vector<stRouted>& lines, CTrackIndex& index, int line)
    {
        index.Remove(line);
        lines[static_cast<size_t>(line)].points = Route();
        index.Insert(line, lines[static_cast<size_t>(line)].points);
    }

    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

private:
    double Length()
    {
        return 0.25 * std::uniform_int_distribution<int>(1, 4 * m_field.length)(m_random);
    }

    stField m_field;
    std::mt19937 m_random;
};

class CTrackIndexField : public ::testing::TestWithParam<stField>
{
};

// Lines are routed anew, have a segment moved and are searched in turn, as the separation does:
// every answer is the walk's, the first line in the way and all of them.
TEST_P(CTrackIndexField, AnswersAsAWalkOverAllSegments)
{
    const stField& field = GetParam();
    for (unsigned seed = 1; seed <= 8; ++seed) {
        CRandomRoutes random(field, seed);
        std::vector<stRouted> lines = random.Lines();
        CTrackIndex index(lines);
        int conflicts = 0;
        for (int step = 0; step < 4000; ++step) {
            const int line = random.Below(field.lines);
            TPoints& points = lines[static_cast<size_t>(line)].points;
            if (random.Chance(0.1)) {
                random.Reroute(lines, index, line);
                continue;
            }
            // One segment moved across, which changes it and its two neighbours.
            if (random.Chance(0.15)) {
                const size_t k = static_cast<size_t>(random.Below(static_cast<int>(points.size()) - 1));
                const double delta = random.Shift();
                RoutingTest::MoveSegmentAcross(index, line, points, k, delta);
                continue;
            }
            const auto [a, b] = random.Query(lines, line);
            // Now and then the search is for a line that is not indexed at all.
            const int asking = random.Chance(0.05) ? field.lines : line;
            // The gaps of the separation, and ones narrower and wider than the tracks lie apart.
            for (double gap : {4.0, 2.0, 0.75, 40.0}) {
                const bool expected = ConflictsByWalk(lines, asking, a, b, gap);
                conflicts += expected;
                const int blocker = index.Blocker(asking, a, b, gap);
                ASSERT_EQ(expected, index.Conflicts(asking, a, b, gap))
                    << field.name << " seed " << seed << " step " << step << " line " << asking
                    << " gap " << gap << " from " << ::testing::PrintToString(a) << " to "
                    << ::testing::PrintToString(b);
                // The line named as the one in the way is one, and the segment named is one of
                // its segments in the way, counted along its route as it is now.
                ASSERT_EQ(expected, blocker >= 0);
                const CTrackIndex::stSegmentOf segment = index.BlockingSegment(asking, a, b, gap);
                ASSERT_EQ(blocker, segment.line);
                if (blocker >= 0) {
                    ASSERT_TRUE(ConflictsByWalk(lines, asking, a, b, gap, blocker,
                                                static_cast<int>(segment.segment)))
                        << field.name << " seed " << seed << " step " << step << " blocker "
                        << blocker << " segment " << segment.segment;
                }
                // All the lines in the way, each of them (asked now and then: the walk for
                // each other line is slow).
                if (step % 4 != 0)
                    continue;
                std::vector<int> all;
                index.Blockers(asking, a, b, gap, all);
                std::sort(all.begin(), all.end());
                all.erase(std::unique(all.begin(), all.end()), all.end());
                std::vector<int> walked;
                for (int other = 0; other < field.lines; ++other)
                    if (other != asking && ConflictsByWalk(lines, asking, a, b, gap, other))
                        walked.push_back(other);
                ASSERT_EQ(walked, all) << field.name << " seed " << seed << " step " << step
                                       << " gap " << gap;
            }
        }
        // The fields are made so that both answers are common.
        EXPECT_GT(conflicts, 1000) << field.name << " seed " << seed;
        EXPECT_LT(conflicts, 4 * 4000 * 8 / 10) << field.name << " seed " << seed;
    }
}

// A segment is tried at places across, as a move tries them, with a question about another
// segment, as about a moved segment's neighbour, between each two, and a line now and then moved
// in between: the answers for the places are the walk's, not ones kept from the other question
// or from before the move.
TEST_P(CTrackIndexField, AnswersPlacesBetweenOtherQuestionsAsAWalk)
{
    const stField& field = GetParam();
    for (unsigned seed = 1; seed <= 8; ++seed) {
        CRandomRoutes random(field, seed);
        std::vector<stRouted> lines = random.Lines();
        CTrackIndex index(lines);
        int conflicts = 0;
        for (int step = 0; step < 600; ++step) {
            const int line = random.Below(field.lines);
            const auto [a, b] = random.Query(lines, line);
            const double gap = random.Chance(0.5) ? 4.0 : 2.0;
            const bool vertical = a.GetX() == b.GetX();
            for (int m = -6; m <= 6; ++m) {
                const double delta = field.step * m / 2;
                const CPosition pa = vertical ? CPosition(a.GetX() + delta, a.GetY())
                                              : CPosition(a.GetX(), a.GetY() + delta);
                const CPosition pb = vertical ? CPosition(b.GetX() + delta, b.GetY())
                                              : CPosition(b.GetX(), b.GetY() + delta);
                const bool expected = ConflictsByWalk(lines, line, pa, pb, gap);
                conflicts += expected;
                ASSERT_EQ(expected, index.Blocker(line, pa, pb, gap) >= 0)
                    << field.name << " seed " << seed << " step " << step << " place " << m;
                // The other question: of another line, or of the same one's neighbour.
                const int other = random.Chance(0.5) ? line : random.Below(field.lines);
                const auto [c, d] = random.Query(lines, other);
                ASSERT_EQ(ConflictsByWalk(lines, other, c, d, gap),
                          index.Blocker(other, c, d, gap) >= 0)
                    << field.name << " seed " << seed << " step " << step << " place " << m;
                if (random.Chance(0.05))
                    random.Reroute(lines, index, random.Below(field.lines));
            }
        }
        EXPECT_GT(conflicts, 200) << field.name << " seed " << seed;
        EXPECT_LT(conflicts, 600 * 13 * 9 / 10) << field.name << " seed " << seed;
    }
}

// Lines hidden while a few of their segments move, then shown one by one, as the spreading
// across a widened gap does: while hidden a line is in no answer, and every answer, down to the
// segment named as the one in the way, is that of an index the lines were taken out of and put
// back into, so that segments starting at one place on a track keep the order Insert gives.
TEST_P(CTrackIndexField, AnswersForHiddenLinesAsForLinesTakenOutAndBack)
{
    const stField& field = GetParam();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        CRandomRoutes random(field, seed);
        std::vector<stRouted> lines = random.Lines();
        CTrackIndex hiding(lines), removing(lines);
        auto askBoth = [&](const std::vector<stRouted>& visible, int round) {
            for (int q = 0; q < 20; ++q) {
                const int line = random.Below(field.lines);
                const auto [a, b] = random.Query(lines, line);
                for (double gap : {4.0, 0.75}) {
                    const CTrackIndex::stSegmentOf by = hiding.BlockingSegment(line, a, b, gap);
                    const CTrackIndex::stSegmentOf expected =
                        removing.BlockingSegment(line, a, b, gap);
                    ASSERT_EQ(expected.line, by.line) << field.name << " seed " << seed
                                                      << " round " << round << " gap " << gap;
                    ASSERT_EQ(expected.segment, by.segment) << field.name << " seed " << seed;
                    ASSERT_EQ(ConflictsByWalk(visible, line, a, b, gap), by.line >= 0)
                        << field.name << " seed " << seed << " round " << round;
                    std::vector<int> all, allExpected;
                    hiding.Blockers(line, a, b, gap, all);
                    removing.Blockers(line, a, b, gap, allExpected);
                    ASSERT_EQ(allExpected, all) << field.name << " seed " << seed;
                }
            }
        };
        for (int round = 0; round < 20; ++round) {
            std::vector<int> hidden;
            for (int l = 0; l < field.lines; ++l)
                if (random.Chance(0.3))
                    hidden.push_back(l);
            for (int l : hidden) {
                hiding.Hide(l);
                removing.Remove(l);
            }
            // What the answers may see: the hidden lines are routed nowhere for the walk.
            std::vector<stRouted> visible = lines;
            for (int l : hidden)
                visible[static_cast<size_t>(l)].points.clear();
            askBoth(visible, round);
            // A few segments of the hidden lines move across; a line comes back once all of
            // its own have moved, in an order of its own.
            std::shuffle(hidden.begin(), hidden.end(), std::mt19937(seed * 100 + round));
            for (int l : hidden) {
                TPoints& points = lines[static_cast<size_t>(l)].points;
                for (int moves = random.Below(3); moves > 0; --moves) {
                    const size_t k = static_cast<size_t>(random.Below(static_cast<int>(points.size()) - 1));
                    RoutingTest::ShiftAcross(points[k], points[k + 1], random.Shift());
                }
                hiding.Show(l, points);
                removing.Insert(l, points);
                visible[static_cast<size_t>(l)].points = points;
                askBoth(visible, round);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CTrackIndexField,
    ::testing::Values(
        // Many lines spread over many tracks, each track holding a few segments.
        stField{"spread", 2.0, 60, 20, 60},
        // Few tracks, each holding far more segments than a block, short and long ones.
        stField{"crowded", 4.0, 6, 60, 120},
        // Tracks half a unit apart, so that gaps end right on tracks.
        stField{"fine", 0.5, 80, 12, 50}),
    [](const ::testing::TestParamInfo<stField>& info) { return info.param.name; });

} // namespace

// An index of enough lines that it indexes the axes in parts answers as one given the lines one
// by one, down to which segment of which line is in the way first and the order of all of them,
// asked on this thread or side by side: built on two threads, with its parts run last first on
// this thread, or on threads of their own.
TEST(CTrackIndex, BuiltInOneGoAnswersAsOneGivenTheLinesOneByOne)
{
    const stField field{"many", 2.0, 300, 40, 4000};
    CRandomRoutes random(field, 5);
    const std::vector<stRouted> lines = random.Lines();
    const CTrackIndex::TRunParts backwards = [](size_t count,
                                                const std::function<void(size_t)>& part) {
        for (size_t i = count; i-- > 0;)
            part(i);
    };
    const CTrackIndex::TRunParts threads = RoutingTest::ThreadsRunner();
    std::vector<std::unique_ptr<CTrackIndex>> built;
    built.push_back(std::make_unique<CTrackIndex>(lines));
    built.push_back(std::make_unique<CTrackIndex>(lines, backwards));
    built.push_back(std::make_unique<CTrackIndex>(lines, threads));
    CTrackIndex inserted(lines.size());
    for (size_t l = 0; l < lines.size(); ++l)
        inserted.Insert(static_cast<int>(l), lines[l].points);
    for (bool shared : {true, false}) {
        if (shared) {
            for (auto& index : built)
                index->Shared();
            inserted.Shared();
        }
        for (int question = 0; question < 20000; ++question) {
            const int line = random.Below(field.lines);
            const auto [a, b] = random.Query(lines, line);
            for (double gap : {4.0, 0.75}) {
                const auto y = inserted.BlockingSegment(line, a, b, gap);
                std::vector<int> fromInserted;
                inserted.Blockers(line, a, b, gap, fromInserted);
                for (size_t i = 0; i < built.size(); ++i) {
                    const auto x = built[i]->BlockingSegment(line, a, b, gap);
                    ASSERT_EQ(y.line, x.line)
                        << "index " << i << " question " << question << " gap " << gap;
                    ASSERT_EQ(y.segment, x.segment)
                        << "index " << i << " question " << question << " gap " << gap;
                    std::vector<int> fromBuilt;
                    built[i]->Blockers(line, a, b, gap, fromBuilt);
                    ASSERT_EQ(fromInserted, fromBuilt)
                        << "index " << i << " question " << question << " gap " << gap;
                }
            }
        }
        for (auto& index : built)
            index->Exclusive();
        inserted.Exclusive();
    }
}

// The questions a separation asks, on two lines drawn by hand: which other line's segment runs
// closer than the gap, over more than a point; never the asking line's own, never one across.
TEST(CTrackIndex, NamesTheSegmentThatRunsTooClose)
{
    CTrackIndex index(size_t{3});
    // Line 0 runs right along y = 0, then down x = 100; line 1 runs 3 below its first stretch.
    index.Insert(0, {CPosition(0, 0), CPosition(100, 0), CPosition(100, 50)});
    index.Insert(1, {CPosition(0, 3), CPosition(100, 3)});
    struct stCase {
        const char* what;
        int line;
        CPosition a, b;
        double gap;
        int blocker;
        uint32_t segment;
    };
    const stCase cases[] = {
        {"3 apart, gap 6", 1, CPosition(0, 3), CPosition(100, 3), 6, 0, 0},
        {"3 apart, gap 3", 1, CPosition(0, 3), CPosition(100, 3), 3, -1, 0},
        {"asked the other way round", 0, CPosition(100, 0), CPosition(0, 0), 6, 1, 0},
        {"a line's own segment", 0, CPosition(100, 10), CPosition(100, 40), 6, -1, 0},
        {"another line on that segment", 2, CPosition(98, 10), CPosition(98, 40), 6, 0, 1},
        {"meeting at a point", 2, CPosition(100, 1), CPosition(200, 1), 6, -1, 0},
        {"half a unit in common", 2, CPosition(99.5, 1), CPosition(200, 1), 6, -1, 0},
        {"across both", 2, CPosition(50, -20), CPosition(50, 20), 6, -1, 0},
    };
    for (const stCase& c : cases) {
        const CTrackIndex::stSegmentOf found = index.BlockingSegment(c.line, c.a, c.b, c.gap);
        EXPECT_EQ(c.blocker, found.line) << c.what;
        if (c.blocker >= 0) {
            EXPECT_EQ(c.segment, found.segment) << c.what;
        }
        EXPECT_EQ(c.blocker >= 0, index.Conflicts(c.line, c.a, c.b, c.gap)) << c.what;
    }
    // More than half a unit in common is a conflict, with either line.
    EXPECT_TRUE(index.Conflicts(2, CPosition(99, 1), CPosition(200, 1), 6));
    // A line removed, or moved away, is in nobody's way.
    index.Remove(0);
    EXPECT_EQ(-1, index.Blocker(1, CPosition(0, 3), CPosition(100, 3), 6));
    index.Insert(0, {CPosition(0, 0), CPosition(100, 0), CPosition(100, 50)});
    index.Update(0, {CPosition(0, -10), CPosition(100, -10), CPosition(100, 50)}, 0, 2);
    EXPECT_EQ(-1, index.Blocker(1, CPosition(0, 3), CPosition(100, 3), 6));
    EXPECT_EQ(0, index.Blocker(1, CPosition(0, 3), CPosition(100, 3), 14));
}
