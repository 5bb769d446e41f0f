#pragma once

#include <qnCore/qnString/smartstring.h>

#include <map>

namespace Quenta {
class CXmlElement;
class CXmlManipulator;
} // namespace Quenta

namespace ProgramParser2 {

class CAst;
class CAstElement;
class CAstElementsFactory;
class CAstHierachyElement;

// Reads the AST XML form back into nodes, under the tree's root or under a given element.
// "ast-param" may ask to merge an element into the previous one of its level
// ("merge-with-previous") or into the previous one of the same kind and name
// ("merge-with-previous-same-type-name").
class CConvertXmlToAst
{
public:
    typedef std::map<String::CSmartString<wchar_t>, CAstElement*> TNamedElements;

    CConvertXmlToAst(Quenta::CXmlManipulator& document, CAst& ast, CAstElementsFactory& factory);

    // The children of the document's root element after the root's existing children.
    static bool LoadAstFromXml(CAstElementsFactory& factory, Quenta::CXmlManipulator& document,
                               CAst& ast);
    // The same under target; the tree serves only its namespace manager.
    static bool LoadAstFromXmlIntoElement(CAstElementsFactory& factory,
                                          Quenta::CXmlManipulator& document, CAst& ast,
                                          CAstHierachyElement& target);

    bool LoadAstElementFromXmlElement(const Quenta::CXmlElement& xml, CAstHierachyElement& parent,
                                      CAstElement*& pPrevious, TNamedElements& named);
    bool LoadAstTemplateFromXmlElement(CAstElement& element, const Quenta::CXmlElement& xml);

private:
    void LoadChilds(CAstHierachyElement& parent, const Quenta::CXmlElement& xml);
    void LoadAnnotations(CAstHierachyElement& parent, const Quenta::CXmlElement& xml);
    void LoadNode(CAstElement& node, const Quenta::CXmlElement& xml);

    Quenta::CXmlManipulator& m_document;
    CAst& m_ast;
    CAstElementsFactory& m_factory;
    int m_nDepth = 0;
};

} // namespace ProgramParser2
