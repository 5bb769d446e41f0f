#pragma once

#include <qnCore/qnDataStructures/smartObject/ismartobject.h>
#include <qnCore/qnDataStructures/smartObject/ismartobjectholder.h>

namespace Quenta {
namespace SmartObject3 {

// The holder of one element of a collection; the collector never asks it directly, it asks the
// collection to drop its inner container instead.
template <class Base>
struct stWeakHolder : public ISmartObjectHolder
{
    stWeakHolder(Base* pElement, ISmartObjectHolder* pContainer)
        : m_pElement(pElement), m_pSmart(static_cast<ISmartObject*>(pElement)),
          m_pContainer(pContainer)
    {
    }

    bool IsWeakHolder() const override { return true; }
    void OnGarbageCollectorDetach(ISmartObject* pObject) override
    {
        if (m_pContainer != nullptr)
            m_pContainer->OnGarbageCollectorDetach(pObject);
    }
    String::CSmartString<wchar_t> GetHolderTypeName() const override
    {
        return String::CSmartString<wchar_t>(L"weakHolder");
    }

    Base* m_pElement;
    ISmartObject* m_pSmart;
    ISmartObjectHolder* m_pContainer;
};

} // namespace SmartObject3
} // namespace Quenta
