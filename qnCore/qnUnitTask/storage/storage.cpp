#include <qnCore/qnUnitTask/storage/storage.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnUnitTask/core/unittasksuite.h>
#include <qnCore/qnUnitTask/storage/storagetreevisitor.h>
#include <qnCore/qnUnitTask/taskCore/sessioncontext.h>

namespace Quenta {
namespace UnitTask {

CStorage::CStorage(CElement* root) : m_pCurrent(nullptr), m_pRoot(root)
{
    AddSuite(*m_pRoot);
}

CStorage::CStorage() : CStorage(new CElement(String::CSmartString<char>("root"), nullptr, 0)) {}

CStorage::~CStorage()
{
    m_index.clear();
    delete m_pRoot;
}

CStorage& CStorage::Instance()
{
    static CStorage storage(new CUnitTaskSuite("", nullptr, 0));
    return storage;
}

void CStorage::AddSuite(CElement& element)
{
    if (!element.GetParent() && m_pCurrent) {
        element.SetParent(m_pCurrent);
        m_pCurrent->AddChild(&element);
    }
    m_index[element.GetId()] = &element;
    m_pCurrent = &element;
}

void CStorage::AddTask(CElement& element)
{
    CElement& current = GetCurrentElement();
    element.SetParent(&current);
    current.AddChild(&element);
    m_index[element.GetId()] = &element;
}

void CStorage::LeaveLevels(int count)
{
    for (int i = 0; i < count && m_pCurrent; ++i)
        m_pCurrent = m_pCurrent->GetParent();
}

CElement& CStorage::GetCurrentElement()
{
    if (!m_pCurrent)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't get current package because it's NULL"));
    return *m_pCurrent;
}

CStorage::TenmVisitStates CStorage::DecreaseOneLevel(TenmVisitStates state) const
{
    switch (int(state)) {
    case 0:
    case 1:
    case 2:
        return VisitStateNone;
    case 3:
        return VisitStateStop;
    default:
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"Unknown state"));
    }
}

CElement* CStorage::FindById(unsigned id) const
{
    auto found = m_index.find(id);
    return found == m_index.end() ? nullptr : found->second;
}

bool CStorage::Visit(stStorageTreeVisitor& visitor)
{
    return VisitElement(*m_pRoot, visitor);
}

bool CStorage::VisitElement(CElement& element, stStorageTreeVisitor& visitor)
{
    if (!visitor.onElementEnter(element))
        return false;
    stSessionContext* context = visitor.m_pSessionContext;
    if (context)
        context->m_pCurrentElement = &element;
    if (!visitor.onElementVisit(element))
        return false;
    if (context)
        context->m_pCurrentElement = nullptr;
    for (CElement* child : element.GetChildren())
        VisitElement(*child, visitor);
    return visitor.onElementLeave(element);
}

CUnitTaskSuite* GetRootSuite()
{
    return dynamic_cast<CUnitTaskSuite*>(CStorage::Instance().GetRoot());
}

} // namespace UnitTask
} // namespace Quenta
