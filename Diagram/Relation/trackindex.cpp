#include <Diagram/Relation/trackindex.h>

#include <algorithm>

namespace Diagram {

void CTrackIndex::Insert(int line, const TPoints& points)
{
    auto& entries = m_entries[static_cast<size_t>(line)];
    for (size_t k = 1; k < points.size(); ++k)
        entries.push_back(Add(line, points[k - 1], points[k]));
}

void CTrackIndex::Remove(int line)
{
    auto& entries = m_entries[static_cast<size_t>(line)];
    for (const stEntry& entry : entries)
        Drop(line, entry);
    entries.clear();
}

void CTrackIndex::Update(int line, const TPoints& points, size_t first, size_t last)
{
    auto& entries = m_entries[static_cast<size_t>(line)];
    for (size_t k = first; k < last; ++k) {
        Drop(line, entries[k]);
        entries[k] = Add(line, points[k], points[k + 1]);
    }
}

CTrackIndex::stEntry CTrackIndex::Add(int line, const CPosition& from, const CPosition& to)
{
    const bool vertical = from.GetX() == to.GetX() && from.GetY() != to.GetY();
    const bool horizontal = from.GetY() == to.GetY() && from.GetX() != to.GetX();
    if (!vertical && !horizontal)
        return {nullptr, 0, 0};
    const double c = vertical ? to.GetX() : to.GetY();
    const double lo = vertical ? std::min(from.GetY(), to.GetY()) : std::min(from.GetX(), to.GetX());
    const double hi = vertical ? std::max(from.GetY(), to.GetY()) : std::max(from.GetX(), to.GetX());
    stTrack& track = (vertical ? m_vertical : m_horizontal)[c];
    const stSegment segment{lo, hi, line};
    const auto at = std::upper_bound(track.segments.begin(), track.segments.end(), segment);
    const size_t index = static_cast<size_t>(at - track.segments.begin());
    track.segments.insert(at, segment);
    track.longest = std::max(track.longest, hi - lo);
    track.Reblock(index);
    return {&track, lo, hi};
}

void CTrackIndex::Drop(int line, const stEntry& entry)
{
    if (!entry.track)
        return;
    // The entry names the segment's track and where it starts: the segment is found among the
    // few that start there instead of by a walk along the whole track. A route may come back
    // to a track: its other segment there may start at the same place.
    std::vector<stSegment>& segments = entry.track->segments;
    auto at = std::lower_bound(segments.begin(), segments.end(), stSegment{entry.lo, 0, 0});
    while (at != segments.end() && at->lo == entry.lo && (at->line != line || at->hi != entry.hi))
        ++at;
    if (at == segments.end() || at->lo != entry.lo)
        return;
    const size_t index = static_cast<size_t>(at - segments.begin());
    segments.erase(at);
    entry.track->Reblock(index);
}

bool CTrackIndex::Conflicts(int line, const CPosition& a, const CPosition& b, double gap) const
{
    const bool vertical = a.GetX() == b.GetX();
    const bool horizontal = a.GetY() == b.GetY();
    if (vertical == horizontal)
        return false;
    const TTracks& tracks = vertical ? m_vertical : m_horizontal;
    const double c = vertical ? a.GetX() : a.GetY();
    const double lo = vertical ? std::min(a.GetY(), b.GetY()) : std::min(a.GetX(), b.GetX());
    const double hi = vertical ? std::max(a.GetY(), b.GetY()) : std::max(a.GetX(), b.GetX());
    for (auto it = tracks.upper_bound(c - gap); it != tracks.end() && it->first < c + gap; ++it) {
        const stTrack& track = it->second;
        track.Fresh();
        // Sorted by where they start: only those starting within the longest one's length
        // before this one can reach it.
        const std::vector<stSegment>& segments = track.segments;
        size_t k = static_cast<size_t>(
            std::lower_bound(segments.begin(), segments.end(),
                             stSegment{lo - track.longest - 1, 0, 0}) -
            segments.begin());
        while (k < segments.size() && segments[k].lo < hi) {
            // A block none of whose segments reaches past lo by more than a point is passed
            // whole: a long track holds many that end long before this one starts.
            if (k % stTrack::kBlock == 0 && !(track.blockHi[k / stTrack::kBlock] - lo > 0.5)) {
                k += stTrack::kBlock;
                continue;
            }
            const stSegment& s = segments[k++];
            if (s.line != line && std::min(hi, s.hi) - std::max(lo, s.lo) > 0.5)
                return true;
        }
    }
    return false;
}

void CTrackIndex::stTrack::Fresh() const
{
    if (stale == std::numeric_limits<size_t>::max())
        return;
    const size_t from = stale;
    stale = std::numeric_limits<size_t>::max();
    const size_t blocks = (segments.size() + kBlock - 1) / kBlock;
    blockHi.resize(blocks);
    for (size_t b = from / kBlock; b < blocks; ++b) {
        double most = std::numeric_limits<double>::lowest();
        for (size_t k = b * kBlock; k < std::min(segments.size(), (b + 1) * kBlock); ++k)
            most = std::max(most, segments[k].hi);
        blockHi[b] = most;
    }
}

} // namespace Diagram
