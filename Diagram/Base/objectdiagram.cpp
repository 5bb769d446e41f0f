/*
 * Gives an object the services of the diagram at the root of its tree through a cached pointer.
 * SetParent has UpdateDiagramPointer refresh that pointer across a subtree; the value, image and
 * modified calls use it as it stands. Without a diagram, reads return empty results and writes are
 * dropped.
 */
#include <Diagram/Base/objectdiagram.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/object.h>
#include <Diagram/Editor/managereditor.h>

namespace Diagram {

IObjectDiagram::IObjectDiagram(CObject* owner) : InterfaceConcrete(owner) {}

IObjectDiagram::~IObjectDiagram() = default;

CDiagram* IObjectDiagram::UpdateDiagramPointer()
{
    CDiagram* diagram = GetRootDiagram();
    // With the same diagram the index entries still hold, so nothing is registered twice.
    if (diagram == m_diagram)
        return diagram;
    CObject* owner = GetPrimaryOwner();
    // LeaveDiagramIndex finds the diagram through m_diagram, so it must run before the pointer
    // changes, and JoinDiagramIndex after.
    if (owner)
        owner->LeaveDiagramIndex();
    m_diagram = diagram;
    if (owner)
        owner->JoinDiagramIndex();
    return diagram;
}

CValue IObjectDiagram::GetDeclaredValue(int32_t key)
{
    return m_diagram ? m_diagram->GetDeclaredValues().GetValue(key) : CValue();
}

void IObjectDiagram::SetDeclaredValue(int32_t key, const CValue& value)
{
    if (m_diagram)
        m_diagram->GetDeclaredValues().SetValue(key, value);
}

void IObjectDiagram::SetDiagramValue(int32_t key, const CValue& value)
{
    if (m_diagram)
        m_diagram->GetOwnValues().SetValue(key, value);
}

QImage* IObjectDiagram::AddImage(const QString& name, const QString& path)
{
    // The qualified name picks the diagram's image store, not this interface's forwarder of the
    // same name.
    return m_diagram ? m_diagram->IObjectDiagramDeclaration::AddImage(name, path) : nullptr;
}

bool IObjectDiagram::HasImage(const QString& name) const
{
    return m_diagram && m_diagram->IObjectDiagramDeclaration::HasImage(name);
}

QImage* IObjectDiagram::GetImage(const QString& name) const
{
    return m_diagram ? m_diagram->IObjectDiagramDeclaration::GetImage(name) : nullptr;
}

void IObjectDiagram::SetDiagramModified(bool modified)
{
    // Setting the same state again stops here, so the editor is told of real changes only.
    if (!m_diagram || m_diagram->IsModified() == modified)
        return;
    m_diagram->SetModified(modified);
    if (CManagerEditor* editor = m_diagram->GetEditor())
        editor->FireDiagramModifiedChanged(modified);
}

CDiagram* IObjectDiagram::GetRootDiagram() const
{
    CObject* owner = GetPrimaryOwner();
    return owner ? Quenta::CachedCast<CDiagram>(owner->GetRoot()) : nullptr;
}

} // namespace Diagram
