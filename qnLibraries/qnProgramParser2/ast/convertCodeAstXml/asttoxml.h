#pragma once

#include <string>
#include <vector>

namespace Quenta {
class CXmlManipulator;
}

namespace ProgramParser2 {

class CAst;
class CAstHierachyElement;

// Writes the tree's XML form into a new document of the given object: root "ast", one element
// per node named by its kind, non-default properties as attributes in registration order,
// "Templates" before the children, "ast-modified" only when asked for.
bool SaveAstToXmlElement(const CAst& ast, Quenta::CXmlManipulator& document, bool bSaveModified);
bool SaveAstToXmlElement(const CAstHierachyElement& root, Quenta::CXmlManipulator& document,
                         bool bSaveModified);

// What the one reader of a tree's XML form never looks at, so that it is not written: the
// elements of these kinds with everything below them, and the properties not named here (none
// named: every property). The root is always written.
struct stAstXmlFilter {
    std::vector<std::wstring> leftOutElements;
    std::vector<std::wstring> keptProperties;

    bool IsEmpty() const { return leftOutElements.empty() && keptProperties.empty(); }
};

// As above, without what the filter leaves out. pDeepest receives the level of the deepest
// element of the whole tree, the left-out ones included (the root element is level 1).
bool SaveAstToXmlElement(const CAst& ast, Quenta::CXmlManipulator& document,
                         const stAstXmlFilter& filter, int* pDeepest);

} // namespace ProgramParser2
