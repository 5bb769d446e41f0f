// A message source that sends a location and a text.
#pragma once

#include <qnCore/qnMessageCenter/imessagesource.h>

namespace Quenta {
struct stLocationInfo;
namespace MessageCenter {

class CMessageSourceSimple : public IMessageSource
{
public:
    // Wide text; a null text sends "(NULL)". An unregistered source throws.
    void Send(const Quenta::stLocationInfo* location, const wchar_t* text);
    // Narrow UTF-8 text.
    void Send(const Quenta::stLocationInfo* location, const char* text);
};

} // namespace MessageCenter
} // namespace Quenta
