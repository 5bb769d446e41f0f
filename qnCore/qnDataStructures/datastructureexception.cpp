#include <qnCore/qnDataStructures/datastructureexception.h>

#include <qnCore/qnCommon/demangle.h>
#include <qnCore/qnString/smartstring.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace Quenta {

Quenta::exception MakeDataStructureException(const wchar_t* title, const char* format, ...)
{
    std::string text;
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);

    Quenta::exception e(true);
    e << boost::error_info<Quenta::tag_message_header, String::CSmartString<wchar_t>>(
             String::CSmartString<wchar_t>(title))
      << Quenta::MakeErrorMessage("%s", text.c_str());
    return e;
}

std::string DataStructureTypeName(const std::type_info& type)
{
    return Quenta::DemangleTypeName(type);
}

} // namespace Quenta
