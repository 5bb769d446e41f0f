#include <qnCore/qnDataStructures/stringStructure/stringdatadecoder.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnDataStructures/stringStructure/base64codec.h>
#include <qnCore/qnString/stringbuffer.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTime/time.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace Quenta {

namespace {

// The field length, or -1 when the text is not a plain decimal no larger than limit.
int ParseFieldLength(const char* text, int size, int limit)
{
    if (size <= 0)
        return -1;
    long long value = 0;
    for (int i = 0; i < size; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            return -1;
    }
    return static_cast<int>(value);
}

} // namespace

String::CSmartString<char> CStringDataDecoder::DeserializeStringA()
{
    const int total = m_data.GetLength();
    const int separator = (m_nPosition < 0 || m_nPosition >= total) ? -1 : m_data.Find('|', m_nPosition);
    if (separator < 0)
        QN_THROW(Quenta::exception(m_bWriteMinidump)
                 << Quenta::MakeErrorMessage(L"Ivalid serialize string. Can't find separator"));
    const char* text = m_data.c_str();
    const int prefixSize = separator - m_nPosition;
    const int left = total - separator - 1;
    // Lengths come from the peer: a negative or oversized one would move the position off
    // the data, so only plain decimals within the bytes left are read.
    const int length = ParseFieldLength(text + m_nPosition, prefixSize, left);
    if (length < 0) {
        const int shown = prefixSize < 20 ? prefixSize : 20;
        QN_THROW(Quenta::exception(m_bWriteMinidump) << Quenta::MakeErrorMessage(
                     "Ivalid serialize string. Invalid field length [%.*s]", shown,
                     text + m_nPosition));
    }
    String::CSmartString<char> content(text + separator + 1, length);
    m_nPosition = separator + 1 + length;
    return content;
}

void CStringDataDecoder::DeserializeStringA(String::CSmartString<char>& value)
{
    value = DeserializeStringA();
}

String::CSmartString<wchar_t> CStringDataDecoder::DeserializeStringW()
{
    return String::ConvertToWide(DeserializeStringA(), "UTF-8");
}

void CStringDataDecoder::DeserializeStringW(String::CSmartString<wchar_t>& value)
{
    value = DeserializeStringW();
}

int CStringDataDecoder::DeserializeInt()
{
    const String::CSmartString<char> content = DeserializeStringA();
    if (content.IsNull())
        return 2147483646;
    if (content.IsEmpty())
        return 0;
    const long long value = std::strtoll(content.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void CStringDataDecoder::DeserializeInt(int& value)
{
    value = DeserializeInt();
}

unsigned int CStringDataDecoder::DeserializeUInt()
{
    const String::CSmartString<char> content = DeserializeStringA();
    if (content.IsNull())
        return 4294967294u;
    if (content.IsEmpty())
        return 0;
    const unsigned long long value = std::strtoull(content.c_str(), nullptr, 10);
    return value > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(value);
}

void CStringDataDecoder::DeserializeUInt(unsigned int& value)
{
    value = DeserializeUInt();
}

CTime CStringDataDecoder::DeserializeTime()
{
    const String::CSmartString<wchar_t> content = DeserializeStringW();
    if (content.IsNullOrEmpty())
        return CTime();
    return CTime::Parse(L"%Y-%m-%d %H:%M:%S", content.c_str());
}

void CStringDataDecoder::DeserializeTime(CTime& value)
{
    value = DeserializeTime();
}

String::CSmartString<char> CStringDataDecoder::DeserializeBase64String()
{
    const String::CSmartString<char> content = DeserializeStringA();
    if (content.IsEmpty())
        return String::CSmartString<char>("");
    String::CSmartString<char> result;
    char* target = result.GetWriteBuffer(content.GetLength());
    const std::size_t n = DecodeBase64(content.c_str(), std::size_t(content.GetLength()),
                                       reinterpret_cast<unsigned char*>(target));
    result.SetLength(static_cast<int>(n));
    return result;
}

void CStringDataDecoder::DeserializeBase64String(String::CSmartString<char>& value)
{
    value = DeserializeBase64String();
}

void CStringDataDecoder::DeserializeBase64Buffer(int& length, unsigned char*& buffer)
{
    const String::CSmartString<char> content = DeserializeStringA();
    if (content.IsEmpty()) {
        length = 0;
        return;
    }
    // One byte more than the text for the closing zero.
    unsigned char* target = reinterpret_cast<unsigned char*>(
        String::AllocateStringBuffer(static_cast<unsigned>(content.GetLength()) + 1));
    const std::size_t n = DecodeBase64(content.c_str(), std::size_t(content.GetLength()), target);
    target[n] = 0;
    buffer = target;
    length = static_cast<int>(n);
}

void CStringDataDecoder::FreeBuffer(unsigned char* buffer)
{
    String::FreeStringBuffer(reinterpret_cast<String::stStringBuffer*>(buffer));
}

} // namespace Quenta
