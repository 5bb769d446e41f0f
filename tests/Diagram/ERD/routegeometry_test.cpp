// The geometry check the routing tests rely on, on small scenes with one planted fault each: a
// check that misses a fault would let the router break its rules unseen.
#include "../routegeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Diagram::CPosition;
using DiagramTest::RouteGeometry::Measure;
using DiagramTest::RouteGeometry::stLineShape;
using DiagramTest::RouteGeometry::stScene;

namespace
{

// Two tables side by side, far apart, and a third one above them; lines leave the right side of
// A (x 100) and enter the left side of B (x 500).
stScene Tables()
{
    stScene scene;
    scene.tables = {{0, 0, 100, 400}, {500, 0, 600, 400}, {200, -300, 400, -200}};
    scene.tableNames = {"A", "B", "C"};
    return scene;
}

stLineShape Line(const std::string& name, std::vector<CPosition> route, int from = 0, int to = 1,
                 int32_t fromSide = 0, int32_t toSide = 180)
{
    stLineShape line;
    line.name = name;
    line.route = std::move(route);
    line.tables[0] = from;
    line.tables[1] = to;
    line.marks[0] = line.route.front();
    line.marks[1] = line.route.back();
    line.sides[0] = fromSide;
    line.sides[1] = toSide;
    return line;
}

// A line from A at height ya to B at height yb through a vertical run at x.
stLineShape Elbowed(const std::string& name, double ya, double x, double yb)
{
    return Line(name, {CPosition(100, ya), CPosition(x, ya), CPosition(x, yb), CPosition(500, yb)});
}

} // namespace

TEST(RouteGeometry, CountsTwoLinesAsOneTrackOnlyWhenTheyRunCloseForLong)
{
    // Closer than half a track gap two runs share a track; closer than a gap they are too close.
    const double gap = Diagram::stRoutingRules().trackGap;
    struct stCase {
        const char* what;
        double x2;   // where the second line's vertical run lies; the first's is at 300
        double yb2;  // where the second line enters B
        int oneTrack, close;
    } cases[] = {
        {"on top of each other", 300, 250, 1, 0},
        {"half a track gap apart", 300 + gap / 2, 250, 1, 0},
        {"a unit more than half a gap apart", 300 + gap / 2 + 1, 250, 0, 1},
        {"half a unit less than a gap apart", 300 + gap - 0.5, 250, 0, 1},
        {"a track gap apart", 300 + gap, 250, 0, 0},
        // The runs overlap from 100 up to 89 only (11 units), or to 87.
        {"close for 11 units", 300, 89, 0, 0},
        {"close for 13 units", 300, 87, 1, 0},
    };
    for (const stCase& c : cases) {
        stScene scene = Tables();
        // Both lines join A and B: their stretches within 30 of either table are left out, so
        // only the vertical runs in the middle count; the second line's run starts at y 100.
        scene.lines = {Elbowed("first", 50, 300, 300), Elbowed("second", 100, c.x2, c.yb2)};
        const auto g = Measure(scene);
        EXPECT_EQ(c.oneTrack, g.sharedTracks) << c.what << "\n" << g.Faults();
        EXPECT_EQ(c.close, g.closeTracks) << c.what;
    }
}

TEST(RouteGeometry, LeavesOutTheMeetingPlacesOfLines)
{
    // Two lines into one table along the same row: 30 units round the shared table do not
    // count, nor 8 round each end, but a shared stretch beyond them does.
    stScene scene = Tables();
    scene.lines = {Line("x->B", {CPosition(250, 100), CPosition(500, 100)}, -1, 1, 0, 180),
                   Line("y->B", {CPosition(480, 100), CPosition(500, 100)}, -1, 1, 0, 180)};
    scene.lines[0].tables[0] = 2;
    scene.lines[1].tables[0] = 2;
    EXPECT_EQ(0, Measure(scene).sharedTracks);
    scene.lines[1].route.front() = CPosition(400, 100);
    scene.lines[1].marks[0] = scene.lines[1].route.front();
    EXPECT_EQ(1, Measure(scene).sharedTracks);
    // The same stretch between lines that share no table is on one track already near it.
    scene.lines[1].tables[1] = 0;
    scene.lines[1].route = {CPosition(455, 100), CPosition(500, 100)};
    EXPECT_EQ(1, Measure(scene).sharedTracks);
}

TEST(RouteGeometry, LetsTheStubsOfOneSideKeepTheSpacingOfTheirPoints)
{
    // Two lines leave the right side of A 2 units apart and part after stubs of 150 and 200.
    auto fan = [](int32_t secondSide) {
        stScene scene = Tables();
        scene.lines = {Line("first", {CPosition(100, 100), CPosition(300, 100), CPosition(300, 300),
                                      CPosition(500, 300)}),
                       Line("second", {CPosition(100, 102), CPosition(250, 102), CPosition(250, 350),
                                       CPosition(500, 350)})};
        scene.lines[1].sides[0] = secondSide;
        return scene;
    };
    EXPECT_EQ(0, Measure(fan(0)).sharedTracks);
    // The same stretch counts where it is not the second line's stub: its end sits on a side the
    // stretch runs along.
    EXPECT_EQ(1, Measure(fan(90)).sharedTracks);
    // Stubs of two tables' sides side by side count.
    stScene two = fan(0);
    two.lines[1].tables[0] = 2;
    EXPECT_EQ(1, Measure(two).sharedTracks);
    // A stub beside another line's middle stretch counts.
    stScene middle = fan(0);
    middle.lines[0].route = {CPosition(100, 50), CPosition(120, 50), CPosition(120, 100),
                             CPosition(300, 100), CPosition(300, 300), CPosition(500, 300)};
    middle.lines[0].marks[0] = middle.lines[0].route.front();
    EXPECT_EQ(1, Measure(middle).sharedTracks);
}

TEST(RouteGeometry, CountsTheStubsOfAFanThatStayCloseLongerThanTheirPlaceNeeds)
{
    // Lines leave the right side of A 2 units apart at heights 100, 102, ...; each turns down
    // after the stub given and enters B 10 units further down than the one before.
    auto fan = [](const std::vector<double>& stubs) {
        stScene scene = Tables();
        for (size_t i = 0; i < stubs.size(); ++i) {
            const double y = 100 + 2.0 * static_cast<double>(i), x = 100 + stubs[i];
            const double yb = 200 + 10.0 * static_cast<double>(i);
            scene.lines.push_back(Line("line " + std::to_string(i),
                                       {CPosition(100, y), CPosition(x, y), CPosition(x, yb),
                                        CPosition(500, yb)}));
        }
        return scene;
    };
    const Diagram::stRoutingRules rules;
    const double stub = rules.minimumStub, gap = rules.trackGap;
    struct stCase {
        const char* what;
        std::vector<double> stubs;
        int tooLong;
    } cases[] = {
        // Nested, each a track gap beyond the one before: as short as the fan allows.
        {"nested a track gap apart", {stub + 4 * gap, stub + 3 * gap, stub + 2 * gap, stub + gap, stub}, 0},
        // Two stubs that run 150 units side by side where the fan needed no more than 20 or so.
        {"the outer two long", {150, 160, stub + 2 * gap, stub + gap, stub}, 1},
        {"all of them long: every pair closer than the track gap", {240, 230, 220, 210, 200}, 7},
    };
    for (const stCase& c : cases) {
        const auto g = Measure(fan(c.stubs));
        EXPECT_EQ(c.tooLong, g.fansTooLong) << c.what << "\n" << g.Faults();
        EXPECT_EQ(0, g.sharedTracks) << c.what << "\n" << g.Faults();
    }
}

TEST(RouteGeometry, FindsLinesThatCrossOrRunBackOverThemselves)
{
    struct stCase {
        const char* what;
        std::vector<CPosition> route;
        int crossing;
    } cases[] = {
        {"an elbowed line", {{100, 50}, {300, 50}, {300, 300}, {500, 300}}, 0},
        {"a loop", {{100, 50}, {350, 50}, {350, 120}, {300, 120}, {300, 10}, {250, 10}, {250, 300}, {500, 300}}, 1},
        {"a stub doubled back", {{100, 50}, {130, 50}, {110, 50}, {110, 300}, {500, 300}}, 1},
        {"a repeated point", {{100, 50}, {300, 50}, {300, 50}, {300, 300}, {500, 300}}, 0},
    };
    for (const stCase& c : cases) {
        stScene scene = Tables();
        scene.lines = {Line(c.what, c.route)};
        EXPECT_EQ(c.crossing, Measure(scene).selfCrossing) << c.what;
    }
}

TEST(RouteGeometry, FindsLinesUnderTablesAndEndMarksAstray)
{
    stScene scene = Tables();
    scene.tabs = {{350, 280, 420, 300}};
    scene.tabNames = {"Region"};
    scene.lines = {
        Elbowed("clean", 50, 300, 300),
        // Up through C.
        Line("through C", {CPosition(100, 60), CPosition(300, 60), CPosition(300, -250),
                           CPosition(450, -250), CPosition(450, 180), CPosition(500, 180)}),
        // Along y 290 through the tab.
        Elbowed("through the tab", 70, 320, 290),
        // Its mark is drawn away from the line's end.
        Elbowed("mark astray", 150, 330, 350),
        // Its last stretch is too short to leave B straight.
        Line("no stub", {CPosition(100, 200), CPosition(490, 200), CPosition(490, 210), CPosition(500, 210)}),
    };
    scene.lines[3].marks[1] = CPosition(500, 340);
    const auto g = Measure(scene);
    EXPECT_EQ(1, g.linesThroughTables) << g.Faults();
    EXPECT_EQ(1, g.tabsCrossed) << g.Faults();
    EXPECT_EQ(2, g.endsAstray) << g.Faults();
    EXPECT_EQ(0, g.selfCrossing) << g.Faults();
    // Three rows cross the run at x 300, two at 320, three at 330.
    EXPECT_EQ(8, g.crossings);
    EXPECT_EQ(2.0, g.medianBends);
    EXPECT_EQ(4, g.mostBends);
}
