// Times the phases of a route plan into the planner's sums and tells the observer of each as it
// ends.
#pragma once

#include <Diagram/Routing/routephaseobserver.h>
#include <Diagram/Routing/routephasetimes.h>

#include <chrono>
#include <type_traits>

namespace Diagram {

namespace RoutePlanning {

class CPhaseClock
{
public:
    CPhaseClock(CRoutePhaseTimes& times, IRoutePhaseObserver* observer)
        : m_times(times), m_observer(observer)
    {
    }

    // The phases after this one count in the round given, from 1; 0 outside the rounds.
    void Round(int round) { m_round = round; }

    // Runs the phase's work and answers what the work answers.
    template <class TWork> auto Run(ERoutePhase phase, TWork&& work) -> decltype(work())
    {
        const auto start = std::chrono::steady_clock::now();
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            Ended(phase, start);
        } else {
            auto result = work();
            Ended(phase, start);
            return result;
        }
    }

private:
    void Ended(ERoutePhase phase, std::chrono::steady_clock::time_point start)
    {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m_times.Add(phase, seconds);
        if (m_observer)
            m_observer->PhaseEnded(phase, m_round, seconds);
    }

    CRoutePhaseTimes& m_times;
    IRoutePhaseObserver* m_observer;
    int m_round = 0;
};

} // namespace RoutePlanning

} // namespace Diagram
