#include <qnCore/qnUnitTask/storage/unittaskvisitor.h>

#include <qnCore/qnUnitTask/core/unittask.h>
#include <qnCore/qnUnitTask/core/unittasksuite.h>
#include <qnCore/qnUnitTask/core/unittestcase.h>

namespace Quenta {
namespace UnitTask {

stUnitTaskVisitor::stUnitTaskVisitor(const std::set<unsigned>* selection)
    : stUnitTaskVisitor(nullptr, selection)
{
}

stUnitTaskVisitor::stUnitTaskVisitor(stSessionContext* context,
                                     const std::set<unsigned>* selection)
    : stStorageTreeVisitor(context), m_pSelection(selection), m_active(selection ? 0 : 1),
      m_depth(0)
{
}

bool stUnitTaskVisitor::onElementEnter(CElement& element)
{
    if (m_pSelection) {
        if (m_active != 1) {
            if (m_pSelection->count(element.GetId())) {
                m_active = 1;
                m_depth = 1;
            }
        } else {
            ++m_depth;
        }
    }
    if (auto* suite = dynamic_cast<CUnitTaskSuite*>(&element))
        return onUnitTaskSuiteEnter(*suite);
    if (auto* task = dynamic_cast<CUnitTask*>(&element))
        return onUnitTaskEnter(*task);
    if (auto* testCase = dynamic_cast<UnitTest::CUnitTestCase*>(&element))
        return onUnitTestCaseEnter(*testCase);
    return true;
}

bool stUnitTaskVisitor::onElementLeave(CElement& element)
{
    if (m_pSelection && m_active == 1) {
        --m_depth;
        if (m_depth == 0)
            m_active = 0;
    }
    if (auto* suite = dynamic_cast<CUnitTaskSuite*>(&element))
        return onUnitTaskSuiteLeave(*suite);
    if (auto* task = dynamic_cast<CUnitTask*>(&element))
        return onUnitTaskLeave(*task);
    if (auto* testCase = dynamic_cast<UnitTest::CUnitTestCase*>(&element))
        return onUnitTestCaseLeave(*testCase);
    return true;
}

bool stUnitTaskVisitor::onElementVisit(CElement& element)
{
    try {
        if (auto* task = dynamic_cast<CUnitTask*>(&element))
            return onUnitTaskVisit(*task);
        if (auto* testCase = dynamic_cast<UnitTest::CUnitTestCase*>(&element))
            return onUnitTestCaseVisit(*testCase);
    } catch (const UnitTest::qnUnitTestSkipCase&) {
        return true;
    }
    return true;
}

} // namespace UnitTask
} // namespace Quenta
