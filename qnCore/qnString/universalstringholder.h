// A text held as UTF-8 narrow and/or wide string; the missing form is converted on first read
// and kept. An unset holder reads as "(NULL)".
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace String {

class CUniversalStringHolder
{
public:
    enum EState
    {
        StateNone = 0,
        StateWide = 1,
        StateNarrow = 2,
        StateBoth = 3
    };

    CUniversalStringHolder();
    CUniversalStringHolder(const CSmartString<wchar_t>& wide);
    CUniversalStringHolder(const CSmartString<char>& narrow);
    CUniversalStringHolder(const CUniversalStringHolder& other);
    CUniversalStringHolder& operator=(const CUniversalStringHolder& other);
    ~CUniversalStringHolder();

    void SetWide(const CSmartString<wchar_t>& wide);
    // A null pointer stores "(NULL)".
    void SetWide(const wchar_t* wide);
    void SetNarrow(const CSmartString<char>& narrow);
    void SetNarrow(const char* narrow);

    // Convert on first read (invalid text throws and leaves the holder unchanged).
    const CSmartString<wchar_t>& GetWide() const;
    const CSmartString<char>& GetNarrow() const;
    // For text that only reports: what cannot be converted becomes U+FFFD, nothing throws. A
    // replaced form is not kept, so a strict read still sees the fault.
    CSmartString<wchar_t> GetWideLenient() const;
    CSmartString<char> GetNarrowLenient() const;
    bool HasWide() const { return m_state == StateWide || m_state == StateBoth; }
    bool HasNarrow() const { return m_state == StateNarrow || m_state == StateBoth; }
    bool IsUnset() const { return m_state == StateNone; }
    int GetState() const { return m_state; }

    // From the wide form; "(NULL)" with bNullAsNoValue gives the no-value numbers.
    std::int32_t ToLong(bool bNullAsNoValue) const;
    double ToDouble(bool bNullAsNoValue) const;

    // A null pointer is unequal to every holder.
    bool operator==(const wchar_t* text) const;
    bool operator==(const CSmartString<wchar_t>& text) const;
    bool operator==(const char* text) const;
    bool operator==(const CSmartString<char>& text) const;
    bool operator==(const CUniversalStringHolder& other) const;
    template <class U>
    bool operator!=(const U& other) const
    {
        return !(*this == other);
    }

private:
    mutable std::int32_t m_state;
    mutable CSmartString<char> m_narrow;
    mutable CSmartString<wchar_t> m_wide;
};

// The name other subsystems use for the same type.
typedef CUniversalStringHolder CDualEncodingString;

} // namespace String
