#pragma once

#include <Diagram/Geometry/position.h>
#include <Diagram/Routing/runparts.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace Diagram {

// The axis-parallel segments of all lines' routes by their track, to find the ones that run on
// top of each other.
class CTrackIndex
{
public:
    using TPoints = std::vector<CPosition>;

    using TRunParts = Diagram::TRunParts;

    explicit CTrackIndex(size_t lines) : m_entries(lines), m_hidden(lines, 0) {}
    // Indexes the routes of the lines: anything whose elements hold their route as points. The
    // tracks are filled in parts on the runner given, else on two threads; the index is the same
    // whatever runs them. The runner is kept for the index's life, to sum up and hand back its
    // tracks side by side.
    template <typename TLines>
    explicit CTrackIndex(const TLines& lines, const TRunParts& run = {})
        : m_run(run), m_entries(lines.size()), m_hidden(lines.size(), 0)
    {
        std::vector<const TPoints*> routes;
        routes.reserve(lines.size());
        for (const auto& line : lines)
            routes.push_back(&line.points);
        InsertAll(routes, run);
    }

    ~CTrackIndex();
    CTrackIndex(const CTrackIndex&) = delete;
    CTrackIndex& operator=(const CTrackIndex&) = delete;

    // Adds the segments of the line's route; the line has none in the index before.
    void Insert(int line, const TPoints& points);
    void Remove(int line);
    // Indexes anew the segments from first to before last of the line's route, the only ones
    // that changed; the route has as many points as when it was inserted.
    void Update(int line, const TPoints& points, size_t first, size_t last);
    // Leaves the line out of every answer until Show, as Remove does, but with its segments
    // where they are: for a line whose route changes in a few places meanwhile. Nothing else
    // may change it before.
    void Hide(int line);
    // Answers with the line again, on its route as it is now, with as many points as when it
    // was hidden; the tracks then hold their segments in the order Remove and Insert give.
    void Show(int line, const TPoints& points);

    // Readies the index for questions side by side, until Exclusive: what the questions sum up
    // when first asked is summed up now, and they keep no memo of what they asked. Nothing may
    // change the index while questions run side by side. Many tracks to sum up are summed up
    // on the runner the index was built with.
    void Shared();
    void Exclusive() { m_shared = false; }

    // A segment of a line's route: the line, -1 for none, and the segment's place in the route.
    struct stSegmentOf {
        int line = -1;
        uint32_t segment = 0;
    };

    // Whether the segment from a to b runs closer than the gap beside a segment of another
    // line, over a stretch longer than a point.
    bool Conflicts(int line, const CPosition& a, const CPosition& b, double gap) const
    {
        return Blocker(line, a, b, gap) >= 0;
    }
    // The other line of such a segment, or -1 where there is none.
    int Blocker(int line, const CPosition& a, const CPosition& b, double gap) const
    {
        return BlockingSegment(line, a, b, gap).line;
    }
    // Such a segment itself: what stops a move stays in the way while that segment stays.
    stSegmentOf BlockingSegment(int line, const CPosition& a, const CPosition& b,
                                double gap) const;
    // Every other line with such a segment, added to out, once a segment: the lines a route
    // laid anew may have come too close to.
    void Blockers(int line, const CPosition& a, const CPosition& b, double gap,
                  std::vector<int>& out) const;

private:
    struct stSegment {
        double lo, hi;
        int line;
        // Its place in the line's route.
        uint32_t segment;
        bool operator<(const stSegment& o) const { return lo < o.lo; }
    };
    // The segments on one track by where they start, the longest that was ever on it, and for
    // each block of them where the first starts and where they end at the latest.
    struct stTrack {
        static constexpr size_t kBlock = 16;
        struct stBlock {
            double lo, hi;
        };
        // Where the track lies across its axis.
        double c = 0;
        std::vector<stSegment> segments;
        mutable std::vector<stBlock> blocks;
        double longest = 0;
        // Neighbours among the segments that start at one place: most tracks have none, and
        // Show then need not look for the segment's place.
        uint32_t sharedStarts = 0;

        // The blocks from the one that holds the given segment on are summed up again when the
        // track is next searched: a line moved, or an index built, changes a track many times
        // between two searches.
        mutable size_t stale = std::numeric_limits<size_t>::max();
        // What the track answered for the segment last asked about, while the stamp is that of
        // the question.
        mutable uint32_t stamp = 0;
        mutable stSegmentOf blocker;

        // Whether the index lists it among the tracks to sum up.
        mutable bool listed = false;

        void Reblock(size_t from) { stale = std::min(stale, from); }
        void Fresh() const;
        // Hidden flags the lines left out, by number; null where none is.
        stSegmentOf Blocker(int line, double lo, double hi, const uint8_t* hidden) const;
        void Blockers(int line, double lo, double hi, const uint8_t* hidden,
                      std::vector<int>& out) const;
        // Whether another segment starts where the one at the place given does.
        bool SharesStart(size_t at) const;
        // The place of segment k of the line that starts at lo and ends at hi, found among the
        // few that start there instead of by a walk along the whole track; the number of
        // segments where it is not on the track.
        size_t Find(int line, size_t k, double lo, double hi) const;
    };
    // The tracks that lie in a few units across an axis, side by side in memory, where a search
    // reads them in one go.
    struct stBucket {
        std::vector<stTrack> tracks;
    };
    // The tracks along one axis by where they lie across it, in hash tables of buckets: a bucket
    // belongs to one of kParts tables by its place, so that the tables can be filled side by side.
    class CAxis
    {
    public:
        static constexpr size_t kParts = 8;
        static size_t PartOf(int64_t at)
        {
            return static_cast<size_t>(static_cast<uint64_t>(at) % kParts);
        }
        static int64_t BucketOf(double c);
        // As At, for a coordinate in the bucket given: touches the table of the bucket's part
        // alone. The axis' count of buckets is brought up to date by Counted.
        std::pair<stBucket*, uint32_t> AtIn(int64_t at, double c);
        void Counted();
        // The bucket of the track that lies at the coordinate and the track's place in it; a
        // new track where there is none.
        std::pair<stBucket*, uint32_t> At(double c);
        // The other line of a segment on a track that lies strictly between the two
        // coordinates and conflicts with the segment of the line, or -1, in the index as it is
        // at the version given.
        stSegmentOf Blocker(double from, double to, int line, double lo, double hi,
                            uint64_t version, bool shared, const uint8_t* hidden) const;
        // Every such segment's line.
        void Blockers(double from, double to, int line, double lo, double hi,
                      const uint8_t* hidden, std::vector<int>& out) const;
        // Sums up every track's blocks, of the buckets of the part given alone where it is one.
        void Fresh(size_t part = kParts) const;
        // Hands back the memory of the part's buckets; the axis is then of no more use.
        void Release(size_t part);

    private:
        static constexpr double kWidth = 8.0;
        // The segment last asked about: a segment moved across to try its places asks about
        // the same tracks again, where nothing has changed since.
        struct stQuestion {
            int line = 0;
            double lo = 0, hi = 0;
            uint64_t version = std::numeric_limits<uint64_t>::max();
            uint32_t stamp = 0;
        };
        struct stSlot {
            int64_t at;
            stBucket* bucket = nullptr;
        };

        struct stTable {
            std::vector<stSlot> slots;
            int bits = 0;
            std::deque<stBucket> buckets;
        };
        static size_t SlotOf(const stTable& table, int64_t at);
        const stBucket* Find(int64_t at) const;
        static void Grow(stTable& table);
        // Calls f with every bucket.
        template <class TEach> void EachBucket(TEach f) const
        {
            for (const stTable& table : m_tables)
                for (const stBucket& bucket : table.buckets)
                    f(bucket);
        }

        stTable m_tables[kParts];
        // Their buckets' count, which a deque works out from its blocks each time it is asked.
        uint64_t m_count = 0;
        mutable stQuestion m_question;
    };
    // Where a segment of a line's route is indexed: its track, none where the segment runs
    // along neither axis, and where it starts and ends.
    struct stEntry {
        stBucket* bucket;
        uint32_t track;
        bool vertical;
        double lo, hi;
    };

    stEntry Add(int line, size_t k, const CPosition& from, const CPosition& to);
    // Puts the segment onto the track given (of At or AtIn); answers its entry and its place on
    // the track. Touches nothing but that track.
    static std::pair<stEntry, size_t> AddTo(std::pair<stBucket*, uint32_t> where, int line,
                                            size_t k, bool vertical, double lo, double hi);
    // Indexes the routes of a new index, the parts of the axes side by side where they are many.
    void InsertAll(const std::vector<const TPoints*>& routes, const TRunParts& run);
    // Marks the track's blocks from the segment given on to be summed up again.
    void Reblock(stBucket* bucket, uint32_t track, size_t from);
    void Drop(int line, size_t k, const stEntry& entry);
    // Moves the segment, which stays where it is, behind the others on its track that start
    // where it does, as Drop and Add would put it: without shifting the rest of the track.
    // False where the entry names no segment on the track.
    bool ToEndOfStart(int line, size_t k, const stEntry& entry);
    static void PrefetchTracks(const std::vector<stEntry>& entries);

    // The runner the index was built with, none for this thread alone.
    TRunParts m_run;
    // Counts the changes to the tracks.
    uint64_t m_version = 0;
    bool m_shared = false;
    // The tracks marked to be summed up again since Shared last summed them, or all of them.
    static constexpr size_t kMostStale = 1 << 16;
    std::vector<std::pair<stBucket*, uint32_t>> m_stale;
    bool m_allStale = false;
    CAxis m_vertical;
    CAxis m_horizontal;
    // The entries of each line's segments in the order of its route.
    std::vector<std::vector<stEntry>> m_entries;
    // Which lines are hidden, and how many.
    std::vector<uint8_t> m_hidden;
    size_t m_hiddenCount = 0;
    const uint8_t* Hidden() const { return m_hiddenCount > 0 ? m_hidden.data() : nullptr; }
};

} // namespace Diagram
