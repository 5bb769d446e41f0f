#pragma once

#include <qnCore/qnDataStructures/smartObject/innercontainerstl.h>
#include <qnCore/qnDataStructures/smartObject/singlecontainer.h>

#include <vector>

namespace Quenta {
namespace SmartObject3 {

// A holder of a collection: a single container of the managed inner element list, which it
// creates on first use. Copies share the inner list.
template <class T, template <class, class, template <class...> class, class> class Inner,
          template <class...> class Container, class MM, class Base = ISmartObject>
class CCollectionContainer : public CSingleContainer<Inner<T, Base, Container, MM>, MM, ISmartObject>
{
public:
    using InnerContainer = Inner<T, Base, Container, MM>;
    using Single = CSingleContainer<InnerContainer, MM, ISmartObject>;
    using const_iterator = typename InnerContainer::const_iterator;

    CCollectionContainer() = default;
    CCollectionContainer(const CCollectionContainer& other) = default;
    CCollectionContainer& operator=(const CCollectionContainer& other)
    {
        Single::SetObject(other);
        return *this;
    }

    operator InnerContainer*() { return GetInner(); }

    InnerContainer* GetInner()
    {
        if (Single::IsEmpty()) {
            InnerContainer* pInner = new InnerContainer();
            Single::Attach(pInner);
            pInner->SetOwner(this);
        }
        return Single::Get();
    }

    void Add(Base* pObject) { GetInner()->Add(pObject); }
    void Remove(Base* pObject) { GetInner()->Remove(pObject); }
    CSingleContainer<T, MM, Base> Get(unsigned int index) { return GetInner()->Get(index); }
    bool Contains(Base* pObject) const
    {
        return !Single::IsEmpty() && Single::Get()->Contains(pObject);
    }
    unsigned int GetCount() const { return Single::IsEmpty() ? 0 : Single::Get()->GetCount(); }
    const_iterator begin() { return GetInner()->begin(); }
    const_iterator end() { return GetInner()->end(); }

    String::CSmartString<wchar_t> GetHolderTypeName() const override
    {
        return String::CSmartString<wchar_t>(L"CCollectionContainer");
    }
};

} // namespace SmartObject3
} // namespace Quenta
