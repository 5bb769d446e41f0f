#pragma once

#include <Diagram/Base/object.h>
#include <Diagram/Base/objectdiagramdeclaration.h>

#include <QString>

#include <cstdint>
#include <map>

namespace Diagram {

class CManagerEditor;

// The root of a diagram tree: indexes its objects by id and by name and is bound to at most one
// editor.
class CDiagram : public CObject, public IObjectDiagramDeclaration
{
public:
    CDiagram();
    ~CDiagram() override;

    CObject* FindObjectById(int32_t id) const;
    CObject* FindObjectByName(const QString& name) const;
    void RegisterId(CObject* object);
    void UnregisterId(CObject* object);
    void RegisterName(CObject* object);
    void UnregisterName(CObject* object);

    CManagerEditor* GetEditor() const { return m_editor; }

private:
    CManagerEditor* m_editor = nullptr;
    std::map<int32_t, CObject*> m_ids;
    std::map<QString, CObject*> m_names;
};

} // namespace Diagram
