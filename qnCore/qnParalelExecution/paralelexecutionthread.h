#pragma once

namespace Quenta {
class CSlotCounter;
namespace ParalelExecution {

struct stParalelExecutionItem;

namespace Internal {

// Runs the job of one entry on a worker thread and always gives its slot back.
class CParalelExecutionThread
{
public:
    CParalelExecutionThread(stParalelExecutionItem* item, CSlotCounter* counter)
        : m_pItem(item), m_pCounter(counter)
    {
    }

    void run();
    void operator()() { run(); }

private:
    stParalelExecutionItem* m_pItem;
    CSlotCounter* m_pCounter;
};

} // namespace Internal
} // namespace ParalelExecution
} // namespace Quenta
