#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

namespace ProgramParser2 {

// One doc-block annotation with its parameters. Until it is modified it writes back the text
// it was parsed from.
class CAstAnnotation : public CAstHierachyElement
{
public:
    explicit CAstAnnotation(const String::CSmartString<wchar_t>& name);
    CAstAnnotation(const CAstAnnotation& other) = default;
    CAstAnnotation& operator=(const CAstAnnotation& other) = default;
    ~CAstAnnotation() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;

    String::CSmartString<wchar_t> GetOriginalContent() const { return m_originalContent.Get(); }
    void SetOriginalContent(const String::CSmartString<wchar_t>& text)
    {
        m_originalContent.Set(text);
    }

    String::CSmartString<wchar_t> GetCodeBeforeChilds() const override;
    String::CSmartString<wchar_t> GetCodeAfterChilds() const override;
    String::CSmartString<wchar_t> GetChildsSeparator() const override;
    bool HasChilds() const override;
    int GetDefaultOnDifferentAction() const override;
    int GetGroupBeginSeparatorPolicy(bool bFitsOnRow) const override;
    int GetGroupEndSeparatorPolicy(bool bFitsOnRow) const override;
    int GetFirstInGroupSeparatorPolicy(bool bFitsOnRow) const override;

private:
    bool WritesOriginalContent() const;

    Quenta::Containers2::XStringProperty m_originalContent;
};

} // namespace ProgramParser2
