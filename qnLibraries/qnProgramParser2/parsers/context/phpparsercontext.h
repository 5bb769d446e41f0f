#pragma once

#include <qnLibraries/qnProgramParser2/parsers/context/codeparsercontext.h>

namespace ProgramParser2
{

// The context of PHP code: "<" and ">" are never brackets, "#" opens a line comment, and the
// bytes 0x80-0xFF belong to names, as PHP reads them (a UTF-8 name is such bytes).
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

    bool IsIdentifierChar(char c) const override
    {
        return static_cast<unsigned char>(c) >= 0x80 || CCodeParserContext::IsIdentifierChar(c);
    }

    void SetDefaults()
    {
        CCodeParserContext::SetDefaults();
        SetAnglePair(0, 0);
        SetHashComment('#', '[');
    }
};

} // namespace ProgramParser2
