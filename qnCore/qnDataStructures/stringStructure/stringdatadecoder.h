// Reads back, in the writer's order, the length-prefixed fields of CStringDataEncoder.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {

class CTime;

class CStringDataDecoder
{
public:
    // The data is held by reference and must outlive the decoder; reading starts at position.
    explicit CStringDataDecoder(const String::CSmartString<char>& data, int position = 0)
        : m_data(data), m_nPosition(position)
    {
    }

    // Each reader takes the next field. A missing separator, or a length that is not a plain
    // non-negative decimal within the bytes left, throws.
    String::CSmartString<char> DeserializeStringA();
    void DeserializeStringA(String::CSmartString<char>& value);
    String::CSmartString<wchar_t> DeserializeStringW();
    void DeserializeStringW(String::CSmartString<wchar_t>& value);
    // "(NULL)" gives 2147483646, an empty field 0, otherwise the leading decimal number.
    int DeserializeInt();
    void DeserializeInt(int& value);
    // "(NULL)" gives 4294967294, an empty field 0.
    unsigned int DeserializeUInt();
    void DeserializeUInt(unsigned int& value);
    // "(NULL)" and an empty field give not-a-date-time.
    CTime DeserializeTime();
    void DeserializeTime(CTime& value);
    String::CSmartString<char> DeserializeBase64String();
    void DeserializeBase64String(String::CSmartString<char>& value);
    // A new buffer (zero byte after the data) that the caller gives back with FreeBuffer; an
    // empty field sets the length 0 and leaves the buffer unchanged.
    void DeserializeBase64Buffer(int& length, unsigned char*& buffer);
    static void FreeBuffer(unsigned char* buffer);

    int GetPosition() const { return m_nPosition; }
    bool IsAtEnd() const { return m_nPosition >= m_data.GetLength(); }
    int GetRemainingLength() const
    {
        return m_nPosition < m_data.GetLength() ? m_data.GetLength() - m_nPosition : 0;
    }
    // Data from a peer is no crash: its format errors then ask for no dump.
    void SetWriteMinidump(bool bWriteMinidump) { m_bWriteMinidump = bWriteMinidump; }

private:
    const String::CSmartString<char>& m_data;
    int m_nPosition;
    bool m_bWriteMinidump = true;
};

} // namespace Quenta
