// One XML namespace: a prefix bound to a URI, over a record the document owns.
#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnXmlManipulator/xmllibtypes.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {

class CXmlNamespace
{
public:
    // Neither pointer is owned, except for a free-standing record made by CreateNamespace.
    CXmlNamespace(xmlNs* ns, xmlDoc* document);
    ~CXmlNamespace();

    CXmlNamespace(const CXmlNamespace&) = delete;
    CXmlNamespace& operator=(const CXmlNamespace&) = delete;

    xmlNs* GetXmlNs() const { return m_pNs; }
    xmlDoc* GetDocument() const { return m_pDocument; }

    // "(NULL)" without a namespace or for a default namespace.
    String::CSmartString<wchar_t> GetPrefix() const;
    // "(NULL)" without a namespace.
    String::CSmartString<wchar_t> GetHref() const;

    // A new free-standing namespace record, released with this object.
    static boost::shared_ptr<CXmlNamespace> CreateNamespace(const String::CSmartString<wchar_t>& prefix,
                                                           const String::CSmartString<wchar_t>& href);

private:
    xmlNs* m_pNs;
    xmlDoc* m_pDocument;
    bool m_bOwned = false;
};

} // namespace Quenta
