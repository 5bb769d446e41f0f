// Prints warnings and failures on standard error as UTF-8, flushed after every message.
#pragma once

#include <qnCore/qnMessageCenter/imessageoutput.h>

namespace Quenta {
namespace MessageCenter {

class CMessageOutputStdError : public IMessageOutput
{
public:
    void WriteMessage(const stMessageInfoCourier& message) override;
};

} // namespace MessageCenter
} // namespace Quenta
