#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Base/managervalue.h>
#include <Diagram/Base/value.h>

#include <QString>

#include <cstdint>

class QImage;

namespace Diagram {

class CObject;
class CDiagram;

// Every object's access to its diagram: the diagram pointer and the diagram's shared services.
class IObjectDiagram : public InterfaceConcrete<IObjectDiagram, CObject>
{
public:
    explicit IObjectDiagram(CObject* owner);
    ~IObjectDiagram() override;

    CDiagram* GetDiagram() const { return m_diagram; }

    // Points the diagram pointer at the root of the owner's tree when that is a diagram, else
    // null; the owner's id and name move from the old diagram's index to the new one's.
    CDiagram* UpdateDiagramPointer();
    // The same lookup without storing.
    CDiagram* GetRootDiagram() const;

    // Values of the object itself, and of the diagram; the diagram operations need a diagram.
    CManagerValue& GetOwnValues() { return m_values; }
    CValue GetOwnValue(int32_t key) { return m_values.GetValue(key); }
    CValue GetDeclaredValue(int32_t key);
    void SetDeclaredValue(int32_t key, const CValue& value);
    void SetDiagramValue(int32_t key, const CValue& value);

    // The diagram's image cache, by name.
    QImage* AddImage(const QString& name, const QString& path);
    bool HasImage(const QString& name) const;
    QImage* GetImage(const QString& name) const;

    // Sets the diagram's modified mark; a change reaches the editor's notification.
    void SetDiagramModified(bool modified);

protected:
    CManagerValue m_values;
    CDiagram* m_diagram = nullptr;
};

} // namespace Diagram
