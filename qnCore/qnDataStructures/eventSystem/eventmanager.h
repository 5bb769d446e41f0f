// Delivers named events to their listeners in registration order until one stops the event.
#pragma once

#include <qnCore/qnDataStructures/eventSystem/event.h>
#include <qnCore/qnDataStructures/eventSystem/eventlistnerstatic.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta {

class CEventManager
{
public:
    CEventManager();
    virtual ~CEventManager();
    CEventManager(const CEventManager&) = delete;
    CEventManager& operator=(const CEventManager&) = delete;

    // The manager takes ownership; a null listener throws boost::bad_pointer.
    void AddListener(String::CSmartString<wchar_t> name, EventSystem::stEventListener* listener);
    void AddListener(String::CSmartString<wchar_t> name, EventSystem::PfnEventListener function);
    // Removes the earliest registration equal to the listener.
    void RemoveListener(String::CSmartString<wchar_t> name,
                        const EventSystem::stEventListener* listener);
    void RemoveListener(String::CSmartString<wchar_t> name, EventSystem::PfnEventListener function);
    bool HasListeners(String::CSmartString<wchar_t> name) const;
    void FireEvent(EventSystem::CEvent* event);

private:
    struct stImpl;
    stImpl* m_pImpl;
};

} // namespace Quenta
