#include "../serverservicestestsupport.h"

#include <qnServerServices/crashReport/crashreportpackage.h>
#include <qnServerServices/crashReport/crashreportremoteserviceproxy.h>
#include <qnServerServices/fileStorage/filestorageremoteserviceproxy.h>

#include <qnLibraries/qnRemoteService/services/nosecurity.h>

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace ServerServicesTest;
using Quenta::CCrashReportPackage;
typedef String::CSmartString<wchar_t> WString;

namespace
{

const char* const kDumpA = "11111111-2222-4333-8444-555555555555.dmp";
const char* const kDumpB = "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee.dmp";

struct stSender
{
    stSender() { package.SetCrashReportsFolder(PathOf(crashReports)); }

    CRecordingTransport transport;
    Quenta::ServerServices::CCrashReportRemoteServiceProxy reports{
        transport, Quenta::RemoteService::CNoSecurity::Instance()};
    Quenta::ServerServices::CFileStorageRemoteServiceProxy files{
        transport, Quenta::RemoteService::CNoSecurity::Instance()};
    CCrashReportPackage package{&reports, &files};
    fs::path crashReports = fs::path(TolviTest::TempHome()) / "state" / "Tolvi" / "CrashReports";
};

// The handler's folder with what it writes, and what it does not.
void FillCrashReports(const fs::path& folder)
{
    fs::remove_all(folder);
    WriteFile(folder / kDumpA, "dump a");
    WriteFile(folder / kDumpB, "dump b");
    WriteFile(folder / "screenshot-1.png", "png");
    WriteFile(folder / "Screenshot-2.png", "capital prefix: not ours");
    WriteFile(folder / "app-state-1.xml", "<state/>");
    WriteFile(folder / "sub" / "33333333-2222-4333-8444-555555555555.dmp", "below");
    WriteFile(folder / "notes.txt", "foreign");
}

std::vector<std::string> Kinds(const CCrashReportPackage& package)
{
    std::vector<std::string> kinds;
    for (const CCrashReportPackage::stCrashReportAttachment& attachment : package.GetAttachments())
        kinds.push_back(String::ConvertToStdString(CCrashReportPackage::GetAttachmentKindName(
                            attachment.type)) +
                        " " + String::ConvertToStdString(attachment.path.GetFileName().GetPath()));
    return kinds;
}

std::vector<std::string> Uploads(const std::vector<stCall>& calls)
{
    std::vector<std::string> names;
    for (const stCall& call : calls)
        names.push_back(call.command == "UploadReportToServer" ? "report"
                                                                : call.Param("fileName"));
    return names;
}

} // namespace

TEST(CCrashReportPackage, TakesOnlyTheHandlersFilesFromTheCrashReportsFolder)
{
    stSender s;
    FillCrashReports(s.crashReports);
    EXPECT_TRUE(s.package.AddDumpDirectoryFiles(PathOf(s.crashReports)));
    // In name order, without the subfolder, the foreign file and the capitalised prefix.
    EXPECT_EQ((std::vector<std::string>{std::string("dump ") + kDumpA,
                                        std::string("dump ") + kDumpB,
                                        "appstate app-state-1.xml", "screen screenshot-1.png"}),
              Kinds(s.package));
}

TEST(CCrashReportPackage, RefusesAnyOtherDumpFolder)
{
    stSender s;
    const fs::path other = FreshFolder("other-dumps");
    WriteFile(other / kDumpA, "someone's file");
    EXPECT_FALSE(s.package.AddDumpDirectoryFiles(PathOf(other)));
    EXPECT_FALSE(s.package.AddDumpDirectoryFiles(PathOf(other / "missing")));
    // A link to another folder is no way in either.
    fs::remove_all(s.crashReports);
    fs::create_directories(s.crashReports.parent_path());
    fs::create_directory_symlink(other, s.crashReports);
    EXPECT_FALSE(s.package.AddDumpDirectoryFiles(PathOf(other)));
    EXPECT_TRUE(s.package.GetAttachments().empty());
    fs::remove(s.crashReports);
}

TEST(CCrashReportPackage, SelectsTheCrashedRunsLogsOnly)
{
    const std::list<Quenta::CFilePath> logs = {
        L"/l/20250101-120000.log",     L"/l/20260101-120000.log",
        L"/l/20260101-120000-orm.log", L"/l/20260301-090000.log",
        L"/l/20260301-090000-orm.log", L"/l/notes.log"};
    const struct {
        const wchar_t* own;
        std::vector<std::string> expected;
    } cases[] = {
        // The reporter's own run is the newest: the one before it crashed.
        {L"20260301-090000", {"/l/20260101-120000.log", "/l/20260101-120000-orm.log"}},
        {L"", {"/l/20260301-090000.log", "/l/20260301-090000-orm.log"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> selected;
        for (const Quenta::CFilePath& file :
             CCrashReportPackage::SelectCrashedRunLogs(logs, WString(c.own)))
            selected.push_back(String::ConvertToStdString(file.GetPath()));
        EXPECT_EQ(c.expected, selected) << String::ConvertToStdString(WString(c.own));
    }
    EXPECT_TRUE(CCrashReportPackage::SelectCrashedRunLogs({L"/l/notes.log"}, WString(L"")).empty());
}

TEST(CCrashReportPackage, UploadsByKindInOrderAndRegistersTheUuids)
{
    stSender s;
    FillCrashReports(s.crashReports);
    const fs::path work = FreshFolder("send");
    WriteFile(work / "Shop.tabula2", "<tabula/>");
    WriteFile(work / "shop.tabula2", "<tabula version='2'/>");
    WriteFile(work / "log" / "20260101-120000.log", "main");
    WriteFile(work / "log" / "20260101-120000-orm.log", "orm");
    ASSERT_TRUE(s.package.AddDumpDirectoryFiles(PathOf(s.crashReports)));
    // Added twice, sent once.
    ASSERT_TRUE(s.package.AddFile(PathOf(s.crashReports / "screenshot-1.png"),
                                  CCrashReportPackage::AttachmentScreen));
    ASSERT_TRUE(s.package.AddFile(PathOf(s.crashReports / kDumpA),
                                  CCrashReportPackage::AttachmentDump));
    ASSERT_TRUE(s.package.AddFile(PathOf(work / "Shop.tabula2"), CCrashReportPackage::AttachmentProject));
    ASSERT_TRUE(s.package.AddFile(PathOf(work / "shop.tabula2"), CCrashReportPackage::AttachmentProject));
    ASSERT_TRUE(s.package.AddFile(PathOf(work / "log" / "20260101-120000.log"),
                                  CCrashReportPackage::AttachmentLog));
    ASSERT_TRUE(s.package.AddFile(PathOf(work / "log" / "20260101-120000-orm.log"),
                                  CCrashReportPackage::AttachmentLog));
    EXPECT_FALSE(s.package.AddFile(PathOf(work / "missing.log"), CCrashReportPackage::AttachmentLog));
    s.package.SetApplicationInfo(WString(L"tolvi"), WString(L"2.0.0"));
    ASSERT_TRUE(s.package.SetEmail(WString(L"jane@example.org")));

    s.transport.SetAnswer([&](const stCall& call, Quenta::RemoteService::stResponseStruct& response) {
        response.result.SetNarrow(call.command == "UploadReportToServer"
                                      ? std::string("thanks")
                                      : "u" + std::to_string(s.transport.calls.size()));
    });
    EXPECT_EQ(L"thanks", s.package.SendReport());
    const std::vector<stCall>& calls = s.transport.calls;
    EXPECT_EQ((std::vector<std::string>{"project.zip", "screen.zip", "log.zip", kDumpA, kDumpB,
                                        "appstate.zip", "report"}),
              Uploads(calls));
    ASSERT_EQ(7u, calls.size());
    const stCall& report = calls[6];
    EXPECT_EQ("u1,u2,u3,u4,u5,u6", report.Param("fileUuids"));
    EXPECT_EQ("tolvi", report.Param("application"));
    EXPECT_EQ("2.0.0", report.Param("version"));
    EXPECT_EQ("email: jane@example.org\nalternative email: \n", report.Param("message"));
    // Both project files, told apart by case; entries are relative paths.
    const std::string projectZip = Gunzip(calls[0].data);
    const std::string relative = work.relative_path().string();
    EXPECT_NE(std::string::npos, projectZip.find(relative + "/Shop.tabula2"));
    EXPECT_NE(std::string::npos, projectZip.find(relative + "/shop.tabula2"));
    EXPECT_EQ(std::string::npos, projectZip.find("/" + relative));
    EXPECT_EQ("dump a", Gunzip(calls[3].data));

    s.package.DeleteSentFiles();
    EXPECT_FALSE(fs::exists(s.crashReports / kDumpA));
    EXPECT_FALSE(fs::exists(s.crashReports / "screenshot-1.png"));
    EXPECT_FALSE(fs::exists(s.crashReports / "app-state-1.xml"));
    EXPECT_FALSE(fs::exists(work / "log" / "20260101-120000.log"));
    EXPECT_TRUE(fs::exists(work / "Shop.tabula2"));
    EXPECT_TRUE(fs::exists(s.crashReports / "notes.txt"));
    EXPECT_TRUE(fs::exists(s.crashReports / "Screenshot-2.png"));
}

TEST(CCrashReportPackage, AnEmptyReportIsRegisteredWithEmptyFileUuids)
{
    stSender s;
    s.package.SetApplicationInfo(WString(L"tolvi"), WString(L"2.0.0"));
    EXPECT_FALSE(s.package.SetEmail(WString(L"a@b.org\nInjected: 1")));
    s.package.SendReport();
    ASSERT_EQ(1u, s.transport.calls.size());
    EXPECT_EQ("", s.transport.calls[0].Param("fileUuids"));
    EXPECT_EQ("email: \nalternative email: \n", s.transport.calls[0].Param("message"));
}

TEST(CCrashReportPackage, ExcludedFilesStayOutOfTheArchive)
{
    stSender s;
    const fs::path work = FreshFolder("exclude");
    WriteFile(work / "a.log", "a");
    WriteFile(work / "b.log", "b");
    s.package.AddFile(PathOf(work / "a.log"), CCrashReportPackage::AttachmentLog);
    s.package.AddFile(PathOf(work / "b.log"), CCrashReportPackage::AttachmentLog);
    s.package.ExcludeFile(PathOf(work / "b.log"));
    s.package.SendReport();
    ASSERT_EQ(2u, s.transport.calls.size());
    const std::string zip = Gunzip(s.transport.calls[0].data);
    EXPECT_NE(std::string::npos, zip.find("a.log"));
    EXPECT_EQ(std::string::npos, zip.find("b.log"));
}

TEST(CCrashReportPackage, AFailedSendThrowsAndLeavesEveryFile)
{
    const fs::path work = FreshFolder("failed");
    WriteFile(work / "a.log", "a");
    const fs::path notAFolder = work / "tmp-is-a-file";
    WriteFile(notAFolder, "x");
    const struct {
        const char* what;
        bool bArchiveFails;
    } cases[] = {{"upload fails", false}, {"archive cannot be written", true}};
    for (const auto& c : cases) {
        stSender s;
        FillCrashReports(s.crashReports);
        s.package.AddDumpDirectoryFiles(PathOf(s.crashReports));
        s.package.AddFile(PathOf(work / "a.log"), CCrashReportPackage::AttachmentLog);
        if (!c.bArchiveFails) {
            s.transport.SetAnswer([](const stCall& call, Quenta::RemoteService::stResponseStruct& response) {
                if (call.Param("fileName") == std::string(kDumpB))
                    response.strError = "disk full";
                else
                    response.result.SetNarrow("u");
            });
        }
        const char* tmpdir = std::getenv("TMPDIR");
        const std::string savedTmp = tmpdir ? tmpdir : "";
        if (c.bArchiveFails)
            ::setenv("TMPDIR", notAFolder.c_str(), 1);
        EXPECT_THROW(s.package.SendReport(), Quenta::exception) << c.what;
        if (tmpdir)
            ::setenv("TMPDIR", savedTmp.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        for (const char* name : {kDumpA, kDumpB, "screenshot-1.png", "app-state-1.xml"})
            EXPECT_TRUE(fs::exists(s.crashReports / name)) << c.what << " " << name;
        EXPECT_TRUE(fs::exists(work / "a.log")) << c.what;
        for (const stCall& call : s.transport.calls)
            EXPECT_NE("UploadReportToServer", call.command) << c.what;
    }
}
