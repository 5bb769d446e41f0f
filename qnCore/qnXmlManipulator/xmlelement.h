// A wrapper over an element node: the everyday API of the system's XML files.
#pragma once

#include <qnCore/qnXmlManipulator/xmlnode.h>
#include <qnCore/qnXmlManipulator/xmlnodefilter.h>

namespace Quenta {

class CXmlAttribute;

class CXmlElement : public CXmlNode
{
public:
    typedef CXmlAbstractList<boost::shared_ptr<CXmlElement>> ElementList;
    typedef CXmlAbstractList<boost::shared_ptr<CXmlAttribute>> AttributeList;

    CXmlElement(CXmlManipulator* manipulator, xmlNode* node) : CXmlNode(manipulator, node) {}
    explicit CXmlElement(const CXmlNode& node) : CXmlNode(node.GetManipulator(), node.GetXmlNode()) {}
    ~CXmlElement() override {}

    bool SetName(const wchar_t* name);
    bool HasChildElements() const;
    bool HasNestedChildElements() const;
    bool HasAttributes() const;
    bool HasAttribute(const wchar_t* name) const;
    // "(NULL)" when the attribute is missing.
    String::CSmartString<wchar_t> GetAttribute(const wchar_t* name) const;
    // Writes nothing when the value equals the default or is "(NULL)".
    CXmlElement* SetAttribute(const wchar_t* name, const wchar_t* value,
                              const wchar_t* defaultValue = nullptr);
    bool RemoveAttribute(const wchar_t* name);
    bool RenameAttribute(const wchar_t* oldName, const wchar_t* newName);
    boost::shared_ptr<AttributeList> GetAttributes() const;

    boost::shared_ptr<CXmlElement> GetParentElement() const;
    boost::shared_ptr<CXmlElement> GetRootElement() const;
    boost::shared_ptr<CXmlElement> GetFirstChildElement() const;
    // A null name matches any element.
    boost::shared_ptr<CXmlElement> GetFirstChildElement(const wchar_t* name,
                                                        bool bCaseSensitive = true) const;
    boost::shared_ptr<CXmlElement> GetFirstChildElementWithAttribute(
        const String::CSmartString<wchar_t>& name, const String::CSmartString<wchar_t>& attributeName,
        const String::CSmartString<wchar_t>& attributeValue, bool bCaseSensitive = true) const;
    boost::shared_ptr<CXmlElement> GetFirstChildElementWithAttributes(
        const String::CSmartString<wchar_t>& name, const String::CSmartString<wchar_t>& attribute1Name,
        const String::CSmartString<wchar_t>& attribute1Value,
        const String::CSmartString<wchar_t>& attribute2Name,
        const String::CSmartString<wchar_t>& attribute2Value, bool bCaseSensitive = true) const;
    bool HasChildElement(const wchar_t* name) const;
    boost::shared_ptr<CXmlElement> GetNextSiblingElement() const;
    boost::shared_ptr<CXmlElement> GetNextSiblingElement(const wchar_t* name,
                                                         bool bCaseSensitive = true) const;
    boost::shared_ptr<ElementList> GetChildElements() const;
    boost::shared_ptr<ElementList> GetChildElements(const wchar_t* name,
                                                    bool bCaseSensitive = true) const;

    // A "prefix:name" takes the namespace declared for the prefix in scope; an
    // undeclared prefix gives an empty pointer.
    boost::shared_ptr<CXmlElement> AddChildElement(const wchar_t* name,
                                                   boost::shared_ptr<CXmlNamespace> ns,
                                                   const String::CSmartString<wchar_t>& text);
    boost::shared_ptr<CXmlElement> AddChildElement(
        const wchar_t* name, const String::CSmartString<wchar_t>& text = String::CSmartString<wchar_t>());
    bool RemoveChildElements();
    // Every child node, text and comments included.
    bool RemoveAllChildren();
    void MoveToAnotherParent(boost::shared_ptr<CXmlElement> newParent);
    void MoveChildElementsTo(boost::shared_ptr<CXmlElement> newParent, bool bRemoveThis);

    String::CSmartString<wchar_t> GetElementPathStep() const;
    // "/project/module[name='Main']": steps of the element and its ancestors.
    String::CSmartString<wchar_t> GetElementPath() const;
    // "project/module": names only.
    String::CSmartString<wchar_t> GetElementNamePath() const;
    boost::shared_ptr<CXmlNode> GetNode() const;

    // Searches used by the element operations; answer the library node or null.
    static xmlNode* FindMatchingSibling(xmlNode* start, const stXmlNodeFilter& filter);
    static bool MatchesFilter(xmlNode* node, const stXmlNodeFilter& filter);
};

} // namespace Quenta
