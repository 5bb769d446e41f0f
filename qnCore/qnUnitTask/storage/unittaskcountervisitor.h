#pragma once

#include <qnCore/qnUnitTask/storage/unittaskvisitor.h>

namespace Quenta {
namespace UnitTask {

// Counts the tasks and test cases inside the selection.
struct stUnitTaskCounterVisitor : public stUnitTaskVisitor
{
    explicit stUnitTaskCounterVisitor(const std::set<unsigned>* selection)
        : stUnitTaskVisitor(selection), m_testCaseCount(0), m_taskCount(0)
    {
    }

    bool onUnitTaskVisit(CUnitTask&) override
    {
        if (IsActive())
            ++m_taskCount;
        return true;
    }
    bool onUnitTestCaseVisit(UnitTest::CUnitTestCase&) override
    {
        if (IsActive())
            ++m_testCaseCount;
        return true;
    }

    int GetTaskCount() const { return m_taskCount; }
    int GetTestCaseCount() const { return m_testCaseCount; }

    int m_testCaseCount;
    int m_taskCount;
};

} // namespace UnitTask
} // namespace Quenta
