#include <Diagram/Base/diagram.h>

namespace Diagram {

CDiagram::CDiagram()
{
    m_diagram = this;
    SetNotify(true);
}

CDiagram::~CDiagram()
{
    // The objects must be gone already; the indexes are only emptied.
    m_diagram = nullptr;
    m_names.clear();
    m_ids.clear();
}

CObject* CDiagram::FindObjectById(int32_t id) const
{
    auto it = m_ids.find(id);
    return it == m_ids.end() ? nullptr : it->second;
}

CObject* CDiagram::FindObjectByName(const QString& name) const
{
    auto it = m_names.find(name);
    return it == m_names.end() ? nullptr : it->second;
}

void CDiagram::RegisterId(CObject* object)
{
    if (object && object->GetId() != -1)
        m_ids[object->GetId()] = object;
}

void CDiagram::UnregisterId(CObject* object)
{
    if (object && object->GetId() != -1)
        m_ids.erase(object->GetId());
}

void CDiagram::RegisterName(CObject* object)
{
    if (object && !object->GetName().isEmpty())
        m_names[object->GetName()] = object;
}

void CDiagram::UnregisterName(CObject* object)
{
    if (object && !object->GetName().isEmpty())
        m_names.erase(object->GetName());
}

} // namespace Diagram
