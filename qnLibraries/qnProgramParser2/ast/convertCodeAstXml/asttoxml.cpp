#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttoxml.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/visitorasttoxml.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <libxml/tree.h>

namespace ProgramParser2 {

namespace {

bool IsRootKind(const CAstElementBase& element) { return element.IsElementType(AstNames::kAst); }

} // namespace

visitorAstToXml::visitorAstToXml(Quenta::CXmlManipulator& document,
                                 boost::shared_ptr<Quenta::CXmlElement> root, bool bSaveModified)
    : m_document(document), m_current(std::move(root)), m_bSaveModified(bSaveModified)
{
}

visitorAstToXml::~visitorAstToXml() = default;

bool visitorAstToXml::Enter(Quenta::Containers2::CHierarchyContainer& container)
{
    return OnEnterContainer(container);
}

bool visitorAstToXml::Leave(Quenta::Containers2::CHierarchyContainer& container)
{
    return OnLeaveContainer(container);
}

bool visitorAstToXml::VisitProperty(Quenta::Containers2::CHierarchyContainer& container,
                                    Quenta::Containers2::PropertyHolder& property)
{
    return OnProperty(container, property);
}

bool visitorAstToXml::OnEnterContainer(Quenta::Containers2::CHierarchyContainer& container)
{
    const auto& element = container.GetAs<CAstElementBase>();
    if (!IsRootKind(element))
        m_current = m_current->AddChildElement(element.GetElementType().c_str());
    return true;
}

bool visitorAstToXml::OnLeaveContainer(Quenta::Containers2::CHierarchyContainer& container)
{
    const auto* pElement = dynamic_cast<const CAstElement*>(&container);
    if (m_bSaveModified && pElement != nullptr && pElement->IsModified())
        m_current->SetAttribute(L"ast-modified", L"true");
    if (!IsRootKind(container.GetAs<CAstElementBase>()))
        m_current = m_current->GetParentElement();
    return true;
}

bool visitorAstToXml::OnProperty(Quenta::Containers2::CHierarchyContainer&,
                                 Quenta::Containers2::PropertyHolder& property)
{
    if (!property.IsDefault())
        m_current->SetAttribute(property.GetName().c_str(), property.GetValue().c_str());
    return true;
}

bool SaveAstToXmlElement(const CAst& ast, Quenta::CXmlManipulator& document, bool bSaveModified)
{
    return SaveAstToXmlElement(ast.GetRoot(), document, bSaveModified);
}

bool SaveAstToXmlElement(const CAstHierachyElement& root, Quenta::CXmlManipulator& document,
                         bool bSaveModified)
{
    document.CreateNewDocument(AstNames::kAst);
    // Declared UTF-8, so that text outside ASCII is saved as it is, not as character references.
    xmlDoc* pDocument = document.GetDocument();
    if (pDocument != nullptr && pDocument->encoding == nullptr)
        pDocument->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
    visitorAstToXml visitor(document, document.GetRootElement(), bSaveModified);
    // The visitor reads the tree only; the traversal's interface is not const.
    return visitor.TraverseHierarchy(const_cast<CAstHierachyElement&>(root));
}

} // namespace ProgramParser2
