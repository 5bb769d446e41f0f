#pragma once

#include <qnLibraries/qnProgramParser2/parsers/base/parserbase.h>

namespace ProgramParser2
{

// The base of the annotation parsers: one annotation at the cursor.
class CParserAnnotationsBase : public CParserBase
{
public:
    explicit CParserAnnotationsBase(IParserNotifier* pNotifier) : CParserBase(pNotifier) {}

    virtual bool ProceedAnnotations(CCodeParserContext& context) = 0;
};

} // namespace ProgramParser2
