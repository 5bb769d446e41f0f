// printf-style formatting of a smart string; "%ts" is a text of the format's own width.
#pragma once

#include <cstdarg>

namespace String {

template <class T>
class CSmartString;

template <class T>
class CSmartStringFormat
{
public:
    // Replaces the text with the output; a null format leaves the string unchanged.
    void Format(const T* format, ...);
    void FormatV(const T* format, va_list args);
    // Appends the output; with a separator and a non-empty string the separator comes first.
    void AppendFormat(const T* format, ...);
    void AppendFormatV(const T* format, va_list args, const T* separator = nullptr);
    void AppendFormatWithSeparator(const T* format, const T* separator, ...);

protected:
    CSmartStringFormat() = default;
    CSmartStringFormat(const CSmartStringFormat&) = default;
    CSmartStringFormat& operator=(const CSmartStringFormat&) = default;

private:
    CSmartString<T>& Self();
};

} // namespace String
