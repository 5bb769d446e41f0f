// The debugger output. This platform has no debug-string service: the output does nothing
// unless the build sends it to stderr (TOLVI_DEBUGGER_OUTPUT_TO_STDERR), since the console
// output already shows the same lines on a terminal.
#pragma once

#include <qnCore/qnMessageCenter/imessageoutput.h>

namespace Quenta {
namespace MessageCenter {

class CMessageOutputVisualStudioIde : public IMessageOutput
{
public:
    void WriteMessage(const stMessageInfoCourier& message) override;
};

} // namespace MessageCenter
} // namespace Quenta
