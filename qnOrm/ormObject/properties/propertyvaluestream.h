#pragma once

#include <qnCore/qnString/smartstring.h>

#include <cstddef>
#include <cstring>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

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
    stPosition GetEnd() const { return stPosition{m_size, m_texts.size()}; }
    // Where the next value is read.
    void Seek(const stPosition& position) { m_read = position; }

    void WriteByte(unsigned char value)
    {
        if (m_size % kBlockSize == 0 && m_size / kBlockSize == m_blocks.size())
            m_blocks.emplace_back(new unsigned char[kBlockSize]);
        m_blocks[m_size / kBlockSize][m_size % kBlockSize] = value;
        ++m_size;
    }
    unsigned char ReadByte()
    {
        const unsigned char value = m_blocks[m_read.byte / kBlockSize][m_read.byte % kBlockSize];
        ++m_read.byte;
        return value;
    }
    template <class T> void WriteNumber(const T& value)
    {
        static_assert(std::is_trivially_copyable<T>::value, "numbers only");
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        const size_t offset = m_size % kBlockSize;
        if (offset != 0 && offset + sizeof(T) <= kBlockSize) {
            std::memcpy(&m_blocks.back()[offset], bytes, sizeof(T));
            m_size += sizeof(T);
            return;
        }
        for (unsigned char byte : bytes)
            WriteByte(byte);
    }
    template <class T> T ReadNumber()
    {
        unsigned char bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = ReadByte();
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    void WriteText(const String::CSmartString<wchar_t>& text) { m_texts.push_back(text); }
    const String::CSmartString<wchar_t>& ReadText() { return m_texts[m_read.text++]; }

private:
    // Bytes in blocks of a fixed size written in place: growing never copies what was written
    // before, and a value costs no more than its bytes.
    static constexpr size_t kBlockSize = 4096;
    std::vector<std::unique_ptr<unsigned char[]>> m_blocks;
    size_t m_size = 0;
    // A deque: growing one never copies the texts written before.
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
