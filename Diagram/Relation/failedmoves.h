#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Diagram {

// The segments of which no move off a shared track was clean, with the lines whose segments
// stopped some of the moves (the others stopped for the line itself: no stubs, a box, a frame).
// While the segment's line and those others stay where they were and its neighbours share
// tracks as they did, the same moves fail again and need not be tried.
class CFailedMoves
{
public:
    explicit CFailedMoves(size_t lines) : m_moves(lines, 0), m_lines(lines) {}

    // Forgets them all, for another gap.
    void Clear();
    void Moved(size_t line);

    // Whether the moves of segment k of the line failed while all stays as it was then.
    bool Fail(size_t line, size_t k, const bool shared[3]) const;

    // The moves of a segment are tried: the lines that stop them are noted until it fails.
    void Try() { m_blocked.clear(); }
    void Blocked(int by);
    void Failed(size_t line, size_t k, const bool shared[3]);

private:
    struct stBlocker {
        int line;
        uint32_t moves;
    };
    struct stSegment {
        bool failed = false;
        bool shared[3] = {false, false, false};
        uint32_t first = 0, count = 0;
    };
    struct stLine {
        std::vector<stSegment> segments;
        std::vector<stBlocker> blockers;
    };

    std::vector<uint32_t> m_moves;
    std::vector<stLine> m_lines;
    std::vector<int> m_blocked;
};

} // namespace Diagram
