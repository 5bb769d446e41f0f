#include <qnCore/qnXmlManipulator/xmlnode.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlenvironment.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xmlmanipulatorinternals.h>
#include <qnCore/qnXmlManipulator/xmlnamespace.h>
#include <qnCore/qnXmlManipulator/xmlnamespacelist2.h>
#include <qnCore/qnCommon/exception.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>

#include <libxml/entities.h>
#include <libxml/tree.h>


namespace Quenta {

using XmlManipulatorInternals::FromUtf8;
using XmlManipulatorInternals::TakeLibraryText;
using XmlManipulatorInternals::ToUtf8;

namespace {

const int kNoValue = 0x7ffffffe;

xmlNode* NextElement(xmlNode* node)
{
    while (node != nullptr && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

} // namespace

CXmlNode::CXmlNode(CXmlManipulator* manipulator, xmlNode* node) : m_pNode(node), m_pManipulator(manipulator)
{
}

CXmlNode::~CXmlNode() {}

void CXmlNode::RequireNode(const char* operation) const
{
    if (m_pNode != nullptr)
        return;
    Quenta::exception e(true);
    e << Quenta::MakeErrorMessage("XML wrapper without a node used for %s", operation);
    QN_THROW(e);
}

int CXmlNode::GetNodeType() const
{
    RequireNode("GetNodeType");
    return static_cast<int>(m_pNode->type);
}

int CXmlNode::GetLine() const
{
    if (m_pNode == nullptr)
        return kNoValue;
    return static_cast<int>(xmlGetLineNo(m_pNode));
}

String::CSmartString<wchar_t> CXmlNode::GetName() const
{
    if (m_pNode == nullptr)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return FromUtf8(m_pNode->name);
}

String::CSmartString<wchar_t> CXmlNode::GetQualifiedName() const
{
    if (m_pNode == nullptr)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    // A default namespace has no prefix: the plain name is the qualified one.
    if (m_pNode->ns == nullptr || m_pNode->ns->prefix == nullptr)
        return FromUtf8(m_pNode->name);
    std::string text = reinterpret_cast<const char*>(m_pNode->ns->prefix);
    text += ":";
    if (m_pNode->name != nullptr)
        text += reinterpret_cast<const char*>(m_pNode->name);
    return FromUtf8(text.c_str());
}

String::CSmartString<wchar_t> CXmlNode::GetText() const
{
    if (m_pNode == nullptr)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return TakeLibraryText(xmlNodeGetContent(m_pNode));
}

String::CSmartString<wchar_t> CXmlNode::GetContent(bool) const
{
    return GetText();
}

void CXmlNode::SetText(const String::CSmartString<wchar_t>& text, bool bEscape)
{
    RequireNode("SetText");
    // A raw text with a broken entity reference is set as far as the library takes it; its
    // report must not fail a later, unrelated operation.
    const CXmlEnvironment::CErrorScope errors;
    const std::string bytes = ToUtf8(text);
    if (bEscape) {
        xmlChar* encoded = xmlEncodeSpecialChars(m_pNode->doc, reinterpret_cast<const xmlChar*>(bytes.c_str()));
        xmlNodeSetContent(m_pNode, encoded);
        if (encoded != nullptr)
            xmlFree(encoded);
    } else {
        xmlNodeSetContent(m_pNode, reinterpret_cast<const xmlChar*>(bytes.c_str()));
    }
}

bool CXmlNode::Remove()
{
    if (m_pNode == nullptr)
        return false;
    // The document node belongs to its manipulator, never to a wrapper.
    if (m_pNode->type == XML_DOCUMENT_NODE || m_pNode->type == XML_HTML_DOCUMENT_NODE)
        return false;
    xmlUnlinkNode(m_pNode);
    xmlFreeNode(m_pNode);
    m_pNode = nullptr;
    return true;
}

boost::shared_ptr<CXmlElement> CXmlNode::MakeElement() const
{
    return boost::shared_ptr<CXmlElement>(new CXmlElement(m_pManipulator, m_pNode));
}

boost::shared_ptr<CXmlNode> CXmlNode::GetFirstChildElementNode() const
{
    RequireNode("GetFirstChildElementNode");
    xmlNode* child = NextElement(m_pNode->children);
    if (child == nullptr)
        return boost::shared_ptr<CXmlNode>();
    return boost::shared_ptr<CXmlNode>(new CXmlNode(m_pManipulator, child));
}

boost::shared_ptr<CXmlNode> CXmlNode::GetNextSiblingElementNode() const
{
    RequireNode("GetNextSiblingElementNode");
    xmlNode* sibling = NextElement(m_pNode->next);
    if (sibling == nullptr)
        return boost::shared_ptr<CXmlNode>();
    return boost::shared_ptr<CXmlNode>(new CXmlNode(m_pManipulator, sibling));
}

String::CSmartString<char> CXmlNode::Dump(bool bNoFormatting) const
{
    RequireNode("Dump");
    xmlBuffer* buffer = xmlBufferCreate();
    String::CSmartString<char> result(static_cast<const char*>(nullptr));
    if (buffer == nullptr)
        return result;
    const int written = xmlNodeDump(buffer, m_pNode->doc, m_pNode, 0, bNoFormatting ? 0 : 1);
    if (written > 0 && xmlBufferContent(buffer) != nullptr)
        result = String::CSmartString<char>(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                                            xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return result;
}

String::CSmartString<wchar_t> CXmlNode::DumpToString(bool bNoFormatting) const
{
    String::CSmartString<char> bytes = Dump(bNoFormatting);
    if (bytes.IsNull())
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return FromUtf8(bytes.c_str());
}

bool CXmlNode::SaveToFile(const wchar_t* path) const
{
    String::CSmartString<char> bytes = Dump(false);
    Quenta::CDirectoryHelper::CreateDirectories(Quenta::CFilePath(path).GetParentPath());
    if (bytes.IsNull())
        bytes = String::CSmartString<char>("");
    Quenta::CFileHelper::WriteBufferToFile(Quenta::CFilePath(path), bytes);
    return true;
}

boost::shared_ptr<CXmlNamespace> CXmlNode::SetNamespace(boost::shared_ptr<CXmlNamespace> ns)
{
    if (m_pNode == nullptr)
        return ns;
    const CXmlEnvironment::CErrorScope errors;
    xmlSetNs(m_pNode, XmlManipulatorInternals::ResolveNamespaceFor(m_pNode, ns));
    return ns;
}

boost::shared_ptr<CXmlNamespace> CXmlNode::SetNamespace(const wchar_t* prefix, const wchar_t* uri)
{
    return SetNamespace(AddNamespace(prefix, uri));
}

boost::shared_ptr<CXmlNamespace> CXmlNode::AddNamespace(const wchar_t* prefix, const wchar_t* uri)
{
    if (m_pNode == nullptr)
        return boost::shared_ptr<CXmlNamespace>();
    const CXmlEnvironment::CErrorScope errors;
    const std::string uriText = ToUtf8(uri);
    const std::string prefixText = ToUtf8(prefix);
    xmlNs* ns = xmlNewNs(m_pNode, reinterpret_cast<const xmlChar*>(uriText.c_str()),
                         prefixText.empty() ? nullptr : reinterpret_cast<const xmlChar*>(prefixText.c_str()));
    return boost::shared_ptr<CXmlNamespace>(new CXmlNamespace(ns, m_pNode->doc));
}

boost::shared_ptr<CXmlNamespace> CXmlNode::FindNamespace(const wchar_t* prefix) const
{
    if (m_pNode == nullptr)
        return boost::shared_ptr<CXmlNamespace>();
    xmlNs* ns = nullptr;
    if (prefix == nullptr) {
        ns = m_pNode->ns;
    } else {
        const std::string prefixText = ToUtf8(prefix);
        ns = xmlSearchNs(m_pNode->doc, m_pNode, reinterpret_cast<const xmlChar*>(prefixText.c_str()));
    }
    if (ns == nullptr)
        return boost::shared_ptr<CXmlNamespace>();
    return boost::shared_ptr<CXmlNamespace>(new CXmlNamespace(ns, m_pNode->doc));
}

boost::shared_ptr<CXmlNamespaceList2> CXmlNode::GetNamespaces() const
{
    RequireNode("GetNamespaces");
    xmlNs** array = xmlGetNsList(m_pNode->doc, m_pNode);
    int count = 0;
    if (array != nullptr) {
        while (array[count] != nullptr)
            ++count;
    }
    return boost::shared_ptr<CXmlNamespaceList2>(new CXmlNamespaceList2(array, count, m_pNode->doc));
}

} // namespace Quenta
