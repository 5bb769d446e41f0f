#pragma once

#include <qnLibraries/qnProgramParser2/parsers/annotationsDocBlock/parserannotationsdocblock.h>

namespace ProgramParser2
{

// Reads a PHP doc block ("/** ... */") into a group of prose words and annotations.
class CParserAnnotationsPhp : public CParserAnnotationsDocBlock
{
public:
    CParserAnnotationsPhp(IParserNotifier* pNotifier, std::uint32_t nFlags)
        : CParserAnnotationsDocBlock(pNotifier, nFlags)
    {
    }

    bool ProceedFileHeader(CParserContext& context) override;
    virtual const char* GetDocBlockStartMark() const { return "/**"; }
    virtual const char* GetDocBlockEndMark() const { return "*/"; }

    bool ProceedDocBlock(CCodeParserContext& context);
};

} // namespace ProgramParser2
