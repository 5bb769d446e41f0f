/*
 * Gives Java annotation runs their own context type, which starts from the doc block defaults
 * however it is constructed.
 */
#pragma once

#include <qnLibraries/qnProgramParser2/parsers/context/annotationsdocblockparsercontext.h>

namespace ProgramParser2
{

// The context of a Java annotation run.
class CAnnotationsJavaParserContext : public CAnnotationsDocBlockParserContext
{
public:
    CAnnotationsJavaParserContext() { SetDefaults(); }
    explicit CAnnotationsJavaParserContext(const String::CSmartString<char>& text)
        : CAnnotationsDocBlockParserContext(text)
    {
        SetDefaults();
    }
    CAnnotationsJavaParserContext(const char* pBegin, const char* pEnd)
        : CAnnotationsDocBlockParserContext(pBegin, pEnd)
    {
        SetDefaults();
    }
    // Takes the cursor only; the settings are this class's defaults.
    explicit CAnnotationsJavaParserContext(const CParserContext& cursor)
        : CAnnotationsDocBlockParserContext(cursor)
    {
        SetDefaults();
    }
    // A copy shares the source's position but not its changed settings; use assignment or
    // AssignFrom to keep those.
    CAnnotationsJavaParserContext(const CAnnotationsJavaParserContext& other)
        : CAnnotationsDocBlockParserContext(static_cast<const CParserContext&>(other))
    {
        SetDefaults();
    }
    CAnnotationsJavaParserContext& operator=(const CAnnotationsJavaParserContext& other) = default;

    // A setting peculiar to this class belongs after the base call, which rewrites every lexical
    // setting and would undo anything assigned before it.
    void SetDefaults() { CAnnotationsDocBlockParserContext::SetDefaults(); }
};

} // namespace ProgramParser2
