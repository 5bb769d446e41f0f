#include <qnCore/qnFileSystem/filePath/pathencoding.h>

#include <qnCore/qnString/stringconversions.h>

namespace Quenta {
namespace PathEncoding {

std::string ToUtf8(const wchar_t* text, std::size_t length)
{
    return String::EncodeNameBytes(text, length);
}

std::string ToUtf8(const std::wstring& text)
{
    return ToUtf8(text.data(), text.size());
}

std::wstring FromUtf8(const char* bytes, std::size_t length)
{
    return String::DecodeNameBytes(bytes, length);
}

std::wstring FromUtf8(const std::string& bytes)
{
    return FromUtf8(bytes.data(), bytes.size());
}

} // namespace PathEncoding
} // namespace Quenta
