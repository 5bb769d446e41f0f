#include <Diagram/Interfaces/objectselect.h>

#include <Diagram/Base/object.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditorselection.h>

namespace Diagram {

IObjectSelect::IObjectSelect(CObject* owner) : InterfaceConcrete(owner) {}

IObjectSelect::~IObjectSelect()
{
    for (IObjectSelect* referrer : m_referrers) {
        referrer->m_linked.erase(this);
        referrer->m_parts.erase(this);
    }
    for (IObjectSelect* other : m_linked)
        other->m_referrers.erase(this);
    for (IObjectSelect* other : m_parts)
        other->m_referrers.erase(this);
}

void IObjectSelect::OnSelectionChanged()
{
    CObject* owner = GetPrimaryOwner();
    CManagerEditor* editor = owner ? owner->GetEditor() : nullptr;
    IManagerEditorSelection* selection = editor ? editor->GetSelection() : nullptr;
    if (!selection)
        return;
    const auto parts = m_parts;
    for (IObjectSelect* part : parts) {
        if (m_selected)
            selection->Select(part);
        else
            selection->Deselect(part);
    }
}

void IObjectSelect::SetSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    OnSelectionChanged();
}

void IObjectSelect::Link(IObjectSelect* other)
{
    if (!other)
        return;
    m_linked.insert(other);
    other->m_referrers.insert(this);
}

void IObjectSelect::AddPart(IObjectSelect* other)
{
    if (!other)
        return;
    m_parts.insert(other);
    other->m_referrers.insert(this);
}

} // namespace Diagram
