// The failed moves of the track separation: a failure holds until its line or a line that
// stopped it moves, or its neighbours share tracks otherwise, and against a plain record of every
// move on random histories.
#include <Diagram/Relation/failedmoves.h>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

using Diagram::CFailedMoves;

namespace
{

const bool kNone[3] = {false, false, false};
const bool kBefore[3] = {true, false, false};

struct stCase {
    const char* name;
    // After segment 1 of line 0 failed, stopped by lines 1 and 2: the line that moves (-1 none),
    // whether the sharing of the neighbours differs, whether all is forgotten.
    int moves;
    bool otherSharing;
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
    failed.Blocked(1);
    failed.Blocked(2);
    failed.Blocked(1);
    failed.Failed(0, 1, kNone);
    if (c.moves >= 0)
        failed.Moved(static_cast<size_t>(c.moves));
    if (c.cleared)
        failed.Clear();
    EXPECT_EQ(c.fails, failed.Fail(0, 1, c.otherSharing ? kBefore : kNone));
    // Other segments of the line have not failed.
    EXPECT_FALSE(failed.Fail(0, 0, kNone));
    EXPECT_FALSE(failed.Fail(0, 2, kNone));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CFailedMovesCase,
    ::testing::Values(stCase{"NothingMoved", -1, false, false, true},
                      stCase{"AnotherLineMoved", 3, false, false, true},
                      stCase{"ItsLineMoved", 0, false, false, false},
                      stCase{"ALineThatStoppedItMoved", 2, false, false, false},
                      stCase{"TheNeighboursShareOtherwise", -1, true, false, false},
                      stCase{"AllForgotten", -1, false, true, false}),
    [](const ::testing::TestParamInfo<stCase>& info) { return info.param.name; });

// Failures and moves at random: a failure holds exactly while no move since was one of its
// line or of a line that stopped it, as a list of all moves tells.
TEST(CFailedMoves, HoldsAsTheMovesSinceTell)
{
    constexpr int kLines = 12;
    std::mt19937 random(7);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    CFailedMoves failed(kLines);
    struct stFailure {
        std::vector<int> by;
        size_t since;
    };
    std::map<std::pair<int, int>, stFailure> failures;
    std::vector<int> moves;
    for (int step = 0; step < 20000; ++step) {
        const int line = below(kLines), k = below(6);
        switch (below(3)) {
        case 0: {
            failed.Try();
            stFailure f{{}, moves.size()};
            for (int n = below(4); n > 0; --n) {
                const int by = below(kLines);
                failed.Blocked(by);
                f.by.push_back(by);
            }
            failed.Failed(static_cast<size_t>(line), static_cast<size_t>(k), kNone);
            failures[{line, k}] = f;
            break;
        }
        case 1:
            if (below(10) == 0) {
                failed.Moved(static_cast<size_t>(line));
                moves.push_back(line);
            }
            break;
        default: {
            bool holds = false;
            if (auto it = failures.find({line, k}); it != failures.end()) {
                holds = true;
                for (size_t m = it->second.since; m < moves.size() && holds; ++m) {
                    holds = moves[m] != line && std::find(it->second.by.begin(),
                                                          it->second.by.end(),
                                                          moves[m]) == it->second.by.end();
                }
            }
            ASSERT_EQ(holds, failed.Fail(static_cast<size_t>(line), static_cast<size_t>(k), kNone))
                << "step " << step << " line " << line << " segment " << k;
        }
        }
    }
}

} // namespace
