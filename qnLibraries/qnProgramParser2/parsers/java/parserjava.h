#pragma once

#include <qnLibraries/qnProgramParser2/parsers/base/parserbase.h>

namespace ProgramParser2
{

// The statement-level scanner of one Java compilation unit, over a context where "<" and ">"
// are brackets; annotation runs in code go through the Java annotation parser.
class CParserJava : public CParserBase
{
public:
    explicit CParserJava(IParserNotifier* pNotifier) : CParserBase(pNotifier) {}

    // A Java file has no header mark.
    bool ProceedFileHeader(CParserContext& context) override;
    bool ProceedDocBlockAnnotations(CCodeParserContext& context, bool bNotify) override;

    bool Parse(CCodeParserContext& context);

protected:
    void ProceedTypeDeclaration(CCodeParserContext& context);
    bool ProceedModifiers(CCodeParserContext& context);
    void ProceedClass(CCodeParserContext& context, const char* pStart, const Text& keyword);
    void ProceedClassBody(CCodeParserContext& context);
    // A type name with its generics, after any annotations.
    void ProceedInheritedTypeName(CCodeParserContext& context) override;
    bool ProceedBlockBody(CCodeParserContext& context, const char* pszEndMark,
                          const char* pszType) override;
    // True when the loop stopped on the end mark.
    bool ProceedJavaCode(CCodeParserContext& context, const char* pszEndMark, bool bLoop);
};

} // namespace ProgramParser2
