#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/asttemplateuse.h>

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/hierarchycontainer.h>

namespace ProgramParser2 {

// Gives a node a second child list, "Templates", of template uses.
class CAstTemplateableExtension : public Quenta::Containers2::CHierarchyContainerExtension
{
public:
    typedef Quenta::Containers2::ListChildHolder<CAstTemplateUse,
                                                 Quenta::Containers::DuplicateAllocator>
        TTemplateHolder;
    typedef Quenta::Containers::ListHolder<CAstTemplateUse, Quenta::Containers::DuplicateAllocator>
        TTemplateList;

    CAstTemplateableExtension() = default;
    CAstTemplateableExtension(const CAstTemplateableExtension& other) = default;
    // Copies the uses; the owner stays.
    CAstTemplateableExtension& operator=(const CAstTemplateableExtension& other);
    ~CAstTemplateableExtension() override = default;

    void RegisterChildHolders(Quenta::Containers2::ChildHolderBuilder& builder) override;

    TTemplateList& GetTemplates() { return m_templates.GetList(); }
    const TTemplateList& GetTemplates() const { return m_templates.GetList(); }
    TTemplateHolder& GetTemplatesHolder() { return m_templates; }
    // A new use of that type at the end of "Templates".
    CAstTemplateUse& AddTemplateUse(const String::CSmartString<wchar_t>& type);

private:
    TTemplateHolder m_templates;
};

} // namespace ProgramParser2
