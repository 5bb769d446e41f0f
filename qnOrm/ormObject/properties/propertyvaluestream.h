#pragma once

#include <qnCore/qnString/smartstring.h>

#include <cstddef>
#include <cstring>
#include <deque>
#include <type_traits>

namespace Quenta
{
namespace Orm
{

// The values of many properties one after another, each in as few bytes as its type takes and
// texts shared in a list of their own, read back from any place written before: a commit's
// journal keeps every value of a flush this way instead of two full slots a property.
class CPropertyValueStream
{
public:
    struct stPosition {
        size_t byte = 0;
        size_t text = 0;
    };

    // Where the next value is written.
    stPosition GetEnd() const { return stPosition{m_bytes.size(), m_texts.size()}; }
    // Where the next value is read.
    void Seek(const stPosition& position) { m_read = position; }

    void WriteByte(unsigned char value) { m_bytes.push_back(value); }
    unsigned char ReadByte() { return m_bytes[m_read.byte++]; }
    template <class T> void WriteNumber(const T& value)
    {
        static_assert(std::is_trivially_copyable<T>::value, "numbers only");
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof(T));
    }
    template <class T> T ReadNumber()
    {
        unsigned char bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = m_bytes[m_read.byte++];
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    void WriteText(const String::CSmartString<wchar_t>& text) { m_texts.push_back(text); }
    const String::CSmartString<wchar_t>& ReadText() { return m_texts[m_read.text++]; }

private:
    // Deques: growing one never copies what was written before.
    std::deque<unsigned char> m_bytes;
    std::deque<String::CSmartString<wchar_t>> m_texts;
    stPosition m_read;
};

// A value of each property type into the stream and back, and whether two values are one:
// numbers by their bits, so that a restored value keeps its exact form (the sign of a zero or
// a NaN), texts by their shared buffer, so that the null text stays the null text.
inline void WriteStreamValue(CPropertyValueStream& stream, int value)
{
    stream.WriteNumber(value);
}
inline void WriteStreamValue(CPropertyValueStream& stream, bool value)
{
    stream.WriteByte(value ? 1 : 0);
}
inline void WriteStreamValue(CPropertyValueStream& stream, double value)
{
    stream.WriteNumber(value);
}
inline void WriteStreamValue(CPropertyValueStream& stream,
                             const String::CSmartString<wchar_t>& value)
{
    stream.WriteText(value);
}
inline void ReadStreamValue(CPropertyValueStream& stream, int& value)
{
    value = stream.ReadNumber<int>();
}
inline void ReadStreamValue(CPropertyValueStream& stream, bool& value)
{
    value = stream.ReadByte() != 0;
}
inline void ReadStreamValue(CPropertyValueStream& stream, double& value)
{
    value = stream.ReadNumber<double>();
}
inline void ReadStreamValue(CPropertyValueStream& stream, String::CSmartString<wchar_t>& value)
{
    value = stream.ReadText();
}
template <class T> bool IsSameStreamValue(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
inline bool IsSameStreamValue(const String::CSmartString<wchar_t>& a,
                              const String::CSmartString<wchar_t>& b)
{
    return a.GetBufferPointer() == b.GetBufferPointer();
}

} // namespace Orm
} // namespace Quenta
