#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>
#include <qnCore/qnDataStructures/smartObject/basecontainer.h>
#include <qnCore/qnDataStructures/smartObject/singlecontainer.h>
#include <qnCore/qnDataStructures/smartObject/weakholder.h>

#include <set>
#include <typeinfo>
#include <vector>

namespace Quenta {
namespace SmartObject3 {

// The managed element list of a collection: one weak holder per element, in insertion order.
template <class T, class Base, template <class...> class Container, class MM>
class CInnerContainerStl : public CBaseContainer
{
public:
    using Holder = stWeakHolder<Base>;
    using List = Container<Holder*>;
    using const_iterator = typename List::const_iterator;

    CInnerContainerStl() = default;
    CInnerContainerStl(const CInnerContainerStl&) = delete;
    CInnerContainerStl& operator=(const CInnerContainerStl&) = delete;
    ~CInnerContainerStl() override { Clear(); }

    void Add(Base* pObject)
    {
        if (pObject == nullptr || m_members.count(pObject) != 0)
            return;
        if (dynamic_cast<T*>(pObject) == nullptr) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Convert from TBaseObject failed", "Can't convert object of type [%s] to type [%s]",
                Quenta::DataStructureTypeName(typeid(*pObject)).c_str(),
                Quenta::DataStructureTypeName(typeid(T)).c_str()));
        }
        Holder* pHolder = new Holder(pObject, this);
        m_elements.push_back(pHolder);
        m_members.insert(pObject);
        MM::Instance()->AddReference(pHolder->m_pSmart, pHolder, this);
    }

    void Remove(Base* pObject)
    {
        for (auto it = m_elements.begin(); it != m_elements.end(); ++it) {
            if ((*it)->m_pElement == pObject) {
                Holder* pHolder = *it;
                m_elements.erase(it);
                m_members.erase(pObject);
                MM::Instance()->ReleaseReference(pHolder->m_pSmart, pHolder, this, true, false);
                delete pHolder;
                return;
            }
        }
        QN_THROW(Quenta::MakeDataStructureException(
            L"Invalid object for removal",
            "Can't remove object of type [%s] from container. Object is missing",
            pObject != nullptr ? Quenta::DataStructureTypeName(typeid(*pObject)).c_str() : "NULL"));
    }

    void OnGarbageCollectorDetach(ISmartObject* pObject) override
    {
        Base* pBase = dynamic_cast<Base*>(pObject);
        if (pBase == nullptr) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Invalid object for garbage colletor",
                "Can't detach object of type [%s] from container. Object is unknown",
                pObject != nullptr ? Quenta::DataStructureTypeName(typeid(*pObject)).c_str()
                                   : "NULL"));
        }
        Remove(pBase);
    }

    CSingleContainer<T, MM, Base> Get(unsigned int index) const
    {
        if (index >= m_elements.size()) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Invalid index for get object",
                "Required index for object[%s] is out of bounds (required %u, size is %u)",
                Quenta::DataStructureTypeName(typeid(T)).c_str(), index,
                static_cast<unsigned>(m_elements.size())));
        }
        CSingleContainer<T, MM, Base> holder;
        holder.Attach(m_elements[index]->m_pElement);
        return holder;
    }

    bool Contains(Base* pObject) const { return m_members.count(pObject) != 0; }
    unsigned int GetCount() const { return static_cast<unsigned int>(m_elements.size()); }
    const_iterator begin() const { return m_elements.begin(); }
    const_iterator end() const { return m_elements.end(); }

    void Clear()
    {
        // Work on a detached list so that a release cascading back here finds nothing to edit.
        List elements;
        elements.swap(m_elements);
        m_members.clear();
        for (Holder* pHolder : elements) {
            MM::Instance()->ReleaseReference(pHolder->m_pSmart, pHolder, this, true, true);
            delete pHolder;
        }
        MM::Instance()->CollectPendingObjects();
    }

private:
    List m_elements;
    std::set<Base*> m_members;
};

} // namespace SmartObject3
} // namespace Quenta
