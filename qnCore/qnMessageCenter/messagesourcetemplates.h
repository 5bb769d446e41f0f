// The source of progress texts: the target name travels as the message parameter "channel".
#pragma once

#include <qnCore/qnMessageCenter/imessagesource.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {
struct stLocationInfo;
namespace MessageCenter {

class CMessageSourceTemplates : public IMessageSource
{
public:
    // An unregistered template source drops the message silently.
    void Send(const Quenta::stLocationInfo* location, String::CSmartString<wchar_t> text,
              String::CSmartString<wchar_t> channelName);
    void Send(String::CSmartString<wchar_t> text, String::CSmartString<wchar_t> channelName);
};

} // namespace MessageCenter
} // namespace Quenta
