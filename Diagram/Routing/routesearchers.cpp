#include <Diagram/Routing/routesearchers.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace Diagram {

namespace RoutePlanning {

namespace {

// A batch holds one line in this many, and at most so many lines: enough to keep eight workers
// busy on a large diagram, few enough that the lines of a batch seldom meet. Once it holds more
// than one, it holds at least as many as the eight workers: a batch of two to seven left most of
// them waiting on a diagram of some hundred lines, each batch as slow as its longest search.
constexpr size_t kLinesPerBatchLine = 48;
constexpr size_t kLeastBatch = 8;
constexpr size_t kMostBatch = 64;

} // namespace

// A thread that makes one try at a time beside the caller: the caller hands a try over, makes
// its own, then waits for the handed one's answer or calls it off.
class CRouteSearchers::CSideTry
{
public:
    using TTry = std::function<void(const std::atomic<bool>& stop)>;

    CSideTry() : m_thread([this] { Work(); }) {}
    ~CSideTry()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit.store(true);
        }
        m_posted.notify_one();
        m_thread.join();
    }

    // The try must live until End.
    void Post(const TTry& work)
    {
        m_stop.store(false);
        bool sleeps = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_work = &work;
            m_state.store(kPosted);
            sleeps = m_sleeps;
        }
        if (sleeps)
            m_posted.notify_one();
    }
    // Returns once the try has ended or, called off before it began, will not begin; what it
    // threw is thrown here. A try the thread has not begun is made on this thread, rather than
    // waiting for the thread to wake for it.
    void End(bool callOff)
    {
        int posted = kPosted;
        if (m_state.compare_exchange_strong(posted, callOff ? kIdle : kRunning)) {
            if (callOff)
                return;
            try {
                (*m_work)(m_stop);
            } catch (...) {
                m_state.store(kIdle);
                throw;
            }
            m_state.store(kIdle);
            return;
        }
        if (callOff)
            m_stop.store(true);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ended.wait(lock, [this] { return m_state.load() == kDone; });
        m_state.store(kIdle);
        if (m_failure)
            std::rethrow_exception(std::exchange(m_failure, nullptr));
    }

private:
    enum : int { kIdle, kPosted, kRunning, kDone };

    void Work()
    {
        const auto posted = [this] { return m_quit.load() || m_state.load() == kPosted; };
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_sleeps = true;
                m_posted.wait(lock, posted);
                m_sleeps = false;
            }
            if (m_quit.load())
                return;
            // The caller may have called the try off since, or made it itself.
            int expected = kPosted;
            if (!m_state.compare_exchange_strong(expected, kRunning))
                continue;
            const TTry& work = *m_work;
            try {
                work(m_stop);
            } catch (...) {
                m_failure = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            m_state.store(kDone);
            m_ended.notify_one();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_posted, m_ended;
    const TTry* m_work = nullptr;
    std::atomic<int> m_state{kIdle};
    std::atomic<bool> m_stop{false};
    std::exception_ptr m_failure;
    std::atomic<bool> m_quit{false};
    // Whether the thread sleeps for the next try: only then does a try's post wake it.
    bool m_sleeps = false;
    // Last: started once the rest is made.
    std::thread m_thread;
};

CRouteSearchers::CRouteSearchers(unsigned workers) : m_workers(workers) {}

CRouteSearchers::~CRouteSearchers() = default;

size_t CRouteSearchers::BatchSize(size_t lines)
{
    const size_t batch = lines / kLinesPerBatchLine;
    return batch <= 1 ? 1 : std::clamp(batch, kLeastBatch, kMostBatch);
}

void CRouteSearchers::Begin(COrthogonalRouter& router, COrthogonalRouter* previous)
{
    router.Prepare(previous, PartsOn(&m_workers));
    m_router = &router;
    // Handed back and taken again, their memory was mapped anew each round, the processors
    // waiting on one another meanwhile. Each is fitted to the router by the worker that next
    // searches with it, side by side with the others.
    m_workspaces.resize(m_workers.Count());
    m_fitted.assign(m_workspaces.size(), 0);
    // Few rounds but the first make a try beside another: the side try's is made anew when
    // one does, as it would otherwise add to the plan's peak memory.
    m_sideWorkspace.reset();
}

bool CRouteSearchers::FirstRoute(const std::vector<COrthogonalRouter::stEnd>& sources,
                                 const std::vector<COrthogonalRouter::stEnd>& targets,
                                 COrthogonalRouter::stRoute& route,
                                 COrthogonalRouter::CWorkspace* workspace, bool sharpOnly)
{
    COrthogonalRouter& router = *m_router;
    using EOutcome = COrthogonalRouter::EOutcome;
    if (sharpOnly)
        return router.RouteTry(COrthogonalRouter::ETry::Sharp, sources, targets, route,
                               workspace) == EOutcome::Found ||
               router.RouteUncrowded(sources, targets, route, workspace);
    if (workspace || m_workers.Count() <= 1)
        return router.Route(sources, targets, route, 0, 0, workspace) ||
               router.RouteUncrowded(sources, targets, route, workspace);
    if (!m_side)
        m_side = std::make_unique<CSideTry>();
    if (!m_sideWorkspace)
        m_sideWorkspace = router.NewWorkspace();
    COrthogonalRouter::stRoute sharp;
    EOutcome sharpOutcome = EOutcome::None;
    const CSideTry::TTry work = [&](const std::atomic<bool>& stop) {
        sharpOutcome = router.RouteTry(COrthogonalRouter::ETry::Sharp, sources, targets, sharp,
                                       m_sideWorkspace.get(), &stop);
    };
    m_side->Post(work);
    EOutcome patient = EOutcome::None;
    try {
        patient = router.RouteTry(COrthogonalRouter::ETry::Patient, sources, targets, route,
                                  nullptr);
    } catch (...) {
        // The side try reads what this one unwinds past.
        m_side->End(true);
        throw;
    }
    m_side->End(patient != EOutcome::GaveUp);
    if (patient == EOutcome::Found)
        return true;
    if (patient == EOutcome::GaveUp && sharpOutcome == EOutcome::Found) {
        route = std::move(sharp);
        return true;
    }
    return router.RouteUncrowded(sources, targets, route);
}

void CRouteSearchers::Run(size_t items,
                          const std::function<void(size_t, COrthogonalRouter::CWorkspace&)>& search)
{
    COrthogonalRouter& router = *m_router;
    m_workers.Run(items, [&](size_t item, unsigned worker) {
        // Each worker makes its own workspace: only it touches its slot.
        COrthogonalRouter::TWorkspace& workspace = m_workspaces[worker];
        if (!m_fitted[worker]) {
            workspace = router.NewWorkspace(std::move(workspace));
            m_fitted[worker] = 1;
        }
        search(item, *workspace);
    });
}

} // namespace RoutePlanning

} // namespace Diagram
