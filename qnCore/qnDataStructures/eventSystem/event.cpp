#include <qnCore/qnDataStructures/eventSystem/event.h>

namespace Quenta {
namespace EventSystem {

CEvent::CEvent(const wchar_t* name) : m_name(name), m_bStopped(false) {}

CEvent::~CEvent() = default;

void CEvent::SetParameter(String::CSmartString<wchar_t> name, String::CSmartString<wchar_t> value)
{
    m_parameters[name] = value;
}

String::CSmartString<wchar_t> CEvent::GetParameter(String::CSmartString<wchar_t> name) const
{
    auto it = m_parameters.find(name);
    if (it == m_parameters.end())
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return it->second;
}

} // namespace EventSystem
} // namespace Quenta
