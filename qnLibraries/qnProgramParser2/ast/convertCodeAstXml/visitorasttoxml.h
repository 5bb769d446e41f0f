#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/stvisitorhierarchycontainers.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
class CXmlElement;
class CXmlManipulator;
} // namespace Quenta

namespace ProgramParser2 {

// Writes each visited node as one XML element named by its kind, its non-default properties
// as attributes; nodes of kind "ast" write into the current element.
struct visitorAstToXml : public Quenta::Containers2::stVisitorHierarchyContainers
{
    visitorAstToXml(Quenta::CXmlManipulator& document, boost::shared_ptr<Quenta::CXmlElement> root,
                    bool bSaveModified);
    ~visitorAstToXml() override;

    bool Enter(Quenta::Containers2::CHierarchyContainer& container) override;
    bool Leave(Quenta::Containers2::CHierarchyContainer& container) override;
    bool VisitProperty(Quenta::Containers2::CHierarchyContainer& container,
                       Quenta::Containers2::PropertyHolder& property) override;

    bool OnEnterContainer(Quenta::Containers2::CHierarchyContainer& container);
    bool OnLeaveContainer(Quenta::Containers2::CHierarchyContainer& container);
    bool OnProperty(Quenta::Containers2::CHierarchyContainer& container,
                    Quenta::Containers2::PropertyHolder& property);

private:
    Quenta::CXmlManipulator& m_document;
    boost::shared_ptr<Quenta::CXmlElement> m_current;
    bool m_bSaveModified;
};

} // namespace ProgramParser2
