// Standard-library style access to a smart string.
#pragma once

#include <string>

namespace String {

template <class T>
class CSmartString;

template <class T>
class CSmartStringStlCompatibility
{
public:
    std::size_t size() const;
    std::size_t length() const { return size(); }
    const T* data() const;
    // begin and end point into the string's own buffer, so do not edit the string while iterating.
    const T* begin() const;
    const T* end() const;
    std::basic_string<T> ToStdBasicString() const;

protected:
    // Protected, so that the class serves only as a base: Self would be invalid on a standalone
    // object.
    CSmartStringStlCompatibility() = default;
    CSmartStringStlCompatibility(const CSmartStringStlCompatibility&) = default;
    CSmartStringStlCompatibility& operator=(const CSmartStringStlCompatibility&) = default;

private:
    const CSmartString<T>& Self() const;
};

} // namespace String
