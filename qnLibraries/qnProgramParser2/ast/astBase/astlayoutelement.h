#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// The base of the layout nodes (blanks, line breaks, indents): their text is their content,
// they count as whitespace, take no separator and stay out of hashes.
class CAstLayoutElement : public CAstElement
{
public:
    int GetSeparatorAfterPolicy(bool bFitsOnRow) const override;
    bool IsWhitespaceElement() const override;
    bool IsHashable() const override;

protected:
    explicit CAstLayoutElement(const String::CSmartString<wchar_t>& text);
};

} // namespace ProgramParser2
