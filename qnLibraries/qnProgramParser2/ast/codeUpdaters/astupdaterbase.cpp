#include <qnLibraries/qnProgramParser2/ast/codeUpdaters/astupdaterbase.h>

#include <qnCore/qnCommon/exception.h>

#include <algorithm>

namespace ProgramParser2 {

CAstUpdaterBase::~CAstUpdaterBase() = default;

int CAstUpdaterBase::OnLeaveHierarchyElement(CAstHierachyElement&, CAstElement&, TPosition)
{
    return UpdaterContinue;
}

bool CAstUpdaterBase::ProceedHierarchyElementChilds(CAstHierachyElement& parent)
{
    CAstHierachyElement::TChildList& list = parent.GetChilds();
    TPosition previous = list.end();
    TPosition current = list.begin();
    while (current != list.end()) {
        CAstElement& element = **current;
        if (m_handled.count(&element) != 0) {
            ++current;
            continue;
        }
        int result = ProceedElement(parent, element, current);
        if (result == UpdaterContinue || result == UpdaterDescendAndReread) {
            if (IsHierarchyElement(element))
                ProceedHierarchyElementChilds(static_cast<CAstHierachyElement&>(element));
            const int leave = OnLeaveHierarchyElement(parent, element, current);
            result = std::max(result, leave);
        }
        if (result == UpdaterContinue) {
            previous = current;
            ++current;
        } else if (result == UpdaterReread || result == UpdaterDescendAndReread) {
            current = previous == list.end() ? list.begin() : std::next(previous);
        } else {
            QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(L"Unknown enmResult value"));
        }
        m_handled.insert(&element);
    }
    return true;
}

CAstUpdaterBase::TPosition CAstUpdaterBase::RemoveChild(CAstHierachyElement& parent,
                                                        TPosition position)
{
    TPosition next;
    m_removed.emplace_back(parent.GetChilds().Detach(position, &next));
    return next;
}

CAstElement* CAstUpdaterBase::DetachChild(CAstHierachyElement& parent, TPosition position)
{
    return parent.GetChilds().Detach(position);
}

} // namespace ProgramParser2
