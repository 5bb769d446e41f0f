// The route planner's passes over the lines of a diagram, each a function of its own so that a
// test can run it on lines it builds by hand. Internal to the planner: only the planner's files
// and its tests include it.
#pragma once

#include <Diagram/Routing/gapshift.h>
#include <Diagram/Geometry/position.h>
#include <Diagram/Geometry/rectangle.h>
#include <Diagram/Routing/routingrules.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace Diagram {

class COrthogonalRouter;
class CTrackIndex;

namespace RoutePlanning {

using TPoints = std::vector<CPosition>;

// A line the plan lays: its two boxes (source, target), by their rectangles and their numbers
// (-1 for none), the sides its ends leave and its route. Its two-elbow shape runs through the
// middle moved by the centre offset, or the margin out from the boxes where both ends leave one
// way.
struct stLine {
    CRectangle boxes[2];
    int32_t owners[2] = {-1, -1};
    CPosition centreOffset;
    double margin = 0;
    TPoints points;
    int32_t sides[2] = {-1, -1};
    bool movable = true;
    // The route with which the line last found no way off a shared track.
    uint64_t stuck = 0;
    // The route from which routing the line again last found nothing.
    uint64_t unroutable = 0;
};

// A segment whose length the widening changed, which may now overlap one it only touched.
struct stGrown {
    size_t line;
    size_t segment;
};

class CCrossingCells;
class CCrossingCellsCache;

// The lines given in batches of at most the size given, in their order, but each in the first
// batch with room after those of the lines before it that meet one of its boxes: routed side by
// side with such a line, its ends would be chosen before that line took its points.
std::vector<std::vector<size_t>> BatchesApart(const std::vector<stLine>& lines,
                                              const std::vector<size_t>& which, size_t size);

class CPlanWorkers;

// Moves apart, a track gap at a time, the segments of the lines given that run on another
// line's track; answers the lines that moved. Cells given hold every line's route and follow
// the moves; without them, the call takes them from the cache where it needs them, or makes
// its own. A pass that looks at many lines takes them in batches of every so many: each line's
// moves are found side by side on the routes as its batch found them, then taken in order where
// its moved segments are still clear of the others' tracks, else found again. The moves are the
// same whatever the number of workers. A segment tries so many track gaps to either side, the
// rules' track tries where 0.
std::vector<size_t> SeparateTracks(std::vector<stLine>& lines, const COrthogonalRouter& router,
                                   CTrackIndex& index, std::vector<size_t> which,
                                   CCrossingCells* cells = nullptr,
                                   CCrossingCellsCache* cache = nullptr,
                                   CPlanWorkers* workers = nullptr, int tries = 0);

// Takes the jogs out of the routes where that crosses no more lines; with slides, also slides
// inner segments across where they so cross fewer. The lines are taken in batches, with or
// without workers to share a batch out: the routes are the same either way. Only the lines
// given are looked at, where a list is given. The cells come from the cache where one is given.
void Straighten(std::vector<stLine>& lines, const COrthogonalRouter& router, CTrackIndex& index,
                bool slides, CPlanWorkers* workers = nullptr,
                const std::vector<size_t>* only = nullptr, CCrossingCellsCache* cache = nullptr);

// Gives each line that crosses or runs back over itself a route that does not, where one is
// clean: the same route with a jog taken out or a loop cut, else one searched anew between its
// ends. A line for which none is clean stays as it is.
void Untangle(std::vector<stLine>& lines, COrthogonalRouter& router, CTrackIndex& index,
              CCrossingCellsCache* cache = nullptr);

// The last mending of the routes: each line that still runs on another's track, or closer than
// the track gap beside it, where a reader takes the two for one (round the lines' ends, round a
// box both join and between two stubs of one side they may), or that meets itself, moves apart
// or takes a route near its own that is clean of the boxes, the frames and such runs; its stubs
// may run close beside those of its side. Answers the lines left so.
std::vector<size_t> PartReadAsOne(std::vector<stLine>& lines, COrthogonalRouter& router,
                                  CTrackIndex& index, CCrossingCellsCache* cache = nullptr);

// Parts the fans of lines whose ends lie closer than the track gap on one side of a box: of the
// lines that turn one way, the outermost turns off after the shortest stub and each one further
// in a track gap later, each jogging out onto a track a track gap from the next one's, so that
// they neither run side by side beyond their stubs nor cross each other. A line whose jog is not
// clean of the boxes and the other lines' tracks, crosses more lines or bends too often tries a
// few longer stubs, then keeps its route. A side whose stubs still run side by side longer than
// their place in the fan needs is then planned as one: its lines take its points anew, those
// that turn towards its low end on its low part and the others on its high part, the earliest
// to turn outermost, and turn off nested, where that leaves fewer such stubs, crosses no more
// lines and keeps every line clean. Answers the lines that moved.
std::vector<size_t> PartFans(std::vector<stLine>& lines, const COrthogonalRouter& router,
                             CTrackIndex& index, CCrossingCellsCache* cache = nullptr);

// The route with the stub of the end given (0 the first) cut to the length given: it turns there
// the way the route turned after it, runs along the side to the track given (no further than the
// turn reached) and on out to where the stub turned before.
TPoints FanJog(const TPoints& points, int end, int32_t side, double stub, double track);

// The route with the run of segments from the inner segment first to the parallel one last
// (with the segments between) taken straight along at across its axis: the segments before and
// after the run reach across to it. False where the two are not parallel or the run holds a stub.
bool StraightRun(const TPoints& points, size_t first, size_t last, double at, TPoints& out);

// Elbows of the route, repeated points and straight runs' middle points left out.
int Elbows(const TPoints& points);

// Takes the elbows of each line that bends more than the rules' most elbows down towards that: runs of
// segments go straight, along the run's first or last segment or a track gap or two beside the
// run, the most elbows first and, of those alike, the one that crosses the fewest lines, as long
// as the route stays clean of the boxes and the other lines' tracks, even where it then crosses
// more lines. The cells come from the cache where one is given.
void FewerElbows(std::vector<stLine>& lines, const COrthogonalRouter& router, CTrackIndex& index,
                 CCrossingCellsCache* cache = nullptr);

// The last pass: each line that still bends more than the rules' most bends is searched anew with
// dearer elbows, near its route and then whatever the channels hold, and takes the first route
// with fewer elbows where that, with the lines it then runs beside moved apart, keeps every line
// clean of the boxes and of the others' tracks. Answers the lines that took one.
std::vector<size_t> SearchFewerElbows(std::vector<stLine>& lines, COrthogonalRouter& router,
                                      CTrackIndex& index, CCrossingCellsCache* cache = nullptr);

// The movable lines that the passes left breaking a rule of the routes: running as one with
// another (as PartReadAsOne sees it), meeting themselves, or bending more than the rules' most bends.
std::vector<size_t> RuleBreakers(const stRoutingRules& rules, const std::vector<stLine>& lines,
                                 CTrackIndex& index,
                                 CPlanWorkers* workers = nullptr);

// Searches each of the lines given anew near its route, with the channels of the lines it runs
// as one with dear and elbows dearer, and gives it the route found where that keeps clear of the
// boxes, keeps its stubs, does not meet itself and bends at most the rules' most bends, even where
// it then runs on other lines' tracks: the round after it moves them apart and widens the gaps
// they need. The router's counts follow. Answers the lines rerouted.
std::vector<size_t> RerouteBreakers(std::vector<stLine>& lines, const std::vector<size_t>& breakers,
                                    COrthogonalRouter& router, CTrackIndex& index);

// Once the rounds that mend are spent: each of the lines given that still runs as one with
// another is moved off the other's track as a round moves lines apart, but up to the rules' last
// track tries to either side; else searched anew away from those lines, with elbows dearer each
// time, taking the first route that keeps clear of the boxes, keeps its stubs, bends at most the
// most bends. Either way it takes the new route only where it then runs as one with no line,
// else it stays as it is. No round follows to part what a route would crowd. Answers the lines
// parted.
std::vector<size_t> PartBreakersCleanly(std::vector<stLine>& lines,
                                        const std::vector<size_t>& breakers,
                                        COrthogonalRouter& router, CTrackIndex& index);

class CRouteSearchers;

// Gives the lines that cross others, the shortest first while a budget of search steps lasts,
// a route searched anew that crosses fewer of them, where one near is clean and not much
// longer. The cells hold every line's route and follow the changes; the router's counts of
// taken channels are made anew from the routes. The searches run side by side on the
// searchers, begun on the router.
void FewerCrossingRoutes(std::vector<stLine>& lines, COrthogonalRouter& router, CTrackIndex& index,
                         CRouteSearchers& searchers, CCrossingCells& cells);

// The last repair of what the lines cross, on a diagram of fewer than manyLines lines: each line
// that crosses others is searched anew with the lines crossed weighing more, with its own ends and
// with free points on its boxes' other sides, and each route found is put among the lines it
// runs beside on the free tracks where it crosses the fewest. A line takes the route that so
// crosses the fewest, only where that is fewer than before (the others stay as they are, so the
// total falls), the route keeps clear of the boxes and caption tabs, of the other lines' tracks
// and of running as one with another, does not meet itself, and bends no more than the line that
// bends the most nor more than a few times more than before. The router's counts of taken
// channels are made anew from the routes, each route counted on its nearest channels.
void RepairCrossings(std::vector<stLine>& lines, COrthogonalRouter& router, CTrackIndex& index,
                     CRouteSearchers& searchers, CCrossingCellsCache& cache);

// What the searches that route lines again may still spend in one round of a plan, in searches
// and in their steps; the rounds that widen gaps get less and less, so that they do not
// multiply the work.
struct stRerouteBudget {
    size_t searches = 0;
    uint64_t steps = 0;
    // The steps one search may take at most; no bound of its own where 0.
    uint32_t stepsEach = 0;
};

// The budget of the given round (0 the first) of a plan of so many lines.
stRerouteBudget RoundBudget(const stRoutingRules& rules, size_t lines, int round);

// Routes each crowded line that still runs on another's track again, in batches side by side on
// the searchers (begun on the router), with its own channels dear for the search; a line that
// takes the new route gives back the channels of the old one. The lines near a changed route
// are moved apart after each pass; at the end the lines changed since the routes of since
// (every line where it is empty) are straightened.
void RerouteCrowded(std::vector<stLine>& lines, COrthogonalRouter& router, CTrackIndex& index,
                    stRerouteBudget& budget, std::vector<size_t>& crowded,
                    CRouteSearchers& searchers, const std::vector<uint64_t>& since,
                    CCrossingCellsCache& cache);

// Where two lines that meet one side of a box cross each other, swaps their ends on it when
// the two then cross fewer lines and stay clean: the points on a side come in the order of
// where their lines go. With workers, the swaps are weighed side by side.
void OrderEnds(std::vector<stLine>& lines, const COrthogonalRouter& router, CTrackIndex& index,
               CCrossingCellsCache* cache = nullptr, CPlanWorkers* workers = nullptr);

// A gap to widen and the crowded segments in it, which take tracks in the room it opens.
struct stGapNeed {
    stGapWidening widening;
    std::vector<stGrown> segments;
};

// The gaps the crowded lines' inner segments lack tracks in, and by how much each must grow: a
// cut at the gap's middle crowded segment or below what crowds it, by a track for every two of
// them side by side at one place along it. With workers, the lines are asked about side by side.
std::vector<stGapNeed> GapNeeds(const stRoutingRules& rules, const std::vector<stLine>& lines,
                                const std::vector<size_t>& crowded, CTrackIndex& index,
                                CPlanWorkers* workers = nullptr);
std::vector<stGapWidening> GapsToWiden(const stRoutingRules& rules,
                                       const std::vector<stLine>& lines,
                                       const std::vector<size_t>& crowded, CTrackIndex& index);

// What a round's needs ask for, the same wherever the last widening moved their gaps: a round
// that asks what the last one asked made no way.
uint64_t NeedsStamp(const std::vector<stGapNeed>& needs);

// The order across a gap in which segments side by side cross the fewest of each other's lines,
// built a segment at a time: each goes to the first place where it crosses the fewest of those
// placed before it. A segment runs along the gap from `from` to `to`; its line's neighbouring
// segments leave it at ends[0] and ends[1] along the gap, each to the low side where low says so.
class CSideBySideOrder
{
public:
    // A run holds at most this many places; a test gives a short one.
    explicit CSideBySideOrder(size_t longestRun = 32);
    // The segment's place among those placed so far, from the low side; it is placed there.
    size_t Place(double from, double to, const double ends[2], const bool low[2]);
    size_t Size() const { return m_size; }
    // The segments by place from the low side, each by its number in the order of placing.
    std::vector<size_t> Order() const;

private:
    // A run of placed segments from the low side, field by field, so that a placing reads them
    // in a stream: where each runs, where its neighbours leave it, -1 for one that leaves to the
    // low side and +1 else, and its number. A gap holds thousands: in runs of a bounded length,
    // a placing moves the rest of one run, not of all.
    struct stRun {
        std::vector<double> from, to, ends[2], signs[2];
        std::vector<size_t> numbers;
        // Where along the gap its segments and their neighbours' ends lie, all together.
        double lo = std::numeric_limits<double>::infinity();
        double hi = -std::numeric_limits<double>::infinity();
        void Fit();
    };
    void Insert(stRun& run, size_t at, double from, double to, const double ends[2],
                const bool low[2]);

    size_t m_longestRun;
    size_t m_size = 0;
    std::vector<stRun> m_runs;
    // Each place's change in a run, summed in a second pass.
    std::vector<double> m_changes;
};

// Of stretches along a line, given at the start and placed one by one with a number each, the
// highest number among the placed ones that overlap a stretch: where each starts below where the
// other ends. A tree over the stretches' ends answers in logarithmic time, where a look at every
// placed one made a gap of thousands of segments cost their square.
class CHighestOverlapping
{
public:
    // Each stretch from first to second, first below second.
    explicit CHighestOverlapping(const std::vector<std::pair<double, double>>& stretches);
    // Stretch i is placed with the number, at least 1.
    void Place(size_t i, int number);
    // The highest number of a placed stretch that overlaps stretch i; 0 where none does.
    int Highest(size_t i) const;

private:
    void Raise(size_t node, size_t lo, size_t hi, size_t from, size_t to, int number);
    int Highest(size_t node, size_t lo, size_t hi, size_t from, size_t to) const;

    // Each stretch's ends, as places among the ends of all of them: an end at 2 e, the room
    // between ends e and e + 1 at 2 e + 1.
    std::vector<std::pair<size_t, size_t>> m_places;
    size_t m_size = 1;
    // For each node of the tree, the highest number placed over all of its places, and the
    // highest over any of them.
    std::vector<int> m_whole, m_any;
};

// Gives the crowded segments of each widened gap (its cut where the shift put it) tracks a track
// gap apart from the cut on, in the order of where their lines come from and go to, so that they
// part across the room without crossing each other. A segment whose move would not be clean of
// the boxes and the other lines' tracks, or that finds no track left, stays for the
// separation. Answers the lines that moved. With workers, the gaps' orders are found side by side
// first: the moves are the same.
std::vector<size_t> SpreadAcross(std::vector<stLine>& lines, const std::vector<stGapNeed>& needs,
                                 const COrthogonalRouter& router, CTrackIndex& index,
                                 CPlanWorkers* workers = nullptr);

// Whether the route may replace the line's: what it holds anew keeps clear of the boxes, the
// frames and, with tracks, the other lines' tracks, its stubs stay straight and it does not meet
// itself. A stretch the line's route held is as clean as it was, and so is an inner segment
// that runs within one of its segments.
bool CleanInstead(const stLine& line, int id, const TPoints& route, const COrthogonalRouter& router,
                  const CTrackIndex& index, bool tracks = true);

// Cuts out the loops of a route (where two segments that are not neighbours meet); false where
// it has none.
bool CutLoops(TPoints& route);
// Whether two segments of the route that are not neighbours meet.
bool MeetsItself(const TPoints& points);
// How often two routes cross: a segment of one runs across a segment of the other, neither
// ending on it.
int CrossingsBetween(const TPoints& a, const TPoints& b);

// Moves the routes as the gaps widen; answers the segments that grew along their track, in the
// lines' order. With workers, the lines move side by side.
std::vector<stGrown> ShiftLines(std::vector<stLine>& lines, const CGapShift& shift,
                                CTrackIndex& index, const COrthogonalRouter& router,
                                CPlanWorkers* workers = nullptr);

} // namespace RoutePlanning

} // namespace Diagram
