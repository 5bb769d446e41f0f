#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/treehierarchyvisitor.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
class CXmlElement;

namespace Metadata {

// Builds the QQL XML document of a tree: nodes become elements, named values under containers
// that do not want child elements become attributes.
class HierarchyVisitorQqlAsXml : public Quenta::Containers::TreeHierarchyVisitor
{
public:
    HierarchyVisitorQqlAsXml();
    ~HierarchyVisitorQqlAsXml() override;
    bool Enter(const Quenta::Containers::ITreeObject* pNode) override;
    bool Leave(const Quenta::Containers::ITreeObject* pNode) override;

    void SetWithValues(bool bWithValues) { m_bWithValues = bWithValues; }
    Quenta::CXmlManipulator& GetDocument() { return m_document; }

private:
    bool IsWrittenAsAttribute(const Quenta::Containers::ITreeObject* pNode) const;

    Quenta::CXmlManipulator m_document;
    boost::shared_ptr<Quenta::CXmlElement> m_pCurrent;
    bool m_bRootCreated = false;
    bool m_bWithValues = true;
};

} // namespace Metadata
} // namespace Quenta
