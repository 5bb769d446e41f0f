/*
 * Looks up, detaches and moves elements of an XML project document and traces translated progress
 * messages. The lookups answer an empty pointer when nothing matches, and the helpers that take
 * elements accept an empty one, so results can be chained without a test in between. The ancestor
 * checks climb the libxml2 parent pointers, so they see the tree as earlier unlinks and moves have
 * left it.
 */
#include <Logic/xmlSerialization/projectUpdater/updaterhelpers.h>

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <libxml/tree.h>

#include <cwchar>

namespace XmlSerialization
{
namespace UpdaterHelpers
{

namespace
{

// Exact text equality that also holds for two null texts (both read "(NULL)").
bool SameText(const WString& a, const WString& b)
{
    return std::wcscmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

// Each node is freed with whatever still hangs below it. A node removed after one of its ancestors
// was unlinked from that ancestor first, so the two are freed separately. The document has to
// outlive this object, because xmlFreeNode consults the node's document for its string dictionary.
CDetachedNodes::~CDetachedNodes()
{
    for (xmlNode* pNode : m_nodes)
        xmlFreeNode(pNode);
}

void CDetachedNodes::Remove(const TElement& element)
{
    if (!element || element->GetXmlNode() == nullptr)
        return;
    xmlNode* pNode = element->GetXmlNode();
    xmlUnlinkNode(pNode);
    m_nodes.push_back(pNode);
}

TElement FindFirstElementWithAttribute(Quenta::CXmlManipulator& document, const wchar_t* name,
                                       const wchar_t* attribute, const WString& value)
{
    // Only the element name enters the path, "//table" for "table"; the value is compared below,
    // so quotes in it need no escaping.
    boost::shared_ptr<Quenta::CXmlManipulator::ElementList> elements =
        document.SelectElements((WString(L"//") + name).c_str());
    if (!elements)
        return TElement();
    for (const TElement& element : *elements) {
        // The presence test keeps a missing attribute from matching the value "(NULL)" through
        // SameText. The climb through the ancestors comes last, so it runs only for an element
        // that already matches.
        if (element->HasAttribute(attribute) && SameText(element->GetAttribute(attribute), value) &&
            !IsInsideVisualData(element))
            return element;
    }
    return TElement();
}

TElement FindChildWithAttribute(const TElement& parent, const wchar_t* name,
                                const wchar_t* attribute, const WString& value)
{
    if (!parent)
        return TElement();
    boost::shared_ptr<Quenta::CXmlElement::ElementList> children = parent->GetChildElements(name);
    if (!children)
        return TElement();
    for (const TElement& child : *children) {
        if (child->HasAttribute(attribute) && SameText(child->GetAttribute(attribute), value))
            return child;
    }
    return TElement();
}

TElement FindProperty(const TElement& properties, const wchar_t* name)
{
    return FindChildWithAttribute(properties, L"attribute", L"name", WString(name));
}

bool IsInsideVisualData(const TElement& element)
{
    for (const xmlNode* pNode = element ? element->GetXmlNode() : nullptr; pNode != nullptr;
         pNode = pNode->parent) {
        // The parent chain ends at the document node, which the type test passes over. The name
        // comparison is case-sensitive.
        if (pNode->type == XML_ELEMENT_NODE && pNode->name != nullptr &&
            xmlStrEqual(pNode->name, reinterpret_cast<const xmlChar*>("visual-data")))
            return true;
    }
    return false;
}

bool IsSameOrAncestor(const TElement& ancestor, const TElement& element)
{
    if (!ancestor || !element)
        return false;
    const xmlNode* pAncestor = ancestor->GetXmlNode();
    for (const xmlNode* pNode = element->GetXmlNode(); pNode != nullptr; pNode = pNode->parent) {
        // Nodes are compared, not wrappers, so the answer does not depend on which wrapper object
        // the caller holds.
        if (pNode == pAncestor)
            return true;
    }
    return false;
}

bool MoveElement(const TElement& element, const TElement& newParent)
{
    if (!element || !newParent || IsSameOrAncestor(element, newParent))
        return false;
    element->MoveToAnotherParent(newParent);
    return true;
}

void TraceStatus(const Quenta::stLocationInfo& location, const wchar_t* text)
{
    const WString translated = Quenta::CTranslations::Instance().Translate(location, text);
    // The translated text goes in as an argument and not as the format, so a percent sign in it is
    // printed as it stands.
    Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), "status", L"%ts",
                                 translated.c_str());
}

void TraceStatusNumber(const Quenta::stLocationInfo& location, const wchar_t* format, int number)
{
    // The lookup uses the text with its "%d" still in place, so one translation serves every
    // number: "%d tables" is translated first and filled with 5 afterwards.
    const WString translated = Quenta::CTranslations::Instance().Translate(location, format);
    const WString text = String::FormatString(translated.c_str(), number);
    Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), "status", L"%ts",
                                 text.c_str());
}

} // namespace UpdaterHelpers
} // namespace XmlSerialization
