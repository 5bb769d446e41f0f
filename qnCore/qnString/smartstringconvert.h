// Number, bool and Qt conversions of a smart string.
#pragma once

// QString stays incomplete here: only the units that convert include
// <qnCore/qnString/qstringconversions.h>, which keeps Qt out of the rest.
class QString;

namespace String {

template <class T>
class CSmartString;

template <class T>
class CSmartStringConvert
{
public:
    // "true"/"yes" (any case) true, "false"/"no" false, else a base-10 number above 0.
    bool ToBool() const;
    // Null with bNullAsNoValue gives 2147483646; otherwise C parsing clamped to 32 bits.
    long ToLong(bool bNullAsNoValue = false, int base = 10) const;
    // Null with bNullAsNoValue gives the largest finite double; otherwise C parsing ("C" dot).
    double ToDouble(bool bNullAsNoValue = false) const;
    // Unless raw, a null or empty string gives an empty QString.
    QString ToQString(bool raw = false) const;
    // A copy, or a string of defaultText when this one is null.
    CSmartString<T> CopyOrDefault(const T* defaultText) const;

protected:
    CSmartStringConvert() = default;
    CSmartStringConvert(const CSmartStringConvert&) = default;
    CSmartStringConvert& operator=(const CSmartStringConvert&) = default;

private:
    const CSmartString<T>& Self() const;
};

} // namespace String
