#include "../serverservicestestsupport.h"

#include <qnServerServices/fileStorage/filestorageremoteserviceproxy.h>
#include <qnServerServices/symbolServer/symbolserverclient.h>
#include <qnServerServices/symbolServer/symbolserverremoteserviceproxy.h>

#include <qnLibraries/qnRemoteService/services/nosecurity.h>

#include <gtest/gtest.h>

using namespace ServerServicesTest;

TEST(CSymbolServerClient, UploadsTheFileThenRegistersItsUuid)
{
    const fs::path folder = FreshFolder("symbols");
    WriteFile(folder / "tolvi.sym", std::string(1023, 's'));
    CRecordingTransport transport;
    transport.SetAnswer([&](const stCall& call, Quenta::RemoteService::stResponseStruct& response) {
        response.result.SetNarrow(call.command == "UploadSymbolFile" ? "symbol ok" : "f-42");
    });
    Quenta::ServerServices::CFileStorageRemoteServiceProxy files(
        transport, Quenta::RemoteService::CNoSecurity::Instance());
    Quenta::ServerServices::CSymbolServerRemoteServiceProxy symbols(
        transport, Quenta::RemoteService::CNoSecurity::Instance());
    Quenta::ServerServices::CSymbolServerClient client(&symbols, &files);
    CTraceCapture trace;
    EXPECT_EQ(L"symbol ok", client.UploadSymbolFile(PathOf(folder / "tolvi.sym")));
    ASSERT_EQ(2u, transport.calls.size());
    EXPECT_EQ("UploadFileDataCompressed", transport.calls[0].command);
    EXPECT_EQ(std::string(1023, 's'), Gunzip(transport.calls[0].data));
    EXPECT_EQ("SymbolServerService", transport.calls[1].service);
    EXPECT_EQ("UploadSymbolFile", transport.calls[1].command);
    EXPECT_EQ("f-42", transport.calls[1].Param("fileUuid"));
    EXPECT_NE(std::string::npos, trace.Text().find("Uploading symbol file [size: 0 KB]\n"))
        << trace.Text();
    EXPECT_NE(std::string::npos,
              trace.Text().find("File uploaded, registering uploaded file as symbol file[uuid: f-42]\n"));
}
