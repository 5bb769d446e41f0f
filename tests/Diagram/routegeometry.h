// The geometry of a laid-out ER diagram as a reader sees it: for every line the tables it runs
// under without joining them, the caption tabs it strikes through, the lines it runs on one track
// with or too close beside, whether it crosses itself and whether its end marks sit on their own
// tables; for the whole diagram the crossings, the bends and the total length. Lines are taken as
// they are drawn (the routes planned for the current positions). Buckets keep it near linear, so
// that it measures diagrams of thousands of tables.
#pragma once

#include <Diagram/ERD/erdrelation.h>
#include <Diagram/ERD/erdrelationsymbol.h>
#include <Diagram/ERD/model.h>
#include <Diagram/ERD/region.h>
#include <Diagram/ERD/table.h>
#include <Diagram/Relation/objectrelationconnection.h>
#include <Diagram/Routing/routingrules.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace DiagramTest
{

struct stDiagramGeometry {
    int lines = 0;
    int tables = 0;
    // Lines with a segment inside a table that is not one of their ends.
    int linesThroughTables = 0;
    // Lines with a segment inside a table of their own (doubling back under its end).
    int linesThroughOwnTables = 0;
    int tabsCrossed = 0;
    // Pairs of lines on one track: within 3 units of each other for 12 units or more, leaving out
    // 8 units round each line end, 30 round a table both lines join, and the straight stubs of
    // two lines that leave one side of a table.
    int sharedTracks = 0;
    // Pairs of lines, not on one track, whose parallel stretches run closer than the track gap
    // for as long (read as a double line).
    int closeTracks = 0;
    // Pairs of stubs of one side that run closer than the track gap for longer than their place
    // in the fan needs (FanNeeds), and the longest such close run of any two stubs of one side.
    int fansTooLong = 0;
    double longestFan = 0;
    // Line ends whose mark is not on the outline of its own table, overlaps another table, or
    // whose first stretch does not leave the table straight.
    int endsAstray = 0;
    // Lines that cross or run back over themselves.
    int selfCrossing = 0;
    int crossings = 0;
    // Elbows per line.
    double medianBends = 0;
    int mostBends = 0;
    double length = 0;
    std::vector<std::string> faults;
    // The rules the lines were laid by and measured against.
    Diagram::stRoutingRules rules;

    std::string Summary() const
    {
        std::ostringstream out;
        out << "tables " << tables << ", lines " << lines << ", through tables "
            << linesThroughTables << ", through own tables " << linesThroughOwnTables
            << ", caption tabs crossed " << tabsCrossed << ", on one track " << sharedTracks
            << ", under " << rules.trackGap << " apart " << closeTracks << ", fans too long "
            << fansTooLong << " (longest " << static_cast<long>(longestFan) << ")"
            << ", ends astray " << endsAstray
            << ", crossing themselves " << selfCrossing << ", crossings " << crossings
            << ", median bends " << medianBends << " (most " << mostBends << "), length "
            << static_cast<long>(length);
        return out.str();
    }
    std::string Faults() const
    {
        std::string text;
        for (const std::string& f : faults)
            text += f + "\n";
        return text;
    }
};

namespace RouteGeometry
{

// How long two lines may run close before they read as one.
constexpr double kAlong = 12.0;
// Faults listed of each kind at most.
constexpr size_t kMostListed = 20;

// How long two stubs of one side may run closer than the track gap: lines that fan out from
// points packed closer turn off or jog out to the track gap one after another, from the outside
// in, each a track gap beyond the one before. Beyond is the larger count of the side's ends that
// lie past the pair on either hand.
inline double FanNeeds(const Diagram::stRoutingRules& rules, int beyond)
{
    return rules.minimumStub + rules.trackGap * (beyond + 1);
}

struct stBox {
    double l, t, r, b;
};

inline stBox BoxOf(const Diagram::CRectangle& r)
{
    return {std::min(r.GetLeft(), r.GetRight()), std::min(r.GetTop(), r.GetBottom()),
            std::max(r.GetLeft(), r.GetRight()), std::max(r.GetTop(), r.GetBottom())};
}

// Whether the segment runs through the box's interior (touching an edge is not entering).
inline bool Enters(const Diagram::CPosition& a, const Diagram::CPosition& b, const stBox& box)
{
    const double x1 = std::min(a.GetX(), b.GetX()), x2 = std::max(a.GetX(), b.GetX());
    const double y1 = std::min(a.GetY(), b.GetY()), y2 = std::max(a.GetY(), b.GetY());
    if (x1 == x2)
        return box.l < x1 && x1 < box.r && y1 < box.b && y2 > box.t;
    if (y1 == y2)
        return box.t < y1 && y1 < box.b && x1 < box.r && x2 > box.l;
    return x1 < box.r && x2 > box.l && y1 < box.b && y2 > box.t;
}

// A line as drawn: its route, the tables of its two ends (indexes into the scene's tables) and
// where its end marks are drawn and the side (0 right, 90 top, 180 left, 270 bottom) each leaves
// through.
struct stLineShape {
    std::string name;
    std::vector<Diagram::CPosition> route;
    int tables[2] = {-1, -1};
    Diagram::CPosition marks[2];
    int32_t sides[2] = {-1, -1};
};

struct stScene {
    std::vector<stBox> tables;
    std::vector<std::string> tableNames;
    std::vector<stBox> tabs;
    std::vector<std::string> tabNames;
    std::vector<stLineShape> lines;
    // The rules the lines were laid by. How close two lines may come before they read as one:
    // the track gap, and closer than half of it they share a track; where lines meet, round
    // their ends and round a table both of them join, they may come closer.
    Diagram::stRoutingRules rules;
};

// Rectangles in square cells, so that a segment meets only its neighbourhood.
class CBoxGrid
{
public:
    static constexpr double kCell = 256.0;

    explicit CBoxGrid(const std::vector<stBox>& boxes) : m_boxes(boxes)
    {
        for (size_t i = 0; i < boxes.size(); ++i)
            ForCells(boxes[i], [&](int64_t cell) { m_cells[cell].push_back(static_cast<int>(i)); });
    }
    // The boxes whose cells the segment's bounding box meets, each once, in increasing order.
    std::vector<int> Near(const Diagram::CPosition& a, const Diagram::CPosition& b) const
    {
        std::vector<int> found;
        const stBox span{std::min(a.GetX(), b.GetX()), std::min(a.GetY(), b.GetY()),
                         std::max(a.GetX(), b.GetX()), std::max(a.GetY(), b.GetY())};
        ForCells(span, [&](int64_t cell) {
            if (auto it = m_cells.find(cell); it != m_cells.end())
                found.insert(found.end(), it->second.begin(), it->second.end());
        });
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

private:
    static int64_t Key(int64_t cx, int64_t cy) { return cx * 1000003 + cy; }
    template <class F> static void ForCells(const stBox& b, F f)
    {
        for (int64_t cx = static_cast<int64_t>(std::floor(b.l / kCell));
             cx <= static_cast<int64_t>(std::floor(b.r / kCell)); ++cx)
            for (int64_t cy = static_cast<int64_t>(std::floor(b.t / kCell));
                 cy <= static_cast<int64_t>(std::floor(b.b / kCell)); ++cy)
                f(Key(cx, cy));
    }

    const std::vector<stBox>& m_boxes;
    std::unordered_map<int64_t, std::vector<int>> m_cells;
};

// An axis-parallel piece of a line's route: c across its axis, lo to hi along it.
struct stStretch {
    double c, lo, hi;
    int line;
    int segment;
};

// The length of [lo, hi] left when the intervals are taken out.
inline double LengthLeft(double lo, double hi, std::vector<std::pair<double, double>> out)
{
    std::sort(out.begin(), out.end());
    double left = 0, at = lo;
    for (const auto& [a, b] : out) {
        if (b <= at)
            continue;
        if (a >= hi)
            break;
        if (a > at)
            left += a - at;
        at = std::max(at, b);
        if (at >= hi)
            break;
    }
    if (at < hi)
        left += hi - at;
    return left;
}

// Bends of a route: the changes of direction.
inline int Bends(const std::vector<Diagram::CPosition>& route)
{
    int bends = 0, last = -1;
    for (size_t i = 1; i < route.size(); ++i) {
        const double dx = route[i].GetX() - route[i - 1].GetX();
        const double dy = route[i].GetY() - route[i - 1].GetY();
        if (dx == 0 && dy == 0)
            continue;
        const int dir = dx != 0 ? 0 : 1;
        if (last >= 0 && dir != last)
            ++bends;
        last = dir;
    }
    return bends;
}

// Whether the route crosses itself or runs back over a stretch it already took.
inline bool CrossesItself(const std::vector<Diagram::CPosition>& points)
{
    std::vector<Diagram::CPosition> route;
    for (const Diagram::CPosition& p : points)
        if (route.empty() || route.back() != p)
            route.push_back(p);
    for (size_t i = 1; i < route.size(); ++i) {
        const Diagram::CPosition &a = route[i - 1], &b = route[i];
        for (size_t j = i + 1; j < route.size(); ++j) {
            const Diagram::CPosition &c = route[j - 1], &d = route[j];
            const bool av = a.GetX() == b.GetX(), cv = c.GetX() == d.GetX();
            const bool ah = a.GetY() == b.GetY(), ch = c.GetY() == d.GetY();
            if ((av && cv && a.GetX() == c.GetX()) || (ah && ch && a.GetY() == c.GetY())) {
                // On one line: overlapping by more than a point is running back over it.
                auto lo = [av](const Diagram::CPosition& p, const Diagram::CPosition& q) {
                    return av ? std::min(p.GetY(), q.GetY()) : std::min(p.GetX(), q.GetX());
                };
                auto hi = [av](const Diagram::CPosition& p, const Diagram::CPosition& q) {
                    return av ? std::max(p.GetY(), q.GetY()) : std::max(p.GetX(), q.GetX());
                };
                if (std::min(hi(a, b), hi(c, d)) - std::max(lo(a, b), lo(c, d)) > 0.5)
                    return true;
            } else if (j > i + 1 && ((av && ch) || (ah && cv))) {
                const Diagram::CPosition &v0 = av ? a : c, &v1 = av ? b : d;
                const Diagram::CPosition &h0 = av ? c : a, &h1 = av ? d : b;
                const double x = v0.GetX(), y = h0.GetY();
                if (x >= std::min(h0.GetX(), h1.GetX()) && x <= std::max(h0.GetX(), h1.GetX()) &&
                    y >= std::min(v0.GetY(), v1.GetY()) && y <= std::max(v0.GetY(), v1.GetY()))
                    return true;
            }
        }
    }
    return false;
}

// Pairs of lines on one track or too close, over the stretches of one axis sorted by where
// they lie across it.
inline void MeasureTracks(const stScene& scene, std::vector<stStretch> stretches, bool vertical,
                          std::set<std::pair<int, int>>& oneTrack,
                          std::set<std::pair<int, int>>& close,
                          std::set<std::pair<int, int>>& fans, double& longestFan,
                          std::vector<std::string>& faults)
{
    const double sameTrack = scene.rules.trackGap / 2, apart = scene.rules.trackGap;
    const double endRound = scene.rules.endRoom, tableRound = scene.rules.meetingRound;
    // Where along its side each line end lies, by table and side, sorted.
    std::map<std::pair<int, int32_t>, std::vector<double>> ends;
    for (const stLineShape& line : scene.lines)
        for (int e = 0; e < 2; ++e) {
            const Diagram::CPosition& p = e == 0 ? line.route.front() : line.route.back();
            const bool acrossX = line.sides[e] == 90 || line.sides[e] == 270;
            ends[{line.tables[e], line.sides[e]}].push_back(acrossX ? p.GetX() : p.GetY());
        }
    for (auto& [side, at] : ends)
        std::sort(at.begin(), at.end());
    auto beyond = [&](int table, int32_t side, double lo, double hi) {
        const std::vector<double>& at = ends[{table, side}];
        const auto below = std::lower_bound(at.begin(), at.end(), lo) - at.begin();
        const auto above = at.end() - std::upper_bound(at.begin(), at.end(), hi);
        return static_cast<int>(std::max(below, above));
    };
    std::sort(stretches.begin(), stretches.end(), [](const stStretch& a, const stStretch& b) {
        return a.c != b.c ? a.c < b.c : a.lo < b.lo;
    });
    // The stretch's pieces taken out for a pair: round the line ends, round the shared tables.
    auto excluded = [&](const stStretch& s, const stLineShape& line, const stLineShape& other,
                        std::vector<std::pair<double, double>>& out) {
        for (const stLineShape* l : {&line, &other}) {
            for (const Diagram::CPosition* end : {&l->route.front(), &l->route.back()}) {
                const double across = vertical ? end->GetX() : end->GetY();
                const double along = vertical ? end->GetY() : end->GetX();
                if (std::abs(across - s.c) <= endRound)
                    out.emplace_back(along - endRound, along + endRound);
            }
        }
        for (int e = 0; e < 2; ++e) {
            const int t = line.tables[e];
            if (t < 0 || (t != other.tables[0] && t != other.tables[1]))
                continue;
            const stBox& b = scene.tables[static_cast<size_t>(t)];
            const double lo = vertical ? b.l : b.t, hi = vertical ? b.r : b.b;
            if (s.c >= lo - tableRound && s.c <= hi + tableRound)
                out.emplace_back(vertical ? b.t - tableRound : b.l - tableRound,
                                 vertical ? b.b + tableRound : b.r + tableRound);
        }
    };
    // The end of the line whose straight stub the stretch is, or -1: the stretch leaves the end
    // across the side it sits on.
    auto stubEnd = [vertical](const stStretch& s, const stLineShape& line) {
        for (int e = 0; e < 2; ++e) {
            const Diagram::CPosition& p = e == 0 ? line.route.front() : line.route.back();
            const double across = vertical ? p.GetX() : p.GetY();
            const double along = vertical ? p.GetY() : p.GetX();
            const bool crossesSide = vertical ? line.sides[e] == 90 || line.sides[e] == 270
                                              : line.sides[e] == 0 || line.sides[e] == 180;
            if (crossesSide && across == s.c && (along == s.lo || along == s.hi))
                return e;
        }
        return -1;
    };
    std::vector<std::pair<double, double>> out;
    for (size_t i = 0; i < stretches.size(); ++i) {
        const stStretch& s = stretches[i];
        for (size_t j = i + 1; j < stretches.size() && stretches[j].c - s.c < apart; ++j) {
            const stStretch& o = stretches[j];
            if (o.line == s.line)
                continue;
            const std::pair<int, int> pair{std::min(s.line, o.line), std::max(s.line, o.line)};
            const bool same = o.c - s.c <= sameTrack;
            if (oneTrack.count(pair) || (!same && close.count(pair)))
                continue;
            const double lo = std::max(s.lo, o.lo), hi = std::min(s.hi, o.hi);
            if (hi - lo < kAlong)
                continue;
            const stLineShape& a = scene.lines[static_cast<size_t>(s.line)];
            const stLineShape& b = scene.lines[static_cast<size_t>(o.line)];
            // The stubs of one side keep the spacing of its connection points: a crowded side's
            // lines fan out from them, each stub as long as its place in the fan needs. Two stubs
            // from one point are one track.
            const int ea = stubEnd(s, a), eb = stubEnd(o, b);
            if (ea >= 0 && eb >= 0 && a.tables[ea] >= 0 && a.tables[ea] == b.tables[eb] &&
                a.sides[ea] == b.sides[eb] && s.c != o.c) {
                // Both leave the side: the shorter one's length.
                const double run = hi - lo;
                longestFan = std::max(longestFan, run);
                if (run > FanNeeds(scene.rules, beyond(a.tables[ea], a.sides[ea], s.c, o.c)) &&
                    fans.insert(pair).second && fans.size() <= kMostListed) {
                    std::ostringstream f;
                    f << a.name << " and " << b.name << " leave "
                      << scene.tableNames[static_cast<size_t>(a.tables[ea])] << " " << (o.c - s.c)
                      << " apart for " << run;
                    faults.push_back(f.str());
                }
                continue;
            }
            out.clear();
            excluded(s, a, b, out);
            excluded(o, b, a, out);
            if (LengthLeft(lo, hi, out) < kAlong)
                continue;
            if (same) {
                oneTrack.insert(pair);
                close.erase(pair);
                if (oneTrack.size() <= kMostListed) {
                    std::ostringstream f;
                    f << a.name << " and " << b.name << " run on one track, "
                      << (vertical ? "x=" : "y=") << s.c << " and " << o.c << " from " << lo
                      << " to " << hi;
                    faults.push_back(f.str());
                }
            } else {
                close.insert(pair);
            }
        }
    }
}

// Crossings between the vertical and horizontal stretches of different lines, each counted in
// the cell that holds it.
inline int Crossings(const std::vector<stStretch>& verticals,
                     const std::vector<stStretch>& horizontals)
{
    constexpr double kCell = 256.0;
    auto key = [](int64_t cx, int64_t cy) { return cx * 1000003 + cy; };
    std::unordered_map<int64_t, std::vector<int>> cells;
    for (size_t i = 0; i < horizontals.size(); ++i) {
        const stStretch& h = horizontals[i];
        const int64_t cy = static_cast<int64_t>(std::floor(h.c / kCell));
        for (int64_t cx = static_cast<int64_t>(std::floor(h.lo / kCell));
             cx <= static_cast<int64_t>(std::floor(h.hi / kCell)); ++cx)
            cells[key(cx, cy)].push_back(static_cast<int>(i));
    }
    int crossings = 0;
    for (const stStretch& v : verticals) {
        const int64_t cx = static_cast<int64_t>(std::floor(v.c / kCell));
        for (int64_t cy = static_cast<int64_t>(std::floor(v.lo / kCell));
             cy <= static_cast<int64_t>(std::floor(v.hi / kCell)); ++cy) {
            auto it = cells.find(key(cx, cy));
            if (it == cells.end())
                continue;
            for (int k : it->second) {
                const stStretch& h = horizontals[static_cast<size_t>(k)];
                if (h.line != v.line && v.c > h.lo && v.c < h.hi && h.c > v.lo && h.c < v.hi)
                    ++crossings;
            }
        }
    }
    return crossings;
}

inline stDiagramGeometry Measure(const stScene& scene)
{
    stDiagramGeometry g;
    g.rules = scene.rules;
    g.tables = static_cast<int>(scene.tables.size());
    g.lines = static_cast<int>(scene.lines.size());
    const CBoxGrid tables(scene.tables), tabs(scene.tabs);
    std::vector<stStretch> verticals, horizontals;
    std::vector<int> bends;
    for (size_t id = 0; id < scene.lines.size(); ++id) {
        const stLineShape& line = scene.lines[id];
        const std::vector<Diagram::CPosition>& route = line.route;
        bool throughOther = false, throughOwn = false;
        for (size_t k = 1; k < route.size(); ++k) {
            const Diagram::CPosition &a = route[k - 1], &b = route[k];
            g.length += std::abs(b.GetX() - a.GetX()) + std::abs(b.GetY() - a.GetY());
            if (a.GetX() == b.GetX() && a.GetY() != b.GetY())
                verticals.push_back({a.GetX(), std::min(a.GetY(), b.GetY()),
                                     std::max(a.GetY(), b.GetY()), static_cast<int>(id),
                                     static_cast<int>(k - 1)});
            else if (a.GetY() == b.GetY() && a.GetX() != b.GetX())
                horizontals.push_back({a.GetY(), std::min(a.GetX(), b.GetX()),
                                       std::max(a.GetX(), b.GetX()), static_cast<int>(id),
                                       static_cast<int>(k - 1)});
            for (int t : tables.Near(a, b)) {
                if (!Enters(a, b, scene.tables[static_cast<size_t>(t)]))
                    continue;
                const bool own = t == line.tables[0] || t == line.tables[1];
                if (!(own ? throughOwn : throughOther))
                    g.faults.push_back(line.name + (own ? ": runs under its own table " : ": runs under ") +
                                       scene.tableNames[static_cast<size_t>(t)]);
                (own ? throughOwn : throughOther) = true;
            }
            for (int t : tabs.Near(a, b)) {
                if (Enters(a, b, scene.tabs[static_cast<size_t>(t)])) {
                    ++g.tabsCrossed;
                    g.faults.push_back(line.name + ": crosses the caption tab of " +
                                       scene.tabNames[static_cast<size_t>(t)]);
                }
            }
        }
        g.linesThroughTables += throughOther ? 1 : 0;
        g.linesThroughOwnTables += throughOwn ? 1 : 0;
        if (CrossesItself(route)) {
            ++g.selfCrossing;
            std::ostringstream f;
            f << line.name << ": crosses itself:";
            for (const Diagram::CPosition& p : route)
                f << " " << p.GetX() << "," << p.GetY();
            g.faults.push_back(f.str());
        }
        bends.push_back(Bends(route));

        // Each end: on its table's outline, leaving it straight, its mark beside no other table.
        for (int e = 0; e < 2 && route.size() >= 2; ++e) {
            const int t = line.tables[e];
            const Diagram::CPosition& p = line.marks[e];
            const bool onRoute = p == (e == 0 ? route.front() : route.back());
            const int32_t side = line.sides[e];
            const stBox own = t >= 0 ? scene.tables[static_cast<size_t>(t)] : stBox{0, 0, 0, 0};
            const Diagram::CPosition& next = e == 0 ? route[1] : route[route.size() - 2];
            const double dx = next.GetX() - p.GetX(), dy = next.GetY() - p.GetY();
            bool onSide = false, straight = false;
            switch (side) {
            case 0:
                onSide = p.GetX() == own.r && p.GetY() > own.t && p.GetY() < own.b;
                straight = dy == 0 && dx >= 12;
                break;
            case 180:
                onSide = p.GetX() == own.l && p.GetY() > own.t && p.GetY() < own.b;
                straight = dy == 0 && dx <= -12;
                break;
            case 90:
                onSide = p.GetY() == own.t && p.GetX() > own.l && p.GetX() < own.r;
                straight = dx == 0 && dy <= -12;
                break;
            case 270:
                onSide = p.GetY() == own.b && p.GetX() > own.l && p.GetX() < own.r;
                straight = dx == 0 && dy >= 12;
                break;
            default:
                break;
            }
            const stBox mark = BoxOf(Diagram::ERD::CErdRelationSymbol::BoxOnSide(p, side));
            bool besideOther = false;
            for (int o : tables.Near(Diagram::CPosition(mark.l, mark.t), Diagram::CPosition(mark.r, mark.b))) {
                const stBox& b = scene.tables[static_cast<size_t>(o)];
                if (o != t && mark.l < b.r && mark.r > b.l && mark.t < b.b && mark.b > b.t)
                    besideOther = true;
            }
            if (t < 0 || !onRoute || !onSide || !straight || besideOther) {
                ++g.endsAstray;
                const std::string table = t >= 0 ? scene.tableNames[static_cast<size_t>(t)] : "?";
                g.faults.push_back(line.name + ": the mark at " + table +
                                   (!onRoute ? " is not at the line's end"
                                    : !onSide ? " is not on its outline"
                                            : !straight ? " has no straight stub" : " overlaps another table"));
            }
        }
    }
    if (!bends.empty()) {
        std::sort(bends.begin(), bends.end());
        const size_t n = bends.size();
        g.medianBends = n % 2 ? bends[n / 2] : (bends[n / 2 - 1] + bends[n / 2]) / 2.0;
        g.mostBends = bends.back();
    }
    std::set<std::pair<int, int>> oneTrack, close, fans;
    MeasureTracks(scene, verticals, true, oneTrack, close, fans, g.longestFan, g.faults);
    MeasureTracks(scene, horizontals, false, oneTrack, close, fans, g.longestFan, g.faults);
    g.fansTooLong = static_cast<int>(fans.size());
    for (const auto& pair : oneTrack)
        close.erase(pair);
    g.sharedTracks = static_cast<int>(oneTrack.size());
    g.closeTracks = static_cast<int>(close.size());
    g.crossings = Crossings(verticals, horizontals);
    return g;
}

template <class T> void Collect(Diagram::CObject* object, std::vector<T*>& out)
{
    if (auto* t = dynamic_cast<T*>(object))
        out.push_back(t);
    if (auto* areas = dynamic_cast<Diagram::IObjectChildren<Diagram::CObjectArea>*>(object))
        for (Diagram::CObjectArea* area : areas->GetChildren())
            Collect(area, out);
}

inline std::string Name(const Diagram::ERD::CErdRelation* line)
{
    auto name = [](const Diagram::ERD::CTable* t) {
        return t ? t->GetName().toStdString() : std::string("?");
    };
    return name(line->GetSourceTable()) + " -> " + name(line->GetTargetTable());
}

} // namespace RouteGeometry

// Plans the routes for the current positions and measures them; with plainRoutes, measures the
// two-elbow routes of the connections' own sides instead (what the lines were before routing).
inline stDiagramGeometry MeasureGeometry(Diagram::ERD::CModel& model, bool plainRoutes = false)
{
    using namespace RouteGeometry;
    if (!plainRoutes)
        model.PlanRoutes();
    stScene scene;
    scene.rules = model.RoutingRules();
    std::vector<Diagram::ERD::CTable*> tables;
    std::vector<Diagram::ERD::CRegion*> regions;
    Collect(&model, tables);
    Collect(&model, regions);
    std::unordered_map<const Diagram::ERD::CTable*, int> tableIndex;
    for (Diagram::ERD::CTable* t : tables) {
        tableIndex[t] = static_cast<int>(scene.tables.size());
        scene.tables.push_back(BoxOf(t->GetAbsoluteRectangle()));
        scene.tableNames.push_back(t->GetName().toStdString());
    }
    for (Diagram::ERD::CRegion* r : regions) {
        scene.tabs.push_back(BoxOf(r->GetCaptionTab()));
        scene.tabNames.push_back(r->GetName().toStdString());
    }
    for (Diagram::CObjectRelation* relation : model.GetRelations().GetChildren()) {
        auto* line = dynamic_cast<Diagram::ERD::CErdRelation*>(relation);
        if (!line || line->IsSplitted())
            continue;
        stLineShape shape;
        shape.route = plainRoutes ? line->GetPlainRoute() : line->GetRoute();
        if (shape.route.size() < 2)
            continue;
        shape.name = Name(line);
        for (int e = 0; e < 2; ++e) {
            Diagram::CObjectRelationConnection* connection = e == 0 ? line->GetSource() : line->GetTarget();
            const Diagram::ERD::CTable* table = e == 0 ? line->GetSourceTable() : line->GetTargetTable();
            auto it = tableIndex.find(table);
            shape.tables[e] = it != tableIndex.end() ? it->second : -1;
            line->GetDrawnEnd(connection, shape.marks[e], shape.sides[e]);
            if (plainRoutes) {
                shape.marks[e] = connection->GetLocalPosition();
                shape.sides[e] = connection->GetSide();
            }
        }
        scene.lines.push_back(std::move(shape));
    }
    return Measure(scene);
}

} // namespace DiagramTest
