/*
 * Checks the event manager through listeners that append one character to a shared string, so the
 * string left after a firing shows which of them ran and in what order. Fire clears the string,
 * sends a new event and returns what was collected. Listeners that change the manager while it is
 * firing reach it through a global pointer, which a test has to set before it fires.
 */
#include <qnCore/qnDataStructures/eventSystem/eventmanager.h>

#include <boost/ptr_container/exception.hpp>

#include <gtest/gtest.h>

#include <string>

using Quenta::CEventManager;
using Quenta::EventSystem::CEvent;
using Quenta::EventSystem::stEventListener;
using Quenta::EventSystem::stEventListnerStatic;

namespace {

std::string g_calls;
CEventManager* g_manager = nullptr;

bool ListenA(CEvent*) { g_calls += "A"; return true; }
bool ListenB(CEvent*) { g_calls += "B"; return true; }
bool ListenStop(CEvent* e) { g_calls += "S"; e->Stop(); return true; }
bool ListenAddsA(CEvent*) { g_calls += "+"; g_manager->AddListener(L"ev", &ListenA); return true; }
bool ListenRemovesB(CEvent*) { g_calls += "-"; g_manager->RemoveListener(L"ev", &ListenB); return true; }
bool ListenRemovesItself(CEvent*);
bool ListenRemovesItself(CEvent*)
{
    g_calls += "R";
    g_manager->RemoveListener(L"ev", &ListenRemovesItself);
    return true;
}

std::string Fire(CEventManager& manager, const wchar_t* name)
{
    g_calls.clear();
    // A stopped event stays stopped, so one kept from an earlier firing could reach nobody; a new
    // one is made for each call.
    CEvent event(name);
    manager.FireEvent(&event);
    return g_calls;
}

// A listener object of its own class, to check deletion and equality by type.
struct stCountingListener : stEventListener
{
    explicit stCountingListener(int* deleted) : m_pDeleted(deleted) {}
    ~stCountingListener() override { ++*m_pDeleted; }
    bool Invoke(CEvent*) override { g_calls += "C"; return true; }
    // Equality is identity here: removing one counting listener can't take out another of the same
    // class.
    bool IsEqual(const stEventListener* other) const override { return other == this; }
    int* m_pDeleted;
};

} // namespace

TEST(CEvent, NameStopAndParameters)
{
    CEvent event(L"Save");
    EXPECT_EQ(String::CSmartString<wchar_t>(L"Save"), event.GetName());
    EXPECT_FALSE(event.IsStopped());
    // A parameter that was never set is null, while one set to empty text is empty but not null.
    EXPECT_TRUE(event.GetParameter(L"x").IsNull());
    event.SetParameter(L"x", L"");
    EXPECT_FALSE(event.GetParameter(L"x").IsNull());
    EXPECT_TRUE(event.GetParameter(L"x").IsEmpty());
    event.SetParameter(L"x", L"1");
    EXPECT_EQ(String::CSmartString<wchar_t>(L"1"), event.GetParameter(L"x"));
    event.Stop();
    EXPECT_TRUE(event.IsStopped());
    CEvent unnamed(nullptr);
    EXPECT_TRUE(unnamed.GetName().IsNull());
}

TEST(CEventManager, DeliversInRegistrationOrderAndRemovesEarliestFirst)
{
    CEventManager manager;
    manager.AddListener(L"ev", &ListenA);
    manager.AddListener(L"ev", &ListenB);
    manager.AddListener(L"ev", &ListenA);
    manager.AddListener(L"other", &ListenA);
    EXPECT_EQ("ABA", Fire(manager, L"ev"));
    // Event names are case-sensitive: "EV" doesn't reach the listeners of "ev".
    EXPECT_EQ("", Fire(manager, L"EV"));
    // One call takes out one registration, the earliest equal one: A B A becomes B A. If the last
    // one went instead, the result would be AB.
    manager.RemoveListener(L"ev", &ListenA);
    EXPECT_EQ("BA", Fire(manager, L"ev"));
    EXPECT_EQ("A", Fire(manager, L"other"));
    manager.RemoveListener(L"ev", &ListenA);
    manager.RemoveListener(L"ev", &ListenB);
    EXPECT_FALSE(manager.HasListeners(L"ev"));
    EXPECT_TRUE(manager.HasListeners(L"other"));
    EXPECT_FALSE(manager.HasListeners(L"none"));
    // Removing from a name without listeners does nothing, and the firing below finds nobody.
    manager.RemoveListener(L"none", &ListenA);
    EXPECT_EQ("", Fire(manager, L"none"));
}

TEST(CEventManager, StopEndsDelivery)
{
    CEventManager manager;
    manager.AddListener(L"ev", &ListenA);
    manager.AddListener(L"ev", &ListenStop);
    manager.AddListener(L"ev", &ListenB);
    EXPECT_EQ("AS", Fire(manager, L"ev"));

    g_calls.clear();
    // Stopped before it is fired, the event reaches not even the first listener.
    CEvent stopped(L"ev");
    stopped.Stop();
    manager.FireEvent(&stopped);
    EXPECT_EQ("", g_calls);
}

TEST(CEventManager, ChangesDuringAFiring)
{
    CEventManager manager;
    g_manager = &manager;
    manager.AddListener(L"ev", &ListenAddsA);
    // A listener added during a firing is at the end of the list and still gets the current event,
    // hence the A after the plus.
    EXPECT_EQ("+A", Fire(manager, L"ev"));

    CEventManager removing;
    g_manager = &removing;
    removing.AddListener(L"ev", &ListenRemovesB);
    removing.AddListener(L"ev", &ListenB);
    removing.AddListener(L"ev", &ListenA);
    // B was registered when the firing began but is removed before its turn, so it isn't called.
    EXPECT_EQ("-A", Fire(removing, L"ev"));

    // The running listener removes itself: the walk goes on safely with the next one.
    CEventManager self;
    g_manager = &self;
    self.AddListener(L"ev", &ListenRemovesItself);
    self.AddListener(L"ev", &ListenB);
    self.AddListener(L"ev", &ListenRemovesItself);
    // The first R removes the earliest registration, which is the one running; B follows, then the
    // second R removes itself too. The next firing therefore finds B alone.
    EXPECT_EQ("RBR", Fire(self, L"ev"));
    EXPECT_EQ("B", Fire(self, L"ev"));
    g_manager = nullptr;
}

TEST(CEventManager, OwnsListenerObjects)
{
    int deleted = 0;
    {
        CEventManager manager;
        stCountingListener* first = new stCountingListener(&deleted);
        manager.AddListener(L"ev", first);
        manager.AddListener(L"ev", new stCountingListener(&deleted));
        EXPECT_EQ("CC", Fire(manager, L"ev"));
        manager.RemoveListener(L"ev", first);
        // The manager owns the object and deletes it on removal, so first must not be used after
        // this.
        EXPECT_EQ(1, deleted);
        EXPECT_EQ("C", Fire(manager, L"ev"));

        // The probe lives on the stack and serves just for comparison. It equals no registered
        // listener, so nothing is removed and the count stays at 1.
        stEventListnerStatic probe(&ListenA);
        manager.RemoveListener(L"ev", &probe);
        EXPECT_EQ(1, deleted);

        // A null listener is refused with an exception, and the name it was meant for is left
        // without listeners.
        EXPECT_THROW(manager.AddListener(L"null", static_cast<stEventListener*>(nullptr)),
                     boost::bad_pointer);
        EXPECT_FALSE(manager.HasListeners(L"null"));
    }
    // The listener still registered is deleted with the manager: one from the removal and one here
    // make 2.
    EXPECT_EQ(2, deleted);
}
