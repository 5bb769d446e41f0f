// The order of the ends on a side of a box: two lines' ends swapped where they then cross fewer.
#include <Diagram/Routing/routeplannerinternal.h>

#include <Diagram/Routing/crossingcells.h>
#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/trackindex.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

// What swapping the ends of two lines on one side would do: whether they cross and both stubs
// can move across (tried), the routes then and the crossings before and after, and the box of
// the stretches whose crossings were counted.
struct stEndSwap {
    bool tried = false;
    int before = 0, after = 0;
    TPoints movedA, movedB;
    double box[4] = {0, 0, 0, 0};
};

// Grows the box (left, top, right, bottom) by the points.
void Grow(double box[4], const CPosition& a, const CPosition& b)
{
    box[0] = std::min({box[0], a.GetX(), b.GetX()});
    box[1] = std::min({box[1], a.GetY(), b.GetY()});
    box[2] = std::max({box[2], a.GetX(), b.GetX()});
    box[3] = std::max({box[3], a.GetY(), b.GetY()});
}

// Grows the box by the segments of the route that the other route does not hold: the stretches
// a count of the crossings that differ reads.
void AddDiffering(const TPoints& points, const TPoints& other, double box[4])
{
    for (size_t k = 0; k + 1 < points.size(); ++k)
        if (!CCrossingCells::Holds(other, points[k], points[k + 1]))
            Grow(box, points[k], points[k + 1]);
}

// The swap of the ends of lines a (end ea) and b (end eb), which meet one side, as the routes
// and the cells lie; reads them only.
void TryEndSwap(const stRoutingRules& rules, const stLine& a, int ea, int idA, const stLine& b,
                int eb, int idB, const CCrossingCells& cells, stEndSwap& out)
{
    out.tried = false;
    if (CrossingsBetween(a.points, b.points) == 0)
        return;
    auto endOf = [](const stLine& line, int end) -> const CPosition& {
        return end == 0 ? line.points.front() : line.points.back();
    };
    const int32_t side = a.sides[ea];
    const double delta = Along(endOf(b, eb), side) - Along(endOf(a, ea), side);
    if (delta == 0)
        return;
    const size_t ka = ea == 0 ? 0 : a.points.size() - 2;
    const size_t kb = eb == 0 ? 0 : b.points.size() - 2;
    out.movedA = a.points;
    out.movedB = b.points;
    if (!Shifted(rules, a, ka, delta, false, out.movedA) ||
        !Shifted(rules, b, kb, -delta, false, out.movedB))
        return;
    COrthogonalRouter::KeepElbowsIn(out.movedA);
    COrthogonalRouter::KeepElbowsIn(out.movedB);
    // Each line's crossings with the others but the pair's two, on the stretches the swap
    // changes: the others cross both routes alike.
    out.before = cells.Crossings(idA, a.points, out.movedA, idB) +
                 cells.Crossings(idB, b.points, out.movedB, idA) +
                 CrossingsBetween(a.points, b.points);
    out.after = cells.Crossings(idA, out.movedA, a.points, idB) +
                cells.Crossings(idB, out.movedB, b.points, idA) +
                CrossingsBetween(out.movedA, out.movedB);
    const double inf = std::numeric_limits<double>::infinity();
    out.box[0] = out.box[1] = inf;
    out.box[2] = out.box[3] = -inf;
    AddDiffering(a.points, out.movedA, out.box);
    AddDiffering(out.movedA, a.points, out.box);
    AddDiffering(b.points, out.movedB, out.box);
    AddDiffering(out.movedB, b.points, out.box);
    out.tried = true;
}

// The places the swaps of a pass changed, in coarse cells: a swap tried before them still
// counts as it did where none of the stretches it counted lies near one.
class CChangedCells
{
public:
    explicit CChangedCells(const std::vector<stLine>& lines)
    {
        double box[4] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::lowest(),
                         std::numeric_limits<double>::lowest()};
        for (const stLine& line : lines)
            for (const CPosition& p : line.points)
                Grow(box, p, p);
        if (box[0] <= box[2]) {
            m_x0 = box[0];
            m_y0 = box[1];
            m_cols = std::min<int64_t>(static_cast<int64_t>((box[2] - box[0]) / kCell) + 1, 4096);
            m_rows = std::min<int64_t>(static_cast<int64_t>((box[3] - box[1]) / kCell) + 1, 4096);
        }
        m_changed.assign(static_cast<size_t>(m_cols * m_rows), 0);
    }
    void Clear()
    {
        for (size_t cell : m_marked)
            m_changed[cell] = 0;
        m_marked.clear();
    }
    // Marks the cells of the segments of the route the other does not hold.
    void Mark(const TPoints& points, const TPoints& other)
    {
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            if (CCrossingCells::Holds(other, points[k], points[k + 1]))
                continue;
            const double inf = std::numeric_limits<double>::infinity();
            double box[4] = {inf, inf, -inf, -inf};
            Grow(box, points[k], points[k + 1]);
            ForCells(box, [&](size_t cell) {
                if (!m_changed[cell]) {
                    m_changed[cell] = 1;
                    m_marked.push_back(cell);
                }
                return false;
            });
        }
    }
    bool Any(const double box[4])
    {
        return ForCells(box, [&](size_t cell) { return m_changed[cell] != 0; });
    }

private:
    // A swap changes a few stretches beside one side: most tries lie cells away from them.
    static constexpr double kCell = 256.0;
    int64_t Col(double x) const
    {
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor((x - m_x0) / kCell)), 0,
                                   m_cols - 1);
    }
    int64_t Row(double y) const
    {
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor((y - m_y0) / kCell)), 0,
                                   m_rows - 1);
    }
    template <class F> bool ForCells(const double box[4], F f)
    {
        for (int64_t r = Row(box[1]); r <= Row(box[3]); ++r)
            for (int64_t c = Col(box[0]); c <= Col(box[2]); ++c)
                if (f(static_cast<size_t>(r * m_cols + c)))
                    return true;
        return false;
    }

    double m_x0 = 0, m_y0 = 0;
    int64_t m_cols = 1, m_rows = 1;
    std::vector<uint8_t> m_changed;
    std::vector<size_t> m_marked;
};

// Two lines that meet one side of a box cross just outside it where their ends lie in the
// wrong order for where the lines go. Their ends change places, each stub moved across onto the
// other's point (so the side keeps the points it had, at their spacing), where the two then
// cross fewer lines and stay clean. The swaps of a pass are tried side by side on the routes as
// the pass found them, then taken in order; a try that a swap before it may have changed, one
// of its lines or a stretch it counted, is made again then.
void OrderEnds(std::vector<stLine>& lines, const COrthogonalRouter& router, CTrackIndex& index,
               CCrossingCellsCache* cache, CPlanWorkers* workers)
{
    struct stSideEnd {
        size_t line;
        int end;
    };
    // The ends on each side of a box, the sides in the order the lines first meet them.
    using TSide = std::tuple<double, double, double, double, int32_t>;
    std::map<TSide, size_t> sideOf;
    std::vector<std::vector<stSideEnd>> sides;
    for (size_t l = 0; l < lines.size(); ++l) {
        const stLine& line = lines[l];
        if (!line.movable || line.points.size() < 3)
            continue;
        for (int e = 0; e < 2; ++e) {
            const CRectangle& box = line.boxes[e];
            const TSide key{box.GetLeft(), box.GetTop(), box.GetRight(), box.GetBottom(),
                            line.sides[e]};
            auto [it, added] = sideOf.emplace(key, sides.size());
            if (added)
                sides.emplace_back();
            sides[it->second].push_back({l, e});
        }
    }
    // Every pair of ends on one side, in the order they are taken.
    std::vector<std::pair<stSideEnd, stSideEnd>> pairs;
    for (const std::vector<stSideEnd>& ends : sides)
        for (size_t i = 0; i < ends.size(); ++i)
            for (size_t j = i + 1; j < ends.size(); ++j)
                pairs.emplace_back(ends[i], ends[j]);
    if (pairs.empty())
        return;
    std::optional<CCrossingCells> own;
    CCrossingCells& cells = cache ? cache->For(lines) : own.emplace(lines);
    // The pairs are tried a part at a time, side by side on the routes as the part begins: a box
    // that many lines meet on one side has a pair for every two of them. A swap sends the tries
    // after it on its lines or near what it moved back to be made one by one: a short part
    // leaves fewer of them stale.
    constexpr size_t kPart = 128;
    std::vector<stEndSwap> tries(std::min(pairs.size(), kPart));
    std::vector<char> swappedLine(lines.size(), 0);
    std::vector<size_t> swappedLines;
    CChangedCells changed(lines);
    stEndSwap again;
    for (int pass = 0; pass < router.Rules().orderPasses; ++pass) {
        bool swapped = false;
        for (size_t part = 0; part < pairs.size(); part += kPart) {
            const size_t count = std::min(kPart, pairs.size() - part);
            RunInParts(workers, count, [&](size_t first, size_t end) {
                for (size_t t = first; t < end; ++t) {
                    const auto& [ea, eb] = pairs[part + t];
                    TryEndSwap(router.Rules(), lines[ea.line], ea.end, static_cast<int>(ea.line), lines[eb.line],
                               eb.end, static_cast<int>(eb.line), cells, tries[t]);
                }
            });
            for (size_t l : swappedLines)
                swappedLine[l] = 0;
            swappedLines.clear();
            changed.Clear();
            for (size_t t = 0; t < count; ++t) {
                const size_t p = part + t;
                const auto& [ea, eb] = pairs[p];
                stLine& a = lines[ea.line];
                stLine& b = lines[eb.line];
                const int idA = static_cast<int>(ea.line);
                const int idB = static_cast<int>(eb.line);
                stEndSwap* found = &tries[t];
                if (swappedLine[ea.line] || swappedLine[eb.line] ||
                    (found->tried && changed.Any(found->box))) {
                    TryEndSwap(router.Rules(), a, ea.end, idA, b, eb.end, idB, cells, again);
                    found = &again;
                }
                if (!found->tried || found->after >= found->before)
                    continue;
                TPoints& movedA = found->movedA;
                TPoints& movedB = found->movedB;
                // Each is checked without the other's old route, the second against the first's
                // new one.
                index.Remove(idA);
                index.Remove(idB);
                bool take = CleanInstead(a, idA, movedA, router, index);
                if (take) {
                    index.Insert(idA, movedA);
                    take = CleanInstead(b, idB, movedB, router, index);
                    index.Remove(idA);
                }
                if (take) {
                    cells.Replace(idA, movedA);
                    cells.Replace(idB, movedB);
                    changed.Mark(a.points, movedA);
                    changed.Mark(movedA, a.points);
                    changed.Mark(b.points, movedB);
                    changed.Mark(movedB, b.points);
                    for (size_t l : {ea.line, eb.line}) {
                        if (!swappedLine[l])
                            swappedLines.push_back(l);
                        swappedLine[l] = 1;
                    }
                    a.points = std::move(movedA);
                    b.points = std::move(movedB);
                    a.stuck = b.stuck = 0;
                    swapped = true;
                }
                index.Insert(idA, a.points);
                index.Insert(idB, b.points);
            }
        }
        if (!swapped)
            break;
    }
}

} // namespace RoutePlanning

} // namespace Diagram
