#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelementsfactory.h>

namespace ProgramParser2 {

// The elements factory of PHP sources; one instance for the process.
class CAstPhpElementsFactory : public CAstElementsFactory
{
public:
    static CAstPhpElementsFactory& GetInstance();

    CAstElement& CreateAstElement(String::CSmartString<wchar_t> kind,
                                  CAstHierachyElement& parent) override;
    CAstElement& CreateAstElement(const stParserFragmentInfo& fragment,
                                  CAstHierachyElement& parent,
                                  CAstNamespaceManager& namespaceManager) override;
};

} // namespace ProgramParser2
