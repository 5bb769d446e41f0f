#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astlayoutelement.h>

namespace ProgramParser2 {

// One line break with its characters as found (layout).
class CAstNewLine : public CAstLayoutElement
{
public:
    explicit CAstNewLine(const String::CSmartString<wchar_t>& text) : CAstLayoutElement(text) {}

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
};

} // namespace ProgramParser2
