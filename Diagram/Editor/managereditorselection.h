#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Base/objectfunction.h>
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
    // Mode 1 passes each object's owner to the static function object, mode 2 calls the member
    // function object on the selection interface; the called function may deselect the object.
    void ForEachSelected(int mode, ObjectFunctionAbstract<CObject>* function,
                         ObjectFunctionAbstract<IObjectSelect>* member);
    void ForEachTopLevel(int mode, ObjectFunctionAbstract<CObject>* function,
                         ObjectFunctionAbstract<IObjectSelect>* member);
    // An object leaves the diagram: it leaves the selection and the hover, and its cached
    // closure goes, so that a new object at the same address starts afresh.
    void ForgetObject(CObject* object);

    const std::set<IObjectSelect*>& GetSelected() const { return m_selected; }
    const std::set<IObjectSelect*>& GetTopLevel() const { return m_topLevel; }
    const std::set<int32_t>& GetSelectedIds() const { return m_selectedIds; }
    // The owners of the selected objects.
    TsetDiagramObjects GetSelectedObjects() const;

    bool MarkSelected(IObjectSelect* object);
    bool UnmarkAll();
    void ClearTopLevel();
    void AddToTopLevel(IObjectSelect* object);
    void RemoveFromTopLevel(IObjectSelect* object);
    void CollectClosure(IObjectSelect* object, std::set<IObjectSelect*>& closure) const;
    void RecomputeClosure(IObjectSelect* object);

private:
    const std::set<IObjectSelect*>& ClosureOf(IObjectSelect* object);
    void DropClosure(IObjectSelect* object);
    void ForEach(const std::set<IObjectSelect*>& objects, int mode,
                 ObjectFunctionAbstract<CObject>* function,
                 ObjectFunctionAbstract<IObjectSelect>* member);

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
