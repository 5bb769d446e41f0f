/*
 * Formats the detail text from the variable arguments first, then builds an exception, streams an
 * optional header and that text into it and returns it for the caller to throw.
 */
#include <qnOrm/utility/ormexception.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdarg>

namespace Quenta
{
namespace Orm
{

Quenta::exception MakeOrmException(const wchar_t* title, const wchar_t* format, ...)
{
    String::CSmartString<wchar_t> text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);

    Quenta::exception e(true);
    if (title != nullptr)
        e << Quenta::errinfo_message_header(String::CSmartString<wchar_t>(title));
    e << Quenta::errinfo_message(text);
    return e;
}

} // namespace Orm
} // namespace Quenta
