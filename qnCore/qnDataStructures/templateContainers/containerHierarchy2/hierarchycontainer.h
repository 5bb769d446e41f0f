#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/childholder.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/hierarchycontainerinternals.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/propertyholder.h>

#include <typeinfo>

namespace Quenta {
namespace Containers2 {

// Base of every syntax-tree node: named properties and child holders, registered lazily once per
// node, so that generic code can work on any node by name.
class CHierarchyContainer
{
public:
    CHierarchyContainer();
    // A copy registers its own members again: the lists point into the object they belong to.
    CHierarchyContainer(const CHierarchyContainer&);
    CHierarchyContainer& operator=(const CHierarchyContainer&) { return *this; }
    virtual ~CHierarchyContainer();

    virtual PropertyHolder* const* GetProperties() const;
    virtual PropertyHolder* const* GetProperties();
    virtual ChildHolder* const* GetChildHolders() const;
    virtual ChildHolder* const* GetChildHolders();
    virtual void RegisterProperties(PropertyBuilder& builder) {}
    virtual void RegisterChildHolders(ChildHolderBuilder& builder) {}
    virtual void OnContainerEvent(stContainerEvent& event) {}
    virtual void OnContainerNotify(PropertyBuilder* pProperties, ChildHolderBuilder* pChildren,
                                   const void* pExtensionMarker, stContainerEvent* pEvent,
                                   bool bBefore)
    {
    }

    // The value of the first property of that name; "(NULL)" when there is none.
    String::CSmartString<wchar_t> GetPropertyValue(const wchar_t* name, bool bExact) const;

    void RaiseEvent(stContainerEvent& event);
    void RaiseEvent(int kind, void* pData = nullptr);
    // Asks the node's classes to attach their extensions (once per node).
    void AttachExtensions();

    template <class T>
    T& GetAs()
    {
        T* pTarget = dynamic_cast<T*>(this);
        if (pTarget == nullptr)
            QN_THROW(MakeCastException(typeid(*this), typeid(T)));
        return *pTarget;
    }
    template <class T>
    const T& GetAs() const
    {
        const T* pTarget = dynamic_cast<const T*>(this);
        if (pTarget == nullptr)
            QN_THROW(MakeCastException(typeid(*this), typeid(T)));
        return *pTarget;
    }

private:
    static Quenta::exception MakeCastException(const std::type_info& from,
                                               const std::type_info& to);
    void RegisterPropertiesOnce() const;
    void RegisterChildHoldersOnce() const;

    // Each list is made on its first lookup, as long as it is: a tree holds a node for every
    // blank and line break, and most are never asked for their holders.
    mutable bool m_bPropertiesRegistered = false;
    mutable bool m_bChildHoldersRegistered = false;
    bool m_bExtensionsAttached = false;
    mutable PropertyHolder** m_properties = nullptr;
    mutable ChildHolder** m_childHolders = nullptr;
};

// Adds properties, child holders and event handling to the node it is attached to.
class CHierarchyContainerExtension
{
public:
    virtual void RegisterProperties(PropertyBuilder& builder) {}
    virtual void RegisterChildHolders(ChildHolderBuilder& builder) {}
    virtual void AttachToContainer(const void* pMarker, CHierarchyContainer* pContainer)
    {
        m_pContainer = pContainer;
    }
    virtual void OnContainerEvent(stContainerEvent& event) {}
    virtual ~CHierarchyContainerExtension() = default;

    CHierarchyContainer* GetContainer() const { return m_pContainer; }

private:
    CHierarchyContainer* m_pContainer = nullptr;
};

} // namespace Containers2
} // namespace Quenta
