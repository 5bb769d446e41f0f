#pragma once

#include <qnCore/qnUnitTask/storage/unittaskvisitor.h>

// Traces the full name of every task in walk order.
struct visitorCommandLauncherDisplayTasks : public Quenta::UnitTask::stUnitTaskVisitor
{
    visitorCommandLauncherDisplayTasks() : stUnitTaskVisitor(nullptr) {}

    bool onUnitTaskVisit(Quenta::UnitTask::CUnitTask& task) override;
};
