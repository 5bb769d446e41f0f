#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelementsfactory.h>

namespace ProgramParser2 {

// The elements factory of Java sources; one instance for the process.
class CAstJavaElementsFactory : public CAstElementsFactory
{
public:
    static CAstJavaElementsFactory& GetInstance();

    CAstElement& CreateAstElement(String::CSmartString<wchar_t> kind,
                                  CAstHierachyElement& parent) override;
    CAstElement& CreateAstElement(const stParserFragmentInfo& fragment,
                                  CAstHierachyElement& parent,
                                  CAstNamespaceManager& namespaceManager) override;
};

} // namespace ProgramParser2
