#include <qnCore/qnDataStructures/smartObject/ismartobjectholder.h>

namespace Quenta {
namespace SmartObject3 {

void ISmartObjectHolder::OnGarbageCollectorDetach(ISmartObject*) {}

bool ISmartObjectHolder::IsWeakHolder() const { return false; }

ISmartObjectHolder::~ISmartObjectHolder() { m_bDestroyed = true; }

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
