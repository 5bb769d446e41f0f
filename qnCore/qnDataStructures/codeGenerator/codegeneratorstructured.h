// Assembles plain text (SQL in this system) from "code" descriptions: text lines, and lists
// with begin, separator and end texts whose items group text.
#pragma once

#include <qnCore/qnDataStructures/codeGenerator/codegeneratorabstract.h>

namespace Quenta {

class CCodeGeneratorStructured : public CodeGenerator::CCodeGeneratorAbstract
{
public:
    CCodeGeneratorStructured() {}

    CodeGenerator::CElementRule* GetRootRule() override;
};

} // namespace Quenta
