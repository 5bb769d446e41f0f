#include <qnCore/qnDataStructures/eventSystem/eventmanager.h>

#include <boost/ptr_container/exception.hpp>
#include <boost/ptr_container/ptr_list.hpp>
#include <boost/ptr_container/ptr_map.hpp>

#include <vector>

namespace Quenta {

using EventSystem::stEventListener;

// Listener lists are walked while listeners add and remove registrations; a removal during a
// firing only marks the entry, and the entries are unlinked once no firing walks the list.
struct CEventManager::stImpl
{
    struct stEntry
    {
        explicit stEntry(stEventListener* listener) : pListener(listener), bRemoved(false) {}
        ~stEntry() { delete pListener; }
        stEventListener* pListener;
        bool bRemoved;
    };
    struct stList
    {
        stList() : firingDepth(0) {}
        boost::ptr_list<stEntry> entries;
        int firingDepth;

        void Purge()
        {
            for (auto it = entries.begin(); it != entries.end();) {
                if (it->bRemoved)
                    it = entries.erase(it);
                else
                    ++it;
            }
        }
    };

    boost::ptr_map<String::CSmartString<wchar_t>, stList> lists;

    stList* Find(const String::CSmartString<wchar_t>& name)
    {
        auto it = lists.find(name);
        return it == lists.end() ? nullptr : it->second;
    }
};

CEventManager::CEventManager() : m_pImpl(new stImpl()) {}

CEventManager::~CEventManager()
{
    delete m_pImpl;
}

void CEventManager::AddListener(String::CSmartString<wchar_t> name, stEventListener* listener)
{
    stImpl::stList& list = m_pImpl->lists[name];
    if (listener == nullptr)
        throw boost::bad_pointer("Null pointer in 'push_back()'");
    list.entries.push_back(new stImpl::stEntry(listener));
}

void CEventManager::AddListener(String::CSmartString<wchar_t> name,
                                EventSystem::PfnEventListener function)
{
    AddListener(name, new EventSystem::stEventListnerStatic(function));
}

void CEventManager::RemoveListener(String::CSmartString<wchar_t> name,
                                   const stEventListener* listener)
{
    stImpl::stList* list = m_pImpl->Find(name);
    if (list == nullptr || listener == nullptr)
        return;
    for (auto it = list->entries.begin(); it != list->entries.end(); ++it) {
        if (it->bRemoved || !listener->IsEqual(it->pListener))
            continue;
        if (list->firingDepth > 0)
            it->bRemoved = true;
        else
            list->entries.erase(it);
        return;
    }
}

void CEventManager::RemoveListener(String::CSmartString<wchar_t> name,
                                   EventSystem::PfnEventListener function)
{
    EventSystem::stEventListnerStatic probe(function);
    RemoveListener(name, &probe);
}

bool CEventManager::HasListeners(String::CSmartString<wchar_t> name) const
{
    stImpl::stList* list = m_pImpl->Find(name);
    if (list == nullptr)
        return false;
    for (const stImpl::stEntry& entry : list->entries) {
        if (!entry.bRemoved)
            return true;
    }
    return false;
}

void CEventManager::FireEvent(EventSystem::CEvent* event)
{
    if (event == nullptr)
        return;
    const String::CSmartString<wchar_t> name = event->GetName();
    stImpl::stList* list = m_pImpl->Find(name);
    if (list == nullptr)
        return;

    struct stFiringGuard
    {
        explicit stFiringGuard(stImpl::stList& l) : list(l) { ++list.firingDepth; }
        ~stFiringGuard()
        {
            if (--list.firingDepth == 0)
                list.Purge();
        }
        stImpl::stList& list;
    } guard(*list);

    // Marked entries stay linked during the walk, so the iterator is never invalidated;
    // entries appended meanwhile are reached at the end.
    for (auto it = list->entries.begin(); it != list->entries.end(); ++it) {
        if (event->IsStopped())
            return;
        if (it->bRemoved)
            continue;
        it->pListener->Invoke(event);
    }
}

} // namespace Quenta
