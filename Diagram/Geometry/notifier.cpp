#include <Diagram/Geometry/notifier.h>

void INotifier::AddSubscriber(Function::CAbstract* subscriber)
{
    if (!subscriber)
        return;
    if (!m_subscribers)
        m_subscribers = std::make_unique<TSubscribers>();
    m_subscribers->insert(subscriber);
}

void INotifier::RemoveSubscriber(Function::CAbstract* subscriber)
{
    if (subscriber && m_subscribers)
        m_subscribers->erase(subscriber);
}

bool INotifier::HasSubscriber(Function::CAbstract* subscriber) const
{
    return subscriber && m_subscribers && m_subscribers->count(subscriber) != 0;
}

void INotifier::NotifySubscribers()
{
    // A subscriber called may remove others, or itself, from the set; the set, once made, stays.
    const TSubscribers pass = *m_subscribers;
    for (Function::CAbstract* subscriber : pass) {
        if (m_subscribers->count(subscriber))
            subscriber->Invoke();
    }
}
