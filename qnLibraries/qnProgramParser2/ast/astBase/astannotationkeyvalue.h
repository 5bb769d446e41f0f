#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

namespace ProgramParser2 {

// A key, its divider ("=" or "=>") and, as its child, the value of an annotation parameter.
// The key is the node's name.
class CAstAnnotationKeyValue : public CAstHierachyElement
{
public:
    CAstAnnotationKeyValue(const String::CSmartString<wchar_t>& key,
                           const String::CSmartString<wchar_t>& divider);
    CAstAnnotationKeyValue(const CAstAnnotationKeyValue& other) = default;
    CAstAnnotationKeyValue& operator=(const CAstAnnotationKeyValue& other) = default;
    ~CAstAnnotationKeyValue() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;

    String::CSmartString<wchar_t> GetEncapsuler() const { return m_encapsuler.Get(); }
    void SetEncapsuler(const String::CSmartString<wchar_t>& text) { m_encapsuler.Set(text); }
    String::CSmartString<wchar_t> GetDivider() const { return m_divider.Get(); }
    void SetDivider(const String::CSmartString<wchar_t>& text) { m_divider.Set(text); }

    String::CSmartString<wchar_t> GetCodeBeforeChilds() const override;
    String::CSmartString<wchar_t> GetCodeAfterChilds() const override;
    int GetDefaultOnDifferentAction() const override;
    int GetSeparatorAfterPolicy(bool bFitsOnRow) const override;
    int GetSeparatorBeforePolicy(bool bFitsOnRow) const override;
    int GetGroupBeginSeparatorPolicy(bool bFitsOnRow) const override;
    int GetGroupEndSeparatorPolicy(bool bFitsOnRow) const override;
    int GetFirstInGroupSeparatorPolicy(bool bFitsOnRow) const override;

private:
    Quenta::Containers2::XStringProperty m_encapsuler;
    Quenta::Containers2::XStringProperty m_divider;
};

} // namespace ProgramParser2
