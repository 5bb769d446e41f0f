#include <qnCore/qnDataStructures/smartObject/memoryManagers/base/memorymanagerbaseimpl.h>

#include <qnCore/qnDataStructures/smartObject/ismartobject.h>

#include <cstdlib>

namespace Quenta {
namespace SmartObject3 {

namespace {
CMemoryManagerBaseImpl* s_pInstance = nullptr;
bool s_bDestroyed = false;
bool s_bRevived = false;
} // namespace

int CMemoryManagerBaseImpl::AddReference(ISmartObject* pObject, ISmartObjectHolder*, ISmartObject*)
{
    if (pObject == nullptr)
        return 0;
    return ++m_references[pObject];
}

int CMemoryManagerBaseImpl::ReleaseReference(ISmartObject* pObject, ISmartObjectHolder*,
                                             ISmartObject*, bool bDelete, bool)
{
    auto found = m_references.find(pObject);
    if (found == m_references.end())
        return 0;
    const int left = --found->second;
    if (left <= 0) {
        m_references.erase(found);
        if (bDelete && pObject != nullptr)
            delete pObject;
        return 0;
    }
    return left;
}

CMemoryManagerBaseImpl::~CMemoryManagerBaseImpl()
{
    // Deleting one object may release others through its holders: take them one at a time.
    while (!m_references.empty()) {
        auto first = m_references.begin();
        ISmartObject* pObject = first->first;
        m_references.erase(first);
        delete pObject;
    }
}

int CMemoryManagerBaseImpl::GetObjectsCountOfType(const std::type_info& type) const
{
    int count = 0;
    for (const auto& entry : m_references) {
        if (entry.first != nullptr && typeid(*entry.first) == type)
            ++count;
    }
    return count;
}

int CMemoryManagerBaseImpl::GetReferencesCount(ISmartObject* pObject) const
{
    auto found = m_references.find(pObject);
    return found == m_references.end() ? 0 : found->second;
}

void CMemoryManagerBaseImpl::DestroyObject(ISmartObject* pObject, ISmartObjectHolder*,
                                           ISmartObject*, bool bDelete)
{
    m_references.erase(pObject);
    if (bDelete && pObject != nullptr)
        delete pObject;
}

void CMemoryManagerBaseImpl::RemoveAllObjects() { m_references.clear(); }

CMemoryManagerBaseImpl* CMemoryManagerBaseImpl::Instance()
{
    if (s_pInstance != nullptr)
        return s_pInstance;
    if (s_bDestroyed) {
        s_bDestroyed = false;
        s_bRevived = true;
    }
    s_pInstance = new CMemoryManagerBaseImpl();
    if (!s_bRevived)
        std::atexit(&CMemoryManagerBaseImpl::DestroyInstance);
    return s_pInstance;
}

void CMemoryManagerBaseImpl::DestroyInstance()
{
    if (s_pInstance != nullptr)
        delete s_pInstance;
    s_bDestroyed = true;
    s_pInstance = nullptr;
}

} // namespace SmartObject3
} // namespace Quenta
