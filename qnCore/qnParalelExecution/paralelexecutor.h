#pragma once

#include <qnCore/qnParalelExecution/paralelexecutionitem.h>

#include <list>

namespace Quenta {
namespace ParalelExecution {

// Runs the jobs of its entries on at most a given number of threads at a time.
class CParalelExecutor
{
public:
    CParalelExecutor() {}
    ~CParalelExecutor();

    // The client stays owned by the caller.
    void AddClient(IParalelExecutionClient* client);
    std::list<stParalelExecutionItem>& GetItems() { return m_items; }

    // Returns when every job has finished; the outcome of each is its entry's error text.
    void StartParalelExecution(long maxParallel);

private:
    CParalelExecutor(const CParalelExecutor&) = delete;
    CParalelExecutor& operator=(const CParalelExecutor&) = delete;

    void ReleaseThreads();

    std::list<stParalelExecutionItem> m_items;
};

} // namespace ParalelExecution
} // namespace Quenta
