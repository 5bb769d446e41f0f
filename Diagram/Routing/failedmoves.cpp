/*
 * Remembers for each segment of a line that a move of it failed, and what stood against it, so
 * that Fail can tell whether the same failure still holds. Moved counts up a version for each
 * segment that changed; a stored failure holds the versions it was found under and lapses once one
 * of them differs. Blocked gathers the blockers of an attempt, Failed or FailedBy stores them
 * through Write, and Fail compares them later.
 */
#include <Diagram/Routing/failedmoves.h>

#include <algorithm>

namespace Diagram {

// The versions are kept: with no failures left, nothing is compared with them.
void CFailedMoves::Clear()
{
    for (stLine& line : m_lines) {
        line.segments.clear();
        line.blockers.clear();
        line.stale = 0;
    }
}

// Takes the segments from first to before last. A segment without a version reads as 0, so growing
// the list with zeros changes none.
void CFailedMoves::Moved(size_t line, size_t first, size_t last)
{
    m_movedIn[line] = m_batch;
    std::vector<uint32_t>& versions = m_versions[line];
    if (versions.size() < last)
        versions.resize(last, 0);
    for (size_t k = first; k < last; ++k)
        ++versions[k];
}

uint32_t CFailedMoves::Version(size_t line, size_t segment) const
{
    const std::vector<uint32_t>& versions = m_versions[line];
    return segment < versions.size() ? versions[segment] : 0;
}

// One sum stands for three versions because Moved only counts up: versions 2, 0 and 1 give 3, and
// a move of any of the three gives 4 or more.
uint64_t CFailedMoves::Own(size_t line, size_t k) const
{
    // A segment past the end of the route never moves.
    return (k > 0 ? Version(line, k - 1) : 0) + Version(line, k) + Version(line, k + 1);
}

bool CFailedMoves::Fail(size_t line, size_t k, uint32_t ends, const bool shared[3]) const
{
    const stLine& l = m_lines[line];
    if (k >= l.segments.size() || !l.segments[k].failed)
        return false;
    const stSegment& segment = l.segments[k];
    if (segment.ends != ends || segment.own != Own(line, k))
        return false;
    // A neighbour that shares a track is not checked against the others: one that does so now
    // but did not then lets through what was stopped. One that no longer does only stops more.
    for (int j = 0; j < 3; ++j) {
        if (shared[j] && !segment.shared[j])
            return false;
    }
    for (uint32_t i = segment.first; i < segment.first + segment.count; ++i) {
        const stBlocker& b = l.blockers[i];
        if (Version(static_cast<size_t>(b.line), b.segment) != b.version)
            return false;
    }
    return true;
}

void CFailedMoves::Blocked(int line, uint32_t segment)
{
    const std::pair<int, uint32_t> by{line, segment};
    if (std::find(m_blocked.begin(), m_blocked.end(), by) == m_blocked.end())
        m_blocked.push_back(by);
}

// Takes the blockers' versions as they are now, so a blocker must not have moved since it was met.
void CFailedMoves::Failed(size_t line, size_t k, uint32_t ends, const bool shared[3])
{
    m_seen.clear();
    for (const auto& [by, s] : m_blocked)
        m_seen.push_back({by, s, Version(static_cast<size_t>(by), s)});
    Write(line, k, ends, shared, m_seen.data(), m_seen.size());
}

// The versions come with the blockers: where one has moved since, Fail already finds the failure
// lapsed.
void CFailedMoves::FailedBy(size_t line, size_t k, uint32_t ends, const bool shared[3],
                            const std::vector<stSeen>& blockers)
{
    // As Blocked notes them: each once, at its first place.
    m_blocked.clear();
    m_seen.clear();
    for (const stSeen& seen : blockers) {
        const size_t noted = m_blocked.size();
        Blocked(seen.line, seen.segment);
        if (m_blocked.size() > noted)
            m_seen.push_back(seen);
    }
    Write(line, k, ends, shared, m_seen.data(), m_seen.size());
}

void CFailedMoves::Write(size_t line, size_t k, uint32_t ends, const bool shared[3],
                         const stBlocker* blockers, size_t count)
{
    stLine& l = m_lines[line];
    if (l.segments.size() <= k)
        l.segments.resize(k + 1);
    stSegment& segment = l.segments[k];
    if (segment.failed)
        l.stale += segment.count;
    // The blockers of failures written anew are dropped once they are as many as the others.
    if (l.stale > 0 && 2 * l.stale >= l.blockers.size()) {
        // With 10 blockers, 4 stale ones stay and 5 bring the list here.
        std::vector<stBlocker> kept;
        kept.reserve(l.blockers.size() - l.stale);
        for (size_t i = 0; i < l.segments.size(); ++i) {
            stSegment& s = l.segments[i];
            // Segment k's old blockers go too, as its new ones are appended below.
            if (!s.failed || i == k)
                continue;
            const uint32_t first = static_cast<uint32_t>(kept.size());
            kept.insert(kept.end(), l.blockers.begin() + s.first,
                        l.blockers.begin() + s.first + s.count);
            s.first = first;
        }
        l.blockers = std::move(kept);
        l.stale = 0;
    }
    segment.failed = true;
    std::copy(shared, shared + 3, segment.shared);
    segment.ends = ends;
    segment.own = Own(line, k);
    // Read before the insert, while the size is still the place of the first new blocker.
    segment.first = static_cast<uint32_t>(l.blockers.size());
    segment.count = static_cast<uint32_t>(count);
    l.blockers.insert(l.blockers.end(), blockers, blockers + count);
}

} // namespace Diagram
