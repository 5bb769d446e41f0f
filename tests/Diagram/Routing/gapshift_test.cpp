// The shifts of widened gaps: one shift made of several rounds moves every coordinate where the
// rounds one after the other do, also those on a cut and in the room a cut opened.
#include <Diagram/Routing/gapshift.h>

#include <gtest/gtest.h>

#include <vector>

using Diagram::CGapShift;
using Diagram::stGapWidening;

namespace
{

// The cuts in second are placed where first has already moved things, not in the original
// coordinates.
struct stRounds {
    const char* what;
    std::vector<stGapWidening> first;
    std::vector<stGapWidening> second;
};

} // namespace

TEST(CGapShift, RoundsMadeOneMoveEveryCoordinateAsTheyDoOneAfterTheOther)
{
    // A cut of 12 at 100 opens room from 100 to 112, so 106 lies inside it and 112 on its far
    // edge; cuts of 12 and 6 together put that edge at 118. A list need not be sorted: 112 comes
    // before 100 in one.
    const std::vector<stRounds> cases = {
        {"nothing, then a cut", {}, {{true, 100, 12}, {false, 50, 6}}},
        {"a cut, then nothing", {{true, 100, 12}}, {}},
        {"a later cut beyond the first", {{true, 100, 12}}, {{true, 300, 6}}},
        {"a later cut before the first", {{true, 100, 12}}, {{true, 40, 6}}},
        {"a later cut in the room the first opened", {{true, 100, 12}}, {{true, 106, 6}}},
        {"a later cut on the first's new edge", {{true, 100, 12}}, {{true, 112, 6}, {true, 100, 6}}},
        {"both on one place", {{true, 100, 12}, {true, 100, 6}}, {{true, 118, 18}}},
        {"both axes, crowded",
         {{true, 10, 6}, {true, 20, 12}, {false, 10, 6}, {false, 35, 24}},
         {{true, 16, 6}, {true, 40, 6}, {true, 41, 12}, {false, 60, 6}, {false, 10, 6}}},
    };
    for (const stRounds& c : cases) {
        const CGapShift first(c.first), second(c.second);
        const CGapShift both = first.Then(second);
        // Half steps land on the whole-numbered cuts and between them, and such sums are exact in
        // a double, so EXPECT_EQ needs no tolerance.
        for (double v = -10; v <= 400; v += 0.5) {
            EXPECT_EQ(second.X(first.X(v)), both.X(v)) << c.what << ", x " << v;
            EXPECT_EQ(second.Y(first.Y(v)), both.Y(v)) << c.what << ", y " << v;
        }
        // Sizes add up even where the second round cuts inside room the first opened.
        EXPECT_EQ(first.Width() + second.Width(), both.Width()) << c.what;
        EXPECT_EQ(first.Height() + second.Height(), both.Height()) << c.what;
    }
}

TEST(CGapShift, ThreeRoundsMadeOneInEitherGrouping)
{
    const CGapShift a({{true, 50, 6}, {false, 80, 12}});
    // 53 falls in the room a opens from 50 to 56; b stretches that to 62, so c's 59 falls inside
    // it again.
    const CGapShift b({{true, 53, 6}, {true, 200, 6}, {false, 20, 6}});
    const CGapShift c({{true, 59, 12}, {false, 92, 6}});
    const CGapShift left = a.Then(b).Then(c), right = a.Then(b.Then(c));
    for (double v = 0; v <= 300; v += 0.5) {
        const double x = c.X(b.X(a.X(v))), y = c.Y(b.Y(a.Y(v)));
        EXPECT_EQ(x, left.X(v)) << v;
        EXPECT_EQ(x, right.X(v)) << v;
        EXPECT_EQ(y, left.Y(v)) << v;
        EXPECT_EQ(y, right.Y(v)) << v;
    }
}
