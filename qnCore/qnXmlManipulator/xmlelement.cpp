#include <qnCore/qnXmlManipulator/xmlelement.h>

#include <qnCore/qnXmlManipulator/xmlattribute.h>
#include <qnCore/qnXmlManipulator/xmlenvironment.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xmlmanipulatorinternals.h>
#include <qnCore/qnXmlManipulator/xmlnamespace.h>
#include <qnCore/qnXmlManipulator/xmltextfunctions.h>
#include <qnCore/qnCommon/exception.h>

#include <libxml/tree.h>

#include <cctype>
#include <cstring>
#include <cwchar>
#include <string>

namespace Quenta {

using XmlManipulatorInternals::FromUtf8;
using XmlManipulatorInternals::TakeLibraryText;
using XmlManipulatorInternals::ToUtf8;

namespace {

const xmlChar* X(const std::string& text)
{
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

bool SameNames(const char* a, const char* b, bool bCaseSensitive)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    if (bCaseSensitive)
        return std::strcmp(a, b) == 0;
    for (; *a != 0 && *b != 0; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

bool AttributeMatches(xmlNode* node, const char* name, const char* value)
{
    if (value == nullptr || name == nullptr)
        return false;
    const xmlChar* attributeName = reinterpret_cast<const xmlChar*>(name);
    if (xmlHasProp(node, attributeName) == nullptr)
        return false;
    xmlChar* actual = xmlGetProp(node, attributeName);
    const bool bSame = actual != nullptr && std::strcmp(reinterpret_cast<const char*>(actual), value) == 0;
    if (actual != nullptr)
        xmlFree(actual);
    return bSame;
}

String::CSmartString<wchar_t> NullText()
{
    return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
}

bool IsAsciiName(const wchar_t* name)
{
    for (; *name != 0; ++name) {
        if (static_cast<unsigned>(*name) >= 0x80)
            return false;
    }
    return true;
}

// An ASCII wide name against the library's UTF-8 one, without converting either.
bool SameAsciiName(const wchar_t* wide, const xmlChar* utf8)
{
    for (; *wide != 0; ++wide, ++utf8) {
        if (static_cast<unsigned>(*wide) != *utf8)
            return false;
    }
    return *utf8 == 0;
}

// The element's own attribute of that ASCII name, matched as xmlHasProp matches it.
xmlAttr* FindOwnAttribute(xmlNode* node, const wchar_t* name)
{
    for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
        if (attribute->name != nullptr && SameAsciiName(name, attribute->name))
            return attribute;
    }
    return nullptr;
}

// Only a document with a DTD can supply an attribute the element does not carry.
bool MayHaveDeclaredDefaults(const xmlNode* node)
{
    return node->doc != nullptr && node->doc->intSubset != nullptr;
}

// The value when it is one plain text node, the case xmlGetProp copies as it stands.
const xmlChar* PlainValue(const xmlAttr* attribute)
{
    const xmlNode* value = attribute->children;
    if (value == nullptr || value->next != nullptr)
        return nullptr;
    if (value->type != XML_TEXT_NODE && value->type != XML_CDATA_SECTION_NODE)
        return nullptr;
    return value->content;
}

} // namespace

bool CXmlElement::MatchesFilter(xmlNode* node, const stXmlNodeFilter& filter)
{
    if (filter.bCheckType && static_cast<int>(node->type) != filter.nNodeType)
        return false;
    if (filter.bCheckName &&
        !SameNames(filter.szName, reinterpret_cast<const char*>(node->name), filter.bCaseSensitive))
        return false;
    if (filter.bCheckAttribute1 && !AttributeMatches(node, filter.szAttribute1Name, filter.szAttribute1Value))
        return false;
    if (filter.bCheckAttribute2 && !AttributeMatches(node, filter.szAttribute2Name, filter.szAttribute2Value))
        return false;
    return true;
}

xmlNode* CXmlElement::FindMatchingSibling(xmlNode* start, const stXmlNodeFilter& filter)
{
    // Nearly every search asks for elements of one exact name: compared here, call-free.
    const bool bPlainNameSearch = filter.bCheckType && filter.nNodeType == XML_ELEMENT_NODE &&
                                  filter.bCheckName && filter.szName != nullptr &&
                                  filter.bCaseSensitive && !filter.bCheckAttribute1 &&
                                  !filter.bCheckAttribute2;
    if (bPlainNameSearch) {
        const char first = filter.szName[0];
        for (xmlNode* node = start; node != nullptr; node = node->next) {
            const char* name = reinterpret_cast<const char*>(node->name);
            if (node->type == XML_ELEMENT_NODE && name != nullptr && name[0] == first &&
                std::strcmp(name, filter.szName) == 0)
                return node;
        }
        return nullptr;
    }
    for (xmlNode* node = start; node != nullptr; node = node->next) {
        if (MatchesFilter(node, filter))
            return node;
    }
    return nullptr;
}

namespace {

stXmlNodeFilter ElementFilter(const std::string* name, bool bCaseSensitive)
{
    stXmlNodeFilter filter;
    filter.bCheckType = true;
    filter.nNodeType = XML_ELEMENT_NODE;
    filter.bCaseSensitive = bCaseSensitive;
    if (name != nullptr) {
        filter.bCheckName = true;
        filter.szName = name->c_str();
    }
    return filter;
}

} // namespace

bool CXmlElement::SetName(const wchar_t* name)
{
    if (m_pNode == nullptr)
        return false;
    const CXmlEnvironment::CErrorScope errors;
    xmlNodeSetName(m_pNode, X(ToUtf8(name)));
    return true;
}

bool CXmlElement::HasChildElements() const
{
    if (m_pNode == nullptr)
        return false;
    for (xmlNode* child = m_pNode->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            return true;
    }
    return false;
}

bool CXmlElement::HasNestedChildElements() const
{
    if (m_pNode == nullptr)
        return false;
    for (xmlNode* child = m_pNode->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        for (xmlNode* grandChild = child->children; grandChild != nullptr; grandChild = grandChild->next) {
            if (grandChild->type == XML_ELEMENT_NODE)
                return true;
        }
    }
    return false;
}

bool CXmlElement::HasAttributes() const
{
    return m_pNode != nullptr && m_pNode->type == XML_ELEMENT_NODE && m_pNode->properties != nullptr;
}

bool CXmlElement::HasAttribute(const wchar_t* name) const
{
    if (m_pNode == nullptr || name == nullptr)
        return false;
    if (m_pNode->type != XML_ELEMENT_NODE)
        return false;
    if (IsAsciiName(name)) {
        if (FindOwnAttribute(m_pNode, name) != nullptr)
            return true;
        if (!MayHaveDeclaredDefaults(m_pNode))
            return false;
    }
    return xmlHasProp(m_pNode, X(ToUtf8(name))) != nullptr;
}

String::CSmartString<wchar_t> CXmlElement::GetAttribute(const wchar_t* name) const
{
    if (m_pNode == nullptr || name == nullptr)
        return NullText();
    if (m_pNode->type != XML_ELEMENT_NODE)
        return NullText();
    // The loaders ask every element for many attributes by name: the common cases are read in
    // place, without the library's lookup, copy and free; the rest goes through the library.
    if (IsAsciiName(name)) {
        const xmlAttr* attribute = FindOwnAttribute(m_pNode, name);
        if (attribute != nullptr) {
            if (const xmlChar* value = PlainValue(attribute))
                return FromUtf8(value);
        } else if (!MayHaveDeclaredDefaults(m_pNode)) {
            return NullText();
        }
    }
    return TakeLibraryText(xmlGetProp(m_pNode, X(ToUtf8(name))));
}

CXmlElement* CXmlElement::SetAttribute(const wchar_t* name, const wchar_t* value, const wchar_t* defaultValue)
{
    if (m_pNode == nullptr)
        return nullptr;
    if (value == nullptr || std::wcscmp(value, L"(NULL)") == 0)
        return this;
    if (defaultValue != nullptr && (value == defaultValue || std::wcscmp(value, defaultValue) == 0))
        return this;
    const CXmlEnvironment::CErrorScope errors;
    xmlSetProp(m_pNode, X(ToUtf8(name)), X(ToUtf8(value)));
    return this;
}

bool CXmlElement::RemoveAttribute(const wchar_t* name)
{
    if (m_pNode == nullptr)
        return false;
    xmlUnsetProp(m_pNode, X(ToUtf8(name)));
    return true;
}

bool CXmlElement::RenameAttribute(const wchar_t* oldName, const wchar_t* newName)
{
    if (m_pNode == nullptr || !HasAttribute(oldName))
        return false;
    String::CSmartString<wchar_t> value = GetAttribute(oldName);
    RemoveAttribute(oldName);
    if (!value.IsNull())
        SetAttribute(newName, value.c_str());
    return true;
}

boost::shared_ptr<CXmlElement::AttributeList> CXmlElement::GetAttributes() const
{
    if (m_pNode == nullptr)
        return boost::shared_ptr<AttributeList>();
    boost::shared_ptr<AttributeList> list(new AttributeList());
    if (m_pNode->type != XML_ELEMENT_NODE)
        return list;
    for (xmlAttr* attribute = m_pNode->properties; attribute != nullptr; attribute = attribute->next)
        list->Add(boost::shared_ptr<CXmlAttribute>(
            new CXmlAttribute(m_pManipulator, reinterpret_cast<xmlNode*>(attribute))));
    return list;
}

boost::shared_ptr<CXmlElement> CXmlElement::GetParentElement() const
{
    if (m_pNode == nullptr || m_pNode->parent == nullptr)
        return boost::shared_ptr<CXmlElement>();
    return boost::shared_ptr<CXmlElement>(new CXmlElement(m_pManipulator, m_pNode->parent));
}

boost::shared_ptr<CXmlElement> CXmlElement::GetRootElement() const
{
    if (m_pNode == nullptr || m_pNode->doc == nullptr)
        return boost::shared_ptr<CXmlElement>();
    xmlNode* root = xmlDocGetRootElement(m_pNode->doc);
    if (root == nullptr)
        return boost::shared_ptr<CXmlElement>();
    return boost::shared_ptr<CXmlElement>(new CXmlElement(m_pManipulator, root));
}

boost::shared_ptr<CXmlElement> CXmlElement::GetFirstChildElement() const
{
    return GetFirstChildElement(nullptr, true);
}

boost::shared_ptr<CXmlElement> CXmlElement::GetFirstChildElement(const wchar_t* name, bool bCaseSensitive) const
{
    if (m_pNode == nullptr)
        return boost::shared_ptr<CXmlElement>();
    const std::string nameText = ToUtf8(name);
    const stXmlNodeFilter filter = ElementFilter(name != nullptr ? &nameText : nullptr, bCaseSensitive);
    xmlNode* found = FindMatchingSibling(m_pNode->children, filter);
    if (found == nullptr)
        return boost::shared_ptr<CXmlElement>();
    return boost::shared_ptr<CXmlElement>(new CXmlElement(m_pManipulator, found));
}

boost::shared_ptr<CXmlElement> CXmlElement::GetFirstChildElementWithAttribute(
    const String::CSmartString<wchar_t>& name, const String::CSmartString<wchar_t>& attributeName,
    const String::CSmartString<wchar_t>& attributeValue, bool bCaseSensitive) const
{
    if (m_pNode == nullptr)
        return boost::shared_ptr<CXmlElement>();
    const std::string nameText = ToUtf8(name);
    const std::string attributeNameText = ToUtf8(attributeName);
    const std::string attributeValueText = ToUtf8(attributeValue);
    stXmlNodeFilter filter = ElementFilter(&nameText, bCaseSensitive);
    filter.bCheckAttribute1 = true;
    filter.szAttribute1Name = attributeNameText.c_str();
    filter.szAttribute1Value = attributeValue.IsNull() ? nullptr : attributeValueText.c_str();
    xmlNode* found = FindMatchingSibling(m_pNode->children, filter);
    if (found == nullptr)
        return boost::shared_ptr<CXmlElement>();
    return boost::shared_ptr<CXmlElement>(new CXmlElement(m_pManipulator, found));
}

boost::shared_ptr<CXmlElement> CXmlElement::GetFirstChildElementWithAttributes(
    const String::CSmartString<wchar_t>& name, const String::CSmartString<wchar_t>& attribute1Name,
    const String::CSmartString<wchar_t>& attribute1Value, const String::CSmartString<wchar_t>& attribute2Name,
    const String::CSmartString<wchar_t>& attribute2Value, bool bCaseSensitive) const
{
    if (m_pNode == nullptr)
        return boost::shared_ptr<CXmlElement>();
    const std::string nameText = ToUtf8(name);
    const std::string name1 = ToUtf8(attribute1Name);
    const std::string value1 = ToUtf8(attribute1Value);
    const std::string name2 = ToUtf8(attribute2Name);
    const std::string value2 = ToUtf8(attribute2Value);
    stXmlNodeFilter filter = ElementFilter(&nameText, bCaseSensitive);
    filter.bCheckAttribute1 = true;
    filter.szAttribute1Name = name1.c_str();
    filter.szAttribute1Value = attribute1Value.IsNull() ? nullptr : value1.c_str();
    filter.bCheckAttribute2 = true;
    filter.szAttribute2Name = name2.c_str();
    filter.szAttribute2Value = attribute2Value.IsNull() ? nullptr : value2.c_str();
    xmlNode* found = FindMatchingSibling(m_pNode->children, filter);
    if (found == nullptr)
        return boost::shared_ptr<CXmlElement>();
    return boost::shared_ptr<CXmlElement>(new CXmlElement(m_pManipulator, found));
}

bool CXmlElement::HasChildElement(const wchar_t* name) const
{
    return static_cast<bool>(GetFirstChildElement(name, true));
}

boost::shared_ptr<CXmlElement> CXmlElement::GetNextSiblingElement() const
{
    return GetNextSiblingElement(nullptr, true);
}

boost::shared_ptr<CXmlElement> CXmlElement::GetNextSiblingElement(const wchar_t* name, bool bCaseSensitive) const
{
    if (m_pNode == nullptr)
        return boost::shared_ptr<CXmlElement>();
    const std::string nameText = ToUtf8(name);
    const stXmlNodeFilter filter = ElementFilter(name != nullptr ? &nameText : nullptr, bCaseSensitive);
    xmlNode* found = FindMatchingSibling(m_pNode->next, filter);
    if (found == nullptr)
        return boost::shared_ptr<CXmlElement>();
    return boost::shared_ptr<CXmlElement>(new CXmlElement(m_pManipulator, found));
}

boost::shared_ptr<CXmlElement::ElementList> CXmlElement::GetChildElements() const
{
    return GetChildElements(nullptr, true);
}

boost::shared_ptr<CXmlElement::ElementList> CXmlElement::GetChildElements(const wchar_t* name,
                                                                          bool bCaseSensitive) const
{
    if (m_pNode == nullptr)
        return boost::shared_ptr<ElementList>();
    boost::shared_ptr<ElementList> list(new ElementList());
    const std::string nameText = ToUtf8(name);
    const stXmlNodeFilter filter = ElementFilter(name != nullptr ? &nameText : nullptr, bCaseSensitive);
    for (xmlNode* node = FindMatchingSibling(m_pNode->children, filter); node != nullptr;
         node = FindMatchingSibling(node->next, filter))
        list->Add(boost::shared_ptr<CXmlElement>(new CXmlElement(m_pManipulator, node)));
    return list;
}

boost::shared_ptr<CXmlElement> CXmlElement::AddChildElement(const wchar_t* name,
                                                            boost::shared_ptr<CXmlNamespace> ns,
                                                            const String::CSmartString<wchar_t>& text)
{
    if (m_pNode == nullptr || name == nullptr)
        return boost::shared_ptr<CXmlElement>();
    const CXmlEnvironment::CErrorScope errors;
    std::string localName = ToUtf8(name);
    xmlNs* record = nullptr;
    const std::string::size_type colon = localName.find(':');
    if (colon != std::string::npos) {
        const std::string prefix = localName.substr(0, colon);
        xmlNs* found = xmlSearchNs(m_pNode->doc, m_pNode, X(prefix));
        if (found == nullptr)
            return boost::shared_ptr<CXmlElement>();
        record = found;
        localName = localName.substr(colon + 1);
    } else if (ns) {
        record = XmlManipulatorInternals::ResolveNamespaceFor(m_pNode, ns);
    }
    xmlNode* child = xmlNewChild(m_pNode, record, X(localName), nullptr);
    if (child == nullptr)
        return boost::shared_ptr<CXmlElement>();
    boost::shared_ptr<CXmlElement> wrapper(new CXmlElement(m_pManipulator, child));
    if (!text.IsNullOrEmpty())
        wrapper->SetText(text, true);
    return wrapper;
}

boost::shared_ptr<CXmlElement> CXmlElement::AddChildElement(const wchar_t* name,
                                                            const String::CSmartString<wchar_t>& text)
{
    return AddChildElement(name, boost::shared_ptr<CXmlNamespace>(), text);
}

bool CXmlElement::RemoveChildElements()
{
    if (m_pNode == nullptr)
        return true;
    xmlNode* child = m_pNode->children;
    while (child != nullptr) {
        xmlNode* next = child->next;
        if (child->type == XML_ELEMENT_NODE) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
        child = next;
    }
    return true;
}

bool CXmlElement::RemoveAllChildren()
{
    if (m_pNode == nullptr)
        return true;
    xmlNode* child = m_pNode->children;
    while (child != nullptr) {
        xmlNode* next = child->next;
        xmlUnlinkNode(child);
        xmlFreeNode(child);
        child = next;
    }
    return true;
}

void CXmlElement::MoveToAnotherParent(boost::shared_ptr<CXmlElement> newParent)
{
    if (!newParent || newParent->GetManipulator() != m_pManipulator) {
        Quenta::exception e(true);
        e << Quenta::MakeErrorMessage(L"Fatal error. Current version of libxml doesn't allow to move elements "
                                      L"between two different docs. Bug in `dict` freeing. ");
        QN_THROW(e);
    }
    if (m_pNode == nullptr || newParent->GetXmlNode() == nullptr)
        return;
    xmlUnlinkNode(m_pNode);
    xmlAddChild(newParent->GetXmlNode(), m_pNode);
}

void CXmlElement::MoveChildElementsTo(boost::shared_ptr<CXmlElement> newParent, bool bRemoveThis)
{
    if (m_pNode == nullptr)
        return;
    boost::shared_ptr<ElementList> children = GetChildElements();
    for (ElementList::iterator it = children->begin(); it != children->end(); ++it)
        (*it)->MoveToAnotherParent(newParent);
    if (bRemoveThis)
        Remove();
}

String::CSmartString<wchar_t> CXmlElement::GetElementPathStep() const
{
    String::CSmartString<wchar_t> name = GetName();
    if (name.IsNullOrEmpty())
        return String::CSmartString<wchar_t>(L"");
    String::CSmartString<wchar_t> step = name;
    if (m_pNode->type == XML_ELEMENT_NODE && HasAttribute(L"name")) {
        String::CSmartString<wchar_t> value = GetAttribute(L"name");
        step.Append(L"[name=");
        step.Append(MakeXPathLiteral(value).c_str());
        step.Append(L"]");
    }
    return step;
}

String::CSmartString<wchar_t> CXmlElement::GetElementPath() const
{
    String::CSmartString<wchar_t> path = GetElementPathStep();
    for (boost::shared_ptr<CXmlElement> parent = GetParentElement(); parent; parent = parent->GetParentElement()) {
        String::CSmartString<wchar_t> joined = parent->GetElementPathStep();
        joined.Append(L"/");
        joined.Append(path.c_str());
        path = joined;
    }
    return path;
}

String::CSmartString<wchar_t> CXmlElement::GetElementNamePath() const
{
    String::CSmartString<wchar_t> path = GetName();
    for (boost::shared_ptr<CXmlElement> parent = GetParentElement(); parent; parent = parent->GetParentElement()) {
        String::CSmartString<wchar_t> name = parent->GetName();
        if (name.IsNull())
            continue;
        name.Append(L"/");
        name.Append(path.c_str());
        path = name;
    }
    return path;
}

boost::shared_ptr<CXmlNode> CXmlElement::GetNode() const
{
    return boost::shared_ptr<CXmlNode>(new CXmlNode(m_pManipulator, m_pNode));
}

} // namespace Quenta
