/*
 * Runs server transports and whole servers in threads of their own and checks how they start,
 * serve, stop and go away. The TCP transports use the local host, and the in-memory transport
 * answers without a network. Each test calls App() before it uses Qt objects. A stopped thread
 * object is not gone at once: it waits for deferred deletion, which the tests carry out with
 * DeleteLaterObjects, and a server owned by the thread is destroyed at that point.
 */
#include <qnLibraries/qnRemoteService/core/remoteserver.h>
#include <qnLibraries/qnRemoteService/core/remoteserverstandalonethread.h>
#include <qnLibraries/qnRemoteService/core/remoteservertransportthread.h>
#include <qnLibraries/qnRemoteService/protocol/protocolstream.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/services/nosecurity.h>
#include <qnLibraries/qnRemoteService/transport/transportqtnetworkclient2.h>
#include <qnLibraries/qnRemoteService/transport/transportqtnetworkserver2.h>
#include <qnLibraries/qnRemoteService/transport/transportunittestclientserver.h>
#include <qnLibraries/qnRemoteService/utils/exceptionhandlerempty.h>

#include "qnLibraries/qnRemoteService/remotetestsupport.h"
#include "qnLibraries/qnRemoteService/testservice.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace Quenta::RemoteService;
using String::CSmartString;

namespace {

// The command "echo" answers with the value of "text", so a test can compare the result with what
// it sent.
stRequestStruct EchoRequest(const char* text)
{
    stRequestStruct request;
    request.strService = "echoService";
    request.strCommand = "echo";
    request.params["text"].SetNarrow(text);
    return request;
}

// Deferred deletion normally happens in an event loop, which the tests do not run. Sending the
// posted events here, with null for any receiver, carries it out at a known moment.
void DeleteLaterObjects()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(CRemoteServerTransportThread, GivesUpAndReportsWhenTheTransportCannotListen)
{
    RemoteServiceTest::App();
    CProtocolStream protocol;
    // Port 0 lets the system choose a free port. The transport then occupies it, so the second
    // one, which asks for the same port, can't listen.
    CTransportQtNetworkServer2 taken(&protocol, 0, 1000, nullptr,
                                     QHostAddress(QHostAddress::LocalHost));
    taken.StartListening(false);
    ASSERT_TRUE(taken.IsListening());

    CExceptionHandlerEmpty hook;
    CRemoteServer server(hook);
    const long handle = server.AddServerTransport(
        new CTransportQtNetworkServer2(&protocol, taken.GetListeningPort(), 1000, nullptr,
                                       QHostAddress(QHostAddress::LocalHost)),
        true);
    RemoteServiceTest::CTraceCapture traces;
    const auto start = std::chrono::steady_clock::now();
    try {
        server.StartListeningInThread(handle);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(String::ConvertToStdString(e.GetErrorMessage()),
                  "The server transport did not start listening in its thread");
    }
    // The start has to give up soon after the thread failed and must not hang waiting for a
    // transport that will never listen.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
    // The reason is written to the trace from within the thread. The caller's exception has only
    // the general text.
    EXPECT_NE(traces.Text().find("#ERROR in CRemoteServerTransportThread:"), std::string::npos);
    EXPECT_NE(traces.Text().find("Can't listen on address"), std::string::npos);
    // After a failed start no thread may stay attached to the transport.
    EXPECT_EQ(server.GetServerTransportStructure(handle).thread, nullptr);
    EXPECT_FALSE(server.IsListening(handle));
    taken.StopListening();
}

TEST(CRemoteServerTransportThread, StopOfAStoppedTransportWaitsOnlyForTheThread)
{
    RemoteServiceTest::App();
    CProtocolStream protocol;
    CTransportQtNetworkServer2 transport(&protocol, 0, 1000, nullptr,
                                         QHostAddress(QHostAddress::LocalHost));
    // QPointer becomes null when the thread object is deleted, so the test can ask about the
    // object without touching freed memory.
    QPointer<CRemoteServerTransportThread> thread(
        CRemoteServerTransportThread::StartTransport(&transport));
    ASSERT_TRUE(thread->IsListening());
    // The transport is stopped behind the thread's back. StopTransport below then finds nothing
    // left to stop and still has to wait for the thread to end.
    transport.StopListening();
    EXPECT_FALSE(thread->IsListening());
    thread->StopTransport();
    // The thread object may still be used here, as its deletion is pending until
    // DeleteLaterObjects runs.
    EXPECT_TRUE(thread->isFinished());
    DeleteLaterObjects();
    EXPECT_TRUE(thread.isNull());
    // Back with its owner, the transport listens again from here.
    transport.StartListening(false);
    EXPECT_TRUE(transport.IsListening());
    transport.StopListening();
}

TEST(CRemoteServerStandaloneThread, ServesEveryTransportAndDestroysTheServerItOwns)
{
    RemoteServiceTest::App();
    CProtocolStream protocol;
    CExceptionHandlerEmpty hook;
    int destroyed = 0;
    CRemoteServer* server = new CRemoteServer(hook);
    server->RegisterRemoteService(
        new RemoteServiceTest::CEchoService(&CNoSecurity::Instance(), &destroyed), true);
    // The server owns this transport. The pointer is kept to read the chosen port and later the
    // listening state, and is valid until the server is destroyed.
    CTransportQtNetworkServer2* tcp = new CTransportQtNetworkServer2(
        &protocol, 0, 3000, nullptr, QHostAddress(QHostAddress::LocalHost));
    server->AddServerTransport(tcp, true);
    // Not owned by the server, so it must still exist when the server goes, which happens in
    // DeleteLaterObjects below.
    CTransportUnitTestClientServer memory(&protocol);
    server->AddServerTransport(&memory, false);

    // With true the thread takes over the server, so the test does not delete it.
    QPointer<CRemoteServerStandaloneThread> thread(
        CRemoteServerStandaloneThread::StartServer(server, true));
    // Handle 0 asks for both transports, so StartServer returns when each of them listens.
    EXPECT_TRUE(server->IsListening(0));
    EXPECT_TRUE(thread->IsServing());

    // Connections are accepted in the thread's own event loop.
    CTransportQtNetworkClient2 client(&protocol, CSmartString<wchar_t>(L"127.0.0.1"),
                                      tcp->GetListeningPort(), 3000);
    stRequestStruct request = EchoRequest("over tcp");
    stResponseStruct response;
    client.SendRequest(request, response);
    EXPECT_TRUE(response.result == "over tcp");
    stRequestStruct direct = EchoRequest("in memory");
    stResponseStruct answered;
    memory.SendRequest(direct, answered);
    EXPECT_TRUE(answered.result == "in memory");

    thread->StopServer();
    EXPECT_FALSE(memory.IsListening());
    EXPECT_FALSE(tcp->IsListening());
    // Stopping ends the listening but leaves the server and its service alive. They go with the
    // thread object, which is why the counter turns to 1 after the deferred deletion.
    EXPECT_EQ(destroyed, 0);
    DeleteLaterObjects();
    EXPECT_TRUE(thread.isNull());
    EXPECT_EQ(destroyed, 1);
}

TEST(CRemoteServerStandaloneThread, LeavesAServerItDoesNotOwnAndFailsWithinTheLimit)
{
    RemoteServiceTest::App();
    CProtocolStream protocol;
    CExceptionHandlerEmpty hook;
    int destroyed = 0;
    {
        // The server lives on the stack and is passed with false, so the thread must not delete
        // it.
        CRemoteServer server(hook);
        server.RegisterRemoteService(
            new RemoteServiceTest::CEchoService(&CNoSecurity::Instance(), &destroyed), true);
        CTransportUnitTestClientServer memory(&protocol);
        server.AddServerTransport(&memory, false);
        // The returned pointer is used for this one call and not kept, because the thread object
        // is deleted in the next line.
        CRemoteServerStandaloneThread::StartServer(&server, false)->StopServer();
        DeleteLaterObjects();
        EXPECT_EQ(destroyed, 0);
        stRequestStruct request = EchoRequest("still here");
        stResponseStruct response;
        // The server and its service still answer after the thread is gone, here by a direct call
        // through memory.
        memory.SendRequest(request, response);
        EXPECT_TRUE(response.result == "still here");

        // A port that is taken: the start ends with the thread and reports it.
        CTransportQtNetworkServer2 taken(&protocol, 0, 1000, nullptr,
                                         QHostAddress(QHostAddress::LocalHost));
        taken.StartListening(false);
        // Takes the in-memory transport out, so the one with the occupied port is the server's
        // only transport and decides the start.
        server.RemoveAllTransports();
        server.AddServerTransport(
            new CTransportQtNetworkServer2(&protocol, taken.GetListeningPort(), 1000, nullptr,
                                           QHostAddress(QHostAddress::LocalHost)),
            true);
        RemoteServiceTest::CTraceCapture traces;
        EXPECT_THROW(CRemoteServerStandaloneThread::StartServer(&server, false), Quenta::exception);
        EXPECT_NE(traces.Text().find("#ERROR in CRemoteServerStandaloneThread:"),
                  std::string::npos);
        taken.StopListening();
    }
    // The service is destroyed once, by the server at the end of the block. Neither the stopped
    // thread nor the failed start did it before.
    EXPECT_EQ(destroyed, 1);
}
