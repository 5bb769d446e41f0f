#include <Diagram/Routing/gapshift.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace Diagram {

CGapShift::CGapShift(const std::vector<stGapWidening>& widenings)
{
    for (const stGapWidening& w : widenings) {
        if (w.by > 0)
            (w.vertical ? m_xs : m_ys).emplace_back(w.at, w.by);
    }
    Accumulate(m_xs);
    Accumulate(m_ys);
}

void CGapShift::Accumulate(TCuts& cuts)
{
    // Each cut then holds the sum of its own widening and all before it, so that a coordinate's
    // shift is found by halving rather than by adding the cuts up: it is asked for every point
    // of every line and box.
    std::sort(cuts.begin(), cuts.end());
    double sum = 0;
    for (auto& cut : cuts)
        cut.second = sum += cut.second;
}

CGapShift CGapShift::Then(const CGapShift& later) const
{
    CGapShift both;
    for (int axis = 0; axis < 2; ++axis) {
        const TCuts& first = axis == 0 ? m_xs : m_ys;
        const TCuts& next = axis == 0 ? later.m_xs : later.m_ys;
        TCuts& cuts = axis == 0 ? both.m_xs : both.m_ys;
        double before = 0;
        for (const auto& [at, sum] : first) {
            cuts.emplace_back(at, sum - before);
            before = sum;
        }
        before = 0;
        for (const auto& [at, sum] : next) {
            // A later cut moves what this shift moved beyond it: everything beyond the last
            // coordinate this shift leaves at or before it. Past this shift's cut k things lie
            // beyond at + sum(k); the cuts so passed decide the offset, and the next cut bounds
            // the coordinate, where the later cut falls in the room that one opened.
            // C++17 lets a lambda capture a structured binding only through an init-capture.
            const auto passed =
                std::partition_point(first.begin(), first.end(), [at = at](const auto& cut) {
                    return cut.first + cut.second < at;
                });
            const double offset = passed == first.begin() ? 0.0 : std::prev(passed)->second;
            double from = at - offset;
            if (passed != first.end())
                from = std::min(from, passed->first);
            cuts.emplace_back(from, sum - before);
            before = sum;
        }
        Accumulate(cuts);
    }
    return both;
}

double CGapShift::Along(const TCuts& cuts, double v)
{
    // The cuts that lie before v.
    const auto after = std::lower_bound(cuts.begin(), cuts.end(), v,
                                        [](const auto& cut, double x) { return cut.first < x; });
    return after == cuts.begin() ? 0.0 : std::prev(after)->second;
}

double CGapShift::Total(const TCuts& cuts)
{
    return cuts.empty() ? 0.0 : cuts.back().second;
}

} // namespace Diagram
