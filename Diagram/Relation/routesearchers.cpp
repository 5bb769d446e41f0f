#include <Diagram/Relation/routesearchers.h>

#include <algorithm>

namespace Diagram {

namespace RoutePlanning {

namespace {

// A batch holds one line in this many, and at most so many lines: enough to keep eight workers
// busy on a large diagram, few enough that the lines of a batch seldom meet.
constexpr size_t kLinesPerBatchLine = 48;
constexpr size_t kMostBatch = 64;

} // namespace

CRouteSearchers::CRouteSearchers(unsigned workers) : m_workers(workers) {}

size_t CRouteSearchers::BatchSize(size_t lines)
{
    return std::clamp<size_t>(lines / kLinesPerBatchLine, 1, kMostBatch);
}

void CRouteSearchers::Begin(COrthogonalRouter& router)
{
    router.Prepare();
    m_router = &router;
    m_workspaces.clear();
    m_workspaces.resize(m_workers.Count());
}

void CRouteSearchers::Run(size_t items,
                          const std::function<void(size_t, COrthogonalRouter::CWorkspace&)>& search)
{
    COrthogonalRouter& router = *m_router;
    m_workers.Run(items, [&](size_t item, unsigned worker) {
        // Each worker makes its own workspace: only it touches its slot.
        COrthogonalRouter::TWorkspace& workspace = m_workspaces[worker];
        if (!workspace)
            workspace = router.NewWorkspace();
        search(item, *workspace);
    });
}

} // namespace RoutePlanning

} // namespace Diagram
