#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// The blanks that follow a line break (layout).
class CAstIndent : public CAstElement
{
public:
    explicit CAstIndent(const String::CSmartString<wchar_t>& text);
    CAstIndent(const CAstIndent& other) = default;
    CAstIndent& operator=(const CAstIndent& other) = default;
    ~CAstIndent() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;

    int GetSeparatorAfterPolicy(bool bFitsOnRow) const override;
    bool IsWhitespaceElement() const override;
    bool IsHashable() const override;
};

} // namespace ProgramParser2
