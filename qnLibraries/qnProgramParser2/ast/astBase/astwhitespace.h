#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astlayoutelement.h>

namespace ProgramParser2 {

// A run of blanks that does not follow a line break (layout).
class CAstWhitespace : public CAstLayoutElement
{
public:
    explicit CAstWhitespace(const String::CSmartString<wchar_t>& text) : CAstLayoutElement(text) {}

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
};

} // namespace ProgramParser2
