// Prints user-visible messages on standard output as UTF-8, flushed after every message.
#pragma once

#include <qnCore/qnMessageCenter/imessageoutput.h>

namespace Quenta {
namespace MessageCenter {

class CMessageOutputStdConsole : public IMessageOutput
{
public:
    void WriteMessage(const stMessageInfoCourier& message) override;
};

} // namespace MessageCenter
} // namespace Quenta
