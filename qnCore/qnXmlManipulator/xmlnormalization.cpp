// The canonical form of an element tree: merged duplicates, sorted attributes and children.
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <qnCore/qnXmlManipulator/xmlattribute.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulatorinternals.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>

#include <libxml/tree.h>

#include <algorithm>
#include <map>
#include <vector>

namespace Quenta {

namespace {

// Siblings with equal keys count as duplicates. The key is the name and then the attributes in
// their current order: an element rule with id 7 and on 1 gives "rule#id#7#on#1#", and the reverse
// order gives another key. Text content is not part of it.
String::CSmartString<wchar_t> MergeKey(const boost::shared_ptr<CXmlElement>& element)
{
    String::CSmartString<wchar_t> key = element->GetName();
    key.Append(L"#");
    boost::shared_ptr<CXmlElement::AttributeList> attributes = element->GetAttributes();
    for (CXmlElement::AttributeList::iterator it = attributes->begin(); it != attributes->end(); ++it) {
        key.Append((*it)->GetName().c_str());
        key.Append(L"#");
        key.Append((*it)->GetValue().c_str());
        key.Append(L"#");
    }
    return key;
}

// Orders siblings by element name, then by the name attribute or, failing that, the value of the
// first attribute: column with name "id" gives "column#id", without attributes just "column#".
String::CSmartString<wchar_t> SortKey(const boost::shared_ptr<CXmlElement>& element)
{
    String::CSmartString<wchar_t> key = element->GetName();
    key.Append(L"#");
    if (element->HasAttribute(L"name")) {
        key.Append(element->GetAttribute(L"name").c_str());
    } else if (element->HasAttributes()) {
        boost::shared_ptr<CXmlElement::AttributeList> attributes = element->GetAttributes();
        key.Append((*attributes->begin())->GetValue().c_str());
    }
    return key;
}

// Items of a YAML sequence are positions, not keys: merging them would lose list entries.
bool IsSequenceItem(const boost::shared_ptr<CXmlElement>& element)
{
    xmlNode* node = element->GetXmlNode();
    return node->ns != nullptr && xmlStrEqual(node->name, BAD_CAST "item") &&
           xmlStrEqual(node->ns->href, BAD_CAST "urn:quenta:yaml-in-xml");
}

// Nothing but blank text is left in it.
bool IsEmptied(const boost::shared_ptr<CXmlElement>& element)
{
    // An element without children passes too, while a comment, a CDATA section or a child element
    // counts as content.
    for (xmlNode* child = element->GetXmlNode()->children; child != nullptr; child = child->next) {
        if (child->type != XML_TEXT_NODE || !xmlIsBlankNode(child))
            return false;
    }
    return true;
}

} // namespace

bool CXmlManipulator::NormalizeTree(CXmlManipulator* manipulator, bool bMergeAndSort)
{
    if (manipulator == nullptr)
        return true;
    // A document without a root is accepted as nothing to do, like a null manipulator.
    boost::shared_ptr<CXmlElement> root = manipulator->GetRootElement();
    if (root)
        NormalizeElement(manipulator, root, 0, bMergeAndSort);
    return true;
}

bool CXmlManipulator::NormalizeFile(const wchar_t* inputPath, const wchar_t* outputPath, bool bMergeAndSort)
{
    if (inputPath == nullptr || !Quenta::CFileHelper::FileExists(Quenta::CFilePath(inputPath)))
        return false;
    CXmlManipulator manipulator;
    manipulator.LoadFromFile(inputPath);
    NormalizeTree(&manipulator, bMergeAndSort);
    manipulator.SaveToFile(outputPath);
    return true;
}

void CXmlManipulator::NormalizeElement(CXmlManipulator* manipulator, boost::shared_ptr<CXmlElement> element,
                                       int depth, bool bMergeAndSort)
{
    if (!element || element->GetXmlNode() == nullptr)
        return;
    // Merging before the descent gathers the children of duplicates under one element, so that the
    // recursion handles them together.
    if (bMergeAndSort)
        MergeDuplicateChildElements(element);
    for (boost::shared_ptr<CXmlElement> child = element->GetFirstChildElement(); child;
         child = child->GetNextSiblingElement())
        NormalizeElement(manipulator, child, depth + 1, bMergeAndSort);
    if (bMergeAndSort) {
        // The children now have sorted attributes, so duplicates that differed just in attribute
        // order get equal keys here: x=1 y=2 and y=2 x=1 were kept apart by the first pass.
        // SortChildElements also relies on this, since SortKey may use a child's first attribute.
        MergeDuplicateChildElements(element);
        SortAttributes(element);
        SortChildElements(element);
    }
}

// The first child with a key survives and takes over the child elements of later siblings with
// that key.
void CXmlManipulator::MergeDuplicateChildElements(boost::shared_ptr<CXmlElement> element)
{
    if (!element || element->GetXmlNode() == nullptr)
        return;
    std::map<String::CSmartString<wchar_t>, boost::shared_ptr<CXmlElement>> table;
    std::vector<boost::shared_ptr<CXmlElement>> merged;
    for (boost::shared_ptr<CXmlElement> child = element->GetFirstChildElement(); child;
         child = child->GetNextSiblingElement()) {
        if (IsSequenceItem(child))
            continue;
        const String::CSmartString<wchar_t> key = MergeKey(child);
        auto found = table.find(key);
        if (found == table.end()) {
            table.insert(std::make_pair(key, child));
            continue;
        }
        child->MoveChildElementsTo(found->second, false);
        // Removal waits until the loop is over, because the loop still needs this child's link to
        // its next sibling.
        merged.push_back(child);
    }
    // An emptied duplicate would be written back as a second, empty key; one that still holds
    // text keeps it.
    for (const boost::shared_ptr<CXmlElement>& duplicate : merged) {
        if (IsEmptied(duplicate))
            duplicate->Remove();
    }
}

void CXmlManipulator::SortAttributes(boost::shared_ptr<CXmlElement> element)
{
    if (!element || element->GetXmlNode() == nullptr || element->GetXmlNode()->type != XML_ELEMENT_NODE)
        return;
    // The attribute nodes themselves are reordered, so each keeps its namespace and value.
    xmlNode* node = element->GetXmlNode();
    struct stSortedAttribute
    {
        String::CSmartString<wchar_t> name;
        String::CSmartString<wchar_t> href;
        xmlAttr* attribute;
    };
    std::vector<stSortedAttribute> attributes;
    for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
        // An attribute without a namespace sorts as if its URI were empty, ahead of one with the
        // same local name in a namespace.
        const xmlChar* href = attribute->ns != nullptr ? attribute->ns->href : BAD_CAST "";
        attributes.push_back({ XmlManipulatorInternals::FromUtf8(attribute->name),
                               XmlManipulatorInternals::FromUtf8(href), attribute });
    }
    std::stable_sort(attributes.begin(), attributes.end(),
                     [](const stSortedAttribute& a, const stSortedAttribute& b) {
                         if (a.name < b.name || b.name < a.name)
                             return a.name < b.name;
                         return a.href < b.href;
                     });
    // Both links of each node are rewritten and the ends set to null; an old next left on the last
    // node could turn the list into a loop.
    for (size_t i = 0; i < attributes.size(); ++i) {
        xmlAttr* attribute = attributes[i].attribute;
        attribute->prev = i > 0 ? attributes[i - 1].attribute : nullptr;
        attribute->next = i + 1 < attributes.size() ? attributes[i + 1].attribute : nullptr;
    }
    node->properties = attributes.empty() ? nullptr : attributes.front().attribute;
}

void CXmlManipulator::SortChildElements(boost::shared_ptr<CXmlElement> element)
{
    if (!element || element->GetXmlNode() == nullptr)
        return;
    // Equal keys keep their document order in a multimap. The nodes are outside the tree until the
    // second loop attaches them again.
    std::multimap<String::CSmartString<wchar_t>, xmlNode*> children;
    // Unlinking clears the sibling links, so each round asks for the first child element again.
    // Text and comments are left behind and end up ahead of the elements: b, text, a becomes text,
    // a, b.
    for (boost::shared_ptr<CXmlElement> child = element->GetFirstChildElement(); child;
         child = element->GetFirstChildElement()) {
        children.insert(std::make_pair(SortKey(child), child->GetXmlNode()));
        xmlUnlinkNode(child->GetXmlNode());
    }
    for (auto it = children.begin(); it != children.end(); ++it)
        xmlAddChild(element->GetXmlNode(), it->second);
}

} // namespace Quenta
