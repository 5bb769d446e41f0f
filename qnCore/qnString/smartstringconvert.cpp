#include "smartstringconvert.h"

#include "smartstring.h"
#include "qstringconversions.h"

#include <cfloat>
#include <type_traits>

namespace String {

template <class T>
const CSmartString<T>& CSmartStringConvert<T>::Self() const
{
    return static_cast<const CSmartString<T>&>(*this);
}

namespace {

// Whether the text is the lower-case ASCII word in any case, as the case-folding comparison
// finds it. No character outside ASCII lowers to the words' letters (only U+0130 and U+212A
// lower to ASCII, to "i" and "k"), so the library's case tables are not needed. Project files
// hold thousands of these flags.
template <class T> bool IsWordInAnyCase(const T* text, const T* word)
{
    if (text == nullptr)
        return false;
    for (;; ++text, ++word) {
        const auto c = static_cast<std::make_unsigned_t<T>>(*text);
        if (*word == 0)
            return c == 0;
        const auto lower = c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
        if (lower != static_cast<std::make_unsigned_t<T>>(*word))
            return false;
    }
}

} // namespace

template <class T>
bool CSmartStringConvert<T>::ToBool() const
{
    const T* text = Self().c_str();
    if (IsWordInAnyCase(text, string_trait<T>::TrueText()) ||
        IsWordInAnyCase(text, string_trait<T>::YesText()))
        return true;
    if (IsWordInAnyCase(text, string_trait<T>::FalseText()) ||
        IsWordInAnyCase(text, string_trait<T>::NoText()))
        return false;
    return string_trait<T>::ToLong(text, 10) > 0;
}

template <class T>
long CSmartStringConvert<T>::ToLong(bool bNullAsNoValue, int base) const
{
    const CSmartString<T>& self = Self();
    if (bNullAsNoValue && self.IsNull())
        return 0x7ffffffe;
    return string_trait<T>::ToLong(self.c_str(), base);
}

template <class T>
double CSmartStringConvert<T>::ToDouble(bool bNullAsNoValue) const
{
    const CSmartString<T>& self = Self();
    if (bNullAsNoValue && self.IsNull())
        return DBL_MAX;
    return string_trait<T>::ToDouble(self.c_str());
}

template <class T>
QString CSmartStringConvert<T>::ToQString(bool raw) const
{
    const CSmartString<T>& self = Self();
    if (!raw && self.IsNullOrEmpty())
        return QString();
    return String::ToQString(self);
}

template <class T>
CSmartString<T> CSmartStringConvert<T>::CopyOrDefault(const T* defaultText) const
{
    const CSmartString<T>& self = Self();
    if (self.IsNull())
        return CSmartString<T>(defaultText);
    return self;
}

template class CSmartStringConvert<wchar_t>;
template class CSmartStringConvert<char>;

} // namespace String
