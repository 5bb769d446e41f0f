#include <qnCore/qnDataStructures/stringStructure/stringdataencoder.h>

#include <qnCore/qnDataStructures/stringStructure/base64codec.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTime/time.h>

#include <cstdio>
#include <string>

namespace Quenta {

namespace {

const char kNullText[] = "(NULL)";

} // namespace

void CStringDataEncoder::AppendField(const char* content, int size)
{
    char prefix[16];
    const int n = std::snprintf(prefix, sizeof(prefix), "%d|", size);
    m_strData.Append(prefix, n);
    if (size > 0)
        m_strData.Append(content, size);
}

void CStringDataEncoder::SerializeStringA(const String::CSmartString<char>& text)
{
    AppendField(text.c_str(), text.GetLength());
}

void CStringDataEncoder::SerializeStringW(const String::CSmartString<wchar_t>& text)
{
    const String::CSmartString<char> utf8 = String::ConvertToNarrow(text, "UTF-8");
    AppendField(utf8.c_str(), utf8.GetLength());
}

void CStringDataEncoder::SerializeInt(int value)
{
    if (value == 2147483646) {
        AppendField(kNullText, int(sizeof(kNullText) - 1));
        return;
    }
    char text[16];
    const int n = std::snprintf(text, sizeof(text), "%d", value);
    AppendField(text, n);
}

void CStringDataEncoder::SerializeUInt(unsigned int value)
{
    if (value == 4294967294u) {
        AppendField(kNullText, int(sizeof(kNullText) - 1));
        return;
    }
    char text[16];
    const int n = std::snprintf(text, sizeof(text), "%u", value);
    AppendField(text, n);
}

void CStringDataEncoder::SerializeTime(const CTime& value)
{
    if (!value.IsValid()) {
        SerializeStringW(String::CSmartString<wchar_t>(L"(NULL)"));
        return;
    }
    SerializeStringW(value.Format(L"%Y-%m-%d %H:%M:%S"));
}

void CStringDataEncoder::SerializeBase64(const void* data, int size)
{
    const std::string text =
        size > 0 && data != nullptr
            ? EncodeBase64(static_cast<const unsigned char*>(data), std::size_t(size))
            : std::string();
    AppendField(text.c_str(), int(text.size()));
}

void CStringDataEncoder::SerializeBase64(const String::CSmartString<char>& bytes)
{
    SerializeBase64(bytes.c_str(), bytes.GetLength());
}

} // namespace Quenta
