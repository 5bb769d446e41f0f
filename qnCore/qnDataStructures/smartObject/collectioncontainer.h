#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>
#include <qnCore/qnDataStructures/smartObject/innercontainerstl.h>
#include <qnCore/qnDataStructures/smartObject/singlecontainer.h>

#include <type_traits>
#include <typeinfo>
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
    using UntypedInnerContainer = Inner<Base, Base, Container, MM>;
    using Single = CSingleContainer<InnerContainer, MM, ISmartObject>;
    using const_iterator = typename InnerContainer::const_iterator;

    CCollectionContainer() = default;
    CCollectionContainer(const CCollectionContainer& other) = default;
    // The same list seen through a handle of another element class (typed from untyped or back);
    // refused as by Attach when the list was not made for T.
    template <class U,
              std::enable_if_t<!std::is_same<U, T>::value &&
                                   (std::is_same<U, Base>::value || std::is_same<T, Base>::value),
                               int> = 0>
    CCollectionContainer(const CCollectionContainer<U, Inner, Container, MM, Base>& other)
        : Single()
    {
        using OtherSingle = typename CCollectionContainer<U, Inner, Container, MM, Base>::Single;
        Single::Attach(static_cast<const OtherSingle&>(other).Get());
    }
    CCollectionContainer& operator=(const CCollectionContainer& other)
    {
        Single::SetObject(other);
        return *this;
    }
    // Holds the given list (null empties the handle).
    CCollectionContainer& operator=(InnerContainer* pInner)
    {
        Single::Attach(pInner);
        return *this;
    }

    // The held list as the untyped list over UBase, without creating one and without taking a
    // reference: null while no list exists. A typed list is its untyped list, so over the
    // handle's own base this is an upcast; over any other base the view is refused.
    template <class UBase>
    operator Inner<UBase, UBase, Container, MM>*() const
    {
        InnerContainer* pInner = Single::Get();
        if (pInner == nullptr)
            return nullptr;
        if constexpr (std::is_same<UBase, Base>::value) {
            return pInner;
        } else {
            QN_THROW(Quenta::MakeDataStructureException(
                L"Convert from TInnerContainer to TInnerContainerBase failed",
                "Can't reinterpret cast object of type [%s] to type [%s]. Different typeid of "
                "internal holded objects [%s] != [%s]",
                Quenta::DataStructureTypeName(typeid(InnerContainer*)).c_str(),
                Quenta::DataStructureTypeName(typeid(Inner<UBase, UBase, Container, MM>)).c_str(),
                Quenta::DataStructureTypeName(typeid(Base)).c_str(),
                Quenta::DataStructureTypeName(typeid(UBase)).c_str()));
        }
    }

    // The list, made on first use; a new list is owned by this handle.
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
