#pragma once

#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/routeplannerstages.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

// The axis-parallel segments of the lines' routes in square cells, to count the crossings a
// changed route would make.
class CCrossingCells
{
public:
    // With workers, bands of cell rows are filled side by side: each cell's entries come out in
    // the same order as one thread gives them. Replace then compacts the cells side by side too,
    // and is never asked from an item the workers run.
    explicit CCrossingCells(const std::vector<stLine>& lines, CPlanWorkers* workers = nullptr)
        : m_workers(workers)
    {
        Build(lines);
    }

    // Made anew for the lines' routes as they are, in the memory the cells held: a plan's rounds
    // make them anew each time the widening moved the routes, and memory handed back and taken
    // again is mapped afresh, page by page.
    void Build(const std::vector<stLine>& lines)
    {
        CPlanWorkers* workers = m_workers;
        m_routes.resize(lines.size());
        m_ids.resize(lines.size());
        m_dropped = 0;
        m_x0 = m_y0 = 0;
        m_cols = m_rows = 1;
        // The cells cover the routes as they are; a point moved beyond falls in a border cell.
        double x0 = std::numeric_limits<double>::max(), y0 = x0;
        double x1 = std::numeric_limits<double>::lowest(), y1 = x1;
        for (const stLine& line : lines)
            for (const CPosition& p : line.points) {
                x0 = std::min(x0, p.GetX());
                y0 = std::min(y0, p.GetY());
                x1 = std::max(x1, p.GetX());
                y1 = std::max(y1, p.GetY());
            }
        if (x0 <= x1) {
            m_x0 = x0;
            m_y0 = y0;
            m_cols = std::min<int64_t>(static_cast<int64_t>((x1 - x0) / kCell) + 1, 4096);
            m_rows = std::min<int64_t>(static_cast<int64_t>((y1 - y0) / kCell) + 1, 4096);
        }
        for (auto& cells : m_cells) {
            for (auto& cell : cells)
                cell.clear();
            cells.resize(static_cast<size_t>(m_cols * m_rows));
        }
        // Each cell is given its room first: grown entry by entry, the cells of a long segment
        // would each move their entries several times over. The room is taken on this thread,
        // so that the cells' memory comes from one place, as it goes back there when they are
        // made anew.
        std::vector<uint32_t> counts[2];
        for (auto& count : counts)
            count.assign(static_cast<size_t>(m_cols * m_rows), 0);
        // The segments by the rows they reach, in the lines' order: a band of rows reads only
        // its own, where reading every line's segments for each band cost more than the cells.
        // Each line's segments get their places in the lines' order first, so that the lines
        // are read, and their routes kept, side by side.
        std::vector<uint32_t> firstOfLine(lines.size() + 1, 0);
        for (size_t l = 0; l < lines.size(); ++l)
            firstOfLine[l + 1] =
                firstOfLine[l] +
                static_cast<uint32_t>(std::max<size_t>(lines[l].points.size(), 1) - 1);
        std::vector<stEntry> entries(firstOfLine.back());
        RunInParts(workers, lines.size(), [&](size_t first, size_t end) {
            for (size_t l = first; l < end; ++l) {
                const TPoints& points = lines[l].points;
                auto& ids = m_ids[l];
                ids.resize(firstOfLine[l + 1] - firstOfLine[l]);
                for (size_t k = 0; k < ids.size(); ++k) {
                    ids[k] = firstOfLine[l] + static_cast<uint32_t>(k);
                    entries[ids[k]] = Entry(static_cast<int>(l), ids[k], points[k], points[k + 1]);
                }
                m_routes[l] = points;
            }
        });
        std::vector<uint32_t> rowFirst(static_cast<size_t>(m_rows) + 1, 0);
        for (const stEntry& entry : entries) {
            const auto [r0, r1] = Rows(entry);
            for (int64_t r = r0; r <= r1; ++r)
                ++rowFirst[static_cast<size_t>(r) + 1];
        }
        for (size_t r = 0; r < static_cast<size_t>(m_rows); ++r)
            rowFirst[r + 1] += rowFirst[r];
        std::vector<uint32_t> byRow(rowFirst.back());
        {
            std::vector<uint32_t> next(rowFirst.begin(), rowFirst.end() - 1);
            for (size_t e = 0; e < entries.size(); ++e) {
                const auto [r0, r1] = Rows(entries[e]);
                for (int64_t r = r0; r <= r1; ++r)
                    byRow[next[static_cast<size_t>(r)]++] = static_cast<uint32_t>(e);
            }
        }
        auto eachInRow = [&](size_t first, size_t end, auto&& f) {
            for (size_t r = first; r < end; ++r)
                for (uint32_t i = rowFirst[r]; i < rowFirst[r + 1]; ++i)
                    f(entries[byRow[i]], static_cast<int64_t>(r));
        };
        // Bands of rows, every row in one where there are no workers.
        RunInParts(
            workers, static_cast<size_t>(m_rows),
            [&](size_t first, size_t end) {
                eachInRow(first, end, [&](const stEntry& entry, int64_t r) {
                    const auto [p, q] = Ends(entry);
                    auto& count = counts[entry.Vertical()];
                    ForCells(p, q, r, r, [&](int64_t cell) { ++count[static_cast<size_t>(cell)]; });
                });
            },
            1);
        for (int v = 0; v < 2; ++v)
            for (size_t cell = 0; cell < counts[v].size(); ++cell)
                m_cells[v][cell].reserve(counts[v][cell]);
        m_alive.assign(entries.size(), 1);
        RunInParts(
            workers, static_cast<size_t>(m_rows),
            [&](size_t first, size_t end) {
                eachInRow(first, end, [&](const stEntry& entry, int64_t r) { Add(entry, r, r); });
            },
            1);
    }

    // Puts the line on its new route. Most changes move a few segments of a long route, so
    // only the segments that differ leave and enter their cells. A cell's entries are counted,
    // never read in order.
    void Replace(int line, const TPoints& points)
    {
        TPoints& route = m_routes[static_cast<size_t>(line)];
        std::vector<uint32_t>& ids = m_ids[static_cast<size_t>(line)];
        if (route.size() == points.size()) {
            // Moved in place: the segments that differ are those at the places that do.
            for (size_t k = 0; k + 1 < points.size(); ++k) {
                if (route[k] == points[k] && route[k + 1] == points[k + 1])
                    continue;
                Drop(ids[k]);
                ids[k] = Add(line, points[k], points[k + 1]);
            }
            route = points;
            Compact();
            return;
        }
        // The segments of both routes by where they lie, with their places: one that both
        // hold keeps its entries.
        auto sorted = [line](const TPoints& of) {
            std::vector<std::pair<stEntry, size_t>> segments;
            for (size_t k = 0; k + 1 < of.size(); ++k)
                segments.emplace_back(Entry(line, 0, of[k], of[k + 1]), k);
            std::sort(segments.begin(), segments.end(), [](const auto& a, const auto& b) {
                return std::tie(a.first, a.second) < std::tie(b.first, b.second);
            });
            return segments;
        };
        const auto before = sorted(route), after = sorted(points);
        std::vector<uint32_t> kept(points.size() > 0 ? points.size() - 1 : 0);
        size_t i = 0;
        for (const auto& [entry, k] : after) {
            while (i < before.size() && before[i].first < entry)
                Drop(ids[before[i++].second]);
            if (i < before.size() && !(entry < before[i].first))
                kept[k] = ids[before[i++].second];
            else
                kept[k] = Add(line, points[k], points[k + 1]);
        }
        for (; i < before.size(); ++i)
            Drop(ids[before[i].second]);
        ids = std::move(kept);
        route = points;
        Compact();
    }
    // Puts every line whose route changed since on its route as it is now; false where so many
    // changed that cells made anew cost less (and fit the routes' bounds again).
    // With workers, the routes are compared side by side.
    bool Follow(const std::vector<stLine>& lines, CPlanWorkers* workers = nullptr)
    {
        if (lines.size() != m_routes.size())
            return false;
        std::vector<char> differs(lines.size(), 0);
        RunInParts(workers, lines.size(), [&](size_t first, size_t end) {
            for (size_t l = first; l < end; ++l)
                differs[l] = m_routes[l] != lines[l].points;
        });
        std::vector<size_t> changed;
        for (size_t l = 0; l < lines.size(); ++l) {
            if (differs[l])
                changed.push_back(l);
        }
        if (changed.size() * 4 > lines.size())
            return false;
        for (size_t l : changed)
            Replace(static_cast<int>(l), lines[l].points);
        return true;
    }
    // How many more crossings with the other lines the line makes on the new route than on the
    // old one: only the stretches that differ count.
    int Change(int line, const TPoints& from, const TPoints& to) const
    {
        return Crossings(line, to, from) - Crossings(line, from, to);
    }
    // Whether the route has the stretch from a to b as one of its segments.
    static bool Holds(const TPoints& route, const CPosition& a, const CPosition& b)
    {
        for (size_t i = 0; i + 1 < route.size(); ++i)
            if (route[i] == a && route[i + 1] == b)
                return true;
        return false;
    }
    // The crossings with the other lines of the route's stretches that the other route does not
    // hold; a second line given is left out too.
    int Crossings(int line, const TPoints& points, const TPoints& other, int besides = -1) const
    {
        int crossings = 0;
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            const CPosition &a = points[k], &b = points[k + 1];
            if (a == b || Holds(other, a, b))
                continue;
            crossings += SegmentCrossings(line, a, b, besides);
        }
        return crossings;
    }
    // Those of the stretch from a to b alone, which is not a point.
    int SegmentCrossings(int line, const CPosition& a, const CPosition& b, int besides = -1) const
    {
        int crossings = 0;
        // A crossing is met in the one cell that holds its point. An axis-parallel segment lies
        // in one row (or column) of cells, where a segment across it is met only in that cell:
        // only a slanted one has to ask.
        const bool vertical = a.GetX() == b.GetX();
        const bool straight = vertical || a.GetY() == b.GetY();
        const double lo = vertical ? std::min(a.GetY(), b.GetY()) : std::min(a.GetX(), b.GetX());
        const double hi = vertical ? std::max(a.GetY(), b.GetY()) : std::max(a.GetX(), b.GetX());
        const double c = vertical ? a.GetX() : a.GetY();
        const auto& cells = m_cells[!vertical];
        if (straight) {
            // Most entries of a cell run past: tested without a branch each.
            ForCells(a, b, [&](int64_t cell) {
                for (const stEntry& e : cells[static_cast<size_t>(cell)]) {
                    const bool across = (e.at > lo) & (e.at < hi) & (c > e.from) & (c < e.till) &
                                        (e.line != line) & (e.line != besides);
                    if (across)
                        crossings += m_alive[e.Id()];
                }
            });
            return crossings;
        }
        ForCells(a, b, [&](int64_t cell) {
            for (const stEntry& e : cells[static_cast<size_t>(cell)]) {
                if (e.line == line || e.line == besides)
                    continue;
                // The other segment runs across: its coordinate along ours, ours along it.
                const double at = e.at, from = e.from, till = e.till;
                if (!(at > lo && at < hi && c > from && c < till) || !m_alive[e.Id()])
                    continue;
                if ((vertical ? CellAt(c, at) : CellAt(at, c)) == cell)
                    ++crossings;
            }
        });
        return crossings;
    }

    // What Crossings counts on the part of the route from point k - 1 to point k + 2 (inner
    // segment k and its two neighbours) with segment k moved across its direction by each of
    // the deltas, the neighbours running from their far ends to it, into counts: the cells are
    // read once for all the deltas. False, with nothing counted, where segment k has no
    // direction, a neighbour does not run across it or the deltas are more than 32.
    bool SlideCrossings(int line, const TPoints& points, size_t k,
                        const std::vector<double>& deltas, std::vector<int>& counts) const
    {
        const CPosition &p0 = points[k - 1], &p1 = points[k], &p2 = points[k + 1],
                        &p3 = points[k + 2];
        const bool vertical = p1.GetX() == p2.GetX();
        if (vertical ? p1.GetY() == p2.GetY() : p1.GetY() != p2.GetY())
            return false;
        auto along = [vertical](const CPosition& q) { return vertical ? q.GetY() : q.GetX(); };
        auto cross = [vertical](const CPosition& q) { return vertical ? q.GetX() : q.GetY(); };
        if (along(p0) != along(p1) || along(p3) != along(p2) || deltas.empty())
            return false;
        // A point at the coordinates along and across segment k.
        auto at = [vertical](double a, double c) {
            return vertical ? CPosition(c, a) : CPosition(a, c);
        };
        // The deltas in order and where they put segment k across, each segment met counting
        // for a run of them: the runs start and end in the differences, summed up at the end.
        const double c = cross(p1);
        // On the stack for the slides' usual number: the straightening asks for every inner
        // segment that crosses a line.
        constexpr size_t kOnStack = 32;
        const size_t n = deltas.size();
        if (n > kOnStack)
            return false;
        double sorted[kOnStack], moved[kOnStack];
        int64_t bandOf[kOnStack];
        int starts[kOnStack + 1] = {};
        std::copy(deltas.begin(), deltas.end(), sorted);
        std::sort(sorted, sorted + n);
        for (size_t i = 0; i < n; ++i) {
            moved[i] = c + sorted[i];
            bandOf[i] = vertical ? Col(moved[i]) : Row(moved[i]);
        }
        auto count = [&](size_t first, size_t end) {
            if (first < end) {
                ++starts[first];
                --starts[end];
            }
        };
        // The first delta whose place lies above v, at or above v.
        auto above = [&](double v) {
            return static_cast<size_t>(std::upper_bound(moved, moved + n, v) - moved);
        };
        auto notBelow = [&](double v) {
            return static_cast<size_t>(std::lower_bound(moved, moved + n, v) - moved);
        };
        // Segment k meets the segments across it that the cells of its row (of its column, when
        // vertical) hold: a segment across that lies in several of the rows read counts for the
        // deltas that put segment k in the row it is met in.
        const double lo = std::min(along(p1), along(p2)), hi = std::max(along(p1), along(p2));
        const auto& acrossCells = m_cells[!vertical];
        ForCells(at(lo, moved[0]), at(hi, moved[n - 1]), [&](int64_t cell) {
            const int64_t band = vertical ? cell % m_cols : cell / m_cols;
            const size_t bandFirst =
                static_cast<size_t>(std::lower_bound(bandOf, bandOf + n, band) - bandOf);
            const size_t bandEnd =
                static_cast<size_t>(std::upper_bound(bandOf, bandOf + n, band) - bandOf);
            for (const stEntry& e : acrossCells[static_cast<size_t>(cell)]) {
                if (e.line == line || !(e.at > lo && e.at < hi) || !m_alive[e.Id()])
                    continue;
                // Strictly within the segment across.
                count(std::max(bandFirst, above(e.from)), std::min(bandEnd, notBelow(e.till)));
            }
        });
        // A neighbour from its far end to segment k lies in one column (row) of cells, where it
        // meets each segment along segment k's direction once: those strictly between its ends.
        const auto& alongCells = m_cells[vertical];
        for (const CPosition* far : {&p0, &p3}) {
            const double a = along(*far), f = cross(*far);
            ForCells(at(a, std::min(f, moved[0])), at(a, std::max(f, moved[n - 1])),
                     [&](int64_t cell) {
                         for (const stEntry& e : alongCells[static_cast<size_t>(cell)]) {
                             if (e.line == line || !(a > e.from && a < e.till) || !m_alive[e.Id()])
                                 continue;
                             if (e.at > f)
                                 count(above(e.at), n);
                             else if (e.at < f)
                                 count(0, notBelow(e.at));
                         }
                     });
        }
        // The runs summed up in place, then read in the order of the deltas given.
        for (size_t i = 1; i < n; ++i)
            starts[i] += starts[i - 1];
        counts.resize(n);
        for (size_t d = 0; d < n; ++d)
            counts[d] = starts[std::lower_bound(sorted, sorted + n, deltas[d]) - sorted];
        return true;
    }

private:
    // A segment of a line: where it lies across its direction and from where till where it
    // runs along it, held beside the line so that a count reads no route. Its number and
    // whether it is vertical share one word, so that a cell's entries stay small.
    struct stEntry {
        int line;
        uint32_t key;
        double at, from, till;

        bool Vertical() const { return key & 1u; }
        uint32_t Id() const { return key >> 1; }
        bool operator<(const stEntry& o) const
        {
            return std::make_tuple(Vertical(), at, from, till) <
                   std::make_tuple(o.Vertical(), o.at, o.from, o.till);
        }
    };
    static stEntry Entry(int line, uint32_t id, const CPosition& p, const CPosition& q)
    {
        const bool vertical = p.GetX() == q.GetX();
        const double from = vertical ? p.GetY() : p.GetX();
        const double till = vertical ? q.GetY() : q.GetX();
        return {line, id << 1 | static_cast<uint32_t>(vertical), vertical ? p.GetX() : p.GetY(),
                std::min(from, till), std::max(from, till)};
    }
    static std::pair<CPosition, CPosition> Ends(const stEntry& e)
    {
        if (e.Vertical())
            return {CPosition(e.at, e.from), CPosition(e.at, e.till)};
        return {CPosition(e.from, e.at), CPosition(e.till, e.at)};
    }
    // Out of the counts at once, out of its cells when they are next compacted: looking for
    // a long segment's entry in each of its cells cost more than every count that passes it.
    void Drop(uint32_t id)
    {
        m_alive[id] = 0;
        ++m_dropped;
    }
    // A new entry for the segment, in its cells; answers its number.
    uint32_t Add(int line, const CPosition& p, const CPosition& q)
    {
        const uint32_t id = static_cast<uint32_t>(m_alive.size());
        m_alive.push_back(1);
        Add(Entry(line, id, p, q));
        return id;
    }
    // Into the cells of the rows from first to last only, every row without them.
    void Add(const stEntry& entry, int64_t first = 0,
             int64_t last = std::numeric_limits<int64_t>::max())
    {
        const auto [p, q] = Ends(entry);
        ForCells(p, q, first, last, [&](int64_t cell) {
            m_cells[entry.Vertical()][static_cast<size_t>(cell)].push_back(entry);
        });
    }
    // Where a fifth of the entries were dropped, the cells let them go, and the entries that
    // stay are numbered anew, so that the counts read little more than they count. The lines
    // keep their numbers in their order, each cell its entries in theirs: cells and lines are
    // taken side by side.
    void Compact()
    {
        if (m_dropped * 5 <= m_alive.size())
            return;
        std::vector<uint32_t> firstOfLine(m_ids.size() + 1, 0);
        for (size_t l = 0; l < m_ids.size(); ++l)
            firstOfLine[l + 1] = firstOfLine[l] + static_cast<uint32_t>(m_ids[l].size());
        std::vector<uint32_t> renumbered(m_alive.size(), 0);
        RunInParts(m_workers, m_ids.size(), [&](size_t first, size_t end) {
            for (size_t l = first; l < end; ++l) {
                uint32_t next = firstOfLine[l];
                for (uint32_t& id : m_ids[l]) {
                    renumbered[id] = next;
                    id = next++;
                }
            }
        });
        const size_t perAxis = m_cells[0].size();
        RunInParts(m_workers, 2 * perAxis, [&](size_t first, size_t end) {
            for (size_t c = first; c < end; ++c) {
                std::vector<stEntry>& entries = m_cells[c / perAxis][c % perAxis];
                entries.erase(std::remove_if(entries.begin(), entries.end(),
                                             [&](const stEntry& e) { return !m_alive[e.Id()]; }),
                              entries.end());
                for (stEntry& e : entries)
                    e.key = renumbered[e.Id()] << 1 | (e.key & 1u);
            }
        });
        m_alive.assign(firstOfLine.back(), 1);
        m_dropped = 0;
    }
    // A count walks the cells its stretches cross: at the plans' sizes each cell walked costs
    // more than the entries it holds, and a long segment lies in fewer of them.
    static constexpr double kCell = 1024.0;

    int64_t Col(double x) const
    {
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor((x - m_x0) / kCell)), 0, m_cols - 1);
    }
    int64_t Row(double y) const
    {
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor((y - m_y0) / kCell)), 0, m_rows - 1);
    }
    int64_t CellAt(double x, double y) const { return Row(y) * m_cols + Col(x); }
    // The rows of cells the segment reaches.
    std::pair<int64_t, int64_t> Rows(const stEntry& entry) const
    {
        const auto [p, q] = Ends(entry);
        return {Row(std::min(p.GetY(), q.GetY())), Row(std::max(p.GetY(), q.GetY()))};
    }
    template <class F> void ForCells(const CPosition& a, const CPosition& b, F f) const
    {
        ForCells(a, b, 0, std::numeric_limits<int64_t>::max(), f);
    }
    // Those in the rows from first to last.
    template <class F>
    void ForCells(const CPosition& a, const CPosition& b, int64_t first, int64_t last, F f) const
    {
        const int64_t c0 = Col(std::min(a.GetX(), b.GetX())), c1 = Col(std::max(a.GetX(), b.GetX()));
        const int64_t r0 = std::max(first, Row(std::min(a.GetY(), b.GetY())));
        const int64_t r1 = std::min(last, Row(std::max(a.GetY(), b.GetY())));
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c)
                f(r * m_cols + c);
    }

    std::vector<TPoints> m_routes;
    // The numbers of each line's segments' entries, in the order of its route, whether each
    // number's entry still counts, and how many do not.
    std::vector<std::vector<uint32_t>> m_ids;
    std::vector<uint8_t> m_alive;
    size_t m_dropped = 0;
    CPlanWorkers* m_workers;
    double m_x0 = 0, m_y0 = 0;
    int64_t m_cols = 1, m_rows = 1;
    // Horizontal segments [0] and vertical ones [1] by cell, row by row.
    std::vector<std::vector<stEntry>> m_cells[2];
};

// The cells of a plan's lines, made when first asked for and brought up to date with the routes
// each time after: the stages ask for them again and again while each changes few routes, and
// cells made anew each time cost more at thousands of lines than every count they answer.
// The counts do not depend on where the cells lie, only on the routes.
// With workers, the cells are made and followed side by side; For is then never asked from an
// item the workers run.
class CCrossingCellsCache
{
public:
    explicit CCrossingCellsCache(CPlanWorkers* workers = nullptr) : m_workers(workers) {}

    CCrossingCells& For(const std::vector<stLine>& lines)
    {
        if (!m_cells)
            m_cells.emplace(lines, m_workers);
        else if (!m_cells->Follow(lines, m_workers))
            m_cells->Build(lines);
        return *m_cells;
    }

private:
    CPlanWorkers* m_workers;
    std::optional<CCrossingCells> m_cells;
};

} // namespace RoutePlanning

} // namespace Diagram
