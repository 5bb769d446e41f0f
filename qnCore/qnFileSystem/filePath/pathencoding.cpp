#include <qnCore/qnFileSystem/filePath/pathencoding.h>

#include <utf8.h>

namespace Quenta {
namespace PathEncoding {

std::string ToUtf8(const wchar_t* text, std::size_t length)
{
    std::string result;
    result.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        std::uint32_t cp = static_cast<std::uint32_t>(text[i]);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        utf8::unchecked::append(cp, std::back_inserter(result));
    }
    return result;
}

std::string ToUtf8(const std::wstring& text)
{
    return ToUtf8(text.data(), text.size());
}

std::wstring FromUtf8(const char* bytes, std::size_t length)
{
    std::wstring result;
    result.reserve(length);
    const char* it = bytes;
    const char* end = bytes + length;
    while (it < end) {
        const char* start = it;
        try {
            result.push_back(static_cast<wchar_t>(utf8::next(it, end)));
        } catch (const utf8::exception&) {
            result.push_back(static_cast<wchar_t>(0xFFFD));
            it = start + 1;
        }
    }
    return result;
}

std::wstring FromUtf8(const std::string& bytes)
{
    return FromUtf8(bytes.data(), bytes.size());
}

} // namespace PathEncoding
} // namespace Quenta
