/*
 * Runs real TCP servers on loopback and queries them with blocking clients, to pin down how many
 * connections are handled at once, what a stop waits for, where handler failures go and who
 * deletes the handler. A test typically builds a CCountingHandler, passes its address to an
 * stServerRun, which starts the server on its own thread, and calls Ask, which sends one int32 and
 * expects that number plus one. The handler's atomics are the state shared between the serving
 * threads and the test's thread. The handler is declared before the run, so it is destroyed after
 * the run has stopped the server.
 */
#include <qnQt/qnQtNetwork/networkProtocol/inetworkclienthandler.h>
#include <qnQt/qnQtNetwork/networkProtocol/inetworkserverhandler.h>
#include <qnQt/qnQtNetwork/networkProtocol/networkqttcp.h>
#include <qnQt/qnQtNetwork/networkProtocol/networkqttcpclient.h>
#include <qnQt/qnQtNetwork/networkProtocol/networkqttcpserver.h>
#include <qnQt/qnQtNetwork/networkProtocol/networkqttcpserverstandalonethread.h>

#include "qnQt/qnQtNetwork/networktestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <boost/exception/diagnostic_information.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Quenta::QtExt;
using String::CSmartString;

namespace {

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

// Echoes one int32 incremented, after holding the connection for a while; counts how many
// connections it serves at once. With a gate, the first connections wait until that many are
// served together (at most a few seconds), so the count does not hang on the machine's speed.
class CCountingHandler : public INetworkServerHandler
{
public:
    explicit CCountingHandler(int holdMs, int gate = 0) : m_holdMs(holdMs), m_gate(gate) {}

    bool OnClientConnection(CNetworkQtTcp* socket) override
    {
        // The incremented count includes this connection. The loop lifts peak to it without a
        // lock: if another thread changed peak first, compare_exchange_weak reloads seen and the
        // comparison is made again. With peak at 3 and two threads holding 4 and 5, peak ends at 5
        // in either order.
        const int now = ++active;
        int seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
        // With gate 0 the first connection opens the gate itself, since now is at least 1.
        // released is not reset, so connections after the gate has opened pass straight through.
        if (now >= m_gate)
            released = true;
        // Without the deadline, a server that serves fewer connections than the gate asks for
        // would hang the test; this way the wait ends and the check of peak fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        while (!released && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const long value = socket->ReadInt32();
        std::this_thread::sleep_for(std::chrono::milliseconds(m_holdMs));
        // Both counters change before the answer or the throw, so a client that has read its
        // answer is already counted in served, and failing calls are counted there too.
        --active;
        ++served;
        if (value == 13) {
            Quenta::exception e(false);
            e << Quenta::MakeErrorMessage(L"unlucky");
            if (bHide)
                e.SetParameter("hide-exception", "true");
            // Counted after bHide was read and before the throw: a test that sees the new count
            // may flip bHide, but can't yet rely on OnServerUnhandledException having run.
            ++thrown;
            QN_THROW(e);
        }
        socket->WriteInt32(int(value) + 1);
        return true;
    }
    void OnServerUnhandledException(boost::exception& e) override
    {
        // The serving threads add to the list while the test may read it, hence the lock. The text
        // is kept because the exception is only lent by reference.
        std::lock_guard<std::mutex> lock(m_mutex);
        failures.push_back(boost::diagnostic_information(e));
    }
    std::vector<std::string> Failures()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return failures;
    }

    // These are polled by the test while connections run; the mutex below guards only the list of
    // failures.
    std::atomic<int> active{0};
    std::atomic<int> peak{0};
    std::atomic<int> served{0};
    std::atomic<bool> released{false};
    std::atomic<int> thrown{0};
    std::atomic<bool> bHide{false};

private:
    int m_holdMs;
    int m_gate;
    std::mutex m_mutex;
    std::vector<std::string> failures;
};

// Sends an int32 and reads the answer.
class CAskingHandler : public INetworkClientHandler
{
public:
    bool OnConnected(CNetworkQtTcp* socket, void* context) override
    {
        const int value = *static_cast<int*>(context);
        socket->WriteInt32(value);
        // No answer is read for these two values. For 13 the server throws instead of answering;
        // for 0 it does answer, and the false shows what Execute makes of a handler's refusal.
        if (value == 13 || value == 0)
            return false;
        return socket->ReadInt32() == value + 1;
    }
};

// Each call has a client and a handler of its own, so several threads may ask at once. Callers
// that want true must avoid 0 and 13.
bool Ask(unsigned short port, int value)
{
    CNetworkQtTcpClient client(CSmartString<wchar_t>(L"127.0.0.1"), port, 3000, 3000);
    CAskingHandler handler;
    return client.Execute(&handler, &value);
}

struct stServerRun
{
    explicit stServerRun(INetworkServerHandler* handler)
    {
        NetworkTest::App();
        // Port 0 lets the system pick a free port, which Port() then reports. The false leaves the
        // handler with the caller, so it must outlive this object.
        thread.reset(CNetworkQtTcpServerStandaloneThread::Start(
            handler, 3000, false, 0, QHostAddress(QHostAddress::LocalHost)));
    }
    ~stServerRun()
    {
        // The pointer is empty if a test has reset it. After a test's own Stop this is a second
        // call, so Stop must bear being repeated.
        if (thread)
            thread->Stop();
    }
    unsigned short Port() const { return thread->GetServerPort(); }

    std::unique_ptr<CNetworkQtTcpServerStandaloneThread> thread;
};

} // namespace

TEST(CNetworkQtTcpServer, ServesTwentyConnectionsAtOnce)
{
    // The gate keeps the first twenty connections active until they are together. A peak below 20
    // means the gate timed out; one above 20 means some of the 25 clients got past the limit.
    CCountingHandler handler(200, 20);
    stServerRun run(&handler);
    ASSERT_TRUE(run.thread->IsListening());
    std::vector<std::thread> clients;
    std::atomic<int> answered{0};
    // i is copied because the loop changes it while the threads run. The values 101 to 125 stay
    // clear of 0 and 13.
    for (int i = 1; i <= 25; ++i)
        clients.emplace_back([&, i]() { answered += Ask(run.Port(), i + 100) ? 1 : 0; });
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(answered.load(), 25);
    EXPECT_EQ(handler.served.load(), 25);
    EXPECT_EQ(handler.peak.load(), 20);
}

TEST(CNetworkQtTcpServer, StopWaitsForRunningConnections)
{
    CCountingHandler handler(600);
    stServerRun run(&handler);
    std::vector<std::thread> clients;
    for (int i = 1; i <= 2; ++i)
        clients.emplace_back([&, i]() { Ask(run.Port(), i); });
    // Stop must not come before both connections are inside the handler, or there would be nothing
    // for it to wait for.
    while (handler.active.load() < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    run.thread->Stop();
    // Checked before the clients are joined, so only the waiting inside Stop can have brought the
    // count to 2.
    EXPECT_EQ(handler.served.load(), 2);
    EXPECT_FALSE(run.thread->IsListening());
    for (std::thread& client : clients)
        client.join();
    // Comes after the joins because the client threads reach the port through this pointer.
    run.thread.reset();
}

TEST(CNetworkQtTcpServer, HiddenFailuresStayQuietAndOthersReachTheHandler)
{
    CCountingHandler handler(0);
    stServerRun run(&handler);
    handler.bHide = true;
    // The asking client does not wait for the failing call, so the server may take it up
    // only after the next one: each failure must have been raised before the switch flips.
    const auto thrownWithin = [&handler](int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (handler.thrown.load() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return handler.thrown.load() == count;
    };
    EXPECT_FALSE(Ask(run.Port(), 13));
    EXPECT_TRUE(Ask(run.Port(), 1));
    EXPECT_TRUE(thrownWithin(1));
    EXPECT_TRUE(handler.Failures().empty());
    handler.bHide = false;
    EXPECT_FALSE(Ask(run.Port(), 13));
    EXPECT_TRUE(Ask(run.Port(), 2));
    EXPECT_TRUE(thrownWithin(2));
    // A thrown failure may still be on its way to the handler, so the list is read only after Stop
    // has waited for the connections to end.
    run.thread->Stop();
    EXPECT_EQ(handler.served.load(), 4);
    ASSERT_EQ(handler.Failures().size(), 1u);
    EXPECT_NE(handler.Failures().front().find("unlucky"), std::string::npos);
}

TEST(CNetworkQtTcpClient, ReturnsTheHandlersAnswerAndFailsWithoutServer)
{
    CCountingHandler handler(0);
    unsigned short port = 0;
    {
        stServerRun run(&handler);
        port = run.Port();
        EXPECT_TRUE(Ask(port, 5));
        EXPECT_FALSE(Ask(port, 0));
    }
    // The run's destructor has stopped the server, so nothing listens on the remembered port; this
    // gives an exception, not a false.
    EXPECT_THROW(Ask(port, 5), Quenta::exception);
}

TEST(CNetworkQtTcpServerStandaloneThread, StartFailsWithinItsLimitWhenThePortIsTaken)
{
    CCountingHandler handler(0);
    stServerRun first(&handler);
    // Set up after the first server has started, so the captured text belongs to the second start.
    NetworkTest::CTraceCapture traces;
    const auto start = std::chrono::steady_clock::now();
    try {
        CNetworkQtTcpServerStandaloneThread::Start(&handler, 1000, false, first.Port(),
                                                   QHostAddress(QHostAddress::LocalHost));
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), "The server thread did not start listening on port [" +
                                    std::to_string(first.Port()) + "]");
    }
    // The limit passed to Start is 1000 ms; the wider bound leaves room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
    EXPECT_NE(traces.Text().find("#ERROR in TestServerThread: "), std::string::npos);
    EXPECT_NE(traces.Text().find("Can't listen on address [127.0.0.1] and port"),
              std::string::npos)
        << traces.Text();
}

TEST(CNetworkQtTcpServer, ListenFailureNamesAddressAndPort)
{
    CCountingHandler handler(0);
    stServerRun first(&handler);
    // Listening on the test's own thread brings the cause straight to the caller, where the
    // standalone thread leaves it in the trace.
    CNetworkQtTcpServer server(&handler, 1000, 1000);
    try {
        server.Listen(first.Port(), QHostAddress(QHostAddress::LocalHost));
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        // Searching backwards from position 0 can match only there, which makes this a prefix
        // test. The system's error text after the bracket may vary.
        EXPECT_EQ(MessageOf(e).rfind("Can't listen on address [127.0.0.1] and port [" +
                                         std::to_string(first.Port()) + "]. Error: [",
                                     0),
                  0u);
    }
    EXPECT_FALSE(server.IsListeningNow());
}

TEST(CNetworkQtTcpServerStandaloneThread, DeletesTheHandlerItOwns)
{
    struct CCountedHandler : public CCountingHandler
    {
        explicit CCountedHandler(int& deleted) : CCountingHandler(0), m_deleted(deleted) {}
        ~CCountedHandler() override { ++m_deleted; }
        int& m_deleted;
    };
    int deleted = 0;
    NetworkTest::App();
    {
        std::unique_ptr<CNetworkQtTcpServerStandaloneThread> thread(
            CNetworkQtTcpServerStandaloneThread::Start(new CCountedHandler(deleted), 1000, true, 0,
                                                       QHostAddress(QHostAddress::LocalHost)));
        EXPECT_TRUE(Ask(thread->GetServerPort(), 7));
        thread->Stop();
        EXPECT_FALSE(thread->IsListening());
        // Stop ends the server but leaves the handler alive; it is deleted together with the
        // thread object at the end of this block.
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
}
