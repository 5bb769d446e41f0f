#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// A run of blanks that does not follow a line break (layout).
class CAstWhitespace : public CAstElement
{
public:
    explicit CAstWhitespace(const String::CSmartString<wchar_t>& text);
    CAstWhitespace(const CAstWhitespace& other) = default;
    CAstWhitespace& operator=(const CAstWhitespace& other) = default;
    ~CAstWhitespace() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;

    int GetSeparatorAfterPolicy(bool bFitsOnRow) const override;
    bool IsWhitespaceElement() const override;
    bool IsHashable() const override;
};

} // namespace ProgramParser2
