#pragma once

#include <set>

namespace Quenta {
namespace UnitTask {

class CUnitTaskOutput;
class CUnitTaskLog;
struct stUnitTaskVisitor;

// What a caller asks of one run; the run only borrows it.
struct stUnitTaskRunSettings
{
    CUnitTaskOutput* m_pOutput = nullptr;
    CUnitTaskLog* m_pLog = nullptr;
    std::set<unsigned> m_selection;
    stUnitTaskVisitor* m_pListener = nullptr;
    bool m_bStopOnFailure = false;
};

} // namespace UnitTask
} // namespace Quenta
