#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>
#include <qnCore/qnDataStructures/smartObject/basecontainer.h>

#include <type_traits>
#include <typeinfo>

namespace Quenta {
namespace SmartObject3 {

// Holds one managed object of class T, reported to the memory manager MM; objects are handed in
// through the interface Base.
template <class T, class MM, class Base = ISmartObject>
class CSingleContainer : public CBaseContainer
{
public:
    CSingleContainer() = default;
    // The copy is a root holder of the same object.
    CSingleContainer(const CSingleContainer& other) : CBaseContainer() { Take(other.m_pObject); }
    // A view of another handle's object as a T (typed from untyped, or untyped from typed): a
    // root holder of the same object, refused as by Attach when the object is not a T.
    template <class U,
              std::enable_if_t<!std::is_same<U, T>::value &&
                                   (std::is_same<U, Base>::value || std::is_same<T, Base>::value) &&
                                   std::is_convertible<U*, Base*>::value,
                               int> = 0>
    CSingleContainer(const CSingleContainer<U, MM, Base>& other) : CBaseContainer()
    {
        Attach(other.Get());
    }
    ~CSingleContainer() override { Release(); }

    CSingleContainer& operator=(const CSingleContainer& other) { return SetObject(other); }

    CSingleContainer& SetObject(const CSingleContainer& other)
    {
        Replace(other.m_pObject);
        return *this;
    }

    // The object held from now on, type-tested first: a refused object leaves the handle as it
    // was, and the object held before is let go only once the new one is registered.
    T* Attach(Base* pObject)
    {
        if (pObject == nullptr) {
            Release();
            return nullptr;
        }
        T* pTyped = dynamic_cast<T*>(pObject);
        if (pTyped == nullptr) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Convert from ISmartObject failed", "Can't convert object of type [%s] to type [%s]",
                Quenta::DataStructureTypeName(typeid(*pObject)).c_str(),
                Quenta::DataStructureTypeName(typeid(T)).c_str()));
        }
        Replace(pTyped);
        return pTyped;
    }

    T* CreateIfEmpty()
    {
        if (m_pObject == nullptr)
            Take(new T());
        return m_pObject;
    }

    void Release()
    {
        if (m_pObject != nullptr) {
            ISmartObject* pSmart = m_pSmart;
            m_pObject = nullptr;
            m_pSmart = nullptr;
            MM::Instance()->ReleaseReference(pSmart, this, GetOwner(), true, false);
        }
    }

    T* Get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    bool IsEmpty() const { return m_pObject == nullptr; }
    explicit operator bool() const { return m_pObject != nullptr; }

    // The single held object is released whatever the collector names.
    void OnGarbageCollectorDetach(ISmartObject*) override { Release(); }
    String::CSmartString<wchar_t> GetHolderTypeName() const override
    {
        return String::CSmartString<wchar_t>(L"CSingleContainer");
    }

private:
    // The new object is pinned by a root reference while the old one is released: the old one
    // may be what keeps the new one alive (its owner, say). The memory manager keeps one link a
    // holder, so the old link goes before the new one is made.
    void Replace(T* pObject)
    {
        if (pObject == m_pObject)
            return;
        ISmartObject* pOldSmart = m_pSmart;
        const bool bHeld = m_pObject != nullptr;
        ISmartObject* pPin = pObject != nullptr ? static_cast<ISmartObject*>(pObject) : nullptr;
        if (pPin != nullptr)
            MM::Instance()->AddReference(pPin, nullptr, nullptr);
        m_pObject = nullptr;
        m_pSmart = nullptr;
        if (bHeld)
            MM::Instance()->ReleaseReference(pOldSmart, this, GetOwner(), true, false);
        Take(pObject);
        if (pPin != nullptr)
            MM::Instance()->ReleaseReference(pPin, nullptr, nullptr, true, false);
    }

    void Take(T* pObject)
    {
        if (pObject == nullptr)
            return;
        m_pObject = pObject;
        // Kept beside the typed pointer: a release must not read an object that may be gone.
        m_pSmart = static_cast<ISmartObject*>(pObject);
        MM::Instance()->AddReference(m_pSmart, this, GetOwner());
    }

    T* m_pObject = nullptr;
    ISmartObject* m_pSmart = nullptr;
};

} // namespace SmartObject3
} // namespace Quenta
