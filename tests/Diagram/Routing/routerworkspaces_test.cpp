// Searches side by side on one router, each thread with a workspace of its own, find what the
// same searches find one after the other on the router's own workspace: the same routes, sides
// and steps, on a grid held dense and on one held sparse.
#include <Diagram/Routing/orthogonalrouter.h>

#include "../geometryprinters.h"
#include "boxfield.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

using Diagram::COrthogonalRouter;
using Diagram::CPosition;
using Diagram::CRectangle;

namespace
{

// How a search is asked: Route, Route with a reach (and a bound on its steps), RouteUncrowded,
// or the stages one by one.
enum class eAsked { plain, reach, uncrowded, stages };

struct stAsked {
    std::vector<COrthogonalRouter::stEnd> sources, targets;
    eAsked how = eAsked::plain;
    double reach = 0;
    uint32_t steps = 0;
};

struct stFound {
    bool found = false;
    COrthogonalRouter::stRoute route;
    uint32_t steps = 0;
};

// The point in the middle of the box's side and the side.
COrthogonalRouter::stEnd EndOnSide(const CRectangle& box, int32_t side)
{
    const double x = box.GetLeft(), y = box.GetTop(), r = box.GetRight(), b = box.GetBottom();
    switch (side) {
    case 0:
        return {CPosition(r, (y + b) / 2), 0};
    case 90:
        return {CPosition((x + r) / 2, y), 90};
    case 180:
        return {CPosition(x, (y + b) / 2), 180};
    default:
        return {CPosition((x + r) / 2, b), 270};
    }
}

// Searches between the boxes, from one side or from all four, asked every way.
std::vector<stAsked> AskedBetween(const std::vector<CRectangle>& boxes, size_t count,
                                  size_t farthest, bool unbounded, unsigned seed)
{
    std::mt19937 random(seed);
    auto below = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::vector<stAsked> asked;
    while (asked.size() < count) {
        // Where every search keeps near, a few without a reach between ends known to have a
        // way, along the staircase from a box's right side to the top of the third after it.
        if (!unbounded && asked.size() % 10 == 0) {
            const size_t from = below(boxes.size() - 3);
            asked.push_back({{EndOnSide(boxes[from], 0)}, {EndOnSide(boxes[from + 3], 90)}});
            continue;
        }
        const size_t from = below(boxes.size());
        const size_t to = std::min(boxes.size() - 1, from + 1 + below(farthest));
        if (from == to)
            continue;
        stAsked a;
        for (auto [box, ends] : {std::pair{from, &a.sources}, std::pair{to, &a.targets}}) {
            if (below(3) == 0) {
                for (int32_t side : {0, 90, 180, 270})
                    ends->push_back(EndOnSide(boxes[box], side));
            } else {
                ends->push_back(EndOnSide(boxes[box], static_cast<int32_t>(90 * below(4))));
            }
        }
        a.how = static_cast<eAsked>(asked.size() % 4);
        if (a.how == eAsked::reach || !unbounded)
            a.reach = 300;
        if (a.how == eAsked::uncrowded && !unbounded)
            a.how = eAsked::reach;
        // Now and then too few steps to arrive.
        if (a.reach > 0 && below(3) == 0)
            a.steps = static_cast<uint32_t>(5 + below(60));
        asked.push_back(std::move(a));
    }
    return asked;
}

stFound SearchAsked(COrthogonalRouter& router, const stAsked& a,
                    COrthogonalRouter::CWorkspace* workspace)
{
    stFound f;
    switch (a.how) {
    case eAsked::plain:
    case eAsked::reach:
        f.found = router.Route(a.sources, a.targets, f.route, a.reach, a.steps, workspace);
        break;
    case eAsked::uncrowded:
        f.found = router.RouteUncrowded(a.sources, a.targets, f.route, workspace);
        break;
    case eAsked::stages: {
        size_t firstTarget = 0;
        const std::vector<COrthogonalRouter::stTip> tips =
            router.EndsOntoGrid(a.sources, a.targets, firstTarget);
        const COrthogonalRouter::stWindow window = router.SearchWindow(tips, a.reach);
        f.found = firstTarget > 0 && firstTarget < tips.size() &&
                  router.Search(tips, firstTarget, window, a.reach, a.steps, workspace) &&
                  router.WalkBack(tips, f.route, workspace);
        break;
    }
    }
    f.steps = router.LastSteps(workspace);
    return f;
}

// The router with some channels taken, so that the searches weigh the crowding.
void OccupyDiagonal(COrthogonalRouter& router, const std::vector<CRectangle>& boxes)
{
    COrthogonalRouter::stRoute taken;
    const COrthogonalRouter::stEnd from = EndOnSide(boxes.front(), 0);
    const COrthogonalRouter::stEnd to = EndOnSide(boxes.back(), 180);
    if (router.Route({from}, {to}, taken))
        router.Occupy(taken.points, 5);
}

struct stWorkspaceField {
    const char* name;
    std::vector<CRectangle> boxes;
    CRectangle bounds;
    size_t searches;
    size_t farthest;
    // Whether searches without a reach are asked too: where no route is, one floods the grid,
    // which a sparse one holds only at great cost.
    bool unbounded;
};

std::vector<CRectangle> Staircase(int boxes)
{
    std::vector<CRectangle> stairs;
    for (int i = 0; i < boxes; ++i)
        stairs.emplace_back(i * 40.0, i * 40.0, i * 40.0 + 30, i * 40.0 + 30);
    return stairs;
}

} // namespace

TEST(OrthogonalRouterWorkspaces, SearchesSideBySideFindWhatTheyFindOneAfterTheOther)
{
    const stWorkspaceField fields[] = {
        {"a field of 900 boxes, held dense", RoutingTest::BoxField(30, 30),
         CRectangle(-200, -200, 4700, 3500), 400, 40, true},
        // 6,000 channel lines each way: more crossings than a dense grid holds.
        {"a staircase of 3,000 boxes, held sparse", Staircase(3000),
         CRectangle(-200, -200, 120200, 120200), 160, 4, false},
    };
    const unsigned kThreads = 4;
    for (const stWorkspaceField& field : fields) {
        const std::vector<stAsked> asked =
            AskedBetween(field.boxes, field.searches, field.farthest, field.unbounded, 7);

        COrthogonalRouter alone(field.boxes, {}, field.bounds);
        OccupyDiagonal(alone, field.boxes);
        std::vector<stFound> expected;
        for (const stAsked& a : asked)
            expected.push_back(SearchAsked(alone, a, nullptr));
        size_t found = 0;
        for (const stFound& f : expected)
            found += f.found;
        // Both answers are common.
        EXPECT_GT(found, asked.size() / 2) << field.name;
        EXPECT_LT(found, asked.size()) << field.name;

        COrthogonalRouter shared(field.boxes, {}, field.bounds);
        OccupyDiagonal(shared, field.boxes);
        shared.Prepare();
        // The router's own workspace is none of the threads': its last search stays its own.
        SearchAsked(shared, asked.front(), nullptr);
        std::vector<COrthogonalRouter::TWorkspace> workspaces(kThreads);
        // Twice: a workspace holds nothing of its last search that the next could take.
        for (int round = 0; round < 2; ++round) {
            std::vector<stFound> side(asked.size());
            std::atomic<size_t> next{0};
            std::vector<std::thread> threads;
            for (unsigned t = 0; t < kThreads; ++t) {
                threads.emplace_back([&, t] {
                    if (!workspaces[t])
                        workspaces[t] = shared.NewWorkspace();
                    for (size_t i; (i = next++) < asked.size();)
                        side[i] = SearchAsked(shared, asked[i], workspaces[t].get());
                });
            }
            for (std::thread& thread : threads)
                thread.join();
            for (size_t i = 0; i < asked.size(); ++i) {
                const std::string what = std::string(field.name) + ", round " +
                                         std::to_string(round) + ", search " + std::to_string(i);
                ASSERT_EQ(expected[i].found, side[i].found) << what;
                EXPECT_EQ(expected[i].steps, side[i].steps) << what;
                if (!expected[i].found)
                    continue;
                EXPECT_EQ(expected[i].route.points, side[i].route.points) << what;
                EXPECT_EQ(expected[i].route.sourceSide, side[i].route.sourceSide) << what;
                EXPECT_EQ(expected[i].route.targetSide, side[i].route.targetSide) << what;
            }
            EXPECT_EQ(expected.front().steps, shared.LastSteps()) << field.name;
        }
    }
}
