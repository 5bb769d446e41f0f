// The package and the proxies against the library's own server, with recording fake services on
// the in-memory transport.
#include "../serverservicestestsupport.h"

#include <qnServerServices/crashReport/crashreportpackage.h>
#include <qnServerServices/crashReport/crashreportremoteserviceproxy.h>
#include <qnServerServices/fileStorage/filestorageclient.h>
#include <qnServerServices/fileStorage/filestorageremoteserviceproxy.h>

#include <qnLibraries/qnRemoteService/core/iremoteservice.h>
#include <qnLibraries/qnRemoteService/core/remoteserver.h>
#include <qnLibraries/qnRemoteService/servicedefinition.h>
#include <qnLibraries/qnRemoteService/services/nosecurity.h>
#include <qnLibraries/qnRemoteService/transport/transportunittestclientserver.h>
#include <qnLibraries/qnRemoteService/utils/exceptionhandlerempty.h>

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <map>

using namespace ServerServicesTest;
using namespace Quenta::RemoteService;
using Quenta::CCrashReportPackage;
typedef String::CSmartString<wchar_t> WString;
typedef String::CSmartString<char> NString;

namespace
{

const char* const kDumpA = "11111111-2222-4333-8444-555555555555.dmp";
const char* const kDumpB = "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee.dmp";

class CFakeFileStorageService : public IRemoteService
{
public:
    CFakeFileStorageService() : IRemoteService(&CNoSecurity::Instance()) {}

    WString GetServiceName() override { return WString(L"FileStorageService"); }
    void GetServiceDefinition(stServiceDefinition& definition) override
    {
        definition.enmSecurity = Public;
        for (const char* command : {"UploadFileDataCompressed", "UploadFileDataNormal"}) {
            definition.commands[command].params["fileName"] = stServiceParamDefinition(true);
            definition.commands[command].bRequestData = true;
        }
        definition.commands["GetFileData"].params["fileUuid"] = stServiceParamDefinition(true);
    }
    void ProceedCommand(stRequestStruct& request, stResponseStruct& response) override
    {
        const std::string command = Bytes(request.strCommand);
        if (command == "GetFileData") {
            response.strUnformatedData = stored[Bytes(request.params["fileUuid"].GetNarrow())];
            response.result.SetNarrow("ok");
            return;
        }
        const std::string name = Bytes(request.params["fileName"].GetNarrow());
        if (name == failOn)
            QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(L"disk full"));
        uploads.push_back(command + " " + name);
        const std::string uuid = "file-" + std::to_string(uploads.size());
        stored[uuid] = request.strUnformatedData;
        response.result.SetNarrow(uuid);
    }

    std::vector<std::string> uploads;
    std::map<std::string, NString> stored;
    std::string failOn;
};

class CFakeCrashReportService : public IRemoteService
{
public:
    CFakeCrashReportService() : IRemoteService(&CNoSecurity::Instance()) {}

    WString GetServiceName() override { return WString(L"CrashReportService"); }
    void GetServiceDefinition(stServiceDefinition& definition) override
    {
        definition.enmSecurity = Public;
        for (const char* name : {"application", "version", "message", "fileUuids"})
            definition.commands["UploadReportToServer"].params[name] =
                stServiceParamDefinition(true);
    }
    void ProceedCommand(stRequestStruct& request, stResponseStruct& response) override
    {
        for (const char* name : {"application", "version", "message", "fileUuids"})
            report[name] = Bytes(request.params[name].GetNarrow());
        ++reports;
        response.result.SetNarrow("report-1");
    }

    std::map<std::string, std::string> report;
    int reports = 0;
};

struct stServerSetup
{
    stServerSetup()
    {
        server.RegisterRemoteService(&files, false);
        server.RegisterRemoteService(&reports, false);
        server.AddServerTransport(&transport, false);
        server.StartListening(0);
        package.SetCrashReportsFolder(PathOf(crashReports));
        package.SetApplicationInfo(WString(L"tolvi"), WString(L"2.0.0"));
    }
    ~stServerSetup()
    {
        server.StopListening(0);
        server.RemoveAllTransports();
        server.UnregisterAllServices();
    }

    CFakeFileStorageService files;
    CFakeCrashReportService reports;
    CExceptionHandlerEmpty hook;
    CRemoteServer server{hook};
    CTransportUnitTestClientServer transport{static_cast<IProtocol*>(nullptr)};
    Quenta::ServerServices::CCrashReportRemoteServiceProxy reportProxy{transport,
                                                                       CNoSecurity::Instance()};
    Quenta::ServerServices::CFileStorageRemoteServiceProxy fileProxy{transport,
                                                                     CNoSecurity::Instance()};
    CCrashReportPackage package{&reportProxy, &fileProxy};
    fs::path crashReports = fs::path(TolviTest::TempHome()) / "state" / "Tolvi" / "CrashReports";
};

void FillCrashReports(const fs::path& folder)
{
    fs::remove_all(folder);
    WriteFile(folder / kDumpA, std::string("dump\0a", 6));
    WriteFile(folder / kDumpB, "dump b");
    WriteFile(folder / "screenshot-1.png", "png");
    WriteFile(folder / "app-state-1.xml", "<state/>");
    WriteFile(folder / "sub" / "33333333-2222-4333-8444-555555555555.dmp", "below");
    WriteFile(folder / "notes.txt", "foreign");
}

} // namespace

TEST(CCrashReportPackageOnServer, SendsEveryKindThroughTheServerThenDeletesWhatWasSent)
{
    stServerSetup s;
    FillCrashReports(s.crashReports);
    const fs::path work = FreshFolder("server-send");
    WriteFile(work / "shop.tabula2", "<tabula/>");
    ASSERT_TRUE(s.package.AddDumpDirectoryFiles(PathOf(s.crashReports)));
    ASSERT_TRUE(s.package.AddFile(PathOf(work / "shop.tabula2"),
                                  CCrashReportPackage::AttachmentProject));
    EXPECT_EQ(L"report-1", s.package.SendReport());
    EXPECT_EQ((std::vector<std::string>{
                  "UploadFileDataCompressed project.zip", "UploadFileDataCompressed screen.zip",
                  std::string("UploadFileDataCompressed ") + kDumpA,
                  std::string("UploadFileDataCompressed ") + kDumpB,
                  "UploadFileDataCompressed appstate.zip"}),
              s.files.uploads);
    EXPECT_EQ(1, s.reports.reports);
    EXPECT_EQ("file-1,file-2,file-3,file-4,file-5", s.reports.report["fileUuids"]);
    EXPECT_EQ("tolvi", s.reports.report["application"]);
    EXPECT_EQ(std::string("dump\0a", 6), Gunzip(Bytes(s.files.stored["file-3"])));

    s.package.DeleteSentFiles();
    for (const char* name : {kDumpA, kDumpB, "screenshot-1.png", "app-state-1.xml"})
        EXPECT_FALSE(fs::exists(s.crashReports / name)) << name;
    EXPECT_TRUE(fs::exists(s.crashReports / "sub" / "33333333-2222-4333-8444-555555555555.dmp"));
    EXPECT_TRUE(fs::exists(s.crashReports / "notes.txt"));
    EXPECT_TRUE(fs::exists(work / "shop.tabula2"));
}

TEST(CCrashReportPackageOnServer, AnEmptyReportReachesTheServiceWithEmptyFileUuids)
{
    stServerSetup s;
    s.package.SendReport();
    EXPECT_TRUE(s.files.uploads.empty());
    ASSERT_EQ(1, s.reports.reports);
    EXPECT_EQ("", s.reports.report["fileUuids"]);
    EXPECT_EQ("email: \nalternative email: \n", s.reports.report["message"]);
}

TEST(CCrashReportPackageOnServer, AFailingUploadRegistersNothingAndKeepsEveryFile)
{
    stServerSetup s;
    FillCrashReports(s.crashReports);
    s.files.failOn = kDumpB;
    ASSERT_TRUE(s.package.AddDumpDirectoryFiles(PathOf(s.crashReports)));
    EXPECT_THROW(s.package.SendReport(), Quenta::exception);
    EXPECT_EQ(0, s.reports.reports);
    for (const char* name : {kDumpA, kDumpB, "screenshot-1.png", "app-state-1.xml"})
        EXPECT_TRUE(fs::exists(s.crashReports / name)) << name;
}

TEST(CCrashReportPackageOnServer, GetFileDataBringsBackEveryByte)
{
    stServerSetup s;
    const std::string bytes("\0head\0\0tail\0", 12);
    NString data(bytes.data(), int(bytes.size()));
    Quenta::ServerServices::CFileStorageClient client(&s.fileProxy);
    const WString uuid = client.UploadFileDataNormal(data, WString(L"raw.bin"));
    EXPECT_EQ(L"file-1", uuid);
    EXPECT_EQ(bytes, Bytes(client.GetFileData(uuid)));
}
