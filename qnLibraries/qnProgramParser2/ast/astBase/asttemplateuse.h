#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/asttemplateparam.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/listchildholder.h>

namespace Quenta {
class CXmlElement;
}

namespace ProgramParser2 {

// One use of a template on a node: its text (content), what it yields (type: "content" or
// "xml") and its parameters ("Params"). Produces no source text of its own.
class CAstTemplateUse : public CAstElementBase
{
public:
    typedef Quenta::Containers2::ListChildHolder<CAstTemplateParam,
                                                 Quenta::Containers::DuplicateAllocator>
        TParamHolder;
    typedef Quenta::Containers::ListHolder<CAstTemplateParam, Quenta::Containers::DuplicateAllocator>
        TParamList;

    explicit CAstTemplateUse(const String::CSmartString<wchar_t>& type);
    CAstTemplateUse(const CAstTemplateUse& other) = default;
    CAstTemplateUse& operator=(const CAstTemplateUse& other) = default;
    ~CAstTemplateUse() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;
    void RegisterChildHolders(Quenta::Containers2::ChildHolderBuilder& builder) override;

    String::CSmartString<wchar_t> GetName() const { return m_name.Get(); }
    void SetName(const String::CSmartString<wchar_t>& text) { m_name.Set(text); }
    String::CSmartString<wchar_t> GetContent() const { return m_content.Get(); }
    void SetContent(const String::CSmartString<wchar_t>& text) { m_content.Set(text); }
    String::CSmartString<wchar_t> GetType() const { return m_type.Get(); }
    void SetType(const String::CSmartString<wchar_t>& text) { m_type.Set(text); }

    TParamList& GetParams() { return m_params.GetList(); }
    const TParamList& GetParams() const { return m_params.GetList(); }
    // A new, empty parameter at the end of "Params".
    CAstTemplateParam& AddParam();

    // Fills the use from a "use-template" element and its "param" children; false, with
    // nothing changed, for another element.
    bool LoadFromXmlElement(const Quenta::CXmlElement& element);

private:
    Quenta::Containers2::XStringProperty m_name;
    Quenta::Containers2::XStringProperty m_content;
    Quenta::Containers2::XStringProperty m_type;
    TParamHolder m_params;
};

} // namespace ProgramParser2
