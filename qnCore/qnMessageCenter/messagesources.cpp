/*
 * Turns a Send call into a courier and passes it to the center the source is registered with. The
 * courier lives on the stack and only points to the location, so delivery has to finish before
 * Send returns. An unregistered simple source throws, while an unregistered template source drops
 * the message.
 */
#include <qnCore/qnMessageCenter/messagesourcesimple.h>
#include <qnCore/qnMessageCenter/messagesourcetemplates.h>

#include <qnCore/qnMessageCenter/messagecenterimpl.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>

namespace Quenta {
namespace MessageCenter {

namespace {

void DispatchFrom(IMessageSource& source, const stMessageInfoCourier& message)
{
    if (source.GetCenter()) {
        source.GetCenter()->Dispatch(source.GetHandle(), message);
        return;
    }
    // Not registered: report the bad handle the same way a registered center would.
    CMessageCenterImpl::ThrowInvalidSourceHandle(source.GetHandle());
}

} // namespace

void CMessageSourceSimple::Send(const Quenta::stLocationInfo* location, const wchar_t* text)
{
    stMessageInfoCourier message(location);
    message.text.SetWide(text);
    DispatchFrom(*this, message);
}

void CMessageSourceSimple::Send(const Quenta::stLocationInfo* location, const char* text)
{
    stMessageInfoCourier message(location);
    message.text.SetNarrow(text);
    DispatchFrom(*this, message);
}

void CMessageSourceTemplates::Send(const Quenta::stLocationInfo* location,
                                   String::CSmartString<wchar_t> text,
                                   String::CSmartString<wchar_t> channelName)
{
    if (!GetCenter())
        return;
    stMessageInfoCourier message(location);
    message.text.SetWide(text);
    // The name travels as a parameter only; Dispatch picks routes by the source handle and does
    // not read it.
    message.parameters[String::CSmartString<wchar_t>(L"channel")] = channelName;
    GetCenter()->Dispatch(GetHandle(), message);
}

void CMessageSourceTemplates::Send(String::CSmartString<wchar_t> text,
                                   String::CSmartString<wchar_t> channelName)
{
    // A local object is enough, because the courier that points to it is gone before this call
    // returns.
    const Quenta::stLocationInfo empty;
    Send(&empty, text, channelName);
}

} // namespace MessageCenter
} // namespace Quenta
