// The string of the whole program: reference-counted, copy-on-write, wide (wchar_t) or narrow
// (char, UTF-8) text with a null value "(NULL)" distinct from the empty text.
#pragma once

#include <qnCore/qnString/nullstring.h>
#include <qnCore/qnString/smartstringadvancedformat.h>
#include <qnCore/qnString/smartstringconvert.h>
#include <qnCore/qnString/smartstringformat.h>
#include <qnCore/qnString/smartstringmanipulation.h>
#include <qnCore/qnString/smartstringstlcompatibility.h>
#include <qnCore/qnString/stringbase.h>
#include <qnCore/qnString/stringtrait.h>

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace String {

template <class T>
class CSmartString : public CStringBase<T>,
                     public CSmartStringFormat<T>,
                     public CSmartStringAdvancedFormat<T>,
                     public CSmartStringManipulation<T>,
                     public CSmartStringConvert<T>,
                     public CSmartStringStlCompatibility<T>
{
public:
    CSmartString() noexcept {}
    // A null text gives the null marker "(NULL)"; n = -1 means up to the terminator.
    CSmartString(const T* text, int n = -1) : CStringBase<T>(text, n) {}
    CSmartString(T ch, int count) : CStringBase<T>(ch, count) {}
    CSmartString(const CStringHolder<T>& other) noexcept : CStringBase<T>(other) {}
    CSmartString(const CSmartString& other) noexcept : CStringBase<T>(other) {}
    CSmartString(const std::basic_string<T>& text);
    ~CSmartString() override {}

    // Copy-constructs into raw storage.
    static CSmartString* ConstructCopyAt(void* storage, const CStringHolder<T>& source);

    CSmartString& operator=(const T* text)
    {
        CStringBase<T>::operator=(text);
        return *this;
    }
    CSmartString& operator=(const CStringHolder<T>& other)
    {
        this->AssignBuffer(other);
        return *this;
    }
    CSmartString& operator=(const CSmartString& other)
    {
        this->AssignBuffer(other);
        return *this;
    }
    CSmartString& operator=(const std::basic_string<T>& text);

    CSmartString& operator+=(const T* text)
    {
        this->Append(text);
        return *this;
    }
    CSmartString& operator+=(const CStringHolder<T>& other)
    {
        this->Append(other.c_str(), other.GetLength());
        return *this;
    }
    CSmartString& operator+=(T ch)
    {
        this->Append(&ch, 1);
        return *this;
    }
};

// Three-way comparison (-1, 0, 1). Mode 1 exact, mode 0 after towlower/tolower; at most maxCount
// characters when maxCount is not -1. Wide text orders by UTF-16 code units, narrow text by
// signed bytes. The same pointer gives 0, a null a gives -1, a null b gives 1.
int CompareW(const wchar_t* a, const wchar_t* b, int mode, int maxCount = -1);
int CompareA(const char* a, const char* b, int mode, int maxCount = -1);
inline int CompareT(const wchar_t* a, const wchar_t* b, int mode, int maxCount = -1)
{
    return CompareW(a, b, mode, maxCount);
}
inline int CompareT(const char* a, const char* b, int mode, int maxCount = -1)
{
    return CompareA(a, b, mode, maxCount);
}

// Equality of code units; the same pointer is equal, a null pointer is unequal to everything.
bool TextEquals(const wchar_t* a, const wchar_t* b);
bool TextEquals(const char* a, const char* b);

template <class T>
inline bool operator==(const CStringHolder<T>& a, const T* b)
{
    return TextEquals(a.c_str(), b);
}
template <class T>
inline bool operator==(const T* a, const CStringHolder<T>& b)
{
    return TextEquals(a, b.c_str());
}
template <class T>
inline bool operator==(const CStringHolder<T>& a, const CStringHolder<T>& b)
{
    return a.GetBufferPointer() == b.GetBufferPointer() || TextEquals(a.c_str(), b.c_str());
}
template <class T>
inline bool operator!=(const CStringHolder<T>& a, const T* b)
{
    return !(a == b);
}
template <class T>
inline bool operator!=(const T* a, const CStringHolder<T>& b)
{
    return !(a == b);
}
template <class T>
inline bool operator!=(const CStringHolder<T>& a, const CStringHolder<T>& b)
{
    return !(a == b);
}
// The key order of string maps and sets.
template <class T>
inline bool operator<(const CStringHolder<T>& a, const CStringHolder<T>& b)
{
    return CompareT(a.c_str(), b.c_str(), 1) < 0;
}
template <class T>
inline bool operator>(const CStringHolder<T>& a, const CStringHolder<T>& b)
{
    return b < a;
}
template <class T>
inline bool operator<=(const CStringHolder<T>& a, const CStringHolder<T>& b)
{
    return !(b < a);
}
template <class T>
inline bool operator>=(const CStringHolder<T>& a, const CStringHolder<T>& b)
{
    return !(a < b);
}

CSmartString<wchar_t> Concatenate(const wchar_t* a, int na, const wchar_t* b, int nb);
CSmartString<char> Concatenate(const char* a, int na, const char* b, int nb);

template <class T>
inline CSmartString<T> operator+(const CStringHolder<T>& a, const T* b)
{
    return Concatenate(a.c_str(), a.GetLength(), b, string_trait<T>::Length(b));
}
template <class T>
inline CSmartString<T> operator+(const T* a, const CStringHolder<T>& b)
{
    return Concatenate(a, string_trait<T>::Length(a), b.c_str(), b.GetLength());
}
template <class T>
inline CSmartString<T> operator+(const CStringHolder<T>& a, const CStringHolder<T>& b)
{
    return Concatenate(a.c_str(), a.GetLength(), b.c_str(), b.GetLength());
}
template <class T>
inline CSmartString<T> operator+(const CStringHolder<T>& a, T ch)
{
    return Concatenate(a.c_str(), a.GetLength(), &ch, 1);
}

// A new string formatted like CSmartStringFormat::Format.
CSmartString<wchar_t> FormatString(const wchar_t* format, ...);
CSmartString<char> FormatString(const char* format, ...);

// "true" or "false".
CSmartString<wchar_t> ConvertBoolToString(bool value);
// Writes the decimal text of the value (as "%lld" would, without the locale) and returns its
// length; room for 20 characters is enough.
int WriteDecimal(long long value, wchar_t* pTarget);
// Decimal text; the no-value marker 2147483646 gives the null string.
CSmartString<wchar_t> ConvertNullableIntToString(int value);
CSmartString<wchar_t> ConvertNullableLongToString(long value);

// Test and diagnostic printing: the text as UTF-8 in quotes (GoogleTest finds these by ADL).
void PrintTo(const CSmartString<wchar_t>& text, std::ostream* os);
void PrintTo(const CSmartString<char>& text, std::ostream* os);

} // namespace String

namespace std {

template <class T>
struct hash<String::CSmartString<T>>
{
    std::size_t operator()(const String::CSmartString<T>& s) const noexcept
    {
        return std::hash<std::basic_string_view<T>>()(
            std::basic_string_view<T>(s.c_str(), std::size_t(s.GetLength())));
    }
};

} // namespace std

#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/Utils/stringutils.h>
