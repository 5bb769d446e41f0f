#pragma once

namespace Quenta {
namespace UnitTask {

class CElement;
struct stSessionContext;

// Walking interface of the unit-task tree.
struct stStorageTreeVisitor
{
    stStorageTreeVisitor() : m_pSessionContext(nullptr) {}
    explicit stStorageTreeVisitor(stSessionContext* context) : m_pSessionContext(context) {}
    virtual ~stStorageTreeVisitor() {}

    virtual bool onElementEnter(CElement&) { return true; }
    virtual bool onElementLeave(CElement&) { return true; }
    virtual bool onElementVisit(CElement&) { return true; }

    stSessionContext* m_pSessionContext;
};

} // namespace UnitTask
} // namespace Quenta
