/*
 * Builds a code cursor for Java text: the constructors pass their source to the base class and
 * then apply the defaults, which are the base class's defaults unchanged.
 */
#pragma once

#include <qnLibraries/qnProgramParser2/parsers/context/codeparsercontext.h>

namespace ProgramParser2
{

// The context of Java code.
class CJavaParserContext : public CCodeParserContext
{
public:
    CJavaParserContext() { SetDefaults(); }
    explicit CJavaParserContext(const String::CSmartString<char>& text) : CCodeParserContext(text)
    {
        SetDefaults();
    }
    CJavaParserContext(const char* pBegin, const char* pEnd) : CCodeParserContext(pBegin, pEnd)
    {
        SetDefaults();
    }
    // Takes the cursor only; the settings are this class's defaults.
    explicit CJavaParserContext(const CParserContext& cursor) : CCodeParserContext(cursor)
    {
        SetDefaults();
    }
    // The base gets just the cursor part of the source, so settings changed there are back at
    // their defaults in the copy; assignment goes through the base's own operator instead.
    CJavaParserContext(const CJavaParserContext& other)
        : CCodeParserContext(static_cast<const CParserContext&>(other))
    {
        SetDefaults();
    }
    CJavaParserContext& operator=(const CJavaParserContext& other) = default;

    void SetDefaults() { CCodeParserContext::SetDefaults(); }
};

} // namespace ProgramParser2
