#pragma once

#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

namespace ProgramParser2 {

// A comment: its opening mark, its text (content) and its closing mark.
class CAstComment : public CAstElement
{
public:
    CAstComment();
    CAstComment(const CAstComment& other) = default;
    CAstComment& operator=(const CAstComment& other) = default;
    ~CAstComment() override = default;

    String::CSmartString<wchar_t> GetElementType() const override;
    CAstElementBase* Clone() const override;
    void RegisterProperties(Quenta::Containers2::PropertyBuilder& builder) override;

    String::CSmartString<wchar_t> GetCommentStart() const { return m_commentStart.Get(); }
    void SetCommentStart(const String::CSmartString<wchar_t>& text) { m_commentStart.Set(text); }
    String::CSmartString<wchar_t> GetCommentEnd() const { return m_commentEnd.Get(); }
    void SetCommentEnd(const String::CSmartString<wchar_t>& text) { m_commentEnd.Set(text); }

    String::CSmartString<wchar_t> GetCodeBeforeChilds() const override;
    String::CSmartString<wchar_t> GetCodeAfterChilds() const override;
    bool IsHashable() const override;

private:
    Quenta::Containers2::XStringProperty m_commentStart;
    Quenta::Containers2::XStringProperty m_commentEnd;
};

} // namespace ProgramParser2
