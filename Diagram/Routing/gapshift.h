#pragma once

#include <utility>
#include <vector>

namespace Diagram {

// Where the lines a gap between tables must carry do not fit, the gap grows: a vertical cut at
// x = at moves everything whose left edge lies beyond it to the right by the amount (a
// horizontal one at y = at moves down what lies below), containers the cut runs through grow
// by as much, and so does the diagram. Nothing else moves, and no gap narrows.
struct stGapWidening {
    bool vertical = true;
    double at = 0;
    double by = 0;
};

// How far each coordinate moves when the gaps widen: by the sum of the widenings of the cuts
// before it. Order is kept, and no distance shrinks.
class CGapShift
{
public:
    // Nothing moves.
    CGapShift() = default;
    explicit CGapShift(const std::vector<stGapWidening>& widenings);
    // This shift followed by the later one, whose cuts lie where this one moved things to: one
    // shift from where things lay before both, so that the diagram moves once for many rounds.
    CGapShift Then(const CGapShift& later) const;
    double X(double x) const { return x + Along(m_xs, x); }
    double Y(double y) const { return y + Along(m_ys, y); }
    double Width() const { return Total(m_xs); }
    double Height() const { return Total(m_ys); }

private:
    // Sorted by where they cut, each with the widenings up to and including its own.
    using TCuts = std::vector<std::pair<double, double>>;
    static double Along(const TCuts& cuts, double v);
    static double Total(const TCuts& cuts);
    // Sorts the cuts, each with its own widening, and sums the widenings up along them.
    static void Accumulate(TCuts& cuts);

    TCuts m_xs, m_ys;
};

} // namespace Diagram
