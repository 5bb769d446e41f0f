// The route planner's helpers and passes that its files share, beside the stages the tests
// call. Internal to the planner: only its own files include it.
#pragma once

#include <Diagram/Routing/routeplannerstages.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/routeobstacle.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace Diagram {


namespace RoutePlanning {

// Fewer lines than this are asked about on the plan's thread: handing them out costs more.
constexpr size_t kLeastSideBySide = 64;

// The geometry of routes and box sides.
bool IsHorizontalSide(int32_t side);
bool IsVerticalSide(int32_t side);
uint64_t Mix(uint64_t h, double v);
uint64_t Mix(uint64_t h, const CPosition& p);
uint64_t Mix(uint64_t h, const CRectangle& r);
CRectangle Normalised(const CRectangle& r);
std::pair<double, double> SideSpan(const CRectangle& box, int32_t side);
CPosition PointOnSide(const CRectangle& box, int32_t side, double along);
double Along(const CPosition& p, int32_t side);
double Length(const CPosition& a, const CPosition& b);
double Length(const TPoints& points);
CRectangle Bounds(const TPoints& points, size_t first, size_t last);
uint32_t EndStubs(const TPoints& points, int32_t sourceSide, int32_t targetSide, double shortest);
bool HasStubs(const TPoints& points, int32_t sourceSide, int32_t targetSide, double shortest);
TPoints PlainShape(const stRoutingRules& rules, const CPosition& pa, int32_t sa, const CPosition& pb, int32_t sb,
                   const CPosition& centreOffset, double margin);
bool Shifted(const stRoutingRules& rules, const stLine& line, size_t k, double delta, bool stubs, TPoints& out,
             double* next = nullptr);
uint64_t HashOf(const TPoints& points);
void SortUnique(std::vector<size_t>& lines);
double Reach(const TPoints& points);
bool MeetingPoint(const TPoints& points, size_t i, size_t j, CPosition& at);
// Whether the segment from a to b runs along the one from c to d, within its stretch.
bool Within(const CPosition& a, const CPosition& b, const CPosition& c, const CPosition& d);
bool MeetsItselfAround(const TPoints& points, size_t first, size_t last);
bool TracksClearInstead(const stRoutingRules& rules, const stLine& line, int id, const TPoints& route, const CTrackIndex& index);

// Taken connection points per box side.
class COccupancy
{
public:
    // Points keep the rules' distance from the corners of a side.
    explicit COccupancy(const stRoutingRules& rules) : m_rules(rules) {}
    const stRoutingRules& Rules() const { return m_rules; }

    void Take(int32_t box, int32_t side, double along) { m_taken[{box, side}].push_back(along); }
    // Frees one point taken at along on the side.
    void Release(int32_t box, int32_t side, double along)
    {
        auto it = m_taken.find({box, side});
        if (it == m_taken.end())
            return;
        auto at = std::find(it->second.begin(), it->second.end(), along);
        if (at != it->second.end())
            it->second.erase(at);
    }

    // A free point on the side, as near to the wanted coordinate as keeps the spacing from the
    // points already taken; false when the side is full.
    bool Choose(int32_t box, const CRectangle& rect, int32_t side, double wanted,
                double spacing, double& along) const
    {
        auto [lo, hi] = SideSpan(rect, side);
        if (hi - lo > 2 * m_rules.corner) {
            lo += m_rules.corner;
            hi -= m_rules.corner;
        } else {
            lo = hi = (lo + hi) / 2;
        }
        std::vector<double> taken;
        if (auto it = m_taken.find({box, side}); it != m_taken.end())
            taken = it->second;
        std::sort(taken.begin(), taken.end());
        std::vector<double> candidates{std::clamp(wanted, lo, hi), lo, hi};
        std::vector<double> edges{lo};
        edges.insert(edges.end(), taken.begin(), taken.end());
        edges.push_back(hi);
        for (size_t i = 1; i < edges.size(); ++i)
            candidates.push_back((edges[i - 1] + edges[i]) / 2);
        for (double t : taken) {
            candidates.push_back(t - spacing);
            candidates.push_back(t + spacing);
        }
        bool found = false;
        double bestDistance = 0;
        for (double c : candidates) {
            if (c < lo || c > hi)
                continue;
            double clearance = std::numeric_limits<double>::infinity();
            for (double t : taken)
                clearance = std::min(clearance, std::abs(c - t));
            if (clearance < spacing)
                continue;
            const double distance = std::abs(c - wanted);
            if (!found || distance < bestDistance) {
                found = true;
                bestDistance = distance;
                along = c;
            }
        }
        return found;
    }

    // The points taken on the sides of the two boxes alone.
    COccupancy Of(int32_t a, int32_t b) const
    {
        COccupancy part(m_rules);
        for (int32_t box : {a, b})
            for (auto it = m_taken.lower_bound({box, std::numeric_limits<int32_t>::min()});
                 it != m_taken.end() && it->first.first == box; ++it)
                part.m_taken.insert(*it);
        return part;
    }

private:
    stRoutingRules m_rules;
    std::map<std::pair<int32_t, int32_t>, std::vector<double>> m_taken;
};

// Questions asked side by side.
bool AsksSideBySide(const CPlanWorkers* workers, size_t count);
void AskSideBySide(CTrackIndex& index, CPlanWorkers* workers, size_t count,
                   const std::function<void(size_t, size_t)>& work);

// The items 0 .. count - 1 of a batch, those with the longest routes first (in their own order
// where as long): handed out so, the items that cost the most start first, and the batch ends on
// every worker with short ones instead of on one worker with a long one. Only where the items
// do not read what the others find.
template <class TLength> void LongestFirst(size_t count, TLength length, std::vector<size_t>& order)
{
    order.resize(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return length(x) > length(y); });
}

// AskSideBySide with work(first, end, out) adding to each part's own list: the lists joined in
// the items' order, as one part gives them.
template <class T, class TWork>
std::vector<T> GatheredSideBySide(CTrackIndex& index, CPlanWorkers* workers, size_t count,
                                  TWork work)
{
    std::vector<std::vector<T>> parts(count + 1);
    AskSideBySide(index, workers, count,
                  [&](size_t first, size_t end) { work(first, end, parts[first]); });
    std::vector<T> joined;
    for (const std::vector<T>& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// The lines and their first routes.
void OccupyAll(COrthogonalRouter& router, const std::vector<const TPoints*>& routes, bool nearest,
               CPlanWorkers* workers, const std::vector<int>* times = nullptr);
void TakePlainRoutes(std::vector<stLine>& lines, COrthogonalRouter& router, COccupancy& occupancy,
                     std::vector<size_t>& unclean, CPlanWorkers* workers);
void EndOptions(const stLine& line, const COccupancy& occupancy,
                std::vector<COrthogonalRouter::stEnd> options[2]);
bool SameEnd(const COrthogonalRouter::stEnd& a, const COrthogonalRouter::stEnd& b);
void RouteUnclean(std::vector<stLine>& lines, const std::vector<size_t>& unclean,
                  COrthogonalRouter& router, COccupancy& occupancy, std::vector<size_t>& unrouted,
                  CRouteSearchers& searchers);
bool OnSharedTrack(const stRoutingRules& rules, const stLine& line, int id,
                   const CTrackIndex& index);

// What the search of one line of a batch found.
struct stSearched {
    COrthogonalRouter::stRoute route;
    bool found = false;
    uint32_t steps = 0;
};

// The separation of the lines on shared tracks.
std::vector<size_t> Crowded(const std::vector<stLine>& lines, const std::vector<size_t>& candidates,
                            const COrthogonalRouter& router, CTrackIndex& index,
                            CPlanWorkers* workers = nullptr);
void WithNeighbours(const stRoutingRules& rules, const std::vector<stLine>& lines,
                    const std::vector<size_t>& changed,
                    CTrackIndex& index, std::vector<size_t>& set, CPlanWorkers* workers = nullptr);
std::vector<size_t> SeparateCrowded(std::vector<stLine>& lines, const COrthogonalRouter& router,
                                    CTrackIndex& index, std::vector<size_t> crowded,
                                    CCrossingCellsCache& cache, CPlanWorkers* workers);
void SetRoute(std::vector<stLine>& lines, size_t l, TPoints points, CTrackIndex& index);
bool TakeRoute(std::vector<stLine>& lines, size_t l, const TPoints& candidate,
               const COrthogonalRouter& router, CTrackIndex& index,
               const std::function<bool(const TPoints&)>& test = {},
               CCrossingCells* cells = nullptr, CCrossingCellsCache* cache = nullptr);

// The straightening.
bool WithoutJog(const TPoints& points, size_t k, bool towardsPrevious, TPoints& out);
bool Hooked(const TPoints& points);
void FoldedOnto(const TPoints& points, size_t k, size_t to, TPoints& out);

// The lines that cross fewer.
void FewerCrossingShapes(std::vector<stLine>& lines, const COrthogonalRouter& router,
                         CTrackIndex& index, CCrossingCells& cells, CPlanWorkers* workers);

// The gaps and their widening.
std::vector<stGapNeed> WithinRoom(std::vector<stGapNeed> needs, double room[2], double trackGap);
std::vector<stRouteObstacle> ShiftedObstacles(const std::vector<stRouteObstacle>& obstacles,
                                              const CGapShift& shift);

// The rounds of a plan.
std::unique_ptr<COrthogonalRouter> RoundRouter(const stRoutingRules& rules,
                                               const std::vector<stRouteObstacle>& obstacles,
                                               const CGapShift& widened, const CRectangle& bounds);
std::vector<size_t> RoundCrowded(const std::vector<stLine>& lines,
                                 const std::vector<size_t>& crowded,
                                 const std::vector<stGrown>& grown, const COrthogonalRouter& router,
                                 CTrackIndex& index, CPlanWorkers* workers);

// The parting of lines read as one.
void ReadAsOneWith(const stRoutingRules& rules, const std::vector<stLine>& lines, size_t l, const CTrackIndex& index,
                   std::vector<int>& others);
void PartFromOthers(std::vector<stLine>& lines, size_t l, COrthogonalRouter& router,
                    CTrackIndex& index, CCrossingCellsCache* cache, std::vector<int>& others,
                    double elbow = 0);

// The parting of fans.
// A line's end on a side: where along the side it lies, its stub's length and the way its
// route turns after the stub, -1 towards the side's low end and +1 towards its high end.
struct stFanEnd {
    size_t line;
    int end;
    double along;
    double stub;
    int turn;
};
// The end as a member of a fan, or false where its route does not leave the side straight and
// then turn along it.
bool FanEnd(const stLine& line, size_t l, int e, stFanEnd& out);
// Whether the stretch from a to b lies within a segment of the route.
bool WithinRoute(const TPoints& route, const CPosition& a, const CPosition& b);
// The crossing cells of the pass, taken from the cache or made the first time they are asked.
struct stFanCells {
    CCrossingCellsCache* cache = nullptr;
    std::unique_ptr<CCrossingCells> own;
    CCrossingCells* cells = nullptr;
    CCrossingCells& Get(const std::vector<stLine>& lines);
};
// Jogs the end of a fan onto the first of the tracks given it can take (one past the turn's
// far end turns off there), else onto the nearest free one from its own point, after the
// shortest stub of first to last track gaps more than the shortest from which the jog stays
// clean and crosses no more lines than slack more; the change in the lines the route crosses,
// or nothing where the line keeps its route.
std::optional<int> JogFanEnd(std::vector<stLine>& lines, const stFanEnd& planned,
                             const std::vector<double>& tracks, const COrthogonalRouter& router,
                             CTrackIndex& index, stFanCells& cells, int first, int last,
                             int slack);
// A line's end on a box side, and the ends of a side's lines.
using TSideEnd = std::pair<size_t, int>;
// How many pairs of the side's stubs run closer than the track gap for longer than their place
// in the fan needs: the track gap more than the shortest stub for each of the side's ends that
// lie beyond the pair on the side with more of them, and one more.
int FansTooLong(const stRoutingRules& rules, const std::vector<stLine>& lines,
                const std::vector<TSideEnd>& side);
// The fans of a side planned as one, from the routes the lines of its fans had before (before),
// where the fans as they are (too long of them) leave stubs running side by side: the lines take
// the side's points anew, and turn off nested. The plan stands where it leaves fewer fans too
// long, crosses no more lines and every line clean, else the routes stay. Whether it stood.
bool PlanCrowdedSide(std::vector<stLine>& lines, const std::vector<TSideEnd>& side,
                     const std::vector<std::pair<size_t, TPoints>>& before, int tooLong,
                     const COrthogonalRouter& router, CTrackIndex& index, stFanCells& cells);

} // namespace RoutePlanning

} // namespace Diagram
