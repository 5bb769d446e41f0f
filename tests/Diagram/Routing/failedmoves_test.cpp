// The failed moves of the track separation: a failure holds until a segment its moves read or a
// segment that stopped it moves, the stubs at its line's ends change or a neighbour comes to
// share a track, and against a plain record of every move on random histories.
#include <Diagram/Routing/failedmoves.h>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

using Diagram::CFailedMoves;

namespace
{

const bool kNone[3] = {false, false, false};
const bool kBefore[3] = {true, false, false};
const bool kAfter[3] = {false, false, true};

struct stCase {
    const char* name;
    // After segment 2 of line 0 failed, stopped by segment 4 of line 1 and segment 0 of line 2,
    // with both stubs and the segment before sharing a track: segments first to before last of
    // a line move (-1 none); the stubs and the sharing then; whether all is forgotten.
    int moves;
    size_t first, last;
    uint32_t ends;
    const bool* shared;
    bool cleared;
    bool fails;
};

class CFailedMovesCase : public ::testing::TestWithParam<stCase>
{
};

void PrintTo(const stCase& c, std::ostream* os) { *os << c.name; }

TEST_P(CFailedMovesCase, HoldsWhileAllStays)
{
    const stCase& c = GetParam();
    CFailedMoves failed(4);
    failed.Try();
    failed.Blocked(1, 4);
    failed.Blocked(2, 0);
    failed.Blocked(1, 4);
    failed.Failed(0, 2, 3, kBefore);
    if (c.moves >= 0)
        failed.Moved(static_cast<size_t>(c.moves), c.first, c.last);
    if (c.cleared)
        failed.Clear();
    EXPECT_EQ(c.fails, failed.Fail(0, 2, c.ends, c.shared));
    // Other segments of the line have not failed.
    EXPECT_FALSE(failed.Fail(0, 1, c.ends, c.shared));
    EXPECT_FALSE(failed.Fail(0, 3, c.ends, c.shared));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CFailedMovesCase,
    ::testing::Values(stCase{"NothingMoved", -1, 0, 0, 3, kBefore, false, true},
                      stCase{"AnotherLineMoved", 3, 0, 6, 3, kBefore, false, true},
                      stCase{"ItsSegmentMoved", 0, 2, 3, 3, kBefore, false, false},
                      stCase{"TheSegmentBeforeMoved", 0, 0, 2, 3, kBefore, false, false},
                      stCase{"TheSegmentAfterMoved", 0, 3, 5, 3, kBefore, false, false},
                      stCase{"ItsLineMovedElsewhere", 0, 4, 7, 3, kBefore, false, true},
                      stCase{"ASegmentThatStoppedItMoved", 2, 0, 1, 3, kBefore, false, false},
                      stCase{"TheOtherSegmentThatStoppedItMoved", 1, 3, 5, 3, kBefore, false,
                             false},
                      stCase{"AnotherSegmentOfALineThatStoppedItMoved", 1, 5, 8, 3, kBefore,
                             false, true},
                      stCase{"AStubChanged", -1, 0, 0, 1, kBefore, false, false},
                      stCase{"ANeighbourSharesATrackNow", -1, 0, 0, 3, kAfter, false, false},
                      stCase{"ANeighbourNoLongerShares", -1, 0, 0, 3, kNone, false, true},
                      stCase{"AllForgotten", -1, 0, 0, 3, kBefore, true, false}),
    [](const ::testing::TestParamInfo<stCase>& info) { return info.param.name; });

// Failures and moves at random: a failure holds exactly while no move since was one of the
// segment, its neighbours or a segment that stopped it, its stubs are as they were and no
// neighbour shares a track that did not, as a list of all moves tells. Lines fail segments often,
// so the kept blockers are dropped and written anew many times.
TEST(CFailedMoves, HoldsAsTheMovesSinceTell)
{
    constexpr int kLines = 12, kSegments = 8;
    std::mt19937 random(7);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto sharing = [&](bool shared[3]) {
        for (int j = 0; j < 3; ++j)
            shared[j] = j != 1 && below(4) == 0;
    };
    CFailedMoves failed(kLines);
    struct stFailure {
        std::vector<std::pair<int, int>> by;
        uint32_t ends;
        bool shared[3];
        size_t since;
    };
    struct stMove {
        int line, first, last;
    };
    std::map<std::pair<int, int>, stFailure> failures;
    std::vector<stMove> moves;
    int held = 0;
    for (int step = 0; step < 40000; ++step) {
        const int line = below(kLines), k = below(kSegments);
        const uint32_t ends = below(8) == 0 ? 1u : 3u;
        bool shared[3];
        sharing(shared);
        switch (below(3)) {
        case 0: {
            failed.Try();
            stFailure f{{}, ends, {shared[0], shared[1], shared[2]}, moves.size()};
            for (int n = below(5); n > 0; --n) {
                const std::pair<int, int> by{below(kLines), below(kSegments)};
                failed.Blocked(by.first, static_cast<uint32_t>(by.second));
                f.by.push_back(by);
            }
            failed.Failed(static_cast<size_t>(line), static_cast<size_t>(k), ends, shared);
            failures[{line, k}] = f;
            break;
        }
        case 1:
            if (below(6) == 0) {
                const int first = std::max(0, k - 1), last = std::min(kSegments, k + 2);
                failed.Moved(static_cast<size_t>(line), static_cast<size_t>(first),
                             static_cast<size_t>(last));
                moves.push_back({line, first, last});
            }
            break;
        default: {
            bool holds = false;
            if (auto it = failures.find({line, k}); it != failures.end()) {
                const stFailure& f = it->second;
                holds = f.ends == ends;
                for (int j = 0; j < 3; ++j)
                    holds = holds && (!shared[j] || f.shared[j]);
                auto moved = [&](int l, int s) {
                    for (size_t m = f.since; m < moves.size(); ++m) {
                        if (moves[m].line == l && s >= moves[m].first && s < moves[m].last)
                            return true;
                    }
                    return false;
                };
                for (int s = k - 1; s <= k + 1 && holds; ++s)
                    holds = !moved(line, s);
                for (const auto& [l, s] : f.by)
                    holds = holds && !moved(l, s);
            }
            held += holds;
            ASSERT_EQ(holds, failed.Fail(static_cast<size_t>(line), static_cast<size_t>(k),
                                         ends, shared))
                << "step " << step << " line " << line << " segment " << k;
        }
        }
    }
    // Both answers are common.
    EXPECT_GT(held, 1000);
    EXPECT_LT(held, 40000 / 3 - 1000);
}

// Turns found side by side note their blockers with the versions they saw, then are taken one
// after another while the lines move: a failure written from what a turn saw stands and holds
// exactly as one written then and checked against every version.
TEST(CFailedMoves, FailuresSeenInABatchStandAsTheirVersionsTell)
{
    constexpr int kLines = 10, kSegments = 6;
    std::mt19937 random(11);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    CFailedMoves plain(kLines), batched(kLines);
    struct stTurn {
        size_t line, k;
        uint32_t ends;
        bool shared[3];
        std::vector<CFailedMoves::stSeen> seen;
    };
    int stood = 0, fell = 0;
    for (int batch = 0; batch < 3000; ++batch) {
        batched.BeginBatch();
        std::vector<stTurn> turns(static_cast<size_t>(1 + below(4)));
        for (stTurn& turn : turns) {
            turn.line = static_cast<size_t>(below(kLines));
            turn.k = static_cast<size_t>(below(kSegments));
            turn.ends = below(6) == 0 ? 1u : 3u;
            for (int j = 0; j < 3; ++j)
                turn.shared[j] = j != 1 && below(4) == 0;
            // Now and then one blocker noted twice.
            for (int n = below(4); n > 0; --n) {
                const int line = below(kLines);
                const uint32_t segment = static_cast<uint32_t>(below(kSegments));
                turn.seen.push_back(
                    {line, segment, plain.Version(static_cast<size_t>(line), segment)});
                if (below(8) == 0)
                    turn.seen.push_back(turn.seen.back());
            }
        }
        for (const stTurn& turn : turns) {
            for (int m = below(3); m > 0; --m) {
                const size_t line = static_cast<size_t>(below(kLines));
                const size_t first = static_cast<size_t>(below(kSegments));
                const size_t last = first + 1 + static_cast<size_t>(below(2));
                plain.Moved(line, first, last);
                batched.Moved(line, first, last);
            }
            bool stands = true, standsBatched = true;
            for (const CFailedMoves::stSeen& by : turn.seen) {
                stands =
                    stands && plain.Version(static_cast<size_t>(by.line), by.segment) == by.version;
                standsBatched = standsBatched && batched.Stands(by);
            }
            ASSERT_EQ(stands, standsBatched) << "batch " << batch;
            if (!stands) {
                ++fell;
                continue;
            }
            ++stood;
            plain.Try();
            for (const CFailedMoves::stSeen& by : turn.seen)
                plain.Blocked(by.line, by.segment);
            plain.Failed(turn.line, turn.k, turn.ends, turn.shared);
            batched.FailedBy(turn.line, turn.k, turn.ends, turn.shared, turn.seen);
        }
        for (int q = 0; q < 4; ++q) {
            const size_t line = static_cast<size_t>(below(kLines));
            const size_t k = static_cast<size_t>(below(kSegments));
            const bool shared[3] = {below(4) == 0, false, below(4) == 0};
            const uint32_t ends = below(6) == 0 ? 1u : 3u;
            ASSERT_EQ(plain.Fail(line, k, ends, shared), batched.Fail(line, k, ends, shared))
                << "batch " << batch;
        }
    }
    EXPECT_GT(stood, 1000);
    EXPECT_GT(fell, 300);
}

} // namespace
