/*
 * Collects objects to update while a lock is held and updates them when the last lock goes. The
 * vector keeps their order and the set keeps out duplicates. Lock calls made during the flush are
 * ignored, and an unlock without a lock does nothing.
 */
#include <Diagram/Editor/managereditorupdate.h>

#include <Diagram/Base/object.h>
#include <Diagram/Editor/managereditor.h>

#include <algorithm>

namespace Diagram {

IManagerEditorUpdate::IManagerEditorUpdate(CManagerEditor* owner) : InterfaceConcrete(owner) {}

IManagerEditorUpdate::~IManagerEditorUpdate() = default;

void IManagerEditorUpdate::LockUpdates(bool unlock)
{
    if (m_flushing)
        return;
    if (!unlock) {
        ++m_lockCount;
        return;
    }
    if (m_lockCount > 1) {
        --m_lockCount;
        return;
    }
    if (m_lockCount != 1)
        return;
    m_lockCount = 0;
    m_flushing = true;
    // An object removed during the flush leaves the set and is skipped.
    for (size_t i = 0; i < m_deferred.size(); ++i) {
        CObject* object = m_deferred[i];
        if (object && m_deferredSet.count(object))
            object->Update();
    }
    m_flushing = false;
    m_deferred.clear();
    m_deferredSet.clear();
}

void IManagerEditorUpdate::AddDeferred(CObject* object)
{
    if (!object || !object->IsInitialised())
        return;
    if (m_deferredSet.insert(object).second)
        m_deferred.push_back(object);
}

void IManagerEditorUpdate::RemoveDeferred(CObject* object)
{
    if (!m_deferredSet.erase(object))
        return;
    // Blanked rather than erased, so the index of a running flush stays right; objects added
    // meanwhile join the end and are reached by the same loop.
    std::replace(m_deferred.begin(), m_deferred.end(), object, static_cast<CObject*>(nullptr));
}

} // namespace Diagram
