/*
 * Fills a courier's text from a printf-style call by handing the variable arguments to FormatV and
 * storing the finished string.
 */
#include <qnCore/qnMessageCenter/messageinfocourier.h>

#include <cstdarg>

namespace Quenta {
namespace MessageCenter {

void stMessageInfoCourier::FormatNarrow(const char* format, ...)
{
    String::CSmartString<char> formatted;
    va_list args;
    va_start(args, format);
    formatted.FormatV(format, args);
    va_end(args);
    text.SetNarrow(formatted);
}

} // namespace MessageCenter
} // namespace Quenta
