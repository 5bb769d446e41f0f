#include <Diagram/Geometry/notifier.h>

void INotifier::AddSubscriber(Function::CAbstract* subscriber)
{
    if (subscriber)
        m_subscribers.insert(subscriber);
}

void INotifier::RemoveSubscriber(Function::CAbstract* subscriber)
{
    if (subscriber)
        m_subscribers.erase(subscriber);
}

bool INotifier::HasSubscriber(Function::CAbstract* subscriber) const
{
    return subscriber && m_subscribers.count(subscriber) != 0;
}

void INotifier::Notify()
{
    if (m_subscribers.empty())
        return;
    const auto pass = m_subscribers;
    for (Function::CAbstract* subscriber : pass) {
        if (m_subscribers.count(subscriber))
            subscriber->Invoke();
    }
}
