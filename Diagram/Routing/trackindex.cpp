#include <Diagram/Routing/trackindex.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>

namespace Diagram {

namespace {

// Where a segment lies: along which axis, where across it and from where to where along it;
// false for one along neither, a point or aslant.
bool Placed(const CPosition& from, const CPosition& to, bool& vertical, double& c, double& lo,
            double& hi)
{
    vertical = from.GetX() == to.GetX() && from.GetY() != to.GetY();
    const bool horizontal = from.GetY() == to.GetY() && from.GetX() != to.GetX();
    if (!vertical && !horizontal)
        return false;
    c = vertical ? to.GetX() : to.GetY();
    lo = vertical ? std::min(from.GetY(), to.GetY()) : std::min(from.GetX(), to.GetX());
    hi = vertical ? std::max(from.GetY(), to.GetY()) : std::max(from.GetX(), to.GetX());
    return true;
}

// Whether a question of the line about the stretch from lo to hi names the segment: one of
// another line that is not hidden, sharing more than a point with the stretch.
template <class TSegment>
bool InTheWay(const TSegment& s, int line, double lo, double hi, const uint8_t* hidden)
{
    return s.line != line && std::min(hi, s.hi) - std::max(lo, s.lo) > 0.5 &&
           !(hidden && hidden[s.line]);
}

} // namespace

void CTrackIndex::Insert(int line, const TPoints& points)
{
    auto& entries = m_entries[static_cast<size_t>(line)];
    for (size_t k = 1; k < points.size(); ++k)
        entries.push_back(Add(line, k - 1, points[k - 1], points[k]));
}

void CTrackIndex::PrefetchTracks(const std::vector<stEntry>& entries)
{
    // A route's tracks lie far apart in memory, and each is read after: their reads are begun
    // together instead of one after another.
    for (const stEntry& entry : entries) {
        if (entry.bucket) {
            const stTrack* track = &entry.bucket->tracks[entry.track];
            __builtin_prefetch(&track->c);
            __builtin_prefetch(&track->sharedStarts);
        }
    }
}

void CTrackIndex::Remove(int line)
{
    auto& entries = m_entries[static_cast<size_t>(line)];
    PrefetchTracks(entries);
    for (size_t k = 0; k < entries.size(); ++k)
        Drop(line, k, entries[k]);
    entries.clear();
}

void CTrackIndex::Update(int line, const TPoints& points, size_t first, size_t last)
{
    auto& entries = m_entries[static_cast<size_t>(line)];
    for (size_t k = first; k < last; ++k) {
        Drop(line, k, entries[k]);
        entries[k] = Add(line, k, points[k], points[k + 1]);
    }
}

void CTrackIndex::Hide(int line)
{
    uint8_t& hidden = m_hidden[static_cast<size_t>(line)];
    if (hidden)
        return;
    hidden = 1;
    ++m_hiddenCount;
    // The answers kept for questions before no longer stand.
    ++m_version;
}

void CTrackIndex::Show(int line, const TPoints& points)
{
    uint8_t& hidden = m_hidden[static_cast<size_t>(line)];
    if (!hidden)
        return;
    hidden = 0;
    --m_hiddenCount;
    ++m_version;
    auto& entries = m_entries[static_cast<size_t>(line)];
    PrefetchTracks(entries);
    for (size_t k = 0; k < entries.size(); ++k) {
        const stEntry& entry = entries[k];
        bool vertical = false;
        double c = 0, lo = 0, hi = 0;
        const bool placed = Placed(points[k], points[k + 1], vertical, c, lo, hi);
        bool same = !entry.bucket && !placed;
        if (entry.bucket && placed && entry.vertical == vertical)
            same = entry.bucket->tracks[entry.track].c == c && entry.lo == lo && entry.hi == hi;
        // Of segments that start at one place on a track, the one inserted last comes last:
        // such a segment is indexed anew, as Insert would put it, and so is one that moved. On
        // a track where no two start at one place, the segment is not looked for.
        const stTrack* track = same && entry.bucket ? &entry.bucket->tracks[entry.track] : nullptr;
        if (track && track->sharedStarts > 0) {
            const auto at = std::lower_bound(track->segments.begin(), track->segments.end(),
                                             stSegment{entry.lo, 0, 0, 0});
            same = !track->SharesStart(static_cast<size_t>(at - track->segments.begin()));
        }
        if (same)
            continue;
        if (track && ToEndOfStart(line, k, entry))
            continue;
        Drop(line, k, entry);
        entries[k] = Add(line, k, points[k], points[k + 1]);
    }
}

bool CTrackIndex::ToEndOfStart(int line, size_t k, const stEntry& entry)
{
    stTrack& track = entry.bucket->tracks[entry.track];
    std::vector<stSegment>& segments = track.segments;
    const size_t index = track.Find(line, k, entry.lo, entry.hi);
    if (index == segments.size())
        return false;
    const auto self = segments.begin() + static_cast<ptrdiff_t>(index);
    auto end = self + 1;
    while (end != segments.end() && end->lo == entry.lo)
        ++end;
    // Already the last of them, it stays where Drop and Add would put it back.
    if (end == self + 1)
        return true;
    std::rotate(self, self + 1, end);
    ++m_version;
    Reblock(entry.bucket, entry.track, index);
    return true;
}

size_t CTrackIndex::stTrack::Find(int line, size_t k, double lo, double hi) const
{
    // A route may come back to a track: its other segment there may start at the same place.
    auto at = std::lower_bound(segments.begin(), segments.end(), stSegment{lo, 0, 0, 0});
    while (at != segments.end() && at->lo == lo &&
           (at->line != line || at->segment != k || at->hi != hi))
        ++at;
    return at != segments.end() && at->lo == lo ? static_cast<size_t>(at - segments.begin())
                                                : segments.size();
}

bool CTrackIndex::stTrack::SharesStart(size_t at) const
{
    return at + 1 < segments.size() && segments[at + 1].lo == segments[at].lo;
}

CTrackIndex::stEntry CTrackIndex::Add(int line, size_t k, const CPosition& from,
                                      const CPosition& to)
{
    bool vertical = false;
    double c = 0, lo = 0, hi = 0;
    if (!Placed(from, to, vertical, c, lo, hi))
        return {nullptr, 0, false, 0, 0};
    const auto [entry, index] =
        AddTo((vertical ? m_vertical : m_horizontal).At(c), line, k, vertical, lo, hi);
    ++m_version;
    Reblock(entry.bucket, entry.track, index);
    return entry;
}

std::pair<CTrackIndex::stEntry, size_t> CTrackIndex::AddTo(std::pair<stBucket*, uint32_t> where,
                                                           int line, size_t k, bool vertical,
                                                           double lo, double hi)
{
    const auto [bucket, at] = where;
    stTrack& track = bucket->tracks[at];
    const stSegment segment{lo, hi, line, static_cast<uint32_t>(k)};
    const auto place = std::upper_bound(track.segments.begin(), track.segments.end(), segment);
    const size_t index = static_cast<size_t>(place - track.segments.begin());
    // It goes after every segment that starts where it does, and before those that start later.
    if (index > 0 && track.segments[index - 1].lo == lo)
        ++track.sharedStarts;
    track.segments.insert(place, segment);
    track.longest = std::max(track.longest, hi - lo);
    return {{bucket, at, vertical, lo, hi}, index};
}

void CTrackIndex::InsertAll(const std::vector<const TPoints*>& routes, const TRunParts& run)
{
    size_t segments = 0;
    std::vector<size_t> firstOf(routes.size() + 1, 0);
    for (size_t l = 0; l < routes.size(); ++l) {
        const size_t count = routes[l]->empty() ? 0 : routes[l]->size() - 1;
        m_entries[l].assign(count, stEntry{nullptr, 0, false, 0, 0});
        segments += count;
        firstOf[l + 1] = segments;
    }
    // Every track is new: the first questions side by side sum them all up.
    m_stale.clear();
    m_allStale = true;
    // Each segment's axis and part of it, kNone for one along neither axis: each part then
    // takes its own segments in the lines' order, as Insert gives them.
    constexpr size_t kParts = 2 * CAxis::kParts;
    constexpr uint8_t kNone = 0xff;
    std::vector<uint8_t> partOf(segments, kNone);
    auto classify = [&](size_t chunk) {
        const size_t from = routes.size() * chunk / kParts;
        const size_t to = routes.size() * (chunk + 1) / kParts;
        for (size_t l = from; l < to; ++l) {
            const TPoints& points = *routes[l];
            for (size_t k = 0; k + 1 < points.size(); ++k) {
                bool vertical = false;
                double c = 0, lo = 0, hi = 0;
                if (Placed(points[k], points[k + 1], vertical, c, lo, hi))
                    partOf[firstOf[l] + k] = static_cast<uint8_t>(
                        (vertical ? CAxis::kParts : 0) + CAxis::PartOf(CAxis::BucketOf(c)));
            }
        }
    };
    std::vector<uint64_t> added(kParts, 0);
    auto fill = [&](size_t part) {
        CAxis& axis = part >= CAxis::kParts ? m_vertical : m_horizontal;
        for (size_t l = 0; l < routes.size(); ++l) {
            const TPoints& points = *routes[l];
            for (size_t k = 0; k + 1 < points.size(); ++k) {
                if (partOf[firstOf[l] + k] != part)
                    continue;
                bool vertical = false;
                double c = 0, lo = 0, hi = 0;
                Placed(points[k], points[k + 1], vertical, c, lo, hi);
                const auto [entry, index] = AddTo(axis.AtIn(CAxis::BucketOf(c), c),
                                                  static_cast<int>(l), k, vertical, lo, hi);
                entry.bucket->tracks[entry.track].Reblock(index);
                m_entries[l][k] = entry;
                ++added[part];
            }
        }
    };
    // Below this many segments a thread costs more than it saves. Without a runner, a second
    // thread fills the vertical axis' parts where one is to be had, else this one fills all.
    constexpr size_t kLeastApart = 8192;
    if (run && segments >= kLeastApart) {
        run(kParts, classify);
        run(kParts, fill);
    } else {
        for (size_t chunk = 0; chunk < kParts; ++chunk)
            classify(chunk);
        auto axis = [&](bool vertical) {
            for (size_t part = 0; part < CAxis::kParts; ++part)
                fill(part + (vertical ? CAxis::kParts : 0));
        };
        std::future<void> other;
        if (segments >= kLeastApart) {
            try {
                other = std::async(std::launch::async, axis, true);
            } catch (const std::system_error&) {
            }
        }
        // Should this axis fail, the other's future waits for its thread as it goes.
        axis(false);
        if (other.valid())
            other.get();
        else
            axis(true);
    }
    for (CAxis* axis : {&m_vertical, &m_horizontal})
        axis->Counted();
    for (uint64_t count : added)
        m_version += count;
}

CTrackIndex::~CTrackIndex()
{
    // Tens of thousands of tracks and lines' entries, handed back in parts side by side where
    // the index has a runner: on one thread, a plan's round waited for them.
    if (!m_run)
        return;
    constexpr size_t kAxisParts = 2 * CAxis::kParts, kEntryParts = 16;
    m_run(kAxisParts + kEntryParts, [this](size_t part) {
        if (part < kAxisParts) {
            (part < CAxis::kParts ? m_horizontal : m_vertical).Release(part % CAxis::kParts);
            return;
        }
        const size_t chunk = part - kAxisParts, lines = m_entries.size();
        for (size_t l = lines * chunk / kEntryParts; l < lines * (chunk + 1) / kEntryParts; ++l)
            std::vector<stEntry>().swap(m_entries[l]);
    });
}

void CTrackIndex::CAxis::Release(size_t part)
{
    std::deque<stBucket>().swap(m_tables[part].buckets);
    std::vector<stSlot>().swap(m_tables[part].slots);
}

void CTrackIndex::Reblock(stBucket* bucket, uint32_t track, size_t from)
{
    stTrack& t = bucket->tracks[track];
    // A track is listed once until Shared sums it up, also where a question summed it up in
    // between: past a bound, the list gives way to every track.
    if (!t.listed && !m_allStale) {
        if (m_stale.size() < kMostStale) {
            m_stale.emplace_back(bucket, track);
            t.listed = true;
        } else {
            m_stale.clear();
            m_allStale = true;
        }
    }
    t.Reblock(from);
}

void CTrackIndex::Shared()
{
    // Every track after a build, the parts of the axes side by side.
    if (m_allStale && m_run) {
        m_run(2 * CAxis::kParts, [this](size_t part) {
            (part < CAxis::kParts ? m_horizontal : m_vertical).Fresh(part % CAxis::kParts);
        });
    } else if (m_allStale) {
        for (CAxis* axis : {&m_vertical, &m_horizontal})
            axis->Fresh();
    }
    // The tracks listed are each listed once: summed up in parts side by side where they are
    // many, thousands after a batch of moves.
    constexpr size_t kLeastApart = 512, kChunks = 32;
    auto fresh = [this](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const stTrack& track = m_stale[i].first->tracks[m_stale[i].second];
            track.Fresh();
            track.listed = false;
        }
    };
    const size_t stale = m_stale.size();
    if (m_run && stale >= kLeastApart)
        m_run(kChunks,
              [&](size_t chunk) { fresh(stale * chunk / kChunks, stale * (chunk + 1) / kChunks); });
    else
        fresh(0, stale);
    m_stale.clear();
    m_allStale = false;
    m_shared = true;
}

void CTrackIndex::CAxis::Fresh(size_t part) const
{
    auto fresh = [](const stBucket& bucket) {
        for (const stTrack& track : bucket.tracks) {
            track.Fresh();
            track.listed = false;
        }
    };
    if (part < kParts) {
        for (const stBucket& bucket : m_tables[part].buckets)
            fresh(bucket);
    } else {
        EachBucket(fresh);
    }
}

void CTrackIndex::Drop(int line, size_t k, const stEntry& entry)
{
    if (!entry.bucket)
        return;
    stTrack& track = entry.bucket->tracks[entry.track];
    std::vector<stSegment>& segments = track.segments;
    // The entry names the segment's track and where it starts.
    const size_t index = track.Find(line, k, entry.lo, entry.hi);
    if (index == segments.size())
        return;
    const bool before = index > 0 && segments[index - 1].lo == entry.lo;
    const bool after = index + 1 < segments.size() && segments[index + 1].lo == entry.lo;
    // Its neighbours become each other's: they share a start where both shared it with it.
    track.sharedStarts -= static_cast<uint32_t>(before) + static_cast<uint32_t>(after);
    if (before && after)
        ++track.sharedStarts;
    segments.erase(segments.begin() + static_cast<ptrdiff_t>(index));
    ++m_version;
    Reblock(entry.bucket, entry.track, index);
}

CTrackIndex::stSegmentOf CTrackIndex::BlockingSegment(int line, const CPosition& a,
                                                      const CPosition& b, double gap) const
{
    bool vertical = false;
    double c = 0, lo = 0, hi = 0;
    if (!Placed(a, b, vertical, c, lo, hi))
        return {};
    return (vertical ? m_vertical : m_horizontal)
        .Blocker(c - gap, c + gap, line, lo, hi, m_version, m_shared, Hidden());
}

void CTrackIndex::Blockers(int line, const CPosition& a, const CPosition& b, double gap,
                           std::vector<int>& out) const
{
    bool vertical = false;
    double c = 0, lo = 0, hi = 0;
    if (!Placed(a, b, vertical, c, lo, hi))
        return;
    (vertical ? m_vertical : m_horizontal).Blockers(c - gap, c + gap, line, lo, hi, Hidden(), out);
}

void CTrackIndex::stTrack::Blockers(int line, double lo, double hi, const uint8_t* hidden,
                                    std::vector<int>& out) const
{
    // Sorted by where they start: only those starting within the longest one's length before
    // this one can reach it.
    auto s = std::lower_bound(segments.begin(), segments.end(), stSegment{lo - longest - 1, 0, 0, 0});
    for (; s != segments.end() && s->lo < hi; ++s) {
        if (InTheWay(*s, line, lo, hi, hidden))
            out.push_back(s->line);
    }
}

CTrackIndex::stSegmentOf CTrackIndex::stTrack::Blocker(int line, double lo, double hi,
                                                       const uint8_t* hidden) const
{
    if (segments.empty())
        return {};
    size_t b = 0;
    // A track of one block is read as it is.
    if (segments.size() > kBlock) {
        Fresh();
        // Sorted by where they start: only those starting within the longest one's length
        // before this one can reach it, and they lie from the last block that starts before
        // that on.
        const double reach = lo - longest - 1;
        b = static_cast<size_t>(
            std::lower_bound(blocks.begin(), blocks.end(), reach,
                             [](const stBlock& block, double v) { return block.lo < v; }) -
            blocks.begin());
        if (b > 0)
            --b;
    } else {
        for (const stSegment& s : segments) {
            if (!(s.lo < hi))
                break;
            if (InTheWay(s, line, lo, hi, hidden))
                return {s.line, s.segment};
        }
        return {};
    }
    for (; b < blocks.size() && blocks[b].lo < hi; ++b) {
        // A block none of whose segments reaches past lo by more than a point is passed whole:
        // a long track holds many that end long before this one starts.
        if (!(blocks[b].hi - lo > 0.5))
            continue;
        const size_t end = std::min(segments.size(), (b + 1) * kBlock);
        for (size_t k = b * kBlock; k < end; ++k) {
            const stSegment& s = segments[k];
            if (!(s.lo < hi))
                break;
            if (InTheWay(s, line, lo, hi, hidden))
                return {s.line, s.segment};
        }
    }
    return {};
}

void CTrackIndex::stTrack::Fresh() const
{
    if (stale == std::numeric_limits<size_t>::max())
        return;
    const size_t from = stale;
    stale = std::numeric_limits<size_t>::max();
    const size_t count = (segments.size() + kBlock - 1) / kBlock;
    blocks.resize(count);
    for (size_t b = from / kBlock; b < count; ++b) {
        const size_t end = std::min(segments.size(), (b + 1) * kBlock);
        double most = std::numeric_limits<double>::lowest();
        for (size_t k = b * kBlock; k < end; ++k)
            most = std::max(most, segments[k].hi);
        blocks[b] = {segments[b * kBlock].lo, most};
    }
}

std::pair<CTrackIndex::stBucket*, uint32_t> CTrackIndex::CAxis::At(double c)
{
    const int64_t at = BucketOf(c);
    const std::deque<stBucket>& buckets = m_tables[PartOf(at)].buckets;
    const size_t before = buckets.size();
    const auto place = AtIn(at, c);
    m_count += buckets.size() - before;
    return place;
}

std::pair<CTrackIndex::stBucket*, uint32_t> CTrackIndex::CAxis::AtIn(int64_t at, double c)
{
    stTable& table = m_tables[PartOf(at)];
    stBucket* bucket = const_cast<stBucket*>(Find(at));
    if (!bucket) {
        if (2 * (table.buckets.size() + 1) > table.slots.size())
            Grow(table);
        size_t slot = SlotOf(table, at);
        while (table.slots[slot].bucket)
            slot = (slot + 1) & (table.slots.size() - 1);
        bucket = &table.buckets.emplace_back();
        table.slots[slot] = {at, bucket};
    }
    std::vector<stTrack>& tracks = bucket->tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].c == c)
            return {bucket, static_cast<uint32_t>(i)};
    }
    tracks.emplace_back().c = c;
    return {bucket, static_cast<uint32_t>(tracks.size() - 1)};
}

void CTrackIndex::CAxis::Counted()
{
    m_count = 0;
    for (const stTable& table : m_tables)
        m_count += table.buckets.size();
}

CTrackIndex::stSegmentOf CTrackIndex::CAxis::Blocker(double from, double to, int line, double lo,
                                                     double hi, uint64_t version, bool shared,
                                                     const uint8_t* hidden) const
{
    const int64_t first = BucketOf(from), last = BucketOf(to);
    if (first > last)
        return {};
    stQuestion& q = m_question;
    // Questions side by side keep no memo: each track is asked afresh.
    if (!shared && (line != q.line || lo != q.lo || hi != q.hi || version != q.version)) {
        if (++q.stamp == 0) {
            EachBucket([](const stBucket& bucket) {
                for (const stTrack& track : bucket.tracks)
                    track.stamp = 0;
            });
            q.stamp = 1;
        }
        q.line = line;
        q.lo = lo;
        q.hi = hi;
        q.version = version;
    }
    auto any = [&](const stBucket& bucket) {
        for (const stTrack& track : bucket.tracks) {
            if (!(track.c > from && track.c < to))
                continue;
            if (shared) {
                if (const stSegmentOf blocker = track.Blocker(line, lo, hi, hidden);
                    blocker.line >= 0)
                    return blocker;
                continue;
            }
            if (track.stamp != q.stamp) {
                track.stamp = q.stamp;
                track.blocker = track.Blocker(line, lo, hi, hidden);
            }
            if (track.blocker.line >= 0)
                return track.blocker;
        }
        return stSegmentOf{};
    };
    // A gap wider than the tracks lie apart: each bucket that holds some, not each one across.
    if (static_cast<uint64_t>(last - first) >= m_count) {
        stSegmentOf found;
        EachBucket([&](const stBucket& bucket) {
            if (found.line < 0)
                found = any(bucket);
        });
        return found;
    }
    for (int64_t at = first; at <= last; ++at) {
        const stBucket* bucket = Find(at);
        if (!bucket)
            continue;
        if (const stSegmentOf blocker = any(*bucket); blocker.line >= 0)
            return blocker;
    }
    return {};
}

void CTrackIndex::CAxis::Blockers(double from, double to, int line, double lo, double hi,
                                  const uint8_t* hidden, std::vector<int>& out) const
{
    const int64_t first = BucketOf(from), last = BucketOf(to);
    if (first > last)
        return;
    auto add = [&](const stBucket& bucket) {
        for (const stTrack& track : bucket.tracks) {
            if (track.c > from && track.c < to)
                track.Blockers(line, lo, hi, hidden, out);
        }
    };
    if (static_cast<uint64_t>(last - first) >= m_count) {
        EachBucket(add);
        return;
    }
    for (int64_t at = first; at <= last; ++at) {
        if (const stBucket* bucket = Find(at))
            add(*bucket);
    }
}

int64_t CTrackIndex::CAxis::BucketOf(double c)
{
    // Far-off coordinates share the outermost buckets: the order of the buckets, which is all
    // a search across them needs, stays.
    constexpr double kFar = 4503599627370496.0; // 2^52
    const double x = c / kWidth;
    if (!(x > -kFar))
        return -static_cast<int64_t>(kFar);
    if (x > kFar)
        return static_cast<int64_t>(kFar);
    // Rounded down, not toward zero.
    const int64_t bucket = static_cast<int64_t>(x);
    return static_cast<double>(bucket) > x ? bucket - 1 : bucket;
}

size_t CTrackIndex::CAxis::SlotOf(const stTable& table, int64_t at)
{
    return static_cast<size_t>((static_cast<uint64_t>(at) * 0x9e3779b97f4a7c15ULL) >>
                               (64 - table.bits));
}

const CTrackIndex::stBucket* CTrackIndex::CAxis::Find(int64_t at) const
{
    const stTable& table = m_tables[PartOf(at)];
    if (table.slots.empty())
        return nullptr;
    for (size_t slot = SlotOf(table, at);; slot = (slot + 1) & (table.slots.size() - 1)) {
        const stSlot& s = table.slots[slot];
        if (!s.bucket || s.at == at)
            return s.bucket;
    }
}

void CTrackIndex::CAxis::Grow(stTable& table)
{
    table.bits = table.slots.empty() ? 6 : table.bits + 1;
    table.slots.assign(size_t(1) << table.bits, stSlot{});
    for (stBucket& bucket : table.buckets) {
        const int64_t at = BucketOf(bucket.tracks.front().c);
        size_t slot = SlotOf(table, at);
        while (table.slots[slot].bucket)
            slot = (slot + 1) & (table.slots.size() - 1);
        table.slots[slot] = {at, &bucket};
    }
}

} // namespace Diagram
