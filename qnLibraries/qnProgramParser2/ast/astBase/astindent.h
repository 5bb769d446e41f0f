#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astlayoutelement.h>

namespace ProgramParser2 {

// The blanks that follow a line break (layout).
class CAstIndent : public CAstLayoutElement
{
public:
    explicit CAstIndent(const String::CSmartString<wchar_t>& text) : CAstLayoutElement(text) {}

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
};

} // namespace ProgramParser2
