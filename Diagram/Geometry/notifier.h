#pragma once

#include <Diagram/Geometry/abstractfunction.h>

#include <cstddef>
#include <memory>
#include <set>

// A value that calls its subscribers back when it really changes. Copies start without
// subscribers; assignment never carries them over.
class INotifier
{
public:
    INotifier() = default;
    INotifier(const INotifier&) {}
    INotifier& operator=(const INotifier&) { return *this; }
    // Inline: positions and sizes, made and dropped by the million, carry it.
    virtual ~INotifier() = default;

    void AddSubscriber(Function::CAbstract* subscriber);
    void RemoveSubscriber(Function::CAbstract* subscriber);
    bool HasSubscriber(Function::CAbstract* subscriber) const;
    std::size_t GetSubscriberCount() const { return m_subscribers ? m_subscribers->size() : 0; }

    // Calls every subscriber once; one removed during the pass is not called after its removal.
    // Inline for the common case: a value nobody subscribes to.
    void Notify()
    {
        if (m_subscribers && !m_subscribers->empty())
            NotifySubscribers();
    }

private:
    using TSubscribers = std::set<Function::CAbstract*, Function::CAbstract::SerialLess>;
    void NotifySubscribers();

    // Made with the first subscriber: nearly every value has none, and a route's points, copied
    // and compared by the million, were mostly the room of an empty set.
    std::unique_ptr<TSubscribers> m_subscribers;
};
