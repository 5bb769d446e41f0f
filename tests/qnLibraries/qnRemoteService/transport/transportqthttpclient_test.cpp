#include <qnLibraries/qnRemoteService/protocol/protocolhttppost.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/transportqthttpclient.h>
#include <qnLibraries/qnRemoteService/transport/transportqthttpmediaaccessor.h>

#include "qnLibraries/qnRemoteService/remotetestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Quenta::RemoteService;
using String::CSmartString;

namespace {

// Records the accessor it is given and fills a result.
class CRecordingProtocol : public IProtocol
{
public:
    void SendRequest(CTransportMediaAccessorBase& accessor, stRequestStruct&,
                     stResponseStruct& response) override
    {
        ++calls;
        name = String::ConvertToStdString(accessor.GetConnectionName());
        response.result.SetNarrow("done");
        response.strError = "server said no";
    }
    void ReceiveRequest(CTransportMediaAccessorBase&, IProtocolEventHandler*) override {}

    int calls = 0;
    std::string name;
};

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

} // namespace

TEST(CTransportQtHttpClient, DefaultsAndClonesShareTheProtocol)
{
    CRecordingProtocol protocol;
    std::unique_ptr<ITransportClientInterface> clone;
    {
        CTransportQtHttpClient bare(&protocol);
        EXPECT_EQ(bare.GetTimeout(), 30000);
        EXPECT_EQ(bare.GetPort(), 0);
        stRequestStruct request;
        stResponseStruct response;
        EXPECT_TRUE(bare.SendRequest(request, response));
        EXPECT_EQ(protocol.name, ":0");

        CTransportQtHttpClient transport(&protocol, CSmartString<wchar_t>(L"host"), 8080, 500);
        clone.reset(transport.Clone());
    }
    // The first transports are gone; the protocol lives and the clone runs it.
    stRequestStruct request;
    stResponseStruct response;
    EXPECT_TRUE(clone->SendRequest(request, response));
    EXPECT_EQ(protocol.calls, 2);
    EXPECT_EQ(protocol.name, "host:8080");
    // An error answer is still an exchange that took place.
    EXPECT_EQ(std::string(response.strError.c_str()), "server said no");
}

TEST(CTransportQtHttpMediaAccessor, ByteChannelOperationsAreNotImplemented)
{
    CTransportQtHttpMediaAccessor accessor(CSmartString<wchar_t>(L"h"), 1, 2);
    EXPECT_TRUE(accessor.IsConnected());
    EXPECT_EQ(String::ConvertToStdString(accessor.GetConnectionName()), "h:1");
    try {
        accessor.ReadInt32();
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), "Not implemented");
    }
    EXPECT_THROW(accessor.WriteBufferDirect("x", 1), Quenta::exception);
    EXPECT_THROW(accessor.ReadBufferBlocks(), Quenta::exception);
    EXPECT_THROW(accessor.WriteString(CSmartString<char>("x")), Quenta::exception);
}

TEST(CTransportQtHttpClient, CarriesACallToALoopbackServer)
{
    RemoteServiceTest::App();
    RemoteServiceTest::CLoopbackHttpServer server(
        [](const std::string&) {
            return RemoteServiceTest::HttpReply("QN-Http-Protocol: 1.0\r\n",
                                                "QN-Result: stored\r\nuuid: 42\r\n\r\n");
        },
        2);
    CProtocolHttpPost protocol;
    CTransportQtHttpClient transport(&protocol, CSmartString<wchar_t>(L"http://127.0.0.1"),
                                     server.Port(), 3000);
    stRequestStruct request;
    request.strService = "FileStorageService";
    request.strCommand = "UploadFile";
    request.strUnformatedData = "file bytes";
    stResponseStruct response;
    EXPECT_TRUE(transport.SendRequest(request, response));
    EXPECT_TRUE(response.result == "stored");
    EXPECT_EQ(std::string(response.params["uuid"].GetNarrow().c_str()), "42");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(RemoteServiceTest::RequestBody(server.Requests().front()),
              "QN-Command: UploadFile\r\nQN-Service: FileStorageService\r\n"
              "QN-Service-Version: 20140211\r\n\r\nfile bytes");
}
