#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// A single annotation value, written between its quotes (encapsuler).
class CAstAnnotationValue : public CAstElement
{
public:
    explicit CAstAnnotationValue(const String::CSmartString<wchar_t>& value);
    CAstAnnotationValue(const CAstAnnotationValue& other) = default;
    CAstAnnotationValue& operator=(const CAstAnnotationValue& other) = default;
    ~CAstAnnotationValue() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;

    String::CSmartString<wchar_t> GetValue() const { return m_value.Get(); }
    void SetValue(const String::CSmartString<wchar_t>& text) { m_value.Set(text); }
    String::CSmartString<wchar_t> GetEncapsuler() const { return m_encapsuler.Get(); }
    void SetEncapsuler(const String::CSmartString<wchar_t>& text) { m_encapsuler.Set(text); }

    String::CSmartString<wchar_t> GetCodeBeforeChilds() const override;
    String::CSmartString<wchar_t> GetCodeAfterChilds() const override;
    int GetDefaultOnDifferentAction() const override;
    int GetSeparatorAfterPolicy(bool bFitsOnRow) const override;
    int GetSeparatorBeforePolicy(bool bFitsOnRow) const override;

private:
    Quenta::Containers2::XStringProperty m_value;
    Quenta::Containers2::XStringProperty m_encapsuler;
};

} // namespace ProgramParser2
