#include <Diagram/Editor/managereditorselection.h>

#include <Diagram/Base/object.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Interfaces/objectselect.h>

namespace Diagram {

IManagerEditorSelection::IManagerEditorSelection(CManagerEditor* owner) : InterfaceConcrete(owner)
{
}

IManagerEditorSelection::~IManagerEditorSelection() = default;

bool IManagerEditorSelection::Select(IObjectSelect*) { return false; }

bool IManagerEditorSelection::Deselect(IObjectSelect*) { return false; }

bool IManagerEditorSelection::DeselectAll() { return false; }

bool IManagerEditorSelection::RefreshObject(CObject*) { return false; }

void IManagerEditorSelection::LockNotifications(bool, bool) {}

void IManagerEditorSelection::NotifySelectionChanged() {}

bool IManagerEditorSelection::SetHovered(IObjectHover*) { return false; }

TsetDiagramObjects IManagerEditorSelection::GetSelectedObjects() const
{
    TsetDiagramObjects objects;
    for (IObjectSelect* s : m_selected) {
        if (CObject* owner = s->GetPrimaryOwner())
            objects.insert(owner);
    }
    return objects;
}

} // namespace Diagram
