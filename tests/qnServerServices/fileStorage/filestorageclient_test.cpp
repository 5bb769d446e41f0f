#include "../serverservicestestsupport.h"

#include <qnServerServices/fileStorage/filestorageclient.h>
#include <qnServerServices/fileStorage/filestorageremoteserviceproxy.h>

#include <qnLibraries/qnRemoteService/services/nosecurity.h>

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

using namespace ServerServicesTest;
using Quenta::ServerServices::CFileStorageClient;
using Quenta::ServerServices::CFileStorageRemoteServiceProxy;
typedef String::CSmartString<wchar_t> WString;
typedef String::CSmartString<char> NString;

namespace
{

struct stClient
{
    CRecordingTransport transport;
    CFileStorageRemoteServiceProxy proxy{transport, Quenta::RemoteService::CNoSecurity::Instance()};
    CFileStorageClient client{&proxy};
};

std::string Message(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

} // namespace

TEST(CFileStorageClient, UploadsAFileCompressedUnderItsLastPathComponent)
{
    const fs::path folder = FreshFolder("upload");
    const std::string content = std::string("PK\0\x01 report bytes", 17) + std::string(5000, 'x');
    WriteFile(folder / "report.zip", content);
    stClient s;
    CTraceCapture trace;
    EXPECT_EQ(L"uuid-1", s.client.UploadFile(PathOf(folder / "report.zip"), true));
    ASSERT_EQ(1u, s.transport.calls.size());
    const stCall& call = s.transport.calls[0];
    EXPECT_EQ("FileStorageService", call.service);
    EXPECT_EQ("UploadFileDataCompressed", call.command);
    EXPECT_EQ("report.zip", call.Param("fileName"));
    EXPECT_EQ(1u, call.params.size());
    EXPECT_EQ(0x1f, static_cast<unsigned char>(call.data[0]));
    EXPECT_EQ(content, Gunzip(call.data));
    // The path first, then the compressed size.
    const std::string text = trace.Text();
    const std::string::size_type path =
        text.find("[FileStorageClient] Uploading file [" + (folder / "report.zip").string() + "]");
    const std::string::size_type size =
        text.find("[FileStorageClient] Uploading compressed data to server [0 KB]");
    ASSERT_NE(std::string::npos, path) << text;
    ASSERT_NE(std::string::npos, size) << text;
    EXPECT_LT(path, size);
}

TEST(CFileStorageClient, PlainUploadsLogWholeKilobytes)
{
    const struct {
        int bytes;
        const char* trace;
    } cases[] = {{1023, "[0 KB]"}, {1024, "[1 KB]"}, {2047, "[1 KB]"}, {0, "[0 KB]"}};
    for (const auto& c : cases) {
        stClient s;
        CTraceCapture trace;
        NString data(std::string(std::size_t(c.bytes), '\0'));
        s.client.UploadFileDataNormal(data, WString(L"a.bin"));
        ASSERT_EQ(1u, s.transport.calls.size());
        EXPECT_EQ("UploadFileDataNormal", s.transport.calls[0].command);
        EXPECT_EQ(std::size_t(c.bytes), s.transport.calls[0].data.size());
        EXPECT_NE(std::string::npos,
                  trace.Text().find(std::string("Uploading data to server ") + c.trace))
            << c.bytes << trace.Text();
    }
}

TEST(CFileStorageClient, AFileThatIsGoneFailsItsUpload)
{
    stClient s;
    EXPECT_THROW(s.client.UploadFile(PathOf(FreshFolder("gone") / "missing.dmp"), true),
                 Quenta::exception);
    EXPECT_TRUE(s.transport.calls.empty());
}

TEST(CFileStorageClient, GetFileDataKeepsZeroBytes)
{
    stClient s;
    const std::string bytes("a\0b\0\0c", 6);
    s.transport.SetAnswer([&](const stCall&, Quenta::RemoteService::stResponseStruct& response) {
        response.strUnformatedData = NString(bytes.data(), int(bytes.size()));
        response.result.SetNarrow("ok");
    });
    EXPECT_EQ(bytes, Bytes(s.client.GetFileData(WString(L"f-1"))));
    ASSERT_EQ(1u, s.transport.calls.size());
    EXPECT_EQ("GetFileData", s.transport.calls[0].command);
    EXPECT_EQ("f-1", s.transport.calls[0].Param("fileUuid"));
    EXPECT_EQ(1u, s.transport.calls[0].params.size());
    EXPECT_EQ("", s.transport.calls[0].data);
}

TEST(CFileStorageClient, AnErrorAnswerNamesServiceAndCommand)
{
    const fs::path folder = FreshFolder("error");
    WriteFile(folder / "a.dmp", "dump");
    for (bool bCompressed : {true, false}) {
        stClient s;
        s.transport.SetAnswer([](const stCall&, Quenta::RemoteService::stResponseStruct& response) {
            response.strError = "quota exceeded";
        });
        try {
            s.client.UploadFile(PathOf(folder / "a.dmp"), bCompressed);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(std::string("[FileStorageService.") +
                          (bCompressed ? "UploadFileDataCompressed" : "UploadFileDataNormal") +
                          "] remote error. quota exceeded",
                      Message(e));
            EXPECT_FALSE(e.GetWriteMinidump());
        }
    }
}
