#pragma once

#include <Diagram/Geometry/position.h>
#include <Diagram/Geometry/rectangle.h>
#include <Diagram/Routing/routingrules.h>
#include <Diagram/Routing/runparts.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Diagram {

// Orthogonal routes through the free space between boxes. The search runs on a grid of channel
// lines, one beside every edge of a box and of a frame, of which it only visits the crossings
// it meets (what is free is asked of an index of the boxes), and takes the shortest route
// whose segments keep out of every box, with fewer elbows on ties. Deterministic: the same
// boxes and ends give the same route.
class COrthogonalRouter
{
public:
    // Where a route may leave or enter a box: a point on its outline and the side (0 right,
    // 90 top, 180 left, 270 bottom) that it leaves through.
    struct stEnd {
        CPosition point;
        int32_t side = -1;
    };
    struct stRoute {
        std::vector<CPosition> points;
        int32_t sourceSide = -1;
        int32_t targetSide = -1;
    };

    // Lines keep out of the blocking rectangles; the frames only offer channels beside their
    // edges (lines cross frames, but do not run along their edges). Routes stay inside bounds,
    // by the rules given.
    COrthogonalRouter(std::vector<CRectangle> blocking, const std::vector<CRectangle>& frames,
                      const CRectangle& bounds, const stRoutingRules& rules = stRoutingRules());
    ~COrthogonalRouter();
    COrthogonalRouter(const COrthogonalRouter&) = delete;
    COrthogonalRouter& operator=(const COrthogonalRouter&) = delete;

    // The rules the routes are laid by.
    const stRoutingRules& Rules() const { return m_rules; }

    // Whether the segment keeps out of every blocking rectangle grown by the clearance (a
    // segment may touch a rectangle's edge when the clearance is 0).
    bool IsSegmentClean(const CPosition& a, const CPosition& b, double clearance) const;
    // The path's first and last segments are tested without clearance (they start on a box's
    // outline), the others with it.
    bool IsPathClean(const std::vector<CPosition>& path, double clearance) const;
    // Whether the segment runs within the tolerance along an edge of a frame.
    bool RunsAlongFrame(const CPosition& a, const CPosition& b, double tolerance) const;

    // What one search keeps for itself: its states, its queue and the steps it took. Searches
    // that each have a workspace of their own may run side by side on one router once it is
    // prepared, as long as nothing occupies stretches meanwhile; without one, a search takes the
    // router's own.
    class CWorkspace;
    struct stWorkspaceEnd {
        void operator()(CWorkspace* workspace) const;
    };
    using TWorkspace = std::unique_ptr<CWorkspace, stWorkspaceEnd>;
    using TRunParts = Diagram::TRunParts;
    // Builds what the searches share (the grid of channel lines), so that searches side by side
    // only read it. Given the router of a plan's round before, the grid takes over its memory:
    // that router is not searched on after; the memory it kept is cleared in parts on the
    // runner given.
    void Prepare(COrthogonalRouter* previous = nullptr, const TRunParts& run = {});
    // A workspace for this router's searches; one given, of this router or another, keeps its
    // memory where that is large enough.
    TWorkspace NewWorkspace(TWorkspace recycled = {});

    // The shortest clean route from one of the sources to one of the targets; false when the
    // grid holds none. With a reach, the search keeps within the ends' bounding box grown by it
    // and gives up after a bounded number of steps, or after the steps given when fewer.
    // An elbow costs the length given, the rules' elbow where 0: a line that turns too often is
    // searched anew with dearer ones.
    bool Route(const std::vector<stEnd>& sources, const std::vector<stEnd>& targets, stRoute& route,
               double reach = 0, uint32_t steps = 0, CWorkspace* workspace = nullptr,
               double elbow = 0);
    // The shortest clean route whatever the channels hold, searched without a bound on its
    // steps: where the search that weighs the crowding gives up, a line still finds its way
    // round the boxes when the grid holds one.
    bool RouteUncrowded(const std::vector<stEnd>& sources, const std::vector<stEnd>& targets,
                        stRoute& route, CWorkspace* workspace = nullptr, double elbow = 0);
    // As Route with a reach, but going straight across the routes counted through a crossing
    // costs this much length for each: of ways alike, the one that crosses fewer lines.
    bool RouteAcross(const std::vector<stEnd>& sources, const std::vector<stEnd>& targets,
                     stRoute& route, double reach, uint32_t steps, double crossing,
                     CWorkspace* workspace = nullptr);
    // The two tries of Route without a reach, each on its own, so that both may run at once on
    // workspaces of their own: the patient try, which Route makes first and which gives up after
    // its patience, and the sharp one, leaning harder towards the targets, whose answer Route
    // gives where the patient one gave up. A try finds nothing once stop is set.
    enum class ETry { Patient, Sharp };
    enum class EOutcome { Found, None, GaveUp };
    EOutcome RouteTry(ETry which, const std::vector<stEnd>& sources,
                      const std::vector<stEnd>& targets, stRoute& route, CWorkspace* workspace,
                      const std::atomic<bool>* stop = nullptr);
    // The states the last search in the workspace (the router's own without one) expanded.
    uint32_t LastSteps(const CWorkspace* workspace = nullptr) const;

    // The stages of Route, each callable on its own, in this order: the ends onto the grid, the
    // search window, the search, the walk back and the elbows kept (KeepElbows).

    // An end on the grid: its stub runs from the point on the box's outline straight out to the
    // tip on the nearest channel line in front of its side; from the tip the route runs along that
    // line to one of the crossings beside it.
    struct stTip {
        CPosition point;
        CPosition tip;
        int32_t side = -1;
        bool source = false;
        // The crossings along the tip's line, -1 for none, how far off they lie and the way
        // there (0 +x, 1 -x, 2 +y, 3 -y).
        int64_t neighbour[2] = {-1, -1};
        double distance[2] = {0, 0};
        int dir[2] = {0, 0};
    };
    // The channel lines a search may use: columns iLo to iHi and rows jLo to jHi of the grid.
    struct stWindow {
        int64_t iLo = 0, iHi = -1, jLo = 0, jHi = -1;
    };
    // The most tips one search takes: at most four sides of each box.
    static constexpr size_t kMostTips = 8;

    // The channel lines across x and across y, in order.
    const std::vector<double>& ChannelXs();
    const std::vector<double>& ChannelYs();
    // The tip of the end, false where its side offers no channel line in reach or a box stands
    // on its stub or between its tip and both crossings.
    bool EndOntoGrid(const stEnd& end, bool source, stTip& tip);
    // The tips of the sources, then from firstTarget on those of the targets; ends without a
    // tip are left out.
    std::vector<stTip> EndsOntoGrid(const std::vector<stEnd>& sources,
                                    const std::vector<stEnd>& targets, size_t& firstTarget);
    // Every channel line without a reach; with one, the lines within it of the box round the
    // tips.
    stWindow SearchWindow(const std::vector<stTip>& tips, double reach);
    // The cheapest way from a source's tip to a target's within the window (at most kMostTips
    // tips), the reach and steps as for Route; false when it finds none. The way is kept for
    // the walk back.
    bool Search(const std::vector<stTip>& tips, size_t firstTarget, const stWindow& window,
                double reach = 0, uint32_t steps = 0, CWorkspace* workspace = nullptr);
    // The way the last search found, on the tips it was given: the source's point, every
    // crossing passed and the target's point, with the sides.
    bool WalkBack(const std::vector<stTip>& tips, stRoute& route,
                  const CWorkspace* workspace = nullptr) const;

    // Counts the route's stretches on the channel lines as taken, the times given (fewer times
    // again for a negative count): later routes pay more for them and so spread over other
    // channels where there are some. Nearest counts a segment off the channel lines, moved
    // apart from others, on the channel line nearest to it.
    void Occupy(const std::vector<CPosition>& route, int times = 1, bool nearest = false);
    // Counts each route's stretches as taken once, or the times given for each, as Occupy does
    // route after route, but only those on part's share of parts of the channel lines: parts
    // touch no stretch in common, and so may run side by side where OccupiesApart (the
    // stretches are held dense), the counts then those of Occupy whatever the parts.
    void OccupyPart(const std::vector<const std::vector<CPosition>*>& routes, bool nearest,
                    size_t part, size_t parts, const std::vector<int>* times = nullptr);
    bool OccupiesApart();
    // How many times the most taken stretch of the segment counts as taken; 0 for a segment off
    // the channel lines.
    int Taken(const CPosition& a, const CPosition& b);
    // No stretch counts as taken any more.
    void ClearOccupancy();

    // The unit vector a side faces.
    static CPosition Direction(int32_t side);
    // The path with only its elbows between its ends: repeated points and the middle points of
    // straight runs left out, in no more room than the elbows take.
    static std::vector<CPosition> KeepElbows(const std::vector<CPosition>& points);
    // The same in place: callers that try many paths keep one buffer.
    static void KeepElbowsIn(std::vector<CPosition>& points);

private:
    struct stGrid;
    struct stIndex;
    struct stFrameEdges;

    // Over the memory of the grid given, where there is one.
    void BuildGrid(stGrid* recycled = nullptr, const TRunParts& run = {});
    // The grid, built when first asked for.
    stGrid& Grid();
    CWorkspace& WorkspaceOf(CWorkspace* workspace);
    // Which tries a search without a reach makes: both in turn, or one of them.
    enum class ETries { Both, Patient, Sharp };
    // The tries and when to stop; gaveUp tells whether the patient try alone gave up.
    struct stTries {
        ETries tries = ETries::Both;
        const std::atomic<bool>* stop = nullptr;
        bool gaveUp = false;
    };
    // What a search weighs besides length: the crowding of the channels unless uncrowded, each
    // route crossed going straight, and each elbow (the rules' where 0).
    struct stCosts {
        bool uncrowded = false;
        double crossing = 0.0;
        double elbow = 0.0;
    };
    bool SearchIn(CWorkspace& workspace, const std::vector<stTip>& tips, size_t firstTarget,
                  const stWindow& window, double reach, uint32_t steps, const stCosts& costs,
                  stTries* tries = nullptr);
    bool RouteIn(CWorkspace& workspace, const std::vector<stEnd>& sources,
                 const std::vector<stEnd>& targets, stRoute& route, double reach, uint32_t steps,
                 const stCosts& costs, stTries* tries = nullptr);

    stRoutingRules m_rules;
    std::vector<CRectangle> m_blocking;
    std::vector<CRectangle> m_frames;
    CRectangle m_bounds;
    std::unique_ptr<stIndex> m_index;
    std::unique_ptr<stFrameEdges> m_frameEdges;
    std::unique_ptr<stGrid> m_grid;
    TWorkspace m_workspace;
};

} // namespace Diagram
