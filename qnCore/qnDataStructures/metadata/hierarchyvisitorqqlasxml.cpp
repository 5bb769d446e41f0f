/*
 * Turns a tree into an XML document during one traversal. Enter writes a node and moves the
 * current element down to it, and Leave moves it back up, so both must judge alike whether a node
 * is an attribute. The first enabled node becomes the root element, and a null current element
 * makes the later steps write nothing.
 */
#include <qnCore/qnDataStructures/metadata/hierarchyvisitorqqlasxml.h>

#include <qnCore/qnCommon/castcache.h>
#include <qnCore/qnDataStructures/metadata/baseobject.h>
#include <qnCore/qnDataStructures/metadata/ivariablableobject.h>
#include <qnCore/qnDataStructures/metadata/nammedatomobject.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/interfacecontainer.h>
#include <qnCore/qnString/Utils/stringutils.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>

namespace Quenta {
namespace Metadata {

using Quenta::Containers::ITreeObject;

namespace {

String::CSmartString<wchar_t> XmlName(const BaseObject& node)
{
    return String::ConvertCamelCaseToSeparated(node.GetName(), L'-', false);
}

} // namespace

HierarchyVisitorQqlAsXml::HierarchyVisitorQqlAsXml() = default;
HierarchyVisitorQqlAsXml::~HierarchyVisitorQqlAsXml() = default;

bool HierarchyVisitorQqlAsXml::IsWrittenAsAttribute(const ITreeObject* pNode) const
{
    if (GetParent() == nullptr || CachedCast<const NammedAtomObject>(pNode) == nullptr)
        return false;
    const auto* pParent = CachedCast<const Quenta::Containers::ITreeContainer>(GetParent());
    // A parent that is no container also takes its named values as attributes.
    return pParent == nullptr || !pParent->AreChildrenElements();
}

bool HierarchyVisitorQqlAsXml::Enter(const ITreeObject* pNode)
{
    const BaseObject& node = pNode->GetAs<BaseObject>();
    if (!node.IsEnabled())
        return false;
    String::CSmartString<wchar_t> value = node.GetValueAsString();
    // The placeholder replaces a null value too, so a variable stays visible in the output.
    if (!m_bWithValues && CachedCast<const IVariablableObject>(&node) != nullptr)
        value = String::CSmartString<wchar_t>(L"[[?]]");
    const String::CSmartString<wchar_t> name = XmlName(node);

    // The root is handled before the attribute test, since an attribute needs an element to sit
    // on.
    if (!m_bRootCreated) {
        m_document.CreateNewDocument(name.c_str());
        m_pCurrent = m_document.GetRootElement();
        m_bRootCreated = true;
        if (!value.IsNull() && !value.IsEmpty() && m_pCurrent)
            m_pCurrent->SetText(value, true);
        return true;
    }
    if (IsWrittenAsAttribute(pNode)) {
        // An empty value still gives an attribute with empty text; only null leaves it out.
        // Elements below get no text in either case.
        if (!value.IsNull() && m_pCurrent)
            m_pCurrent->SetAttribute(name.c_str(), value.c_str());
        return true;
    }
    if (m_pCurrent) {
        m_pCurrent = m_pCurrent->AddChildElement(name.c_str());
        if (!value.IsNull() && !value.IsEmpty() && m_pCurrent)
            m_pCurrent->SetText(value, true);
    }
    return true;
}

bool HierarchyVisitorQqlAsXml::Leave(const ITreeObject* pNode)
{
    // An attribute never moved the current element down, so climbing here would put its later
    // siblings one level too high.
    if (IsWrittenAsAttribute(pNode))
        return true;
    if (m_pCurrent)
        m_pCurrent = m_pCurrent->GetParentElement();
    return true;
}

} // namespace Metadata
} // namespace Quenta
