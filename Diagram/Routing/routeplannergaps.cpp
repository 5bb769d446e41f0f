// The gaps the crowded lines need widened, the crowded segments spread across the room opened,
// and the routes moved as the gaps widen.
#include <Diagram/Routing/routeplannerinternal.h>

#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/routeobstacle.h>
#include <Diagram/Routing/trackindex.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

bool NearSharedBox(const stRoutingRules& rules, const stLine& line, const stLine& other,
                   const CPosition& a, const CPosition& b)
{
    for (int e = 0; e < 2; ++e) {
        if (line.owners[e] != other.owners[0] && line.owners[e] != other.owners[1])
            continue;
        // A segment that runs on past the round shares the track out there.
        const CRectangle& box = line.boxes[e];
        if (std::min(a.GetX(), b.GetX()) >= box.GetLeft() - rules.meetingRound &&
            std::max(a.GetX(), b.GetX()) <= box.GetRight() + rules.meetingRound &&
            std::min(a.GetY(), b.GetY()) >= box.GetTop() - rules.meetingRound &&
            std::max(a.GetY(), b.GetY()) <= box.GetBottom() + rules.meetingRound)
            return true;
    }
    return false;
}

// The gaps that hold more lines than tracks: where an inner segment of a line still runs
// closer than the track gap beside another line, the gap it runs in grows by the tracks it
// lacks. A cut runs across the whole diagram, so a gap lacks as many tracks as the most of its
// crowded segments lying side by side at one place along it need, not all of them together:
// two segments on one track need one track more. The cut lies at the gap's middle crowded
// segment, or below it where what crowds it lies lower: a cut at a segment's own coordinate
// moves nothing on it or below it, so a segment beside a stub below it never parted.
// The stubs at the ends are left out: they part as they leave their side. Only the crowded
// lines can have such segments.
std::vector<stGapNeed> GapNeeds(const stRoutingRules& rules, const std::vector<stLine>& lines,
                                const std::vector<size_t>& crowded, CTrackIndex& index,
                                CPlanWorkers* workers)
{
    struct stCrowded {
        double at, from, to;
        stGrown segment;
        // The lower of its own coordinate and that of what crowds it.
        double below;
        bool operator<(const stCrowded& o) const
        {
            return std::tie(at, from, to, segment.line, segment.segment) <
                   std::tie(o.at, o.from, o.to, o.segment.line, o.segment.segment);
        }
    };
    // Each cut with its axis: vertical segments' x (0), horizontal ones' y (1).
    using TCut = std::pair<int, stCrowded>;
    const std::vector<TCut> found = GatheredSideBySide<TCut>(
        index, workers, crowded.size(), [&](size_t first, size_t end, std::vector<TCut>& out) {
            for (size_t c = first; c < end; ++c) {
                const size_t l = crowded[c];
                const stLine& line = lines[l];
                if (!line.movable)
                    continue;
                for (size_t k = 1; k + 2 < line.points.size(); ++k) {
                    const CPosition& a = line.points[k];
                    const CPosition& b = line.points[k + 1];
                    const auto by =
                        index.BlockingSegment(static_cast<int>(l), a, b, rules.trackGap);
                    if (by.line < 0 ||
                        NearSharedBox(rules, line, lines[static_cast<size_t>(by.line)], a, b))
                        continue;
                    // The cut lies below both, so that it parts them also where the other is a
                    // stub.
                    const CPosition& o = lines[static_cast<size_t>(by.line)].points[by.segment];
                    const bool vertical = a.GetX() == b.GetX();
                    if (!vertical && a.GetY() != b.GetY())
                        continue;
                    auto across = [vertical](const CPosition& p) {
                        return vertical ? p.GetX() : p.GetY();
                    };
                    auto along = [vertical](const CPosition& p) {
                        return vertical ? p.GetY() : p.GetX();
                    };
                    out.push_back({vertical ? 0 : 1,
                                   {across(a),
                                    std::min(along(a), along(b)),
                                    std::max(along(a), along(b)),
                                    {l, k},
                                    std::min(across(a), across(o))}});
                }
            }
        });
    std::vector<stCrowded> cuts[2];
    for (const TCut& cut : found)
        cuts[cut.first].push_back(cut.second);
    std::vector<stGapNeed> needs;
    std::vector<std::pair<double, int>> ends;
    for (int axis = 0; axis < 2; ++axis) {
        std::sort(cuts[axis].begin(), cuts[axis].end());
        // The segments of one gap lie within a channel's width of each other.
        for (size_t i = 0; i < cuts[axis].size();) {
            size_t j = i;
            while (j + 1 < cuts[axis].size() &&
                   cuts[axis][j + 1].at - cuts[axis][j].at < rules.channel)
                ++j;
            // The most segments of the gap beside each other at one place along it; an end
            // sorts before a start there, so that segments that only touch are not side by side.
            ends.clear();
            for (size_t c = i; c <= j; ++c) {
                ends.emplace_back(cuts[axis][c].from - rules.trackGap, 1);
                ends.emplace_back(cuts[axis][c].to + rules.trackGap, -1);
            }
            std::sort(ends.begin(), ends.end(), [](const auto& p, const auto& q) {
                return p.first != q.first ? p.first < q.first : p.second < q.second;
            });
            int depth = 0, most = 0;
            for (const auto& e : ends)
                most = std::max(most, depth += e.second);
            // A round gives room to about half of the segments beside each other: the moves apart
            // that follow part many of the others in the room their neighbours left, so that
            // asking for all of them at once widens more than the lines need.
            stGapNeed need;
            const stCrowded& middle = cuts[axis][(i + j) / 2];
            need.widening = {axis == 0, std::min(middle.at, middle.below),
                             rules.trackGap * static_cast<double>((std::max(most, 2) + 1) / 2)};
            for (size_t c = i; c <= j; ++c)
                need.segments.push_back(cuts[axis][c].segment);
            needs.push_back(std::move(need));
            i = j + 1;
        }
    }
    return needs;
}

std::vector<stGapWidening> GapsToWiden(const stRoutingRules& rules,
                                       const std::vector<stLine>& lines,
                                       const std::vector<size_t>& crowded, CTrackIndex& index)
{
    std::vector<stGapWidening> widenings;
    for (const stGapNeed& need : GapNeeds(rules, lines, crowded, index))
        widenings.push_back(need.widening);
    return widenings;
}

CHighestOverlapping::CHighestOverlapping(const std::vector<std::pair<double, double>>& stretches)
{
    std::vector<double> ends;
    ends.reserve(2 * stretches.size());
    for (const auto& [from, to] : stretches) {
        ends.push_back(from);
        ends.push_back(to);
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    auto place = [&ends](double v) {
        return 2 *
               static_cast<size_t>(std::lower_bound(ends.begin(), ends.end(), v) - ends.begin());
    };
    m_places.reserve(stretches.size());
    for (const auto& [from, to] : stretches)
        m_places.emplace_back(place(from), place(to));
    m_size = std::max<size_t>(1, 2 * ends.size() - (ends.empty() ? 0 : 1));
    m_whole.assign(4 * m_size, 0);
    m_any.assign(4 * m_size, 0);
}

void CHighestOverlapping::Place(size_t i, int number)
{
    // A placed stretch holds its ends and the room between.
    Raise(1, 0, m_size - 1, m_places[i].first, m_places[i].second, number);
}

int CHighestOverlapping::Highest(size_t i) const
{
    // Another overlaps this one where it holds a place strictly inside it: the rooms next to its
    // ends and what lies between.
    return Highest(1, 0, m_size - 1, m_places[i].first + 1, m_places[i].second - 1);
}

void CHighestOverlapping::Raise(size_t node, size_t lo, size_t hi, size_t from, size_t to,
                                int number)
{
    if (to < lo || hi < from)
        return;
    m_any[node] = std::max(m_any[node], number);
    if (from <= lo && hi <= to) {
        m_whole[node] = std::max(m_whole[node], number);
        return;
    }
    const size_t middle = lo + (hi - lo) / 2;
    Raise(2 * node, lo, middle, from, to, number);
    Raise(2 * node + 1, middle + 1, hi, from, to, number);
}

int CHighestOverlapping::Highest(size_t node, size_t lo, size_t hi, size_t from, size_t to) const
{
    if (to < lo || hi < from)
        return 0;
    if (from <= lo && hi <= to)
        return m_any[node];
    const size_t middle = lo + (hi - lo) / 2;
    return std::max({m_whole[node], Highest(2 * node, lo, middle, from, to),
                     Highest(2 * node + 1, middle + 1, hi, from, to)});
}

CSideBySideOrder::CSideBySideOrder(size_t longestRun)
    : m_longestRun(std::max<size_t>(longestRun, 2))
{
}

size_t CSideBySideOrder::Place(double from, double to, const double ends[2], const bool low[2])
{
    // Passing one placed segment, so that it lies on the low side, changes the crossings by
    // those the two lines make with it on the low side less those with it on the high side:
    // where a neighbour of one leaves it within the other's span, by one, up or down as the
    // neighbour leaves towards the other or away. The first place where the changes summed
    // from the low side are least is the first where the crossings are fewest.
    const double own[2] = {low[0] ? 1.0 : -1.0, low[1] ? 1.0 : -1.0};
    const double reachLo = std::min({from, ends[0], ends[1]});
    const double reachHi = std::max({to, ends[0], ends[1]});
    int sum = 0, least = 0;
    size_t place = 0, before = 0, runOf = 0, inRun = 0;
    for (size_t r = 0; r < m_runs.size(); ++r) {
        const stRun& run = m_runs[r];
        const size_t n = run.from.size();
        // A place changes the crossings only where the two stretches overlap: a run that lies
        // wholly beside the segment along the gap changes none. A long gap's segments mostly
        // lie so, and looking at each made its spreading cost their square.
        if (run.hi <= reachLo || run.lo >= reachHi) {
            before += n;
            continue;
        }
        m_changes.resize(n);
        // First each place's change, two at a time and without a branch: as plain code the
        // compiler branches on each comparison, which goes either way as often. Then their sums
        // in order.
        const double *f = run.from.data(), *t = run.to.data();
        const double *e0 = run.ends[0].data(), *e1 = run.ends[1].data();
        const double *s0 = run.signs[0].data(), *s1 = run.signs[1].data();
        double* changes = m_changes.data();
        size_t q = 0;
#if defined(__SSE2__)
        const __m128d spanLo = _mm_set1_pd(from), spanHi = _mm_set1_pd(to);
        const __m128d end0 = _mm_set1_pd(ends[0]), end1 = _mm_set1_pd(ends[1]);
        const __m128d own0 = _mm_set1_pd(own[0]), own1 = _mm_set1_pd(own[1]);
        // A comparison gives all ones or none: a sign, or zero, taken by its bits.
        const auto where = [](__m128d v, __m128d lo, __m128d hi, __m128d value) {
            return _mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(v, lo), _mm_cmplt_pd(v, hi)), value);
        };
        for (; q + 2 <= n; q += 2) {
            const __m128d lo = _mm_loadu_pd(f + q), hi = _mm_loadu_pd(t + q);
            const __m128d change = _mm_add_pd(
                _mm_add_pd(where(_mm_loadu_pd(e0 + q), spanLo, spanHi, _mm_loadu_pd(s0 + q)),
                           where(_mm_loadu_pd(e1 + q), spanLo, spanHi, _mm_loadu_pd(s1 + q))),
                _mm_add_pd(where(end0, lo, hi, own0), where(end1, lo, hi, own1)));
            _mm_storeu_pd(changes + q, change);
        }
#endif
        for (; q < n; ++q) {
            const auto within = [](double v, double lo, double hi) { return v > lo && v < hi; };
            changes[q] = (within(e0[q], from, to) ? s0[q] : 0.0) +
                         (within(e1[q], from, to) ? s1[q] : 0.0) +
                         (within(ends[0], f[q], t[q]) ? own[0] : 0.0) +
                         (within(ends[1], f[q], t[q]) ? own[1] : 0.0);
        }
        for (size_t i = 0; i < n; ++i) {
            sum += static_cast<int>(changes[i]);
            if (sum < least) {
                least = sum;
                place = before + i + 1;
                runOf = r;
                inRun = i + 1;
            }
        }
        before += n;
    }
    if (m_runs.empty())
        m_runs.emplace_back();
    // A place at a run's end goes into that run; a full run is split in two first.
    stRun* run = &m_runs[runOf];
    if (run->from.size() >= m_longestRun) {
        const size_t half = run->from.size() / 2;
        stRun upper;
        auto split = [half](auto& lower, auto& higher) {
            higher.assign(lower.begin() + static_cast<ptrdiff_t>(half), lower.end());
            lower.resize(half);
        };
        split(run->from, upper.from);
        split(run->to, upper.to);
        for (int e = 0; e < 2; ++e) {
            split(run->ends[e], upper.ends[e]);
            split(run->signs[e], upper.signs[e]);
        }
        split(run->numbers, upper.numbers);
        run->Fit();
        upper.Fit();
        m_runs.insert(m_runs.begin() + static_cast<ptrdiff_t>(runOf) + 1, std::move(upper));
        if (inRun > half) {
            ++runOf;
            inRun -= half;
        }
        run = &m_runs[runOf];
    }
    Insert(*run, inRun, from, to, ends, low);
    return place;
}

void CSideBySideOrder::Insert(stRun& run, size_t at, double from, double to, const double ends[2],
                              const bool low[2])
{
    const auto place = [at](auto& values) { return values.begin() + static_cast<ptrdiff_t>(at); };
    run.from.insert(place(run.from), from);
    run.to.insert(place(run.to), to);
    for (int e = 0; e < 2; ++e) {
        run.ends[e].insert(place(run.ends[e]), ends[e]);
        run.signs[e].insert(place(run.signs[e]), low[e] ? -1.0 : 1.0);
    }
    run.numbers.insert(place(run.numbers), m_size++);
    run.lo = std::min({run.lo, from, ends[0], ends[1]});
    run.hi = std::max({run.hi, to, ends[0], ends[1]});
}

void CSideBySideOrder::stRun::Fit()
{
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    for (size_t q = 0; q < from.size(); ++q) {
        lo = std::min({lo, from[q], ends[0][q], ends[1][q]});
        hi = std::max({hi, to[q], ends[0][q], ends[1][q]});
    }
}

std::vector<size_t> CSideBySideOrder::Order() const
{
    std::vector<size_t> order;
    order.reserve(m_size);
    for (const stRun& run : m_runs)
        order.insert(order.end(), run.numbers.begin(), run.numbers.end());
    return order;
}

namespace
{

// A segment of a widened gap the spreading places: its coordinate and its stretch along the
// gap, where along the gap its two neighbours leave it and whether to the low side.
struct stSpreadMember {
    double at, from, to;
    double ends[2];
    bool low[2];
    stGrown segment;
    int track = -1;

    bool SameAs(const stSpreadMember& o) const
    {
        return at == o.at && from == o.from && to == o.to && ends[0] == o.ends[0] &&
               ends[1] == o.ends[1] && low[0] == o.low[0] && low[1] == o.low[1] &&
               segment.line == o.segment.line && segment.segment == o.segment.segment;
    }
};

// The gap's inner segments that run along it, by their coordinate and stretch, as the lines
// lie now.
void SpreadMembers(const std::vector<stLine>& lines, const stGapNeed& need,
                   std::vector<stSpreadMember>& members)
{
    const bool vertical = need.widening.vertical;
    members.clear();
    for (const stGrown& s : need.segments) {
        const stLine& line = lines[s.line];
        const TPoints& p = line.points;
        const size_t k = s.segment;
        if (!line.movable || k == 0 || k + 2 >= p.size())
            continue;
        if (vertical ? p[k].GetX() != p[k + 1].GetX() : p[k].GetY() != p[k + 1].GetY())
            continue;
        auto cross = [vertical](const CPosition& q) { return vertical ? q.GetX() : q.GetY(); };
        auto along = [vertical](const CPosition& q) { return vertical ? q.GetY() : q.GetX(); };
        stSpreadMember m;
        m.at = cross(p[k]);
        m.from = std::min(along(p[k]), along(p[k + 1]));
        m.to = std::max(along(p[k]), along(p[k + 1]));
        m.ends[0] = along(p[k]);
        m.low[0] = cross(p[k - 1]) < m.at;
        m.ends[1] = along(p[k + 1]);
        m.low[1] = cross(p[k + 2]) < m.at;
        m.segment = s;
        members.push_back(m);
    }
    std::sort(members.begin(), members.end(), [](const stSpreadMember& m, const stSpreadMember& n) {
        return std::tie(m.at, m.from, m.segment.line, m.segment.segment) <
               std::tie(n.at, n.from, n.segment.line, n.segment.segment);
    });
}

// The members in the order across the gap where each, in turn, crosses the fewest of those
// placed before it.
std::vector<size_t> SpreadOrder(const std::vector<stSpreadMember>& members)
{
    CSideBySideOrder sideBySide;
    for (const stSpreadMember& m : members)
        sideBySide.Place(m.from, m.to, m.ends, m.low);
    return sideBySide.Order();
}

// The gap's members put in their order from the low side: the order found side by side first
// where the members are as they were found, else one found anew.
void PutInOrder(std::vector<stSpreadMember>& members, const std::vector<stSpreadMember>& found,
                std::vector<size_t>& foundOrder)
{
    const bool asFound =
        members.size() == found.size() &&
        std::equal(members.begin(), members.end(), found.begin(),
                   [](const stSpreadMember& m, const stSpreadMember& f) { return m.SameAs(f); });
    const std::vector<size_t> byPlace = asFound ? std::move(foundOrder) : SpreadOrder(members);
    std::vector<stSpreadMember> order;
    order.reserve(members.size());
    for (size_t i : byPlace)
        order.push_back(members[i]);
    members.swap(order);
}

} // namespace

std::vector<size_t> SpreadAcross(std::vector<stLine>& lines, const std::vector<stGapNeed>& needs,
                                 const COrthogonalRouter& router, CTrackIndex& index,
                                 CPlanWorkers* workers)
{
    const double gap = router.Rules().trackGap;
    std::vector<size_t> movedLines;
    using stMember = stSpreadMember;
    // Each gap's members and their order, found side by side on the lines as they lie first: a
    // gap whose members an earlier gap's moves left as they were takes its order as found.
    std::vector<std::vector<stMember>> foundMembers(needs.size());
    std::vector<std::vector<size_t>> foundOrders(needs.size());
    RunInParts(
        workers, needs.size(),
        [&](size_t first, size_t end) {
            for (size_t n = first; n < end; ++n) {
                SpreadMembers(lines, needs[n], foundMembers[n]);
                foundOrders[n] = SpreadOrder(foundMembers[n]);
            }
        },
        2);
    std::vector<stMember> members;
    TPoints moved;
    for (size_t n = 0; n < needs.size(); ++n) {
        const stGapNeed& need = needs[n];
        const bool vertical = need.widening.vertical;
        auto cross = [vertical](const CPosition& q) { return vertical ? q.GetX() : q.GetY(); };
        SpreadMembers(lines, need, members);
        PutInOrder(members, foundMembers[n], foundOrders[n]);
        const int tracks = static_cast<int>(std::floor(need.widening.by / gap)) + 1;
        // The segments take their tracks one by one, each kept clear of the lines already
        // placed and of those outside the gap. The others are hidden meanwhile: taken out and
        // put back, each would be indexed anew in full, where a few of its segments move.
        std::vector<size_t> given;
        for (const stMember& m : members)
            given.push_back(m.segment.line);
        SortUnique(given);
        for (size_t l : given)
            index.Hide(static_cast<int>(l));
        std::vector<bool> placed(lines.size(), false);
        // Each member's line's last member: the line goes back into the index with that one.
        std::vector<size_t> lastOfLine(members.size());
        {
            std::unordered_map<size_t, size_t> last;
            for (size_t i = members.size(); i-- > 0;)
                lastOfLine[i] = last.emplace(members[i].segment.line, i).first->second;
        }
        // The segments beside each other: their stretches along the gap, a track gap longer at
        // each end, overlap.
        std::vector<std::pair<double, double>> stretches;
        stretches.reserve(members.size());
        for (const stMember& m : members)
            stretches.emplace_back(m.from - gap, m.to + gap);
        CHighestOverlapping taken(stretches);
        for (size_t i = 0; i < members.size(); ++i) {
            stMember& m = members[i];
            // Beyond every track taken by a segment beside it, so that the order holds.
            const int lowest = taken.Highest(i);
            stLine& line = lines[m.segment.line];
            const size_t k = m.segment.segment;
            const int id = static_cast<int>(m.segment.line);
            const bool stubs = HasStubs(line.points, line.sides[0], line.sides[1], router.Rules().minimumStub);
            const size_t first = k - 1, last = std::min(k + 2, line.points.size() - 1);
            // A try changes the two points of the segment only, and Shifted sets them from the
            // route first: the route is copied once a member.
            moved = line.points;
            // A track further up lengthens the neighbour that leaves the segment downwards, so
            // that where that one runs into a box, along a frame or onto another line's track,
            // so does it on every track after.
            bool hopeless = false;
            // Where a try fails, next tells from which move on a try may succeed: the tracks short
            // of it are passed over. Most tries of a crowded gap fail on a neighbour that must
            // first grow, or shrink past the end of another line's segment beside it.
            double next = 0;
            auto take = [&](int track) {
                const double delta = need.widening.at + gap * track - m.at;
                next = delta;
                if (delta == 0) {
                    moved[k] = line.points[k];
                    moved[k + 1] = line.points[k + 1];
                } else if (!Shifted(router.Rules(), line, k, delta, stubs, moved, &next)) {
                    return false;
                }
                for (size_t j = first; j < last; ++j) {
                    const bool end = j == 0 || j + 2 == moved.size();
                    if (!router.IsSegmentClean(moved[j], moved[j + 1],
                                               end ? 0.0 : router.Rules().passClearance) ||
                        router.RunsAlongFrame(moved[j], moved[j + 1], gap)) {
                        hopeless = j != k && m.low[j < k ? 0 : 1];
                        return false;
                    }
                    const auto by = index.BlockingSegment(id, moved[j], moved[j + 1], gap);
                    if (by.line < 0)
                        continue;
                    hopeless = j != k && m.low[j < k ? 0 : 1];
                    // A neighbour that leaves upwards shortens as the segment moves up: it
                    // stays in the way of that segment while they share more than a point.
                    const double near = cross(moved[k]), far = cross(moved[j < k ? j : j + 1]);
                    if (j != k && far > near) {
                        const TPoints& q = lines[static_cast<size_t>(by.line)].points;
                        const double reach =
                            std::max(cross(q[by.segment]), cross(q[by.segment + 1]));
                        next = delta + std::min(far, reach) - 0.5 - near;
                    }
                    return false;
                }
                if (delta != 0 && MeetsItselfAround(moved, first, last))
                    return false;
                if (delta != 0) {
                    line.points = moved;
                    movedLines.push_back(m.segment.line);
                }
                m.track = track;
                return true;
            };
            // The first clean track from there; where none is, the separation takes it. A track
            // short of the next move is passed over, those a track's width from it tried.
            for (int t = lowest; t < tracks && m.track < 0 && !hopeless; ++t) {
                if (take(t))
                    continue;
                if (std::isinf(next)) {
                    hopeless = true;
                    continue;
                }
                const double skip = std::floor((next - need.widening.at + m.at) / gap) - 1;
                if (skip > t)
                    t = skip >= tracks ? tracks : static_cast<int>(skip);
            }
            if (m.track >= 0)
                taken.Place(i, m.track + 1);
            // A line with segments in this gap still to come is placed with the last of them.
            const bool more = lastOfLine[i] > i;
            if (!more && !placed[m.segment.line]) {
                index.Show(id, line.points);
                placed[m.segment.line] = true;
            }
        }
    }
    SortUnique(movedLines);
    return movedLines;
}

// The widenings that pay most, within the room left on each axis, which they use up: those
// that give the most crowded segments room for each unit the diagram grows come first, whole;
// the first that no longer fits takes what is left in whole track gaps, the others wait.
std::vector<stGapNeed> WithinRoom(std::vector<stGapNeed> needs, double room[2], double trackGap)
{
    std::vector<size_t> order(needs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Segments per unit, compared without dividing: a / b > c / d as a * d > c * b.
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        return static_cast<double>(needs[i].segments.size()) * needs[j].widening.by >
               static_cast<double>(needs[j].segments.size()) * needs[i].widening.by;
    });
    for (size_t i : order) {
        stGapWidening& w = needs[i].widening;
        double& left = room[w.vertical ? 0 : 1];
        w.by = std::min(w.by, std::floor(left / trackGap) * trackGap);
        left -= w.by;
    }
    needs.erase(std::remove_if(needs.begin(), needs.end(),
                               [](const stGapNeed& n) { return n.widening.by <= 0; }),
                needs.end());
    return needs;
}

// Each gap's widening and the segments in it, but not where the gap lies.
uint64_t NeedsStamp(const std::vector<stGapNeed>& needs)
{
    uint64_t h = Mix(1469598103934665603ULL, static_cast<double>(needs.size()));
    for (const stGapNeed& need : needs) {
        h = Mix(Mix(h, need.widening.vertical ? 1.0 : 0.0), need.widening.by);
        for (const stGrown& segment : need.segments)
            h = Mix(Mix(h, static_cast<double>(segment.line)), static_cast<double>(segment.segment));
    }
    return h;
}

// Where a box lies once the gaps widened: a table moves with its left and top edges and keeps
// its size; a frame grows by the cuts that run through it.
CRectangle Shifted(const CRectangle& r, const CGapShift& shift, bool grows)
{
    const double l = shift.X(r.GetLeft()), t = shift.Y(r.GetTop());
    if (grows)
        return CRectangle(l, t, shift.X(r.GetRight()), shift.Y(r.GetBottom()));
    return CRectangle(l, t, l + r.GetRight() - r.GetLeft(), t + r.GetBottom() - r.GetTop());
}

// The obstacles where the widening will put them, worked out instead of moving the diagram's
// objects after each round: a move makes each table's lines and sides follow it. A caption tab
// keeps its place in its frame's corner; one that spans its frame grows with it, the widest it
// can become.
std::vector<stRouteObstacle> ShiftedObstacles(const std::vector<stRouteObstacle>& obstacles,
                                              const CGapShift& shift)
{
    std::map<const CObject*, CRectangle> frames;
    for (const stRouteObstacle& o : obstacles)
        if (o.kind == stRouteObstacle::Frame)
            frames.emplace(o.owner, Normalised(o.rectangle));
    std::vector<stRouteObstacle> shifted = obstacles;
    for (stRouteObstacle& o : shifted) {
        const CRectangle r = Normalised(o.rectangle);
        const auto frame = frames.find(o.owner);
        if (o.kind == stRouteObstacle::Tab && frame != frames.end()) {
            const CRectangle& f = frame->second;
            const CRectangle grown = Shifted(f, shift, true);
            const double width = r.GetRight() - r.GetLeft() >= f.GetRight() - f.GetLeft() - 0.5
                                     ? grown.GetRight() - grown.GetLeft()
                                     : r.GetRight() - r.GetLeft();
            const double l = grown.GetLeft() + r.GetLeft() - f.GetLeft();
            const double t = grown.GetTop() + r.GetTop() - f.GetTop();
            o.rectangle = CRectangle(l, t, l + width, t + r.GetBottom() - r.GetTop());
        } else {
            o.rectangle = Shifted(r, shift, o.kind == stRouteObstacle::Frame);
        }
    }
    return shifted;
}

// Whether the shift moves everything within the rectangle grown by the margin alike, so that
// what lies there keeps its distances.
bool MovesAlike(const CGapShift& shift, const CRectangle& r, double margin)
{
    const double l = r.GetLeft() - margin, rr = r.GetRight() + margin;
    const double t = r.GetTop() - margin, b = r.GetBottom() + margin;
    return shift.X(rr) - rr == shift.X(l) - l && shift.Y(b) - b == shift.Y(t) - t;
}

// Moves the routes as the gaps widened: each end with its box, the points between as the shift
// says, the stubs straight. Distances across only grow, so a line comes closer to another or to
// a frame only where a segment of it grew along its track or its stub was put straight: answers
// those segments. A line that found no way apart, or no other route, keeps that answer where
// all that decided it moved alike; the others try again.
// The lines from first to before end moved so; the index still holds the routes as they were.
void ShiftLines(std::vector<stLine>& lines, size_t first, size_t end, const CGapShift& shift,
                const CTrackIndex& index, const COrthogonalRouter& router,
                std::vector<stGrown>& grown)
{
    for (size_t l = first; l < end; ++l) {
        stLine& line = lines[l];
        TPoints& points = line.points;
        const size_t n = points.size();
        bool stuck = line.stuck != 0 && line.stuck == HashOf(points);
        for (size_t k = 0; stuck && k + 1 < n; ++k) {
            const CPosition &a = points[k], &b = points[k + 1];
            if (!index.Conflicts(static_cast<int>(l), a, b, router.Rules().trackGap) &&
                !router.RunsAlongFrame(a, b, router.Rules().trackGap))
                continue;
            stuck = MovesAlike(shift, Bounds(points, k == 0 ? 0 : k - 1, std::min(k + 2, n - 1)),
                               router.Rules().MoveReach());
        }
        const bool unroutable = line.unroutable != 0 && line.unroutable == HashOf(points) &&
                                MovesAlike(shift, Bounds(points, 0, n - 1), router.Rules().SearchReach());
        CPosition ends[2];
        for (int e = 0; e < 2; ++e) {
            const CRectangle& old = line.boxes[e];
            const CPosition& p = e == 0 ? points.front() : points.back();
            ends[e] = CPosition(p.GetX() + shift.X(old.GetLeft()) - old.GetLeft(),
                                p.GetY() + shift.Y(old.GetTop()) - old.GetTop());
            line.boxes[e] = Shifted(old, shift, false);
        }
        const size_t before = grown.size();
        for (size_t k = 0; k + 1 < n; ++k) {
            const CPosition &a = points[k], &b = points[k + 1];
            if (shift.X(b.GetX()) - shift.X(a.GetX()) != b.GetX() - a.GetX() ||
                shift.Y(b.GetY()) - shift.Y(a.GetY()) != b.GetY() - a.GetY())
                grown.push_back({l, k});
        }
        for (CPosition& p : points)
            p = CPosition(shift.X(p.GetX()), shift.Y(p.GetY()));
        bool straightened = points.front() != ends[0] || points.back() != ends[1];
        points.front() = ends[0];
        points.back() = ends[1];
        // The stubs leave their sides straight.
        for (int e = 0; e < 2 && n >= 3; ++e) {
            const CPosition& end = ends[e];
            CPosition& next = e == 0 ? points[1] : points[n - 2];
            const CPosition was = next;
            if (IsHorizontalSide(line.sides[e]))
                next.SetY(end.GetY());
            else
                next.SetX(end.GetX());
            straightened = straightened || next != was;
        }
        if (straightened) {
            grown.resize(before);
            for (size_t k = 0; k + 1 < n; ++k)
                grown.push_back({l, k});
        }
        line.stuck = stuck && !straightened ? HashOf(points) : 0;
        line.unroutable = unroutable && !straightened ? HashOf(points) : 0;
    }
}

std::vector<stGrown> ShiftLines(std::vector<stLine>& lines, const CGapShift& shift,
                                CTrackIndex& index, const COrthogonalRouter& router,
                                CPlanWorkers* workers)
{
    return GatheredSideBySide<stGrown>(
        index, workers, lines.size(), [&](size_t first, size_t end, std::vector<stGrown>& out) {
            ShiftLines(lines, first, end, shift, index, router, out);
        });
}

} // namespace RoutePlanning

} // namespace Diagram
