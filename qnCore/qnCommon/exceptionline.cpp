#include <qnCore/qnCommon/exceptionline.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

namespace Quenta {

namespace {

std::string JoinedLines(const String::CSmartString<wchar_t>& message)
{
    const std::string separator = "; ";
    auto endsWithSeparator = [&](const std::string& text) {
        return text.size() >= separator.size() &&
               text.compare(text.size() - separator.size(), separator.size(), separator) == 0;
    };
    std::string line;
    for (const char c : String::ConvertToStdString(message.c_str())) {
        if (c != '\n' && c != '\r')
            line += c;
        else if (!line.empty() && !endsWithSeparator(line))
            line += separator;
    }
    while (endsWithSeparator(line))
        line.resize(line.size() - separator.size());
    return line;
}

} // namespace

std::string ExceptionLine(const exception& e, bool bWithTrace)
{
    const String::CSmartString<wchar_t> message = e.GetErrorMessage();
    if (message.IsNullOrEmpty())
        return std::string();
    std::string line = JoinedLines(message);
    const String::CSmartString<wchar_t> trace = e.GetErrorTrace();
    if (bWithTrace && !trace.IsNullOrEmpty()) {
        const std::string more = JoinedLines(trace);
        if (!more.empty())
            line += "; " + more;
    }
    return line;
}

} // namespace Quenta
