#pragma once

#include <qnCore/qnString/smartstring.h>

namespace ProgramParser2 {

class CAstElement;

// Builds the text by which the children of two trees are matched.
class IHashCalculator
{
public:
    virtual ~IHashCalculator() = default;
    virtual String::CSmartString<wchar_t> CalculateHash(const CAstElement& element) const = 0;
};

} // namespace ProgramParser2
