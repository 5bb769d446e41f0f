#include <qnCore/qnUnitTask/taskCore/unittaskcaserunnervisitor.h>

#include <qnCore/qnUnitTask/core/unittask.h>
#include <qnCore/qnUnitTask/taskCore/unittaskframework.h>
#include <qnCore/qnUnitTask/taskCore/unittaskrunsettings.h>
#include <qnCore/qnUnitTask/taskCore/unittasksessioncontext.h>

namespace Quenta {
namespace UnitTask {

stUnitTaskCaseRunnerVisitor::stUnitTaskCaseRunnerVisitor(stUnitTaskSessionContext* context)
    : stUnitTaskVisitor(context, &context->m_pTaskRunSettings->m_selection), m_pContext(context)
{
}

stUnitTaskVisitor* stUnitTaskCaseRunnerVisitor::Listener() const
{
    return m_pContext->m_pTaskRunSettings->m_pListener;
}

bool stUnitTaskCaseRunnerVisitor::onUnitTaskSuiteEnter(CUnitTaskSuite& suite)
{
    return Listener() ? Listener()->onUnitTaskSuiteEnter(suite) : true;
}

bool stUnitTaskCaseRunnerVisitor::onUnitTaskSuiteLeave(CUnitTaskSuite& suite)
{
    return Listener() ? Listener()->onUnitTaskSuiteLeave(suite) : true;
}

bool stUnitTaskCaseRunnerVisitor::onUnitTaskVisit(CUnitTask& task)
{
    if (!IsActive())
        return true;
    try {
        task.Run(m_pContext);
    } catch (const qnUnitTaskSkipCase&) {
        // A failed critical check ends its own task only; the failure is already counted.
    }
    return Listener() ? Listener()->onUnitTaskVisit(task) : true;
}

bool stUnitTaskCaseRunnerVisitor::onUnitTaskEnter(CUnitTask& task)
{
    return Listener() && IsActive() ? Listener()->onUnitTaskEnter(task) : true;
}

bool stUnitTaskCaseRunnerVisitor::onUnitTaskLeave(CUnitTask& task)
{
    return Listener() && IsActive() ? Listener()->onUnitTaskLeave(task) : true;
}

} // namespace UnitTask
} // namespace Quenta
