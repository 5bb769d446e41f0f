#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/asttoxml.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/ast.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>
#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>
#include <qnLibraries/qnProgramParser2/ast/convertCodeAstXml/visitorasttoxml.h>

#include <qnCore/qnXmlManipulator/xmlenvironment.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnString/stringconversions.h>

#include <libxml/tree.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>

namespace ProgramParser2 {

namespace {

bool IsRootKind(const CAstElementBase& element) { return element.IsElementType(AstNames::kAst); }

// Whether XML 1.0 allows the code point in a document: tab, line feed, carriage return and
// everything from U+0020 but the surrogates, U+FFFE and U+FFFF.
bool IsXmlChar(std::uint32_t c)
{
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    if (c == 0xFFFE || c == 0xFFFF)
        return false;
    return c <= 0x10FFFF;
}

// The UTF-8 bytes of a name or value into buffer. A character that XML forbids (a form feed in
// a comment, a control byte in a string) is written as U+FFFD, so that the document reads back.
const char* Utf8(const wchar_t* text, std::string& buffer)
{
    buffer.clear();
    if (text == nullptr)
        return buffer.c_str();
    for (const wchar_t* at = text; *at != 0; ++at) {
        std::uint32_t c = static_cast<std::uint32_t>(*at);
        if (!IsXmlChar(c))
            c = 0xFFFD;
        if (c < 0x80) {
            buffer += static_cast<char>(c);
        } else if (c < 0x800) {
            buffer += static_cast<char>(0xC0 | (c >> 6));
            buffer += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            buffer += static_cast<char>(0xE0 | (c >> 12));
            buffer += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            buffer += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            buffer += static_cast<char>(0xF0 | (c >> 18));
            buffer += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            buffer += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            buffer += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return buffer.c_str();
}

// Calls each on every child of the node in order. A child list is followed by its links:
// reaching a child by its index costs as much as the children before it.
template <class TEach>
void ForEachChild(Quenta::Containers2::CHierarchyContainer& node, TEach each)
{
    for (auto* const* pSlot = node.GetChildHolders(); *pSlot != nullptr; ++pSlot) {
        if (auto* pList = dynamic_cast<CAstHierachyElement::TChildHolder*>(*pSlot)) {
            for (CAstElement* pChild : pList->GetList())
                each(*pChild);
        } else {
            for (long i = 0; i < (*pSlot)->GetCount(); ++i)
                each((*pSlot)->GetObjectW(i));
        }
    }
}

// The level of the deepest element below the node, itself at the level given.
int Deepest(Quenta::Containers2::CHierarchyContainer& node, int level)
{
    int deepest = level;
    ForEachChild(node, [&](Quenta::Containers2::CHierarchyContainer& child) {
        deepest = std::max(deepest, Deepest(child, level + 1));
    });
    return deepest;
}

// The walk of the container visitor, with the level of each element (the root "ast" writes
// into the document's root element, level 1); a node the filter leaves out is only measured.
bool Traverse(visitorAstToXml& visitor, Quenta::Containers2::CHierarchyContainer& node,
              int level, int& deepest)
{
    if (visitor.LeavesOut(node.GetAs<CAstElementBase>().GetElementType().c_str())) {
        deepest = std::max(deepest, Deepest(node, level));
        return true;
    }
    deepest = std::max(deepest, level);
    if (!visitor.Enter(node))
        return false;
    for (auto* const* pSlot = node.GetProperties(); *pSlot != nullptr; ++pSlot) {
        if (!visitor.VisitProperty(node, **pSlot))
            break;
    }
    ForEachChild(node, [&](Quenta::Containers2::CHierarchyContainer& child) {
        Traverse(visitor, child, level + 1, deepest);
    });
    return visitor.Leave(node);
}

bool Contains(const std::vector<std::wstring>& names, const wchar_t* name)
{
    for (const std::wstring& each : names) {
        if (each == name)
            return true;
    }
    return false;
}

bool SaveFiltered(const CAstHierachyElement& root, Quenta::CXmlManipulator& document,
                  bool bSaveModified, const stAstXmlFilter* pFilter, int* pDeepest);

} // namespace

visitorAstToXml::visitorAstToXml(xmlNode* root, bool bSaveModified)
    : m_pCurrent(root), m_bSaveModified(bSaveModified)
{
}

visitorAstToXml::visitorAstToXml(xmlNode* root, const stAstXmlFilter& filter)
    : m_pCurrent(root), m_bSaveModified(false), m_pFilter(&filter)
{
}

bool visitorAstToXml::LeavesOut(const wchar_t* kind) const
{
    return m_pFilter != nullptr && Contains(m_pFilter->leftOutElements, kind) &&
           std::wcscmp(kind, AstNames::kAst) != 0;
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

// The library's tree is built directly: a syntax tree has thousands of nodes, and wrapping each
// of them in an element object of its own cost more than the tree itself.
bool visitorAstToXml::OnEnterContainer(Quenta::Containers2::CHierarchyContainer& container)
{
    const auto& element = container.GetAs<CAstElementBase>();
    if (IsRootKind(element) || m_pCurrent == nullptr)
        return true;
    m_pCurrent = xmlNewChild(m_pCurrent, nullptr,
                             BAD_CAST Utf8(element.GetElementType().c_str(), m_name), nullptr);
    return true;
}

bool visitorAstToXml::OnLeaveContainer(Quenta::Containers2::CHierarchyContainer& container)
{
    const auto* pElement = dynamic_cast<const CAstElement*>(&container);
    if (m_bSaveModified && pElement != nullptr && pElement->IsModified())
        SetAttribute(L"ast-modified", L"true");
    if (!IsRootKind(container.GetAs<CAstElementBase>()) && m_pCurrent != nullptr)
        m_pCurrent = m_pCurrent->parent;
    return true;
}

bool visitorAstToXml::OnProperty(Quenta::Containers2::CHierarchyContainer&,
                                 Quenta::Containers2::PropertyHolder& property)
{
    if (property.IsDefault())
        return true;
    if (m_pFilter != nullptr && !m_pFilter->keptProperties.empty() &&
        !Contains(m_pFilter->keptProperties, property.GetName().c_str()))
        return true;
    SetAttribute(property.GetName().c_str(), property.GetValue().c_str());
    return true;
}

void visitorAstToXml::SetAttribute(const wchar_t* name, const wchar_t* value)
{
    // As the element wrapper writes attributes: the null text and "(NULL)" write none.
    if (m_pCurrent == nullptr || value == nullptr || std::wcscmp(value, L"(NULL)") == 0)
        return;
    xmlSetProp(m_pCurrent, BAD_CAST Utf8(name, m_name), BAD_CAST Utf8(value, m_value));
}

bool SaveAstToXmlElement(const CAst& ast, Quenta::CXmlManipulator& document, bool bSaveModified)
{
    return SaveAstToXmlElement(ast.GetRoot(), document, bSaveModified);
}

bool SaveAstToXmlElement(const CAstHierachyElement& root, Quenta::CXmlManipulator& document,
                         bool bSaveModified)
{
    return SaveFiltered(root, document, bSaveModified, nullptr, nullptr);
}

bool SaveAstToXmlElement(const CAst& ast, Quenta::CXmlManipulator& document,
                         const stAstXmlFilter& filter, int* pDeepest)
{
    return SaveFiltered(ast.GetRoot(), document, false, &filter, pDeepest);
}

namespace {

bool SaveFiltered(const CAstHierachyElement& root, Quenta::CXmlManipulator& document,
                  bool bSaveModified, const stAstXmlFilter* pFilter, int* pDeepest)
{
    document.CreateNewDocument(AstNames::kAst);
    // Declared UTF-8, so that text outside ASCII is saved as it is, not as character references.
    xmlDoc* pDocument = document.GetDocument();
    if (pDocument != nullptr && pDocument->encoding == nullptr)
        pDocument->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
    // One scope for the whole tree, as each element operation had its own: the library's reports
    // on single nodes fail nothing.
    const Quenta::CXmlEnvironment::CErrorScope errors;
    xmlNode* pRoot = pDocument != nullptr ? xmlDocGetRootElement(pDocument) : nullptr;
    visitorAstToXml visitor = pFilter != nullptr ? visitorAstToXml(pRoot, *pFilter)
                                                 : visitorAstToXml(pRoot, bSaveModified);
    int deepest = 1;
    // The visitor reads the tree only; the traversal's interface is not const.
    const bool bDone = Traverse(visitor, const_cast<CAstHierachyElement&>(root), 1, deepest);
    if (pDeepest != nullptr)
        *pDeepest = deepest;
    return bDone;
}

} // namespace

} // namespace ProgramParser2
