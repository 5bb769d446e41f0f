#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Editor/managereditornotify.h>

#include <cstdint>
#include <map>
#include <set>

namespace Function {
class CAbstract;
}

namespace Diagram {

class CObject;
class CManagerEditor;
class IObjectSelect;
class IObjectHover;

// The selected objects, the top-level part of them, the selected ids and the hovered object;
// changes are reported once per outermost lock.
class IManagerEditorSelection : public InterfaceConcrete<IManagerEditorSelection, CManagerEditor>
{
public:
    explicit IManagerEditorSelection(CManagerEditor* owner);
    ~IManagerEditorSelection() override;

    bool Select(IObjectSelect* object);
    bool Deselect(IObjectSelect* object);
    bool DeselectAll();
    bool RefreshObject(CObject* object);
    void LockNotifications(bool unlock, bool notify);
    void NotifySelectionChanged();
    bool SetHovered(IObjectHover* hover);
    IObjectHover* GetHovered() const { return m_hovered; }

    const std::set<IObjectSelect*>& GetSelected() const { return m_selected; }
    const std::set<IObjectSelect*>& GetTopLevel() const { return m_topLevel; }
    const std::set<int32_t>& GetSelectedIds() const { return m_selectedIds; }
    // The owners of the selected objects.
    TsetDiagramObjects GetSelectedObjects() const;

private:
    std::set<IObjectSelect*> m_selected;
    std::set<IObjectSelect*> m_topLevel;
    std::map<IObjectSelect*, std::set<IObjectSelect*>> m_coveredBy;
    std::map<IObjectSelect*, std::set<IObjectSelect*>> m_closureCache;
    int32_t m_notifyLock = 0;
    bool m_notifyPending = false;
    IObjectHover* m_hovered = nullptr;
    std::set<int32_t> m_selectedIds;
    bool m_busy = false;
};

} // namespace Diagram
