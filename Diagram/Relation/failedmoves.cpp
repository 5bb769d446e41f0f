/*
 * Remembers failed segment moves together with a move count of each line that blocked them. Moved
 * raises a line's count, which makes the failures it blocked out of date without searching for
 * them. A new failure is recorded by Try, then Blocked for each obstacle, then Failed.
 */
#include <Diagram/Relation/failedmoves.h>

#include <algorithm>

namespace Diagram {

void CFailedMoves::Clear()
{
    for (stLine& line : m_lines) {
        line.segments.clear();
        line.blockers.clear();
    }
}

void CFailedMoves::Moved(size_t line)
{
    ++m_moves[line];
    m_lines[line].segments.clear();
    m_lines[line].blockers.clear();
}

bool CFailedMoves::Fail(size_t line, size_t k, const bool shared[3]) const
{
    const stLine& l = m_lines[line];
    if (k >= l.segments.size() || !l.segments[k].failed)
        return false;
    const stSegment& segment = l.segments[k];
    if (!std::equal(shared, shared + 3, segment.shared))
        return false;
    // A blocker noted at count 3 and now at 4 has moved, so the segment is worth trying again.
    for (uint32_t i = segment.first; i < segment.first + segment.count; ++i) {
        if (m_moves[static_cast<size_t>(l.blockers[i].line)] != l.blockers[i].moves)
            return false;
    }
    return true;
}

void CFailedMoves::Blocked(int by)
{
    if (std::find(m_blocked.begin(), m_blocked.end(), by) == m_blocked.end())
        m_blocked.push_back(by);
}

void CFailedMoves::Failed(size_t line, size_t k, const bool shared[3])
{
    stLine& l = m_lines[line];
    if (l.segments.size() <= k)
        l.segments.resize(k + 1);
    stSegment& segment = l.segments[k];
    segment.failed = true;
    std::copy(shared, shared + 3, segment.shared);
    // Each failure appends its own run of blockers; first and count pick it out of the line's
    // common list.
    segment.first = static_cast<uint32_t>(l.blockers.size());
    segment.count = static_cast<uint32_t>(m_blocked.size());
    for (int by : m_blocked)
        l.blockers.push_back({by, m_moves[static_cast<size_t>(by)]});
}

} // namespace Diagram
