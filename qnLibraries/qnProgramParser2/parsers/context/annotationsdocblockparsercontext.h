/*
 * Gives doc blocks a context type of their own whose constructors take a text, a range or a cursor
 * and then set the plain code defaults.
 */
#pragma once

#include <qnLibraries/qnProgramParser2/parsers/context/codeparsercontext.h>

namespace ProgramParser2
{

// The context inside a doc block.
class CAnnotationsDocBlockParserContext : public CCodeParserContext
{
public:
    CAnnotationsDocBlockParserContext() { SetDefaults(); }
    explicit CAnnotationsDocBlockParserContext(const String::CSmartString<char>& text)
        : CCodeParserContext(text)
    {
        SetDefaults();
    }
    CAnnotationsDocBlockParserContext(const char* pBegin, const char* pEnd)
        : CCodeParserContext(pBegin, pEnd)
    {
        SetDefaults();
    }
    // Takes the cursor only; the settings are this class's defaults.
    explicit CAnnotationsDocBlockParserContext(const CParserContext& cursor)
        : CCodeParserContext(cursor)
    {
        SetDefaults();
    }
    // Copying drops any setting changed on the source: the cast picks the cursor-only base
    // constructor, and the defaults follow. Assignment below differs, as it carries the source's
    // settings over too.
    CAnnotationsDocBlockParserContext(const CAnnotationsDocBlockParserContext& other)
        : CCodeParserContext(static_cast<const CParserContext&>(other))
    {
        SetDefaults();
    }
    CAnnotationsDocBlockParserContext&
    operator=(const CAnnotationsDocBlockParserContext& other) = default;

    void SetDefaults() { CCodeParserContext::SetDefaults(); }
};

} // namespace ProgramParser2
