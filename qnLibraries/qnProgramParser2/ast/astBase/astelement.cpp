#include <qnLibraries/qnProgramParser2/ast/astBase/astelement.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>

namespace ProgramParser2 {

CAstElement::CAstElement(const String::CSmartString<wchar_t>& name)
{
    m_name.Set(name);
    m_fullName.Set(name);
}

void CAstElement::RegisterProperties(Quenta::Containers2::PropertyBuilder& builder)
{
    CAstElementBase::RegisterProperties(builder);
    builder.Add(m_contentAfter, AstNames::kPropContentAfter);
    builder.Add(m_content, AstNames::kPropContent);
    builder.Add(m_name, AstNames::kPropName);
    builder.Add(m_fullName, AstNames::kPropFullName);
    builder.Add(m_memberAccessModifier, AstNames::kPropMemberAccessModifier);
}

void CAstElement::SetModified(bool bModified) { m_bModified = bModified; }

void CAstElement::PrependContent(const String::CSmartString<wchar_t>& text)
{
    m_content.Set(text + m_content.Get());
}

void CAstElement::AppendContent(const String::CSmartString<wchar_t>& text)
{
    m_content.Set(m_content.Get() + text);
}

String::CSmartString<wchar_t> CAstElement::GetNamespace() const
{
    const String::CSmartString<wchar_t>& fullName = m_fullName.Get();
    if (fullName.IsNullOrEmpty() || fullName.Find(L'\\') < 0)
        return String::CSmartString<wchar_t>();
    return fullName.LeftOfLast(L"\\");
}

String::CSmartString<wchar_t> CAstElement::GetCodeBeforeChilds() const { return m_content.Get(); }
String::CSmartString<wchar_t> CAstElement::GetCodeAfterChilds() const
{
    return m_contentAfter.Get();
}
String::CSmartString<wchar_t> CAstElement::GetChildsSeparator() const
{
    return String::CSmartString<wchar_t>();
}
bool CAstElement::HasChilds() const { return false; }

int CAstElement::GetHashCalculateMethod() const { return 0; }
String::CSmartString<wchar_t> CAstElement::GetHashKey() const
{
    return String::CNullString<wchar_t>::Instance();
}
bool CAstElement::IsHashable() const { return true; }

bool CAstElement::IsComparable() const { return true; }
int CAstElement::GetChildsCompareMethod() const { return 0; }
int CAstElement::GetDefaultOnDifferentAction() const { return 1; }
int CAstElement::GetOnMissingAction() const { return GetDefaultOnDifferentAction(); }
int CAstElement::GetOnExcessAction() const { return GetDefaultOnDifferentAction(); }
int CAstElement::GetOnDifferentAction() const { return GetDefaultOnDifferentAction(); }

int CAstElement::GetSeparatorAfterPolicy(bool) const { return 1; }
int CAstElement::GetSeparatorAfterPriority() const { return 0; }
int CAstElement::GetSeparatorBeforePolicy(bool) const { return 1; }
int CAstElement::GetSeparatorBeforePriority() const { return 0; }
int CAstElement::GetSeparatorMode() const { return 2; }
int CAstElement::GetOwnSeparatorPolicy(bool) const { return 0; }
int CAstElement::GetGroupBeginSeparatorPolicy(bool) const { return 0; }
int CAstElement::GetGroupEndSeparatorPolicy(bool) const { return 0; }
int CAstElement::GetFirstInGroupSeparatorPolicy(bool) const { return 1; }
bool CAstElement::IsWhitespaceElement() const { return false; }
String::CSmartString<wchar_t> CAstElement::GetLinePrefix() const
{
    return String::CNullString<wchar_t>::Instance();
}
void CAstElement::AdjustIndent(String::CSmartString<wchar_t>&, String::CSmartString<wchar_t>&) const
{
}

int CAstElement::GetMergePolicy() const { return 1; }

} // namespace ProgramParser2
