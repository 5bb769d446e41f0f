#include <qnCore/qnXmlManipulator/xmlnamespace.h>

#include <qnCore/qnXmlManipulator/xmlmanipulatorinternals.h>
#include <qnCore/qnXmlManipulator/xmlnamespacelist2.h>
#include <qnCore/qnCommon/exception.h>

#include <libxml/tree.h>

namespace Quenta {

using XmlManipulatorInternals::FromUtf8;
using XmlManipulatorInternals::ToUtf8;

CXmlNamespace::CXmlNamespace(xmlNs* ns, xmlDoc* document) : m_pNs(ns), m_pDocument(document) {}

CXmlNamespace::~CXmlNamespace()
{
    // A free-standing record has no element to free it with.
    if (m_bOwned && m_pNs != nullptr)
        xmlFreeNs(m_pNs);
}

String::CSmartString<wchar_t> CXmlNamespace::GetPrefix() const
{
    if (m_pNs == nullptr)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return FromUtf8(m_pNs->prefix);
}

String::CSmartString<wchar_t> CXmlNamespace::GetHref() const
{
    if (m_pNs == nullptr)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return FromUtf8(m_pNs->href);
}

boost::shared_ptr<CXmlNamespace> CXmlNamespace::CreateNamespace(const String::CSmartString<wchar_t>& prefix,
                                                               const String::CSmartString<wchar_t>& href)
{
    const std::string prefixText = ToUtf8(prefix);
    const std::string hrefText = ToUtf8(href);
    xmlNs* ns = xmlNewNs(nullptr, reinterpret_cast<const xmlChar*>(hrefText.c_str()),
                         prefix.IsNullOrEmpty() ? nullptr
                                                : reinterpret_cast<const xmlChar*>(prefixText.c_str()));
    boost::shared_ptr<CXmlNamespace> result(new CXmlNamespace(ns, nullptr));
    result->m_bOwned = true;
    return result;
}

CXmlNamespaceList2::CXmlNamespaceList2(xmlNs** array, int count, xmlDoc* document)
    : m_ppArray(array), m_pDocument(document), m_nCount(count)
{
}

CXmlNamespaceList2::~CXmlNamespaceList2()
{
    if (m_ppArray != nullptr)
        xmlFree(m_ppArray);
}

xmlNs* CXmlNamespaceList2::GetNamespaceObject(int index) const
{
    if (index < 0 || index >= m_nCount || m_ppArray == nullptr) {
        Quenta::exception e(true);
        e << Quenta::MakeErrorMessage(L"Invalid namespace index");
        QN_THROW(e);
    }
    return m_ppArray[index];
}

} // namespace Quenta
