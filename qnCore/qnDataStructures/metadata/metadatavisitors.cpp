/*
 * Gives the value texts of the numeric and size nodes and the default for nodes without a value,
 * and holds the visitors that print the compact form and collect variables. Both visitors skip
 * disabled nodes and append to their own result without resetting it, so a second traversal with
 * the same visitor adds to the first.
 */
#include <qnCore/qnDataStructures/metadata/baseobject.h>

#include <qnCore/qnCommon/castcache.h>
#include <qnCore/qnDataStructures/metadata/hierarchyvisitorqqlasstringprefix.h>
#include <qnCore/qnDataStructures/metadata/hierarchyvisitorqqlgetvariables.h>
#include <qnCore/qnDataStructures/metadata/ivariablableobject.h>
#include <qnCore/qnDataStructures/metadata/nammednumericobject.h>
#include <qnCore/qnDataStructures/metadata/nammedsizeobject.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/interfacecontainer.h>

#include <string>

namespace Quenta {
namespace Metadata {

using Quenta::Containers::ITreeObject;

namespace {

String::CSmartString<wchar_t> NullString()
{
    return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
}

// The compact form is a cache key: a value must not be able to fake the structure.
void AppendEscaped(String::CSmartString<wchar_t>& text, const wchar_t* value)
{
    std::wstring escaped;
    // "-" alone stands for null.
    if (value[0] == L'-' && value[1] == 0)
        escaped.push_back(L'\\');
    // For example "a;b" becomes "a\;b" and a lone "-" becomes "\-", while "-5" stays as it is.
    for (const wchar_t* p = value; *p != 0; ++p) {
        if (*p == L'[' || *p == L']' || *p == L';' || *p == L'\\')
            escaped.push_back(L'\\');
        escaped.push_back(*p);
    }
    text.Append(escaped.c_str(), static_cast<int>(escaped.size()));
}

} // namespace

// Null, unlike an empty text, tells the visitors that there is no value to print.
String::CSmartString<wchar_t> BaseObject::GetValueAsString() const { return NullString(); }

String::CSmartString<wchar_t> NammedNumericObject::GetValueAsString() const
{
    if (m_value == kNullValue)
        return NullString();
    return String::CSmartString<wchar_t>(std::to_wstring(m_value));
}

String::CSmartString<wchar_t> NammedSizeObject::GetValueAsString() const
{
    if (m_value == kNullValue)
        return NullString();
    return String::CSmartString<wchar_t>(std::to_wstring(m_value));
}

bool HierarchyVisitorQqlAsStringPrefix::Enter(const ITreeObject* pNode)
{
    const BaseObject& node = pNode->GetAs<BaseObject>();
    if (!node.IsEnabled())
        return false;
    m_text.Append(node.GetName());
    m_text.Append(L" ");
    if (!m_bWithValues && CachedCast<const IVariablableObject>(&node) != nullptr) {
        // Appended unescaped on purpose of the key: a real value "[[?]]" comes out as "\[\[?\]\]",
        // so the two stay distinct.
        m_text.Append(L"[[?]]");
        return true;
    }
    const String::CSmartString<wchar_t> value = node.GetValueAsString();
    if (value.IsNull()) {
        // A container without a value prints just its name and its bracketed children. A leaf
        // needs the "-", since an empty text prints nothing after the space and would otherwise
        // look the same as null.
        if (CachedCast<const Quenta::Containers::ITreeContainer>(&node) == nullptr)
            m_text.Append(L"-");
    } else {
        AppendEscaped(m_text, value.c_str());
    }
    return true;
}

bool HierarchyVisitorQqlAsStringPrefix::BeforeChildren(const ITreeObject*)
{
    m_text.Append(L"[");
    return true;
}

bool HierarchyVisitorQqlAsStringPrefix::BetweenChildren(const ITreeObject*)
{
    // This separator is why ";" is among the characters escaped in values.
    m_text.Append(L"; ");
    return true;
}

bool HierarchyVisitorQqlAsStringPrefix::AfterChildren(const ITreeObject*)
{
    m_text.Append(L"]");
    return true;
}

bool HierarchyVisitorQqlGetVariables::Enter(const ITreeObject* pNode)
{
    const BaseObject& node = pNode->GetAs<BaseObject>();
    if (!node.IsEnabled())
        return false;
    if (CachedCast<const IVariablableObject>(&node) != nullptr)
        m_variables.push_back(&node);
    return true;
}

} // namespace Metadata
} // namespace Quenta
