#pragma once

#include <qnLibraries/qnProgramParser2/ast/utils/stastpathparams.h>

namespace ProgramParser2 {

class CAstElement;
class CAstHierachyElement;

// Finds a node by a path of node kinds such as ast/class/function[@name=Foo], function[#1]
// or variable[@NAME='x']: each step chooses among the children of that kind, by position or
// by a property value (property names compared without regard to case).
class CAstPathAcessor
{
public:
    // Throws "Can't find AST element by path [%ts]" when no node matches.
    static CAstElement& GetAstElementByPath(CAstHierachyElement& start,
                                            const String::CSmartString<wchar_t>& path);
    static bool HasAstElementByPath(CAstHierachyElement& start,
                                    const String::CSmartString<wchar_t>& path);
    // None when no node matches; the start element for a path without steps.
    static CAstElement* FindAstElementByPath(CAstHierachyElement& start,
                                             const String::CSmartString<wchar_t>& path);
    static bool ParsePathElement(const String::CSmartString<wchar_t>& step,
                                 stAstPathParams& params);
};

} // namespace ProgramParser2
