#include <qnLibraries/qnRemoteService/protocol/peererrortext.h>

#include <qnLibraries/qnRemoteService/params.h>

#include <qnCore/qnCommon/exception.h>

#include <cstring>
#include <string>

namespace Quenta {
namespace RemoteService {

const char* const kBadRequestText = "Bad request";
const char* const kInternalErrorText = "Internal server error";

namespace {

const char kHideException[] = "hide-exception";
const std::size_t kMaxDebugData = 8192;

} // namespace

bool IsHiddenException(const Quenta::exception& e)
{
    return e.GetParameter(kHideException) == "true";
}

void SetHiddenException(Quenta::exception& e)
{
    e.SetParameter(kHideException, "true");
}

String::CSmartString<char> PrintablePeerText(const String::CSmartString<char>& text, int offset,
                                             int count)
{
    std::string shown;
    for (int i = offset; i < text.GetLength() && i < offset + count; ++i) {
        const unsigned char ch = static_cast<unsigned char>(text.c_str()[i]);
        shown += (ch >= 0x20 && ch < 0x7f) ? char(ch) : '?';
    }
    return String::CSmartString<char>(shown.c_str(), static_cast<int>(shown.size()));
}

String::CSmartString<char> MaskPasswordInText(const String::CSmartString<char>& text)
{
    std::string bytes(text.c_str(), std::size_t(text.GetLength() > 0 ? text.GetLength() : 0));
    const std::size_t nameSize = std::strlen(kPasswordParameterName);
    for (std::size_t at = bytes.find(kPasswordParameterName); at != std::string::npos;
         at = bytes.find(kPasswordParameterName, at + nameSize)) {
        std::size_t value = at + nameSize;
        while (value < bytes.size() && bytes[value] == ' ')
            ++value;
        if (value >= bytes.size() || (bytes[value] != ':' && bytes[value] != '='))
            continue;
        ++value;
        std::size_t end = value;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != '&')
            ++end;
        bytes.replace(value, end - value, " ********");
    }
    return String::CSmartString<char>(bytes.data(), static_cast<int>(bytes.size()));
}

String::CSmartString<char> DebugDataOfReceivedText(const String::CSmartString<char>& text)
{
    String::CSmartString<char> masked = MaskPasswordInText(text);
    if (std::size_t(masked.GetLength()) <= kMaxDebugData)
        return masked;
    String::CSmartString<char> cut(masked.c_str(), static_cast<int>(kMaxDebugData));
    cut.Append("\n[...]");
    return cut;
}

} // namespace RemoteService
} // namespace Quenta
