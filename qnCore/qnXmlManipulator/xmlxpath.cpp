// XPath selections of the document and of the node wrappers.
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulatorinternals.h>
#include <qnCore/qnXmlManipulator/xmlnamespacelist2.h>
#include <qnCore/qnXmlManipulator/xmlnode.h>

#include <libxml/tree.h>

namespace Quenta {

namespace Internals = XmlManipulatorInternals;

namespace {

// Looks at this one node and does not search on: when the first match is an attribute or a text,
// the result is null even if elements follow in the selection.
boost::shared_ptr<CXmlElement> FirstAsElement(const boost::shared_ptr<CXmlNode>& node)
{
    if (!node || node->GetXmlNode() == nullptr || node->GetXmlNode()->type != XML_ELEMENT_NODE)
        return boost::shared_ptr<CXmlElement>();
    return boost::dynamic_pointer_cast<CXmlElement>(node);
}

} // namespace

boost::shared_ptr<CXmlManipulator::NodeList> CXmlManipulator::SelectNodes(
    const wchar_t* xpath, boost::shared_ptr<CXmlNamespaceList2> namespaces)
{
    // No context node is passed, unlike in the CXmlNode versions, which pass their own. The last
    // argument is a null pointer whose type alone picks the kind of list.
    return Internals::EvaluateXPath(this, xpath, nullptr, namespaces,
                                    static_cast<Internals::NodeList*>(nullptr));
}

boost::shared_ptr<CXmlManipulator::ElementList> CXmlManipulator::SelectElements(
    const wchar_t* xpath, boost::shared_ptr<CXmlNamespaceList2> namespaces)
{
    return Internals::EvaluateXPath(this, xpath, nullptr, namespaces,
                                    static_cast<Internals::ElementList*>(nullptr));
}

boost::shared_ptr<CXmlNode> CXmlManipulator::SelectSingleNode(
    const wchar_t* xpath, boost::shared_ptr<CXmlNamespaceList2> namespaces)
{
    // Builds the full list and keeps its first entry; nothing found gives null.
    boost::shared_ptr<NodeList> list = SelectNodes(xpath, namespaces);
    if (list->IsEmpty())
        return boost::shared_ptr<CXmlNode>();
    return *list->begin();
}

boost::shared_ptr<CXmlElement> CXmlManipulator::SelectSingleElement(
    const wchar_t* xpath, boost::shared_ptr<CXmlNamespaceList2> namespaces)
{
    // SelectSingleNode decides the match before its type is looked at.
    return FirstAsElement(SelectSingleNode(xpath, namespaces));
}

String::CSmartString<wchar_t> CXmlManipulator::GetValueByXPath(
    const wchar_t* xpath, boost::shared_ptr<CXmlNamespaceList2> namespaces)
{
    boost::shared_ptr<CXmlNode> node = SelectSingleNode(xpath, namespaces);
    // Nothing found gives a null string here, whereas CXmlNode::GetValueByXPath gives an empty
    // one, so callers of the two must test differently.
    if (!node)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return node->GetText();
}

boost::shared_ptr<CXmlAbstractList<boost::shared_ptr<CXmlNode>>> CXmlNode::SelectNodes(
    const wchar_t* xpath, boost::shared_ptr<CXmlNamespaceList2> namespaces) const
{
    // A wrapper without a node gives a null list, not an empty one; callers have to test the
    // pointer before using it.
    if (m_pNode == nullptr)
        return boost::shared_ptr<Internals::NodeList>();
    return Internals::EvaluateXPath(m_pManipulator, xpath, m_pNode, namespaces,
                                    static_cast<Internals::NodeList*>(nullptr));
}

boost::shared_ptr<CXmlAbstractList<boost::shared_ptr<CXmlElement>>> CXmlNode::SelectElements(
    const wchar_t* xpath, boost::shared_ptr<CXmlNamespaceList2> namespaces) const
{
    // The list is null here too when the wrapper has no node, as in SelectNodes.
    if (m_pNode == nullptr)
        return boost::shared_ptr<Internals::ElementList>();
    return Internals::EvaluateXPath(m_pManipulator, xpath, m_pNode, namespaces,
                                    static_cast<Internals::ElementList*>(nullptr));
}

boost::shared_ptr<CXmlNode> CXmlNode::SelectSingleNode(
    const wchar_t* xpath, boost::shared_ptr<CXmlNamespaceList2> namespaces) const
{
    boost::shared_ptr<Internals::NodeList> list = SelectNodes(xpath, namespaces);
    // The list is null when this wrapper has no node, so that test must come before IsEmpty.
    if (!list || list->IsEmpty())
        return boost::shared_ptr<CXmlNode>();
    return *list->begin();
}

boost::shared_ptr<CXmlElement> CXmlNode::SelectSingleElement(
    const wchar_t* xpath, boost::shared_ptr<CXmlNamespaceList2> namespaces) const
{
    // The result is the first selected node seen as an element, not the first element among the
    // selected nodes.
    return FirstAsElement(SelectSingleNode(xpath, namespaces));
}

String::CSmartString<wchar_t> CXmlNode::GetValueByXPath(
    const wchar_t* xpath, boost::shared_ptr<CXmlNamespaceList2> namespaces) const
{
    boost::shared_ptr<CXmlNode> node = SelectSingleNode(xpath, namespaces);
    // Covers a wrapper without a node as well as an expression that selects nothing: both end in
    // an empty string.
    if (!node)
        return String::CSmartString<wchar_t>(L"");
    return node->GetContent();
}

} // namespace Quenta
