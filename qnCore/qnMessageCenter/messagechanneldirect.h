// The channel that passes every message.
#pragma once

#include <qnCore/qnMessageCenter/imessagechannel.h>

namespace Quenta {
namespace MessageCenter {

class CMessageChannelDirect : public IMessageChannel
{
public:
    bool Pass(const stMessageInfoCourier&) override { return true; }
};

} // namespace MessageCenter
} // namespace Quenta
