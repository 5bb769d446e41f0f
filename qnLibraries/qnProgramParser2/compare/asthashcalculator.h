#pragma once

#include <qnLibraries/qnProgramParser2/compare/ihashcalculator.h>

namespace ProgramParser2 {

// The hash text of an element by the method the element chooses: 0 by its names or else its
// non-empty properties, 1 its kind, 2 kind and content, 3 its own key, 4 kind and name.
class CAstHashCalculator : public IHashCalculator
{
public:
    String::CSmartString<wchar_t> CalculateHash(const CAstElement& element) const override;
};

} // namespace ProgramParser2
