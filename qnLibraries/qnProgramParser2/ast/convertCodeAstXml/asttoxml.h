#pragma once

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

} // namespace ProgramParser2
