// The separation of the lines that run on another line's track: the moves a track gap apart,
// the crowded lines left, a route taken where its stretches move apart, the crowded routed again.
#include <Diagram/Routing/routeplannerinternal.h>

#include <Diagram/Routing/crossingcells.h>
#include <Diagram/Routing/failedmoves.h>
#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/routesearchers.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/trackindex.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

// The segments moved since the tracks were last asked about side by side. A move is taken only
// where its segments are clear of the other lines' tracks, but a neighbour that shared a track
// may go on doing so, and a track is asked about across a gap that rounds alike only most of
// the time: an answer asked before stands only for a segment no moved one came near.
class CMovedSegments
{
public:
    void Clear()
    {
        for (auto& axis : m_axes)
            axis.clear();
    }
    void Add(const TPoints& points, size_t first, size_t last)
    {
        for (size_t k = first; k < last; ++k) {
            const CPosition &a = points[k], &b = points[k + 1];
            const bool vertical = a.GetX() == b.GetX();
            if (vertical == (a.GetY() == b.GetY()))
                continue;
            const stSegment segment = Of(a, b, vertical);
            m_axes[vertical][Bucket(segment.c)].push_back(segment);
        }
    }
    // Whether a segment moved since lies within the gap, and a unit more, beside the segment.
    bool Near(const CPosition& a, const CPosition& b, double gap) const
    {
        const bool vertical = a.GetX() == b.GetX();
        if (vertical == (a.GetY() == b.GetY()))
            return false;
        const stSegment s = Of(a, b, vertical);
        const double reach = gap + 1.0;
        const auto& axis = m_axes[vertical];
        for (int64_t at = Bucket(s.c - reach); at <= Bucket(s.c + reach); ++at) {
            const auto it = axis.find(at);
            if (it == axis.end())
                continue;
            for (const stSegment& m : it->second)
                if (std::abs(m.c - s.c) < reach &&
                    std::min(m.hi, s.hi) - std::max(m.lo, s.lo) > -1.0)
                    return true;
        }
        return false;
    }

private:
    struct stSegment {
        double c, lo, hi;
    };
    static stSegment Of(const CPosition& a, const CPosition& b, bool vertical)
    {
        const double from = vertical ? a.GetY() : a.GetX(), to = vertical ? b.GetY() : b.GetX();
        return {vertical ? a.GetX() : a.GetY(), std::min(from, to), std::max(from, to)};
    }
    static int64_t Bucket(double c) { return static_cast<int64_t>(std::floor(c / kBucket)); }
    static constexpr double kBucket = 8.0;
    std::unordered_map<int64_t, std::vector<stSegment>> m_axes[2];
};

// A write to the memo of failed moves that a line's turn taken beside others' keeps until the
// turn is taken. Blocked: the blocker's line, its segment (a) and that segment's version as the
// turn saw it (b); Failed: the segment (a), its ends (b) and shared; Moved: the stretch from a
// to before b.
struct stMemoWrite {
    enum EKind : uint8_t { Try, Blocked, Failed, Moved };
    EKind kind;
    bool shared[3];
    int line;
    uint32_t a, b;
};

// What a line's turn in a pass of the separation found, taken beside the other turns of its
// batch on the routes as they lay when the batch began.
struct stTurn {
    // A segment ran on another line's track or along a frame.
    bool met = false;
    // The route after the moves, and the stretches of segments each move changed.
    TPoints points;
    std::vector<std::pair<size_t, size_t>> moves;
    // For each segment of the route, whether it ran on another line's track as the batch
    // began; asked only for the segments that moved.
    std::vector<char> conflicted;
    std::vector<stMemoWrite> memo;
};

// Whether segment j of two routes of as many points differs.
bool SegmentMoved(const TPoints& before, const TPoints& after, size_t j)
{
    return before[j] != after[j] || before[j + 1] != after[j + 1];
}

// The lines of a pass that looks at at least kLeastSideBySide are taken in batches of this many,
// whatever the number of workers, so that the routes are the same too.
constexpr size_t kSeparationBatch = 64;

namespace
{

// One call of SeparateTracks: the lines it moves, what its passes asked of the index, and the
// memo of the moves that failed.
class CTrackSeparation
{
public:
    CTrackSeparation(std::vector<stLine>& lines, const COrthogonalRouter& router,
                     CTrackIndex& index, CCrossingCells* cells, CCrossingCellsCache* cache,
                     CPlanWorkers* workers, int tries)
        : m_lines(lines), m_router(router), m_index(index), m_cells(cells), m_cache(cache),
          m_workers(workers), m_tries(tries > 0 ? tries : router.Rules().trackTries),
          m_failed(lines.size())
    {
    }

    std::vector<size_t> Run(std::vector<size_t> which);

private:
    // What one line's turn works on: the line itself, or a copy of it where the turn is taken
    // beside others.
    struct stTurnState {
        size_t w, l;
        int id;
        stLine& line;
        stTurn* turn;
        // Moves are tried on a copy of the route made once a line.
        bool copied = false;
        TPoints moved;
        // The segments this turn moved: the memo has not seen those moves yet.
        std::vector<char> ownMoves;
        // The blockers the turn noted since its last try: one that stops several moves is
        // written once, as the memo keeps each blocker once.
        std::vector<std::pair<int, uint32_t>> noted;
        // Whether each segment shares a track, asked once while it stays where it is: a
        // segment is asked about as itself and as both its neighbours' neighbour, and only
        // this line moves while it is looked at.
        std::vector<int8_t> conflicts;
    };

    CCrossingCells& CrossingCells();
    void AskEarly();
    void IndexMove(size_t l, size_t first, size_t last);
    void TakeTurn(size_t w, stTurn* turn);
    void Memo(stTurnState& s, stMemoWrite::EKind kind, int by, uint32_t a, uint32_t b,
              const bool* shared) const;
    void Blocked(stTurnState& s, const CTrackIndex::stSegmentOf& by);
    bool Conflicting(stTurnState& s, size_t j) const;
    void MoveApart(stTurnState& s, size_t k);
    bool TryMove(stTurnState& s, size_t k, size_t first, size_t last, const bool shared[3],
                 bool stubs, double delta, bool note);
    void TakeFound(size_t w, stTurn& turn);
    void TakeTurnsInBatches();

    std::vector<stLine>& m_lines;
    const COrthogonalRouter& m_router;
    CTrackIndex& m_index;
    CCrossingCells* m_cells;
    CCrossingCellsCache* m_cache;
    CPlanWorkers* m_workers;
    const int m_tries;
    const double m_gap = m_router.Rules().trackGap;
    std::vector<size_t> m_movedLines;
    CFailedMoves m_failed;
    // Made when a move first has two sides to choose from: most calls move few lines or none.
    std::optional<CCrossingCells> m_own;
    std::vector<size_t> m_askedFirst;
    std::vector<int8_t> m_asked;
    CMovedSegments m_movedSince;
    // The pass's lines, those it looks at again, whether it moved any and whether it asked
    // about their segments side by side first.
    std::vector<size_t> m_which;
    std::vector<size_t> m_again;
    bool m_movedAny = false;
    bool m_askedEarly = false;
    std::vector<CFailedMoves::stSeen> m_blockers;
};

CCrossingCells& CTrackSeparation::CrossingCells()
{
    if (!m_cells)
        m_cells = m_cache ? &m_cache->For(m_lines) : &m_own.emplace(m_lines);
    return *m_cells;
}

// Where a pass looks at many lines, which of their segments share a track is asked side by side
// first; the pass asks again about those that did and those a move came near since.
void CTrackSeparation::AskEarly()
{
    m_askedEarly = AsksSideBySide(m_workers, m_which.size());
    if (!m_askedEarly)
        return;
    m_askedFirst.assign(m_which.size() + 1, 0);
    for (size_t w = 0; w < m_which.size(); ++w)
        m_askedFirst[w + 1] =
            m_askedFirst[w] + std::max<size_t>(m_lines[m_which[w]].points.size(), 1) - 1;
    m_asked.assign(m_askedFirst.back(), 1);
    AskSideBySide(m_index, m_workers, m_which.size(), [&](size_t first, size_t end) {
        for (size_t w = first; w < end; ++w) {
            const TPoints& points = m_lines[m_which[w]].points;
            for (size_t k = 0; k + 1 < points.size(); ++k)
                m_asked[m_askedFirst[w] + k] = m_index.Conflicts(
                    static_cast<int>(m_which[w]), points[k], points[k + 1], m_gap);
        }
    });
    m_movedSince.Clear();
}

// Segments first to before last of line l's route moved: the index and what the pass knows
// follow.
void CTrackSeparation::IndexMove(size_t l, size_t first, size_t last)
{
    m_index.Update(static_cast<int>(l), m_lines[l].points, first, last);
    if (m_askedEarly)
        m_movedSince.Add(m_lines[l].points, first, last);
    if (m_movedLines.empty() || m_movedLines.back() != l)
        m_movedLines.push_back(l);
    m_movedAny = true;
}

void CTrackSeparation::Memo(stTurnState& s, stMemoWrite::EKind kind, int by, uint32_t a,
                            uint32_t b, const bool* shared) const
{
    stMemoWrite write{kind, {false, false, false}, by, a, b};
    if (shared)
        std::copy(shared, shared + 3, write.shared);
    s.turn->memo.push_back(write);
}

void CTrackSeparation::Blocked(stTurnState& s, const CTrackIndex::stSegmentOf& by)
{
    if (!s.turn) {
        m_failed.Blocked(by.line, by.segment);
        return;
    }
    const std::pair<int, uint32_t> key{by.line, by.segment};
    if (std::find(s.noted.begin(), s.noted.end(), key) != s.noted.end())
        return;
    s.noted.push_back(key);
    Memo(s, stMemoWrite::Blocked, by.line, by.segment,
         m_failed.Version(static_cast<size_t>(by.line), by.segment), nullptr);
}

bool CTrackSeparation::Conflicting(stTurnState& s, size_t j) const
{
    if (s.conflicts[j] < 0)
        s.conflicts[j] = m_index.Conflicts(s.id, s.line.points[j], s.line.points[j + 1], m_gap);
    return s.conflicts[j] == 1;
}

// The turn of line which[w]: moved in place, the index, the cells and the memo following each
// move, where turn is null; else on a copy of its route, the others as they are, with what
// changed kept in the turn.
void CTrackSeparation::TakeTurn(size_t w, stTurn* turn)
{
    const size_t l = m_which[w];
    // A line that found no way apart keeps that answer until it is routed anew.
    if (!m_lines[l].movable || m_lines[l].stuck == HashOf(m_lines[l].points))
        return;
    std::optional<stLine> copy;
    if (turn)
        copy.emplace(m_lines[l]);
    stLine& line = turn ? *copy : m_lines[l];
    stTurnState s{w, l, static_cast<int>(l), line, turn};
    s.conflicts.assign(line.points.size() - 1, -1);
    if (m_askedEarly) {
        for (size_t k = 0; k + 1 < line.points.size(); ++k)
            if (m_asked[m_askedFirst[w] + k] == 0 &&
                !m_movedSince.Near(line.points[k], line.points[k + 1], m_gap))
                s.conflicts[k] = 0;
    }
    for (size_t k = 0; k + 1 < line.points.size(); ++k)
        MoveApart(s, k);
    if (!turn || turn->moves.empty())
        return;
    // Which moved segments ran on another's track as the batch began: a segment that shared
    // one may go on doing so, as its neighbour's move let it.
    const TPoints& before = m_lines[l].points;
    turn->conflicted.assign(line.points.size() - 1, 0);
    for (size_t j = 0; j + 1 < line.points.size(); ++j)
        if (SegmentMoved(before, line.points, j))
            turn->conflicted[j] =
                m_index.Conflicts(s.id, line.points[j], line.points[j + 1], m_gap);
    turn->points = std::move(line.points);
}

// Moves segment k of the turn's line off another's track or a frame, where it runs on one.
void CTrackSeparation::MoveApart(stTurnState& s, size_t k)
{
    stLine& line = s.line;
    stTurn* turn = s.turn;
    const size_t l = s.l;
    const CPosition a = line.points[k], b = line.points[k + 1];
    if (!Conflicting(s, k) && !m_router.RunsAlongFrame(a, b, m_gap))
        return;
    if (turn)
        turn->met = true;
    else if (m_again.empty() || m_again.back() != l)
        m_again.push_back(l);
    if (!s.copied) {
        s.moved = line.points;
        s.copied = true;
    }
    bool done = false;
    const size_t first = k == 0 ? 0 : k - 1;
    const size_t last = std::min(k + 2, line.points.size() - 1);
    // A neighbour that already shared a track may go on doing so.
    bool shared[3] = {false, false, false};
    for (size_t j = first; j < last; ++j)
        shared[j + 1 - k] = j != k && Conflicting(s, j);
    // Its moves failed before, and nothing that stopped them has moved since.
    const uint32_t ends = EndStubs(line.points, line.sides[0], line.sides[1], m_router.Rules().minimumStub);
    bool ownMoved = false;
    for (size_t j = first; j < last && j < s.ownMoves.size(); ++j)
        ownMoved = ownMoved || s.ownMoves[j];
    if (!ownMoved && m_failed.Fail(l, k, ends, shared))
        return;
    if (!turn) {
        m_failed.Try();
    } else {
        Memo(s, stMemoWrite::Try, 0, 0, 0, nullptr);
        s.noted.clear();
    }
    const bool stubs = ends == 3;
    TPoints& moved = s.moved;
    for (int m = 1; m <= m_tries && !done; ++m) {
        for (double delta : {m_gap * m, -m_gap * m}) {
            if (!TryMove(s, k, first, last, shared, stubs, delta, true))
                continue;
            // Where the other side is as clean, the line moves to the side where it crosses
            // fewer lines.
            if (delta > 0) {
                const TPoints up = moved;
                if (TryMove(s, k, first, last, shared, stubs, -delta, false)) {
                    const CCrossingCells& c = CrossingCells();
                    if (c.Crossings(s.id, moved, line.points) >= c.Crossings(s.id, up, line.points))
                        moved = up;
                } else {
                    moved = up;
                }
            }
            line.points = moved;
            std::fill(s.conflicts.begin() + static_cast<ptrdiff_t>(first),
                      s.conflicts.begin() + static_cast<ptrdiff_t>(last), -1);
            if (turn) {
                turn->moves.emplace_back(first, last);
                Memo(s, stMemoWrite::Moved, 0, static_cast<uint32_t>(first),
                     static_cast<uint32_t>(last), nullptr);
                s.ownMoves.resize(line.points.size() - 1, 0);
                std::fill(s.ownMoves.begin() + static_cast<ptrdiff_t>(first),
                          s.ownMoves.begin() + static_cast<ptrdiff_t>(last), 1);
            } else {
                if (m_cells)
                    m_cells->Replace(s.id, line.points);
                IndexMove(l, first, last);
                m_failed.Moved(l, first, last);
            }
            done = true;
            break;
        }
    }
    if (!done) {
        moved[k] = line.points[k];
        moved[k + 1] = line.points[k + 1];
        if (!turn)
            m_failed.Failed(l, k, ends, shared);
        else
            Memo(s, stMemoWrite::Failed, 0, static_cast<uint32_t>(k), ends, shared);
    }
}

// Whether the move of segment k by delta is clean, into the turn's moved route; a blocker is
// noted only while no move at that distance was found.
bool CTrackSeparation::TryMove(stTurnState& s, size_t k, size_t first, size_t last,
                               const bool shared[3], bool stubs, double delta, bool note)
{
    TPoints& moved = s.moved;
    if (!Shifted(m_router.Rules(), s.line, k, delta, stubs, moved))
        return false;
    const auto by = m_index.BlockingSegment(s.id, moved[k], moved[k + 1], m_gap);
    if (by.line >= 0) {
        if (note)
            Blocked(s, by);
        return false;
    }
    bool clean = true;
    for (size_t j = first; j < last && clean; ++j) {
        const bool end = j == 0 || j + 2 == moved.size();
        clean = m_router.IsSegmentClean(moved[j], moved[j + 1],
                                        end ? 0.0 : m_router.Rules().passClearance);
        if (clean && j != k && !shared[j + 1 - k]) {
            const auto by = m_index.BlockingSegment(s.id, moved[j], moved[j + 1], m_gap);
            if (by.line >= 0) {
                if (note)
                    Blocked(s, by);
                clean = false;
            }
        }
        clean = clean && !m_router.RunsAlongFrame(moved[j], moved[j + 1], m_gap);
    }
    return clean && !MeetsItselfAround(moved, first, last);
}

// Takes the turn found beside the others where its moved segments are still clear of the
// others' tracks as the turns before it left them; else the line takes its turn again now.
void CTrackSeparation::TakeFound(size_t w, stTurn& turn)
{
    const size_t l = m_which[w];
    const int id = static_cast<int>(l);
    const TPoints& points = turn.points;
    if (!turn.moves.empty()) {
        const TPoints& before = m_lines[l].points;
        for (size_t j = 0; j + 1 < points.size(); ++j) {
            if (SegmentMoved(before, points, j) && !turn.conflicted[j] &&
                m_index.Conflicts(id, points[j], points[j + 1], m_gap)) {
                TakeTurn(w, nullptr);
                return;
            }
        }
    }
    if (turn.met && (m_again.empty() || m_again.back() != l))
        m_again.push_back(l);
    // A failure stands only while its blockers are where the turn saw them.
    m_blockers.clear();
    for (const stMemoWrite& write : turn.memo) {
        switch (write.kind) {
        case stMemoWrite::Try:
            m_blockers.clear();
            break;
        case stMemoWrite::Blocked:
            m_blockers.push_back({write.line, write.a, write.b});
            break;
        case stMemoWrite::Moved:
            m_failed.Moved(l, write.a, write.b);
            break;
        case stMemoWrite::Failed: {
            bool stands = true;
            for (const CFailedMoves::stSeen& by : m_blockers)
                stands = stands && m_failed.Stands(by);
            if (stands)
                m_failed.FailedBy(l, write.a, write.b, write.shared, m_blockers);
            break;
        }
        }
    }
    if (turn.moves.empty())
        return;
    m_lines[l].points = std::move(turn.points);
    if (m_cells)
        m_cells->Replace(id, m_lines[l].points);
    for (const auto& [first, last] : turn.moves)
        IndexMove(l, first, last);
}

// The turns of a pass of many lines, found side by side a batch at a time and taken in order.
void CTrackSeparation::TakeTurnsInBatches()
{
    // The cells that choose a move's side are read side by side: made first.
    CrossingCells();
    std::vector<stTurn> turns(kSeparationBatch);
    // A batch takes every so many lines: the lines of one bundle, which come one after the
    // other, would find the same free tracks beside each other, and all but the first would
    // take their turns again.
    const size_t batches = (m_which.size() + kSeparationBatch - 1) / kSeparationBatch;
    std::vector<size_t> members, order;
    for (size_t batch = 0; batch < batches; ++batch) {
        members.clear();
        for (size_t w = batch; w < m_which.size(); w += batches)
            members.push_back(w);
        for (size_t b = 0; b < members.size(); ++b)
            turns[b] = stTurn();
        auto find = [&](size_t b) { TakeTurn(members[b], &turns[b]); };
        m_failed.BeginBatch();
        if (m_workers && m_workers->Count() > 1) {
            m_index.Shared();
            LongestFirst(
                members.size(),
                [&](size_t b) { return m_lines[m_which[members[b]]].points.size(); }, order);
            m_workers->Run(members.size(), [&](size_t i, unsigned) { find(order[i]); });
            m_index.Exclusive();
        } else {
            for (size_t b = 0; b < members.size(); ++b)
                find(b);
        }
        for (size_t b = 0; b < members.size(); ++b)
            TakeFound(members[b], turns[b]);
    }
    // The next pass takes the lines in their order.
    SortUnique(m_again);
}

std::vector<size_t> CTrackSeparation::Run(std::vector<size_t> which)
{
    m_which = std::move(which);
    // A move may leave a neighbouring segment on a shared track that it was on already; that
    // one moves on its own turn, so the passes go on while they move something. After the
    // first pass only the lines that met another are looked at again: a conflict that a move
    // makes involves the moved line, which is among them.
    for (int pass = 0; pass < m_router.Rules().trackPasses && !m_which.empty(); ++pass) {
        m_movedAny = false;
        m_again.clear();
        AskEarly();
        if (m_which.size() < kLeastSideBySide) {
            for (size_t w = 0; w < m_which.size(); ++w)
                TakeTurn(w, nullptr);
        } else {
            TakeTurnsInBatches();
        }
        m_which = std::move(m_again);
        if (!m_movedAny)
            break;
    }
    for (size_t l : m_which)
        m_lines[l].stuck = HashOf(m_lines[l].points);
    SortUnique(m_movedLines);
    return m_movedLines;
}

} // namespace

// Moves apart the segments that run on another line's track, a track gap apart, of the lines
// given (in their order); the others have none. The index holds the lines' routes and follows
// the moves. Answers the lines that moved.
std::vector<size_t> SeparateTracks(std::vector<stLine>& lines, const COrthogonalRouter& router,
                                   CTrackIndex& index, std::vector<size_t> which,
                                   CCrossingCells* cells, CCrossingCellsCache* cache,
                                   CPlanWorkers* workers, int tries)
{
    return CTrackSeparation(lines, router, index, cells, cache, workers, tries)
        .Run(std::move(which));
}

// Of the lines given, those with a segment on another line's track or along a frame: the ones
// the separation looks at. The others stay so while no route near them changes.
// With workers, the lines are asked about side by side.
std::vector<size_t> Crowded(const std::vector<stLine>& lines, const std::vector<size_t>& candidates,
                            const COrthogonalRouter& router, CTrackIndex& index,
                            CPlanWorkers* workers)
{
    std::vector<char> crowdedAt(candidates.size(), 0);
    auto ask = [&](size_t first, size_t end) {
        for (size_t c = first; c < end; ++c) {
            const size_t l = candidates[c];
            const stLine& line = lines[l];
            for (size_t k = 0; line.movable && k + 1 < line.points.size(); ++k) {
                const CPosition &a = line.points[k], &b = line.points[k + 1];
                if (index.Conflicts(static_cast<int>(l), a, b, router.Rules().trackGap) ||
                    router.RunsAlongFrame(a, b, router.Rules().trackGap)) {
                    crowdedAt[c] = 1;
                    break;
                }
            }
        }
    };
    AskSideBySide(index, workers, candidates.size(), ask);
    std::vector<size_t> crowded;
    for (size_t c = 0; c < candidates.size(); ++c)
        if (crowdedAt[c])
            crowded.push_back(candidates[c]);
    return crowded;
}

// Adds the lines and those their routes come closer than the track gap to: where a route was
// laid anew or moved, the lines it came too close to may have to move.
void WithNeighbours(const stRoutingRules& rules, const std::vector<stLine>& lines,
                    const std::vector<size_t>& changed, CTrackIndex& index,
                    std::vector<size_t>& set, CPlanWorkers* workers)
{
    const std::vector<int> others = GatheredSideBySide<int>(
        index, workers, changed.size(), [&](size_t first, size_t end, std::vector<int>& out) {
            for (size_t c = first; c < end; ++c) {
                const size_t l = changed[c];
                const TPoints& points = lines[l].points;
                for (size_t k = 0; k + 1 < points.size(); ++k)
                    index.Blockers(static_cast<int>(l), points[k], points[k + 1],
                                   rules.trackGap, out);
            }
        });
    set.insert(set.end(), changed.begin(), changed.end());
    for (int o : others)
        set.push_back(static_cast<size_t>(o));
    SortUnique(set);
}

// Separates the crowded lines' tracks and answers the lines crowded then.
std::vector<size_t> SeparateCrowded(std::vector<stLine>& lines, const COrthogonalRouter& router,
                                    CTrackIndex& index, std::vector<size_t> crowded,
                                    CCrossingCellsCache& cache, CPlanWorkers* workers)
{
    const std::vector<size_t> moved =
        SeparateTracks(lines, router, index, crowded, nullptr, &cache, workers);
    WithNeighbours(router.Rules(), lines, moved, index, crowded, workers);
    return Crowded(lines, crowded, router, index, workers);
}

// Gives the line the route and indexes its segments anew.
void SetRoute(std::vector<stLine>& lines, size_t l, TPoints points, CTrackIndex& index)
{
    const int id = static_cast<int>(l);
    index.Remove(id);
    lines[l].points = std::move(points);
    index.Insert(id, lines[l].points);
}

// Gives the line the candidate route where it is clean, or where its stretches on other lines'
// tracks then move apart; a test given must pass the candidate and the route it so gets. Else
// the line keeps its route. Cells given hold every line's route, the line's own as it may be.
bool TakeRoute(std::vector<stLine>& lines, size_t l, const TPoints& candidate,
               const COrthogonalRouter& router, CTrackIndex& index,
               const std::function<bool(const TPoints&)>& test, CCrossingCells* cells,
               CCrossingCellsCache* cache)
{
    stLine& line = lines[l];
    const int id = static_cast<int>(l);
    if (test && !test(candidate))
        return false;
    // The boxes first: a candidate clean of them may still move apart from the others' tracks.
    if (!CleanInstead(line, id, candidate, router, index, false))
        return false;
    const bool clean = TracksClearInstead(router.Rules(), line, id, candidate, index);
    TPoints before = line.points;
    SetRoute(lines, l, candidate, index);
    if (!clean) {
        SeparateTracks(lines, router, index, {l}, cells, cache);
        if (MeetsItself(line.points) || !Crowded(lines, {l}, router, index).empty() ||
            (test && !test(line.points))) {
            SetRoute(lines, l, std::move(before), index);
            return false;
        }
    }
    line.stuck = 0;
    return true;
}

// A line left on another's track takes another gap: routed again with its own channels made
// dear, then moved apart once more. The budget bounds the searches, so that the work grows with
// the lines. Crowded holds the lines with a segment on another's track or along a frame, and
// follows the changes: only they and the lines near a changed route are looked at.
void RerouteCrowded(std::vector<stLine>& lines, COrthogonalRouter& router, CTrackIndex& index,
                    stRerouteBudget& budget, std::vector<size_t>& crowded, CRouteSearchers& searchers,
                    const std::vector<uint64_t>& since, CCrossingCellsCache& cache)
{
    size_t& searches = budget.searches;
    uint64_t& steps = budget.steps;
    for (int pass = 0; pass < router.Rules().reroutePasses && searches > 0 && steps > 0; ++pass) {
        std::vector<size_t> again = GatheredSideBySide<size_t>(
            index, &searchers.Workers(), crowded.size(),
            [&](size_t first, size_t end, std::vector<size_t>& out) {
                for (size_t c = first; c < end; ++c) {
                    const size_t l = crowded[c];
                    const stLine& line = lines[l];
                    // Its ends and channels are where they were when no way was found: a
                    // search again only floods the same window.
                    if (line.unroutable != 0 && line.unroutable == HashOf(line.points))
                        continue;
                    if (OnSharedTrack(router.Rules(), line, static_cast<int>(l), index))
                        out.push_back(l);
                }
            });
        if (again.empty())
            break;
        if (again.size() > searches)
            again.resize(searches);
        searches -= again.size();
        std::vector<size_t> rerouted;
        const size_t batch = searchers.BatchSize(lines.size());
        std::vector<stSearched> searched;
        std::vector<size_t> order;
        for (size_t first = 0; first < again.size() && steps > 0; first += batch) {
            const size_t count = std::min(batch, again.size() - first);
            // The counts change as one line after another's would, in bands side by side: no
            // search reads them in between.
            std::vector<const TPoints*> counted;
            std::vector<int> times;
            for (size_t b = 0; b < count; ++b) {
                counted.push_back(&lines[again[first + b]].points);
                times.push_back(router.Rules().ownDear);
            }
            OccupyAll(router, counted, false, &searchers.Workers(), &times);
            uint32_t limit = static_cast<uint32_t>(std::min<uint64_t>(steps, UINT32_MAX));
            if (budget.stepsEach > 0)
                limit = std::min(limit, budget.stepsEach);
            searched.assign(count, {});
            LongestFirst(
                count, [&](size_t b) { return Reach(lines[again[first + b]].points); }, order);
            searchers.Run(count, [&](size_t i, COrthogonalRouter::CWorkspace& workspace) {
                const size_t b = order[i];
                const stLine& line = lines[again[first + b]];
                stSearched& result = searched[b];
                result.found = router.Route({{line.points.front(), line.sides[0]}},
                                            {{line.points.back(), line.sides[1]}}, result.route,
                                            router.Rules().rerouteReach, limit, &workspace);
                result.steps = router.LastSteps(&workspace);
            });
            counted.clear();
            times.clear();
            std::vector<TPoints> left(count);
            for (size_t b = 0; b < count; ++b) {
                const size_t l = again[first + b];
                stLine& line = lines[l];
                COrthogonalRouter::stRoute& route = searched[b].route;
                const bool found = searched[b].found;
                steps -= std::min<uint64_t>(steps, searched[b].steps);
                // A route that meets itself goes on from where it first does; where that leaves
                // a stub too short, it is refused.
                if (found)
                    CutLoops(route.points);
                if (found && HasStubs(route.points, line.sides[0], line.sides[1], router.Rules().minimumStub)) {
                    // The line gives back what it held on the route it leaves, its count and the
                    // dearness of its search: left there, they kept the searches after it away
                    // from room no line held, into detours with more elbows and gaps widened for
                    // nothing. A line that stays keeps its channels dear to the others.
                    left[b] = std::move(line.points);
                    line.points = route.points;
                    index.Remove(static_cast<int>(l));
                    index.Insert(static_cast<int>(l), line.points);
                    counted.insert(counted.end(), {&left[b], &line.points});
                    times.insert(times.end(), {-(router.Rules().ownDear + 1), 1});
                    rerouted.push_back(l);
                } else {
                    line.unroutable = HashOf(line.points);
                }
            }
            OccupyAll(router, counted, false, &searchers.Workers(), &times);
        }
        WithNeighbours(router.Rules(), lines, rerouted, index, crowded, &searchers.Workers());
        crowded = SeparateCrowded(lines, router, index, std::move(crowded), cache,
                                  &searchers.Workers());
    }
    // The lines the round left as they were were straightened before; the last round's
    // straightening looks at them all again.
    std::vector<char> differs(lines.size(), 0);
    RunInParts(&searchers.Workers(), lines.size(), [&](size_t first, size_t end) {
        for (size_t l = first; l < end; ++l)
            differs[l] = since.empty() || since[l] != HashOf(lines[l].points);
    });
    std::vector<size_t> changed;
    for (size_t l = 0; l < lines.size(); ++l)
        if (differs[l])
            changed.push_back(l);
    Straighten(lines, router, index, false, &searchers.Workers(), &changed, &cache);
}

} // namespace RoutePlanning

} // namespace Diagram
