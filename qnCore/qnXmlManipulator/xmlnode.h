// A non-owning wrapper over one node of a document held by a CXmlManipulator.
#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnXmlManipulator/xmlabstractlist.h>
#include <qnCore/qnXmlManipulator/xmllibtypes.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {

class CXmlManipulator;
class CXmlElement;
class CXmlNamespace;
class CXmlNamespaceList2;

class CXmlNode
{
public:
    CXmlNode(CXmlManipulator* manipulator, xmlNode* node);
    virtual ~CXmlNode();

    xmlNode* GetXmlNode() const { return m_pNode; }
    CXmlManipulator* GetManipulator() const { return m_pManipulator; }

    // Requires a node.
    int GetNodeType() const;
    // 2147483646 without a node.
    int GetLine() const;
    String::CSmartString<wchar_t> GetName() const;
    String::CSmartString<wchar_t> GetQualifiedName() const;
    // The text content of the subtree; "(NULL)" when there is none.
    String::CSmartString<wchar_t> GetText() const;
    String::CSmartString<wchar_t> GetContent(bool bUnused = false) const;
    // Replaces the node's children; with bEscape markup characters stay characters.
    void SetText(const String::CSmartString<wchar_t>& text, bool bEscape);
    // Unlinks and frees the node: every wrapper of it or below it becomes invalid.
    bool Remove();

    boost::shared_ptr<CXmlElement> MakeElement() const;
    boost::shared_ptr<CXmlNode> GetFirstChildElementNode() const;
    boost::shared_ptr<CXmlNode> GetNextSiblingElementNode() const;

    String::CSmartString<char> Dump(bool bNoFormatting = false) const;
    String::CSmartString<wchar_t> DumpToString(bool bNoFormatting = false) const;
    bool SaveToFile(const wchar_t* path) const;

    boost::shared_ptr<CXmlNamespace> SetNamespace(boost::shared_ptr<CXmlNamespace> ns);
    boost::shared_ptr<CXmlNamespace> SetNamespace(const wchar_t* prefix, const wchar_t* uri);
    boost::shared_ptr<CXmlNamespace> AddNamespace(const wchar_t* prefix, const wchar_t* uri);
    boost::shared_ptr<CXmlNamespace> FindNamespace(const wchar_t* prefix) const;
    boost::shared_ptr<CXmlNamespaceList2> GetNamespaces() const;

    // XPath relative to this node; empty pointers without a node.
    boost::shared_ptr<CXmlAbstractList<boost::shared_ptr<CXmlNode>>> SelectNodes(
        const wchar_t* xpath,
        boost::shared_ptr<CXmlNamespaceList2> namespaces = boost::shared_ptr<CXmlNamespaceList2>()) const;
    boost::shared_ptr<CXmlAbstractList<boost::shared_ptr<CXmlElement>>> SelectElements(
        const wchar_t* xpath,
        boost::shared_ptr<CXmlNamespaceList2> namespaces = boost::shared_ptr<CXmlNamespaceList2>()) const;
    boost::shared_ptr<CXmlNode> SelectSingleNode(
        const wchar_t* xpath,
        boost::shared_ptr<CXmlNamespaceList2> namespaces = boost::shared_ptr<CXmlNamespaceList2>()) const;
    boost::shared_ptr<CXmlElement> SelectSingleElement(
        const wchar_t* xpath,
        boost::shared_ptr<CXmlNamespaceList2> namespaces = boost::shared_ptr<CXmlNamespaceList2>()) const;
    // "" when nothing is selected.
    String::CSmartString<wchar_t> GetValueByXPath(
        const wchar_t* xpath,
        boost::shared_ptr<CXmlNamespaceList2> namespaces = boost::shared_ptr<CXmlNamespaceList2>()) const;

protected:
    void RequireNode(const char* operation) const;

    xmlNode* m_pNode;
    CXmlManipulator* m_pManipulator;
};

} // namespace Quenta
