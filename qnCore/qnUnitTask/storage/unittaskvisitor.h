#pragma once

#include <qnCore/qnUnitTask/storage/storagetreevisitor.h>

#include <set>

namespace Quenta {
namespace UnitTest {
class CUnitTestCase;
}
namespace UnitTask {

class CUnitTaskSuite;
class CUnitTask;

// Dispatches by kind of element and tracks whether the walk is inside the selected subtrees.
struct stUnitTaskVisitor : public stStorageTreeVisitor
{
    explicit stUnitTaskVisitor(const std::set<unsigned>* selection);
    stUnitTaskVisitor(stSessionContext* context, const std::set<unsigned>* selection);

    bool onElementEnter(CElement& element) override;
    bool onElementLeave(CElement& element) override;
    bool onElementVisit(CElement& element) override;

    virtual bool onUnitTaskSuiteEnter(CUnitTaskSuite&) { return true; }
    virtual bool onUnitTaskSuiteLeave(CUnitTaskSuite&) { return true; }
    virtual bool onUnitTaskVisit(CUnitTask&) { return true; }
    virtual bool onUnitTaskEnter(CUnitTask&) { return true; }
    virtual bool onUnitTaskLeave(CUnitTask&) { return true; }
    virtual bool onUnitTestCaseVisit(UnitTest::CUnitTestCase&) { return true; }
    virtual bool onUnitTestCaseEnter(UnitTest::CUnitTestCase&) { return true; }
    virtual bool onUnitTestCaseLeave(UnitTest::CUnitTestCase&) { return true; }

    bool IsActive() const { return m_active == 1; }

    const std::set<unsigned>* m_pSelection;
    int m_active;
    int m_depth;
};

} // namespace UnitTask
} // namespace Quenta
