#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/stvisitorhierarchycontainers.h>

#include <string>

struct _xmlNode;

namespace ProgramParser2 {

struct stAstXmlFilter;

// Writes each visited node as one XML element named by its kind, its non-default properties
// as attributes; nodes of kind "ast" write into the current element.
struct visitorAstToXml : public Quenta::Containers2::stVisitorHierarchyContainers
{
    // Builds below root, a node of a document that outlives the visitor.
    visitorAstToXml(struct _xmlNode* root, bool bSaveModified);
    // Leaves out what the filter names; it must outlive the visitor.
    visitorAstToXml(struct _xmlNode* root, const stAstXmlFilter& filter);
    ~visitorAstToXml() override;

    bool Enter(Quenta::Containers2::CHierarchyContainer& container) override;
    bool Leave(Quenta::Containers2::CHierarchyContainer& container) override;
    bool VisitProperty(Quenta::Containers2::CHierarchyContainer& container,
                       Quenta::Containers2::PropertyHolder& property) override;

    bool OnEnterContainer(Quenta::Containers2::CHierarchyContainer& container);
    bool OnLeaveContainer(Quenta::Containers2::CHierarchyContainer& container);
    bool OnProperty(Quenta::Containers2::CHierarchyContainer& container,
                    Quenta::Containers2::PropertyHolder& property);

    // Whether the filter leaves out elements of the kind.
    bool LeavesOut(const wchar_t* kind) const;

private:
    void SetAttribute(const wchar_t* name, const wchar_t* value);

    struct _xmlNode* m_pCurrent;
    bool m_bSaveModified;
    const stAstXmlFilter* m_pFilter = nullptr;
    // Kept between nodes, so that names and values are converted without allocations.
    std::string m_name;
    std::string m_value;
};

} // namespace ProgramParser2
