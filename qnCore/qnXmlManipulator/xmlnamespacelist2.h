// The namespaces in scope at a node, as the XML library lists them.
#pragma once

#include <qnCore/qnXmlManipulator/xmllibtypes.h>

namespace Quenta {

class CXmlNamespaceList2
{
public:
    // Takes ownership of the null-terminated array (released with the library's free).
    CXmlNamespaceList2(xmlNs** array, int count, xmlDoc* document);
    ~CXmlNamespaceList2();

    CXmlNamespaceList2(const CXmlNamespaceList2&) = delete;
    CXmlNamespaceList2& operator=(const CXmlNamespaceList2&) = delete;

    int GetCount() const { return m_nCount; }
    xmlDoc* GetDocument() const { return m_pDocument; }
    xmlNs** GetArray() const { return m_ppArray; }
    // Raises "Invalid namespace index" outside 0 .. count - 1.
    xmlNs* GetNamespaceObject(int index) const;

private:
    xmlNs** m_ppArray;
    xmlDoc* m_pDocument;
    int m_nCount;
};

} // namespace Quenta
