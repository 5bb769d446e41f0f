// The first route of a line with the router's sharp try made beside its patient one: the route
// the router gives with both tries in turn, whichever try finds it, with and without workers,
// line after line on the same searchers, in quick succession and after pauses, and side by side
// on the workers as a batch of lines is searched.
#include <Diagram/Routing/routesearchers.h>

#include "../geometryprinters.h"
#include "../Routing/boxfield.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using Diagram::COrthogonalRouter;
using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::RoutePlanning::CRouteSearchers;

namespace
{

struct stLineCase {
    const char* what;
    COrthogonalRouter::stEnd from, to;
    // How the patient try alone ends on the field with its straight way taken.
    COrthogonalRouter::EOutcome patient;
};

} // namespace

TEST(CRouteSearchers, TheFirstRouteIsTheRoutersOwnWhicheverTryFindsIt)
{
    std::vector<CRectangle> boxes = RoutingTest::BoxField(60, 60);
    // A box walled in, closer than a channel apart: no route leaves it.
    const CRectangle walled(-700, -700, -600, -640);
    for (const CRectangle& box : {walled, CRectangle(-750, -750, -550, -720),
                                  CRectangle(-750, -620, -550, -590), CRectangle(-750, -750, -720, -590),
                                  CRectangle(-580, -750, -550, -590)})
        boxes.push_back(box);
    const CRectangle bounds(-1000, -1000, 9200, 6800);
    const stLineCase cases[] = {
        {"across the field", {CPosition(100, 30), 0}, {CPosition(59 * 150.0, 59 * 110.0 + 30), 180},
         COrthogonalRouter::EOutcome::GaveUp},
        {"to a neighbour", {CPosition(100, 30), 0}, {CPosition(150, 30), 180},
         COrthogonalRouter::EOutcome::Found},
        {"out of the walled box", {CPosition(-600, -670), 0}, {CPosition(150, 30), 180},
         COrthogonalRouter::EOutcome::None},
    };
    // Every channel taken by four lines: the patient try's lean towards the targets no longer
    // outweighs the crowding, and a long way floods the field.
    auto crowd = [&](COrthogonalRouter& router) {
        const std::vector<double> xs = router.ChannelXs(), ys = router.ChannelYs();
        for (double x : xs)
            router.Occupy({CPosition(x, ys.front()), CPosition(x, ys.back())}, 4);
        for (double y : ys)
            router.Occupy({CPosition(xs.front(), y), CPosition(xs.back(), y)}, 4);
    };
    COrthogonalRouter reference(boxes, {}, bounds);
    crowd(reference);
    std::vector<COrthogonalRouter::stRoute> expected;
    std::vector<bool> found;
    for (const stLineCase& c : cases) {
        COrthogonalRouter::stRoute r;
        EXPECT_EQ(c.patient, reference.RouteTry(COrthogonalRouter::ETry::Patient, {c.from}, {c.to},
                                                r, nullptr))
            << c.what;
        found.push_back(reference.Route({c.from}, {c.to}, r) ||
                        reference.RouteUncrowded({c.from}, {c.to}, r));
        expected.push_back(r);
    }
    ASSERT_TRUE(found[0] && found[1] && !found[2]);
    for (unsigned workers : {1u, 3u}) {
        COrthogonalRouter router(boxes, {}, bounds);
        crowd(router);
        CRouteSearchers searchers(workers);
        searchers.Begin(router);
        // Each case twice and in turn, so that a try called off or waited for leaves the next
        // one as it finds it; in the second round after a pause each, in which the side thread
        // stops waiting for work and sleeps.
        for (int round = 0; round < 2; ++round) {
            for (size_t k = 0; k < std::size(cases); ++k) {
                if (round == 1)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                COrthogonalRouter::stRoute r;
                EXPECT_EQ(found[k], searchers.FirstRoute({cases[k].from}, {cases[k].to}, r))
                    << cases[k].what << ", " << workers << " workers";
                EXPECT_EQ(expected[k].points, r.points) << cases[k].what << ", " << workers;
                EXPECT_EQ(expected[k].sourceSide, r.sourceSide) << cases[k].what;
                EXPECT_EQ(expected[k].targetSide, r.targetSide) << cases[k].what;
            }
        }
        // Side by side, as a batch of first routes is searched: each search on this thread
        // alone, with the workspace of the worker that runs it.
        std::vector<COrthogonalRouter::stRoute> side(std::size(cases));
        std::vector<char> sideFound(std::size(cases), 0);
        searchers.Run(std::size(cases), [&](size_t k, COrthogonalRouter::CWorkspace& workspace) {
            sideFound[k] =
                searchers.FirstRoute({cases[k].from}, {cases[k].to}, side[k], &workspace);
        });
        for (size_t k = 0; k < std::size(cases); ++k) {
            EXPECT_EQ(found[k], sideFound[k] != 0) << cases[k].what << ", side by side";
            EXPECT_EQ(expected[k].points, side[k].points) << cases[k].what << ", side by side";
            EXPECT_EQ(expected[k].sourceSide, side[k].sourceSide) << cases[k].what;
            EXPECT_EQ(expected[k].targetSide, side[k].targetSide) << cases[k].what;
        }
        // The sharp try alone, as a large diagram's first routes are searched: where the patient
        // try gives up, the route both give in turn without the steps of the patient one.
        std::vector<uint32_t> steps[2];
        for (int sharpOnly = 0; sharpOnly < 2; ++sharpOnly) {
            searchers.Run(
                std::size(cases), [&](size_t k, COrthogonalRouter::CWorkspace& workspace) {
                    if (k != 0)
                        return;
                    const bool routed = searchers.FirstRoute({cases[0].from}, {cases[0].to},
                                                             side[0], &workspace, sharpOnly != 0);
                    EXPECT_TRUE(routed);
                    steps[sharpOnly].push_back(router.LastSteps(&workspace));
                });
            EXPECT_EQ(expected[0].points, side[0].points) << "sharp only " << sharpOnly;
        }
        ASSERT_EQ(1u, steps[0].size());
        ASSERT_EQ(1u, steps[1].size());
        EXPECT_LT(steps[1][0] + 1000, steps[0][0]);
        COrthogonalRouter::stRoute none;
        EXPECT_FALSE(searchers.FirstRoute({cases[2].from}, {cases[2].to}, none, nullptr, true));
    }
}
