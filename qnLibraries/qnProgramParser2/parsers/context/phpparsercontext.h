#pragma once

#include <qnLibraries/qnProgramParser2/parsers/context/codeparsercontext.h>

namespace ProgramParser2
{

// The context of PHP code: "<" and ">" are never brackets, "#" opens a line comment.
class CPhpParserContext : public CCodeParserContext
{
public:
    CPhpParserContext() { SetDefaults(); }
    explicit CPhpParserContext(const String::CSmartString<char>& text) : CCodeParserContext(text)
    {
        SetDefaults();
    }
    CPhpParserContext(const char* pBegin, const char* pEnd) : CCodeParserContext(pBegin, pEnd)
    {
        SetDefaults();
    }
    // Takes the cursor only; the settings are this class's defaults.
    explicit CPhpParserContext(const CParserContext& cursor) : CCodeParserContext(cursor)
    {
        SetDefaults();
    }
    CPhpParserContext(const CPhpParserContext& other)
        : CCodeParserContext(static_cast<const CParserContext&>(other))
    {
        SetDefaults();
    }
    CPhpParserContext& operator=(const CPhpParserContext& other) = default;

    void SetDefaults()
    {
        CCodeParserContext::SetDefaults();
        SetAnglePair(0, 0);
        SetHashComment('#', '[');
    }
};

} // namespace ProgramParser2
