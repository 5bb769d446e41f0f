#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// One line break with its characters as found (layout).
class CAstNewLine : public CAstElement
{
public:
    explicit CAstNewLine(const String::CSmartString<wchar_t>& text);
    CAstNewLine(const CAstNewLine& other) = default;
    CAstNewLine& operator=(const CAstNewLine& other) = default;
    ~CAstNewLine() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;

    int GetSeparatorAfterPolicy(bool bFitsOnRow) const override;
    bool IsWhitespaceElement() const override;
    bool IsHashable() const override;
};

} // namespace ProgramParser2
