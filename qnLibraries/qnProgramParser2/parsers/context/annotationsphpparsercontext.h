#pragma once

#include <qnLibraries/qnProgramParser2/parsers/context/annotationsdocblockparsercontext.h>

namespace ProgramParser2
{

// The context inside a PHP doc block: the " * " of line starts and stray "//" are white space.
class CAnnotationsPhpParserContext : public CAnnotationsDocBlockParserContext
{
public:
    CAnnotationsPhpParserContext() { SetDefaults(); }
    explicit CAnnotationsPhpParserContext(const String::CSmartString<char>& text)
        : CAnnotationsDocBlockParserContext(text)
    {
        SetDefaults();
    }
    CAnnotationsPhpParserContext(const char* pBegin, const char* pEnd)
        : CAnnotationsDocBlockParserContext(pBegin, pEnd)
    {
        SetDefaults();
    }
    // Takes the cursor only; the settings are this class's defaults.
    explicit CAnnotationsPhpParserContext(const CParserContext& cursor)
        : CAnnotationsDocBlockParserContext(cursor)
    {
        SetDefaults();
    }
    CAnnotationsPhpParserContext(const CAnnotationsPhpParserContext& other)
        : CAnnotationsDocBlockParserContext(static_cast<const CParserContext&>(other))
    {
        SetDefaults();
    }
    CAnnotationsPhpParserContext& operator=(const CAnnotationsPhpParserContext& other) = default;

    const char* SkipWhitespaces(bool bStopAtNewLine, bool* pbNewLineFound = nullptr) const override;

    void SetDefaults() { CAnnotationsDocBlockParserContext::SetDefaults(); }
};

} // namespace ProgramParser2
