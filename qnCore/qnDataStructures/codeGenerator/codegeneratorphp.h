// Writes PHP source from a "code-php" description: the tags, require_once lines, free text
// lines and classes whose properties may hold nested arrays.
#pragma once

#include <qnCore/qnDataStructures/codeGenerator/codegeneratorabstract.h>

namespace Quenta {

class CCodeGeneratorPhp : public CodeGenerator::CCodeGeneratorAbstract
{
public:
    CCodeGeneratorPhp() : m_bEndTag(true) {}

    CodeGenerator::CElementRule* GetRootRule() override;

    // When set, "?>" closes the output.
    bool GetEndTag() const { return m_bEndTag; }
    void SetEndTag(bool bEndTag) { m_bEndTag = bEndTag; }

    // The text as a single-quoted PHP literal with backslashes and apostrophes escaped.
    static String::CSmartString<wchar_t> QuotePhpString(const String::CSmartString<wchar_t>& text);
    static bool IsPhpIdentifier(const wchar_t* text);

private:
    bool m_bEndTag;
};

} // namespace Quenta
