#pragma once

#include <qnCore/qnUnitTask/storage/unittaskvisitor.h>

namespace Quenta {
namespace UnitTask {

struct stUnitTaskSessionContext;

// Runs every selected task and keeps the run's listener informed.
struct stUnitTaskCaseRunnerVisitor : public stUnitTaskVisitor
{
    explicit stUnitTaskCaseRunnerVisitor(stUnitTaskSessionContext* context);

    bool onUnitTaskSuiteEnter(CUnitTaskSuite& suite) override;
    bool onUnitTaskSuiteLeave(CUnitTaskSuite& suite) override;
    bool onUnitTaskVisit(CUnitTask& task) override;
    bool onUnitTaskEnter(CUnitTask& task) override;
    bool onUnitTaskLeave(CUnitTask& task) override;

    stUnitTaskSessionContext* m_pContext;

private:
    stUnitTaskVisitor* Listener() const;
};

} // namespace UnitTask
} // namespace Quenta
