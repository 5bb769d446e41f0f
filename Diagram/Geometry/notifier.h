#pragma once

#include <Diagram/Geometry/abstractfunction.h>

#include <cstddef>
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
    std::size_t GetSubscriberCount() const { return m_subscribers.size(); }

    // Calls every subscriber once; one removed during the pass is not called after its removal.
    void Notify();

private:
    std::set<Function::CAbstract*, Function::CAbstract::SerialLess> m_subscribers;
};
