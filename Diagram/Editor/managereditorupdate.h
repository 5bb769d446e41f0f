#pragma once

#include <Diagram/Base/interface.h>

#include <cstdint>
#include <set>
#include <vector>

namespace Diagram {

class CObject;
class CManagerEditor;

// The update lock: while it is held, object updates are listed, and the outermost unlock
// recalculates each listed object once, in the order first listed.
class IManagerEditorUpdate : public InterfaceConcrete<IManagerEditorUpdate, CManagerEditor>
{
public:
    explicit IManagerEditorUpdate(CManagerEditor* owner);
    ~IManagerEditorUpdate() override;

    void LockUpdates(bool unlock);
    void AddDeferred(CObject* object);
    void RemoveDeferred(CObject* object);
    int32_t GetLockCount() const { return m_lockCount; }
    bool IsFlushing() const { return m_flushing; }
    const std::vector<CObject*>& GetDeferred() const { return m_deferred; }

private:
    std::vector<CObject*> m_deferred;
    std::set<CObject*> m_deferredSet;
    int32_t m_lockCount = 0;
    bool m_flushing = false;
};

} // namespace Diagram
