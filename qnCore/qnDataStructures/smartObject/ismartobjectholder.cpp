#include <qnCore/qnDataStructures/smartObject/ismartobjectholder.h>

namespace Quenta {
namespace SmartObject3 {

void ISmartObjectHolder::OnGarbageCollectorDetach(ISmartObject*) {}

bool ISmartObjectHolder::IsWeakHolder() const { return false; }

ISmartObjectHolder::~ISmartObjectHolder()
{
    // Normally gone already: a holder lets its object go before it is destroyed.
    if (m_pGraphLink.load(std::memory_order_relaxed) != nullptr)
        ForgetGraphLink(this);
    m_bDestroyed = true;
}

String::CSmartString<wchar_t> ISmartObjectHolder::GetHolderDebugInfo() const
{
    return String::CSmartString<wchar_t>(L"");
}

String::CSmartString<wchar_t> ISmartObjectHolder::GetHolderTypeName() const
{
    return String::CSmartString<wchar_t>(L"");
}

} // namespace SmartObject3
} // namespace Quenta
