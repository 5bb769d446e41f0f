#pragma once

#include <map>

namespace Quenta {
namespace UnitTask {

class CElement;
class CUnitTaskSuite;
struct stStorageTreeVisitor;

// The unit-task tree with its id index and the element where registrations attach.
class CStorage
{
public:
    enum TenmVisitStates
    {
        VisitStateNone = 0,
        VisitStateEnter = 1,
        VisitStateVisit = 2,
        VisitStateStop = 3
    };

    explicit CStorage(CElement* root);
    CStorage();
    ~CStorage();

    static CStorage& Instance();

    void AddSuite(CElement& element);
    void AddTask(CElement& element);
    void LeaveLevels(int count);
    CElement& GetCurrentElement();
    TenmVisitStates DecreaseOneLevel(TenmVisitStates state) const;
    CElement* FindById(unsigned id) const;
    CElement* GetRoot() const { return m_pRoot; }
    bool Visit(stStorageTreeVisitor& visitor);

private:
    CStorage(const CStorage&) = delete;
    CStorage& operator=(const CStorage&) = delete;

    bool VisitElement(CElement& element, stStorageTreeVisitor& visitor);

    std::map<unsigned, CElement*> m_index;
    CElement* m_pCurrent;
    CElement* m_pRoot;
};

// The root of the process-wide storage.
CUnitTaskSuite* GetRootSuite();

} // namespace UnitTask
} // namespace Quenta
