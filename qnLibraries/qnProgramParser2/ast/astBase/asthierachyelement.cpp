#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/astnames.h>
#include <qnLibraries/qnProgramParser2/ast/utils/astpathacessor.h>

#include <qnCore/qnCommon/exception.h>

namespace ProgramParser2 {

namespace {

String::CSmartString<wchar_t> NullAsEmpty(const String::CSmartString<wchar_t>& text)
{
    return text.IsNull() ? String::CSmartString<wchar_t>() : text;
}

} // namespace

CAstHierachyElement::CAstHierachyElement(const String::CSmartString<wchar_t>& name)
    : CAstElement(name)
{
}

CAstHierachyElement& CAstHierachyElement::operator=(const CAstHierachyElement& other)
{
    CAstElement::operator=(other);
    m_groupBegin = other.m_groupBegin;
    m_groupEnd = other.m_groupEnd;
    // Counted first, so that assigning a node to itself doubles its children once.
    const unsigned int count = other.GetChilds().GetCount();
    auto source = other.GetChilds().begin();
    for (unsigned int i = 0; i < count; ++i, ++source)
        GetChilds().Insert(**source);
    return *this;
}

void CAstHierachyElement::RegisterProperties(Quenta::Containers2::PropertyBuilder& builder)
{
    CAstElement::RegisterProperties(builder);
    builder.Add(m_groupBegin, AstNames::kPropGroupBegin);
    builder.Add(m_groupEnd, AstNames::kPropGroupEnd);
}

void CAstHierachyElement::RegisterChildHolders(Quenta::Containers2::ChildHolderBuilder& builder)
{
    CAstElement::RegisterChildHolders(builder);
    builder.Add(m_children, AstNames::kHolderElements);
}

void CAstHierachyElement::SetModified(bool bModified)
{
    CAstElement::SetModified(bModified);
    for (CAstElement* pChild : GetChilds())
        pChild->SetModified(bModified);
}

void CAstHierachyElement::RaiseElementEvent(CAstElement& element)
{
    RaiseEvent(1, static_cast<Quenta::Containers2::CHierarchyContainer*>(&element));
}

CAstElement& CAstHierachyElement::AppendChild(const CAstElement& element)
{
    return *GetChilds().Insert(element);
}

CAstHierachyElement::TPosition CAstHierachyElement::GetIteratorForChild(const CAstElement& child)
{
    for (TPosition it = ChildsBegin(); it != ChildsEnd(); ++it) {
        if (*it == &child)
            return it;
    }
    QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                 L"Can't find passed element[%ts] in parent element [%ts]",
                 child.ToDebugString(false).c_str(), ToDebugString(false).c_str()));
}

CAstElement& CAstHierachyElement::InsertChild(TPosition position, const CAstElement& element)
{
    return **GetChilds().Insert(position, element);
}

CAstElement& CAstHierachyElement::InsertModifiedChild(TPosition position,
                                                      const CAstElement& element)
{
    CAstElement& clone = InsertChild(position, element);
    clone.SetModified(true);
    RaiseElementEvent(clone);
    return clone;
}

bool CAstHierachyElement::ReplaceChild(TPosition position, const CAstElement& element)
{
    CAstElement& clone = InsertChild(position, element);
    GetChilds().Erase(position);
    clone.SetModified(true);
    RaiseElementEvent(clone);
    return true;
}

bool CAstHierachyElement::EraseChild(TPosition position)
{
    GetChilds().Erase(position);
    return true;
}

String::CSmartString<wchar_t> CAstHierachyElement::GetCodeBeforeChilds() const
{
    return GetContent() + NullAsEmpty(m_groupBegin.Get());
}

String::CSmartString<wchar_t> CAstHierachyElement::GetCodeAfterChilds() const
{
    return NullAsEmpty(m_groupEnd.Get()) + GetContentAfter();
}

CAstElement& CAstHierachyElement::GetAstElementByPath(const String::CSmartString<wchar_t>& path)
{
    return CAstPathAcessor::GetAstElementByPath(*this, path);
}

bool CAstHierachyElement::HasAstElementByPath(const String::CSmartString<wchar_t>& path)
{
    return CAstPathAcessor::HasAstElementByPath(*this, path);
}

bool CAstHierachyElement::HasChilds() const { return GetChilds().GetCount() > 0; }

bool IsHierarchyElement(const CAstElement& element)
{
    return dynamic_cast<const CAstHierachyElement*>(&element) != nullptr;
}

Quenta::Containers2::CHierarchyContainer& GetElementEventObject(
    const Quenta::Containers2::stContainerEvent& event)
{
    if (event.pData == nullptr) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     L"Can't get object1 from event struct, object1 is null"));
    }
    return *static_cast<Quenta::Containers2::CHierarchyContainer*>(event.pData);
}

} // namespace ProgramParser2
