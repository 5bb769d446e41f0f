#include <qnLibraries/qnProgramParser2/ast/astBase/astannotationableextension.h>

#include <qnCore/qnCommon/exception.h>

namespace ProgramParser2 {

CAstAnnotationAbleExtension::CAstAnnotationAbleExtension(const CAstAnnotationAbleExtension& other)
    : CHierarchyContainerExtension(other), m_bSearchPending(true)
{
}

CAstAnnotationAbleExtension& CAstAnnotationAbleExtension::operator=(
    const CAstAnnotationAbleExtension&)
{
    // The carrier's children change with the assignment; the block is looked up again.
    m_annotations.GetHolder().Clear();
    m_bSearchPending = true;
    return *this;
}

void CAstAnnotationAbleExtension::OnContainerEvent(Quenta::Containers2::stContainerEvent& event)
{
    if (event.nKind == 1)
        OnElementAdded(GetElementEventObject(event));
}

void CAstAnnotationAbleExtension::OnElementAdded(Quenta::Containers2::CHierarchyContainer& container)
{
    if (auto* pAnnotations = dynamic_cast<CAstAnnotations*>(&container))
        m_annotations.GetHolder().Set(pAnnotations);
}

CAstHierachyElement::TChildList& CAstAnnotationAbleExtension::GetElementsList()
{
    auto* pCarrier = dynamic_cast<CAstHierachyElement*>(GetContainer());
    if (pCarrier == nullptr) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     L"Invalid CAstAnnotationAbleExtension usage. Can't dynamic_cast to "
                     L"`CAstHierachyElement`"));
    }
    return pCarrier->GetChilds();
}

void CAstAnnotationAbleExtension::RefreshAnnotations()
{
    if (!m_bSearchPending)
        return;
    for (CAstElement* pChild : GetElementsList()) {
        if (auto* pAnnotations = dynamic_cast<CAstAnnotations*>(pChild)) {
            m_annotations.GetHolder().Set(pAnnotations);
            break;
        }
    }
    m_bSearchPending = false;
}

bool CAstAnnotationAbleExtension::HasAnnotations()
{
    RefreshAnnotations();
    return m_annotations.GetHolder().IsSet();
}

CAstHierachyElement::TPosition CAstAnnotationAbleExtension::GetAnnotationsPosition()
{
    RefreshAnnotations();
    CAstHierachyElement::TChildList& list = GetElementsList();
    CAstAnnotations* pCached = m_annotations.GetHolder().GetPointer();
    if (pCached == nullptr)
        return list.end();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == pCached)
            return it;
    }
    return list.end();
}

CAstAnnotations* CAstAnnotationAbleExtension::GetAnnotations()
{
    RefreshAnnotations();
    return m_annotations.GetHolder().GetPointer();
}

CAstAnnotations& CAstAnnotationAbleExtension::GetOrCreateAnnotations()
{
    RefreshAnnotations();
    if (CAstAnnotations* pCached = m_annotations.GetHolder().GetPointer())
        return *pCached;
    auto& created =
        GetElementsList().AddNew<CAstAnnotations>(CAstAnnotations::AnnotationsAttached);
    m_annotations.GetHolder().Set(&created);
    return created;
}

int CAstAnnotationAbleExtension::SetAnnotations(CAstAnnotations& annotations)
{
    m_annotations.GetHolder().Set(&annotations);
    return 0;
}

void CAstAnnotationAbleExtension::ClearAnnotations() { m_annotations.GetHolder().Clear(); }

bool CAstAnnotationAbleExtension::IsAnnotationsElement(
    const Quenta::Containers2::CHierarchyContainer& container)
{
    return dynamic_cast<const CAstAnnotations*>(&container) != nullptr;
}

} // namespace ProgramParser2
