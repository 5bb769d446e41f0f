/*
 * Decides from the settings whether a message may pass. Pass turns the message's function
 * signature into a settings path whose depth depends on the mode, then looks up the value for the
 * channel's name along that path. A message without a signature, an unknown mode or missing
 * settings leaves the channel closed.
 */
#include <qnCore/qnMessageCenter/messagechannelconditional.h>

#include <qnCore/qnCommon/locationinfo.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnSettings/settings.h>

namespace Quenta {
namespace MessageCenter {

CMessageChannelConditional::CMessageChannelConditional(int mode,
                                                       const String::CSmartString<wchar_t>& name)
    : m_name(name), m_pSettings(Quenta::CSettings::Instance()), m_nMode(mode)
{
}

// The pointer is kept without ownership, so the settings must outlive the channel; null is
// accepted and keeps the channel closed.
CMessageChannelConditional::CMessageChannelConditional(Quenta::CSettings* settings, int mode,
                                                       const String::CSmartString<wchar_t>& name)
    : m_name(name), m_pSettings(settings), m_nMode(mode)
{
}

String::CSmartString<wchar_t>
CMessageChannelConditional::GetSettingsPath(const stMessageInfoCourier& message,
                                            const String::CSmartString<wchar_t>& extraName) const
{
    String::CSmartString<wchar_t> path(L"");
    if (message.location && message.location->functionSignature) {
        String::CSmartString<wchar_t> s = String::ConvertToWideLenient(
            Quenta::GetQualifiedFunctionName(message.location->functionSignature));
        s.Replace(L"::", L"/");
        // A qualified name A::B::C::F is A/B/C/F by now, so mode 1 gives /A, mode 2 gives /A/B/C
        // and mode 3 gives /A/B/C/F.
        switch (m_nMode) {
        case 0:
            path = L"/";
            break;
        case 1:
            path = String::CSmartString<wchar_t>(L"/") + s.LeftOfFirst(L"/", true);
            break;
        case 2:
            path = String::CSmartString<wchar_t>(L"/") + s.LeftOfLast(L"/", true);
            break;
        case 3:
            path = String::CSmartString<wchar_t>(L"/") + s;
            break;
        default:
            break;
        }
    }
    // Added even when there is no signature, so the path can be just a slash and the extra name.
    if (!extraName.IsNullOrEmpty()) {
        path += L"/";
        path += extraName;
    }
    return path;
}

bool CMessageChannelConditional::Pass(const stMessageInfoCourier& message)
{
    const String::CSmartString<wchar_t> path =
        GetSettingsPath(message, String::CSmartString<wchar_t>(L""));
    if (path.IsNullOrEmpty())
        return false;
    if (!m_pSettings || !m_pSettings->HasStorages())
        return false;
    const String::CSmartString<wchar_t> value = m_pSettings->GetValueInherited(
        path, m_name, 1, String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr)));
    return value.ToBool();
}

} // namespace MessageCenter
} // namespace Quenta
