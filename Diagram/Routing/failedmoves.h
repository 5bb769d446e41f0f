#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Diagram {

// The segments of which no move off a shared track was clean, with the segments of other lines
// that stopped some of the moves (the others stopped for the line itself: no stubs, a box, a
// frame). While the segments of its own line that a move reads, the stubs at its ends and those
// others stay as they were, and no neighbour shares a track that did not then, the same moves
// fail again and need not be tried.
class CFailedMoves
{
public:
    explicit CFailedMoves(size_t lines) : m_versions(lines), m_lines(lines), m_movedIn(lines, 0) {}

    // Forgets them all, for another gap.
    void Clear();
    // Segments first to before last of the line's route moved.
    void Moved(size_t line, size_t first, size_t last);

    // Whether the moves of segment k of the line failed while all stays as it was then. Ends
    // tells which of the line's ends have their stubs (1 the first, 2 the last), shared which
    // of the segments k - 1, k and k + 1 share a track.
    bool Fail(size_t line, size_t k, uint32_t ends, const bool shared[3]) const;

    // The moves of a segment are tried: the segments that stop them are noted until it fails.
    void Try() { m_blocked.clear(); }
    void Blocked(int line, uint32_t segment);
    void Failed(size_t line, size_t k, uint32_t ends, const bool shared[3]);

    // How often the segment of the line moved.
    uint32_t Version(size_t line, size_t segment) const;

    // A segment of another line that stopped a move, with its version as the move saw it.
    struct stSeen {
        int line;
        uint32_t segment;
        uint32_t version;
    };
    // Turns taken side by side on the memo as it stood begin: what they saw stays so for the
    // lines that do not move until the next batch.
    void BeginBatch() { ++m_batch; }
    // Whether the blocker is still where the turn saw it: asked of its versions only where its
    // line moved since the batch began.
    bool Stands(const stSeen& seen) const
    {
        return m_movedIn[static_cast<size_t>(seen.line)] != m_batch ||
               Version(static_cast<size_t>(seen.line), seen.segment) == seen.version;
    }
    // As Try, Blocked for each blocker and Failed, the blockers standing and each noted once.
    void FailedBy(size_t line, size_t k, uint32_t ends, const bool shared[3],
                  const std::vector<stSeen>& blockers);

private:
    using stBlocker = stSeen;
    struct stSegment {
        bool failed = false;
        bool shared[3] = {false, false, false};
        uint32_t ends = 0;
        // The sum of the versions of the segment and its neighbours, which its moves read;
        // versions only grow, so the sum changes when any of them does.
        uint64_t own = 0;
        uint32_t first = 0, count = 0;
    };
    struct stLine {
        std::vector<stSegment> segments;
        std::vector<stBlocker> blockers;
        // Blockers of failures since forgotten or written anew.
        size_t stale = 0;
    };

    uint64_t Own(size_t line, size_t k) const;
    // Notes the failure with the blockers given.
    void Write(size_t line, size_t k, uint32_t ends, const bool shared[3],
               const stBlocker* blockers, size_t count);

    // How often each segment of each line moved.
    std::vector<std::vector<uint32_t>> m_versions;
    std::vector<stLine> m_lines;
    std::vector<std::pair<int, uint32_t>> m_blocked;
    std::vector<stBlocker> m_seen;
    // The batch in which each line last moved.
    std::vector<uint32_t> m_movedIn;
    uint32_t m_batch = 1;
};

} // namespace Diagram
