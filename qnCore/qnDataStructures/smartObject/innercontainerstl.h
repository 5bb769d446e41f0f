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

// The managed element list of a collection: one weak holder per element, in insertion order,
// no element twice. A list of class T over Base derives from the untyped list over Base (the
// specialisation below), so untyped code sees a typed list as the same object.
template <class T, class Base, template <class...> class Container, class MM>
class CInnerContainerStl : public CInnerContainerStl<Base, Base, Container, MM>
{
public:
    using Untyped = CInnerContainerStl<Base, Base, Container, MM>;

    CInnerContainerStl() = default;

    // A new root handle on the element at index.
    CSingleContainer<T, MM, Base> Get(unsigned int index) const
    {
        CSingleContainer<T, MM, Base> holder;
        holder.Attach(Untyped::GetElement(index));
        return holder;
    }

protected:
    bool Accepts(Base* pObject) const override { return dynamic_cast<T*>(pObject) != nullptr; }
    const std::type_info& ElementType() const override { return typeid(T); }
};

// The untyped list: it stores the elements and does all the work; a typed list only narrows the
// class it accepts.
template <class Base, template <class...> class Container, class MM>
class CInnerContainerStl<Base, Base, Container, MM> : public CBaseContainer
{
public:
    using Untyped = CInnerContainerStl;
    using Holder = stWeakHolder<Base>;
    using List = Container<Holder*>;
    using const_iterator = typename List::const_iterator;

    CInnerContainerStl() = default;
    CInnerContainerStl(const CInnerContainerStl&) = delete;
    CInnerContainerStl& operator=(const CInnerContainerStl&) = delete;
    ~CInnerContainerStl() override { Clear(); }

    // Null and an object already listed are ignored; an object of another class is refused.
    void Add(Base* pObject)
    {
        if (pObject == nullptr || m_members.count(pObject) != 0)
            return;
        if (!Accepts(pObject)) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Convert from TBaseObject failed", "Can't convert object of type [%s] to type [%s]",
                Quenta::DataStructureTypeName(typeid(*pObject)).c_str(),
                Quenta::DataStructureTypeName(ElementType()).c_str()));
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
                // Unlinked first, so that a release cascading back here finds a consistent list.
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

    // A new root handle on the element at index.
    CSingleContainer<Base, MM, Base> Get(unsigned int index) const
    {
        CSingleContainer<Base, MM, Base> holder;
        holder.Attach(GetElement(index));
        return holder;
    }

    bool Contains(Base* pObject) const { return m_members.count(pObject) != 0; }
    unsigned int GetCount() const { return static_cast<unsigned int>(m_elements.size()); }
    const_iterator begin() const { return m_elements.begin(); }
    const_iterator end() const { return m_elements.end(); }

    // Lets go of every element, then collects in one pass what became unreachable.
    void Clear()
    {
        if (m_elements.empty() && m_members.empty())
            return;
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

protected:
    // The class of element the list takes: any Base here, narrowed by a typed list.
    virtual bool Accepts(Base*) const { return true; }
    virtual const std::type_info& ElementType() const { return typeid(Base); }

    Base* GetElement(unsigned int index) const
    {
        if (index >= m_elements.size()) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Invalid index for get object",
                "Required index for object[%s] is out of bounds (required %u, size is %u)",
                Quenta::DataStructureTypeName(ElementType()).c_str(), index,
                static_cast<unsigned>(m_elements.size())));
        }
        return m_elements[index]->m_pElement;
    }

private:
    List m_elements;
    std::set<Base*> m_members;
};

} // namespace SmartObject3
} // namespace Quenta
