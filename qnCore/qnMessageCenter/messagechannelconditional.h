// A channel opened or closed by a setting found along a path made from the message's location.
#pragma once

#include <qnCore/qnMessageCenter/imessagechannel.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {
class CSettings;
namespace MessageCenter {

class CMessageChannelConditional : public IMessageChannel
{
public:
    // Mode: 0 "/", 1 top namespace, 2 class path, 3 full function path. Uses the process-wide
    // settings object.
    CMessageChannelConditional(int mode, const String::CSmartString<wchar_t>& name);
    CMessageChannelConditional(Quenta::CSettings* settings, int mode,
                               const String::CSmartString<wchar_t>& name);

    bool Pass(const stMessageInfoCourier& message) override;

    // The settings path of a message; extraName, when set, is appended after "/".
    String::CSmartString<wchar_t>
    GetSettingsPath(const stMessageInfoCourier& message,
                    const String::CSmartString<wchar_t>& extraName) const;

    const String::CSmartString<wchar_t>& GetName() const { return m_name; }
    int GetMode() const { return m_nMode; }

private:
    String::CSmartString<wchar_t> m_name;
    Quenta::CSettings* m_pSettings;
    int m_nMode;
};

} // namespace MessageCenter
} // namespace Quenta
