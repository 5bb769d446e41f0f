#pragma once

#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/orthogonalrouter.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

// The route searches of a plan side by side: the workers and, for each, a workspace on the
// round's router.
class CRouteSearchers
{
public:
    explicit CRouteSearchers(unsigned workers = CPlanWorkers::DefaultCount());
    ~CRouteSearchers();
    CRouteSearchers(const CRouteSearchers&) = delete;
    CRouteSearchers& operator=(const CRouteSearchers&) = delete;

    // How many lines a batch searches side by side. Each search of a batch sees the channels as
    // the batch found them, so the size follows the number of lines alone, never the
    // processors: the routes are the same whatever their count. A small diagram searches one
    // line at a time, as its lines crowd one another most.
    static size_t BatchSize(size_t lines);

    // The router the next searches run on: a round's router, prepared for searches side by side
    // in the memory of the previous round's router where that is given, which is not searched
    // on after. The workspaces keep their memory from router to router.
    void Begin(COrthogonalRouter& router, COrthogonalRouter* previous = nullptr);
    // Runs search(item, workspace) for the items 0 .. items - 1 on the router begun, each with
    // the workspace of the worker that runs it, and returns when all have ended. The searches
    // may only read the router.
    void Run(size_t items,
             const std::function<void(size_t, COrthogonalRouter::CWorkspace&)>& search);

    // The first route of a line between the ends offered on the router begun: Route's, else
    // RouteUncrowded's. With a workspace, one search of a batch run side by side, on this thread
    // alone. Else, with workers, Route's sharp try runs on a thread of its own while this one
    // makes the patient try, so that a line whose patient try gives up waits for the longer of
    // the two instead of both in turn; the route is the same. SharpOnly makes the sharp try alone.
    bool FirstRoute(const std::vector<COrthogonalRouter::stEnd>& sources,
                    const std::vector<COrthogonalRouter::stEnd>& targets,
                    COrthogonalRouter::stRoute& route,
                    COrthogonalRouter::CWorkspace* workspace = nullptr, bool sharpOnly = false);

    COrthogonalRouter& Router() { return *m_router; }

    CPlanWorkers& Workers() { return m_workers; }

private:
    class CSideTry;

    CPlanWorkers m_workers;
    COrthogonalRouter* m_router = nullptr;
    std::vector<COrthogonalRouter::TWorkspace> m_workspaces;
    // Whether each workspace fits the router begun; only its worker touches a slot.
    std::vector<char> m_fitted;
    std::unique_ptr<CSideTry> m_side;
    COrthogonalRouter::TWorkspace m_sideWorkspace;
};

} // namespace RoutePlanning

} // namespace Diagram
