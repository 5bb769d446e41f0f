#include "smartstringconvert.h"

#include "smartstring.h"
#include "qstringconversions.h"

#include <cfloat>

namespace String {

template <class T>
const CSmartString<T>& CSmartStringConvert<T>::Self() const
{
    return static_cast<const CSmartString<T>&>(*this);
}

template <class T>
bool CSmartStringConvert<T>::ToBool() const
{
    const CSmartString<T>& self = Self();
    if (self.CompareNoCase(string_trait<T>::TrueText()) == 0 ||
        self.CompareNoCase(string_trait<T>::YesText()) == 0)
        return true;
    if (self.CompareNoCase(string_trait<T>::FalseText()) == 0 ||
        self.CompareNoCase(string_trait<T>::NoText()) == 0)
        return false;
    return string_trait<T>::ToLong(self.c_str(), 10) > 0;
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
