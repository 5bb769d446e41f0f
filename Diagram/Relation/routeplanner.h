#pragma once

#include <cstdint>

namespace Diagram {

class CDiagram;

// Lays the routes of a diagram's lines so that they tell the truth: a line whose two-elbow
// route stays clear of the other boxes and caption tabs keeps it; any other is routed around
// them; then lines that would share a track are moved apart; where a gap holds more lines than
// tracks, the gap is widened and the routes laid again. The routes are laid again only when a
// box, a line end or a line's middle has moved since the last time.
class CRoutePlanner
{
public:
    // Parallel segments of two lines keep at least this distance, so that each line of a bundle
    // can be told apart at 100%.
    static constexpr double kTrackGap = 6.0;

    // Rounds of widening gaps and routing again at most.
    static constexpr int kMostWidenings = 16;
    // Rounds more at most where the last passes left lines breaking a rule of the routes.
    static constexpr int kMostMendings = 2;
    // The widenings grow each side of the diagram by at most this many times its length: the
    // lines of the largest diagrams need more than its length again (5,000 entities: 1.4 times
    // with tables of many fields, 2.4 to 3.9 with small tables whose lines reach anywhere), and
    // a diagram whose lines cannot all part still does not grow without bound. Lines left on
    // one track once the room is spent go to the last passes, which cost tens of milliseconds
    // each: thousands of them took minutes.
    static constexpr double kMostGrowth = 4.0;

    void Plan(CDiagram& diagram);
    // Forgets the last plan, so that the next one is laid whatever has changed.
    void Invalidate() { m_stamp = 0; }
    // How many gaps the plans widened so far.
    int WidenedGaps() const { return m_widenedGaps; }
    // How many lines the plans routed again where the last passes left them breaking a rule.
    int RoutedAgain() const { return m_routedAgain; }

private:
    uint64_t m_stamp = 0;
    int m_widenedGaps = 0;
    int m_routedAgain = 0;
};

} // namespace Diagram
