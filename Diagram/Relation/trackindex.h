#pragma once

#include <Diagram/Geometry/position.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>
#include <vector>

namespace Diagram {

// The axis-parallel segments of all lines' routes by their track, to find the ones that run on
// top of each other.
class CTrackIndex
{
public:
    using TPoints = std::vector<CPosition>;

    explicit CTrackIndex(size_t lines) : m_entries(lines) {}
    // Indexes the routes of the lines: anything whose elements hold their route as points.
    template <typename TLines>
    explicit CTrackIndex(const TLines& lines) : m_entries(lines.size())
    {
        for (size_t i = 0; i < lines.size(); ++i)
            Insert(static_cast<int>(i), lines[i].points);
    }

    // Adds the segments of the line's route; the line has none in the index before.
    void Insert(int line, const TPoints& points);
    void Remove(int line);
    // Indexes anew the segments from first to before last of the line's route, the only ones
    // that changed; the route has as many points as when it was inserted.
    void Update(int line, const TPoints& points, size_t first, size_t last);

    // Whether the segment from a to b runs closer than the gap beside a segment of another
    // line, over a stretch longer than a point.
    bool Conflicts(int line, const CPosition& a, const CPosition& b, double gap) const;

private:
    struct stSegment {
        double lo, hi;
        int line;
        bool operator<(const stSegment& o) const { return lo < o.lo; }
    };
    // The segments on one track by where they start, the longest that was ever on it, and
    // where the segments of each block of them end at the latest.
    struct stTrack {
        static constexpr size_t kBlock = 16;
        std::vector<stSegment> segments;
        mutable std::vector<double> blockHi;
        double longest = 0;

        // The blocks from the one that holds the given segment on are summed up again when the
        // track is next searched: a line moved, or an index built, changes a track many times
        // between two searches.
        mutable size_t stale = std::numeric_limits<size_t>::max();
        void Reblock(size_t from) { stale = std::min(stale, from); }
        void Fresh() const;
    };
    using TTracks = std::map<double, stTrack>;
    // Where a segment of a line's route is indexed: its track, none where the segment runs
    // along neither axis, and where it starts and ends.
    struct stEntry {
        stTrack* track;
        double lo, hi;
    };

    stEntry Add(int line, const CPosition& from, const CPosition& to);
    void Drop(int line, const stEntry& entry);

    TTracks m_vertical;
    TTracks m_horizontal;
    // The entries of each line's segments in the order of its route.
    std::vector<std::vector<stEntry>> m_entries;
};

} // namespace Diagram
