#pragma once

#include <qnLibraries/qnProgramParser2/parsers/annotationsDocBlock/parserannotationsdocblock.h>

namespace ProgramParser2
{

// Reads a run of Java annotations ("@Name(...)") in code.
class CParserAnnotationsJava : public CParserAnnotationsDocBlock
{
public:
    CParserAnnotationsJava(IParserNotifier* pNotifier, std::uint32_t nFlags)
        : CParserAnnotationsDocBlock(pNotifier, nFlags)
    {
    }

    bool ProceedFileHeader(CParserContext& context) override;
    bool ProceedAnnotationGroup(CCodeParserContext& context);
};

} // namespace ProgramParser2
