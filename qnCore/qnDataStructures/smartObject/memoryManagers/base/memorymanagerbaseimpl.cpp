#include <qnCore/qnDataStructures/smartObject/memoryManagers/base/memorymanagerbaseimpl.h>

#include <qnCore/qnDataStructures/smartObject/memoryManagers/revivableinstance.h>

#include <qnCore/qnDataStructures/smartObject/ismartobject.h>

namespace Quenta {
namespace SmartObject3 {

namespace {
stRevivableInstance<CMemoryManagerBaseImpl> s_instance;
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
    return s_instance.Get([] { return new CMemoryManagerBaseImpl(); },
                          &CMemoryManagerBaseImpl::DestroyInstance);
}

void CMemoryManagerBaseImpl::DestroyInstance()
{
    s_instance.Destroy();
}

} // namespace SmartObject3
} // namespace Quenta
