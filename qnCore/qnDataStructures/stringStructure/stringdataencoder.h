// Writes a sequence of typed values as length-prefixed fields ("%d|" and the content bytes);
// the reader must know the order and the kinds.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {

class CTime;

class CStringDataEncoder
{
public:
    CStringDataEncoder() : m_strData("") {}

    void SerializeStringA(const String::CSmartString<char>& text);
    // The content is the text's UTF-8 bytes.
    void SerializeStringW(const String::CSmartString<wchar_t>& text);
    // The null markers 2147483646 and 4294967294 are written as "(NULL)".
    void SerializeInt(int value);
    void SerializeUInt(unsigned int value);
    // "%Y-%m-%d %H:%M:%S", or "(NULL)" for a time that is not valid.
    void SerializeTime(const CTime& value);
    void SerializeBase64(const void* data, int size);
    void SerializeBase64(const String::CSmartString<char>& bytes);

    const String::CSmartString<char>& GetData() const { return m_strData; }
    void Clear() { m_strData = ""; }

private:
    void AppendField(const char* content, int size);

    String::CSmartString<char> m_strData;
};

} // namespace Quenta
