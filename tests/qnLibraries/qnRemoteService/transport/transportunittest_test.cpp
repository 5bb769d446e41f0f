#include <qnLibraries/qnRemoteService/core/remoteserver.h>
#include <qnLibraries/qnRemoteService/services/iremoteproxy.h>
#include <qnLibraries/qnRemoteService/services/nosecurity.h>
#include <qnLibraries/qnRemoteService/transport/transportunittestclientserver.h>
#include <qnLibraries/qnRemoteService/transport/transportunittestmediaaccessor.h>
#include <qnLibraries/qnRemoteService/utils/exceptionhandlerempty.h>

#include "qnLibraries/qnRemoteService/testservice.h"

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Quenta::RemoteService;
using String::CSmartString;

namespace {

std::string Str(const CSmartString<char>& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

class CEchoProxy : public IRemoteProxy
{
public:
    using IRemoteProxy::IRemoteProxy;

    std::string Echo(const char* command, const char* text)
    {
        stRequestStruct request;
        request.strService = "echoService";
        request.strCommand = command;
        request.params["text"].SetNarrow(text);
        stResponseStruct response;
        return Str(SendRequestToServer(request, response).GetNarrow());
    }
};

} // namespace

TEST(CTransportUnitTestMediaAccessor, QueuesWritesInOrder)
{
    CTransportUnitTestMediaAccessor accessor;
    EXPECT_EQ(String::ConvertToStdString(accessor.GetConnectionName()), "unit-test-accessor");
    accessor.WriteInt32(-15);
    accessor.WriteInt32(2147483646);
    accessor.WriteString(CSmartString<char>("first"));
    accessor.WriteBufferDirect("abcde", 5);
    accessor.WriteBufferBlocks("0123456789", 10, 3);
    accessor.WriteBufferWithSize("z\0z", 3);
    accessor.WriteString(CSmartString<char>("not a number"));
    EXPECT_EQ(accessor.ReadInt32(), -15);
    EXPECT_EQ(accessor.ReadInt32(), 2147483646);
    EXPECT_EQ(Str(accessor.ReadString()), "first");
    EXPECT_EQ(Str(accessor.ReadBufferDirect(3)), "abcde");
    EXPECT_EQ(Str(accessor.ReadBufferBlocks()), "0123456789");
    EXPECT_EQ(Str(accessor.ReadBufferWithSize()), std::string("z\0z", 3));
    EXPECT_EQ(accessor.ReadInt32(), 0);
    EXPECT_THROW(accessor.ReadString(), Quenta::exception);
}

TEST(CTransportUnitTestClientServer, CarriesAProxyCallToTheServer)
{
    CTransportUnitTestClientServer transport(static_cast<IProtocol*>(nullptr));
    CExceptionHandlerEmpty hook;
    CRemoteServer server(hook);
    server.RegisterRemoteService(new RemoteServiceTest::CEchoService(&CNoSecurity::Instance()),
                                 true);
    server.AddServerTransport(&transport, false);
    EXPECT_FALSE(transport.IsListening());
    server.StartListening(0);
    EXPECT_TRUE(transport.IsListening());

    CEchoProxy proxy(transport, CNoSecurity::Instance());
    EXPECT_EQ(proxy.Echo("echo", "hello"), "hello");
    try {
        proxy.Echo("echo2", "x");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), "[echoService.echo2] remote error. Service [echoService] doesn't "
                                "contain command with name [echo2]");
    }
    try {
        proxy.Echo("fail", "x");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), "[echoService.fail] remote error. Unknown parameter [text] in "
                                "service [echoService] and command [fail]");
    }

    // A clone has no server until it is given one.
    std::unique_ptr<ITransportClientInterface> clone(transport.Clone());
    stRequestStruct request;
    stResponseStruct response;
    EXPECT_THROW(clone->SendRequest(request, response), Quenta::exception);
    dynamic_cast<CTransportUnitTestClientServer&>(*clone).SetServerHandle(&server);
    CEchoProxy cloned(*clone, CNoSecurity::Instance());
    EXPECT_EQ(cloned.Echo("echo", "again"), "again");
    server.StopListening(0);
    EXPECT_FALSE(transport.IsListening());
}
