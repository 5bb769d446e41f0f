/*
 * Runs the console update from start to end against a loopback release server: find the release,
 * download it, verify it, apply it and check the installed version. The fixture installs a 1.0.0,
 * builds a 2.0.0 archive, signs it and serves it. The test controller replaces the separate apply
 * process with a second controller in this process, so both halves work on the same temporary
 * folders. Most tests then spoil one input, such as the signature, the key or a folder mode, and
 * compare the application folder, the number of downloads and the trace.
 */
#include "../pluginstestsupport.h"
#include "updatetestsupport.h"
#include "updatetestzip.h"

#include <network/testsettingsscope.h>

#include <qnPlugins/UpdateChecker/Console/consolenewversionavailable.h>
#include <qnPlugins/UpdateChecker/Controllers/applicationupdatecheckcontroller.h>
#include <qnPlugins/UpdateChecker/Logic/versionchecker.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnGfs/cryptointernalhelper.h>
#include <qnCore/qnGfs/cryptointernalrsahelper.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using PluginsTest::CommandLine;
using TolviTest::CLoopbackHttpServer;
using UpdateTest::Listing;
using UpdateTest::ReadFile;
using UpdateTest::WriteFile;
typedef String::CSmartString<char> AString;
typedef String::CSmartString<wchar_t> WString;

namespace
{

// Qt allows one application object a process, so the first test creates it and later ones find it
// through instance(). argc and argv are static because Qt keeps referring to them as long as the
// object lives, which here is until the process ends.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "test_qnPlugins_UpdateChecker";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        new QCoreApplication(argc, argv);
}

Quenta::CFilePath PathOf(const fs::path& path)
{
    return Quenta::CFilePath(String::ConvertToWide(path.string()));
}

// One 3072-bit pair for the whole run: the maker's signing key and the program's public key.
struct stKeys
{
    AString privateDer;
    AString publicBase64;
};

// The pair is made on the first call and kept, since generating 3072-bit keys for each test would
// be slow. Signing and the public key setting must use the same pair, or no archive would verify.
const stKeys& Keys()
{
    static const stKeys keys = [] {
        stKeys made;
        AString publicDer;
        Quenta::CCryptoInternalRsaHelper::GenerateKeysToStrings(made.privateDer, publicDer, false,
                                                               3072);
        // The program reads its public key from a text setting, so the binary DER form is encoded
        // first.
        made.publicBase64 = Quenta::CCryptoInternalHelper::EncodeBase64String(publicDer);
        return made;
    }();
    return keys;
}

// Gives the content of a ".sig" file: an RSA-PSS signature with SHA-256 over the raw archive
// bytes, as Base64 text.
std::string Sign(const std::string& bytes)
{
    const AString signature = Quenta::CCryptoInternalRsaHelper::SignPssSha256(
        bytes.data(), int(bytes.size()), Keys().privateDer);
    return Quenta::CCryptoInternalHelper::EncodeBase64String(signature).c_str();
}

std::string Sha256(const std::string& bytes)
{
    return Quenta::CCryptoInternalHelper::CalculateSha256(bytes.data(), int(bytes.size()), 2).c_str();
}

// Runs the apply step in this process, the way the program's apply run would, and reads the
// installed version from a file of the update.
class CTestController : public Services::CApplicationUpdateCheckController
{
public:
    explicit CTestController(Quenta::IVersionCheckerConfiguration& configuration)
        : CApplicationUpdateCheckController(configuration), m_configuration(configuration)
    {
    }
    int RunApplyProcess(const QStringList& arguments) override
    {
        // Stored before anything can return, so an empty list in a test proves that the apply run
        // was not started.
        m_arguments = arguments;
        // A value of 0 or more is returned as the exit code and nothing is applied; the default -1
        // lets the apply step run.
        if (m_nForcedExit >= 0)
            return m_nForcedExit;
        std::vector<std::string> values;
        for (const QString& argument : arguments)
            values.push_back(argument.toStdString());
        // A plain new controller shares no state with the calling one, as in a separate process.
        // It gets no SetFolders call, so the folders reach it only through the arguments.
        Services::CApplicationUpdateCheckController apply(m_configuration);
        try {
            return apply.ProceedCommandLine(CommandLine(values));
        } catch (const Quenta::exception& e) {
            // A process can hand back only an exit code, so the exception becomes 1 and its text
            // is kept for the test's failure message.
            m_applyError = String::ConvertToStdString(e.GetErrorMessage());
            return 1;
        }
    }
    // The installed "program" is a text file that can't be started to ask for its version, so
    // version.txt answers for it. An applied update changes the answer because the archive brings
    // its own version.txt.
    TString ReadInstalledVersion(const Quenta::CFilePath& applicationFolder) override
    {
        return String::ConvertToWide(
            ReadFile(fs::path(applicationFolder.GetNativePath(false)) / "version.txt"));
    }

    int m_nForcedExit = -1;
    QStringList m_arguments;
    std::string m_applyError;

private:
    // Held by reference, so the configuration must outlive the controller. RunApplyProcess needs
    // it to build the second one.
    Quenta::IVersionCheckerConfiguration& m_configuration;
};

class CUpdateFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureApplication();
        WriteFile(App() / "tolvi", "old program", 0755);
        WriteFile(App() / "version.txt", "1.0.0");
        WriteFile(App() / "data" / "table.txt", "old table");
        // Three entries replace installed files and tools/helper is new, so a successful update
        // has to both overwrite and add.
        UpdateTest::WriteZip((m_folder / "built.zip").string(),
                             {{"tolvi", "new program", 0100755},
                              {"version.txt", "2.0.0", 0100644},
                              {"data/table.txt", "new table", 0100644},
                              {"tools/helper", "helper", 0100755}});
        // The signature and digest cover the exact bytes of the file, so it is read back whole.
        m_archive = ReadFile(m_folder / "built.zip");
        m_settings.Set(L"cfg/system/updaterPublicKey", String::ConvertToWide(Keys().publicBase64).c_str());
        Serve(m_archive, Sign(m_archive), Sha256(m_archive));
    }

    // The release 2.0.0 with its portable archive, signature and digest.
    void Serve(const std::string& archive, const std::string& signature, const std::string& digest,
               const std::string& fileType = "portable")
    {
        const std::string url = m_service.BaseUrl() + "/files/tolvi-2.0.0.zip";
        // The digest travels in the release entry, while the signature is a file of its own beside
        // the archive. Calling Serve again puts another release in place of the first, which the
        // tests use to spoil one part at a time.
        m_service.Latest("release", "[{\"version\":\"2.0.0\",\"changeLog\":\"Faster export\","
                                    "\"fileName\":\"" + url + "\",\"fileType\":\"" + fileType
                                        + "\",\"sha256\":\"" + digest + "\"}]");
        m_service.Answer("/files/tolvi-2.0.0.zip",
                         CLoopbackHttpServer::Response("200 OK", archive, "application/zip"));
        m_service.Answer("/files/tolvi-2.0.0.zip.sig",
                         CLoopbackHttpServer::Response("200 OK", signature, "text/plain"));
    }

    fs::path App() const { return m_folder / "app"; }
    fs::path UpdateFolder() const { return m_folder / "updater"; }
    std::vector<std::string> OldApp() const
    {
        // Sorted by path, because it is compared with Listing as a whole.
        return {"data/table.txt=old table", "tolvi=old program", "version.txt=1.0.0"};
    }
    int Downloads() const
    {
        int count = 0;
        // rfind with position 0 tests for a prefix, so the archive and its signature count, but
        // the question for the latest release doesn't.
        for (const auto& request : m_service.Server().Requests())
            count += request.target.rfind("/files/", 0) == 0 ? 1 : 0;
        return count;
    }
    int RunUpdate(CTestController& controller)
    {
        // The folders have to be set first, as ProceedCommandLine goes through the whole update
        // before it returns.
        controller.SetFolders(PathOf(App()), PathOf(UpdateFolder()));
        return controller.ProceedCommandLine(CommandLine({"-application-update"}));
    }

    UpdateTest::CTempFolder m_folder;
    TolviTest::CSettingsScope m_settings;
    UpdateTest::CReleaseServer m_service;
    // Members are initialised in the order they are declared, so this one must come after
    // m_service, whose address it reads.
    UpdateTest::CTestConfiguration m_configuration{m_service.BaseUrl(), "1.0.0"};
    std::string m_archive;
};

} // namespace

TEST_F(CUpdateFlowTest, AnOrdinaryRunAnnouncesTheNewVersionAndGoesOn)
{
    PluginsTest::CTraceCapture trace;
    CTestController controller(m_configuration);
    controller.SetFolders(PathOf(App()), PathOf(UpdateFolder()));
    // The answer is false even though a newer version was found: an ordinary run only announces it
    // and continues.
    EXPECT_FALSE(controller.StartVersionCheck());
    const std::string announcement =
        "\n------------------------------------------------\nNew version [2.0.0] found.\n"
        "ChangeLog:\n\nFaster export\nRun the program with -application-update to install it.\n";
    EXPECT_NE(std::string::npos, trace.Text().find(announcement)) << trace.Text();
    EXPECT_EQ(0, Downloads());
    EXPECT_EQ(OldApp(), Listing(App()));
}

TEST_F(CUpdateFlowTest, TheSkipSettingSilencesTheAnnouncementAndTheUpdate)
{
    m_settings.Set(L"cfg/system/updaterSkipVersionCheckForVersion", L"2.0.0");
    PluginsTest::CTraceCapture trace;
    {
        // A controller checks once, so each part of this test needs a new one.
        CTestController controller(m_configuration);
        EXPECT_FALSE(controller.StartVersionCheck());
    }
    CTestController controller(m_configuration);
    EXPECT_EQ(0, RunUpdate(controller));
    EXPECT_EQ(std::string::npos, trace.Text().find("New version"));
    EXPECT_EQ(0, Downloads());
    // An older skip version lets the flow run.
    m_settings.Set(L"cfg/system/updaterSkipVersionCheckForVersion", L"1.9");
    CTestController later(m_configuration);
    EXPECT_FALSE(later.StartVersionCheck());
    // The trace covers the whole test, and the check above showed it had no such text yet, so the
    // announcement comes from this last controller.
    EXPECT_NE(std::string::npos, trace.Text().find("New version [2.0.0] found."));
}

TEST_F(CUpdateFlowTest, ApplicationUpdateAppliesASignedArchive)
{
    PluginsTest::CTraceCapture trace;
    CTestController controller(m_configuration);
    EXPECT_EQ(0, RunUpdate(controller)) << trace.Text() << controller.m_applyError;
    EXPECT_EQ((std::vector<std::string>{"data/table.txt=new table", "tolvi=new program",
                                        "tools/helper=helper", "version.txt=2.0.0"}),
              Listing(App()));
    EXPECT_EQ(0755u, UpdateTest::ModeOf(App() / "tools" / "helper"));
    // The apply run is told just the two folders. It finds the archive and signature in the update
    // folder and gets no result of the earlier verification.
    EXPECT_EQ((QStringList{"-application-update-apply", "-app-dir",
                           QString::fromStdString(App().string()), "-update-dir",
                           QString::fromStdString(UpdateFolder().string())}),
              controller.m_arguments);
    const std::string text = trace.Text();
    // Each text is looked for on its own, so this shows that the steps were reported, not their
    // order.
    for (const char* step : {"Starting with auto update...\n", "Save to: ", "done.\n",
                             "Verifying update file...\n", "Extracting update file...\n",
                             "Backing up existing version...\n", "Updating to latest version...\n",
                             "Successfully updated to latest version.\n"})
        EXPECT_NE(std::string::npos, text.find(step)) << step;
    // The folder must be private, because the apply run refuses one that others can write to.
    EXPECT_EQ(0700u, UpdateTest::ModeOf(UpdateFolder()));
}

TEST_F(CUpdateFlowTest, APackageThatDoesNotVerifyIsNeverUnpacked)
{
    // Only the last byte is replaced, so the length stays the same.
    const std::string tampered = m_archive.substr(0, m_archive.size() - 1) + "x";
    // Each case leaves one check to do the work. The tampered archive comes with its own matching
    // digest, so only the signature can stop it. The wrong signature is made with the right key
    // but over other bytes. In the last case the signature fits and only the digest is off.
    const struct {
        const char* what;
        std::string archive;
        std::string signature;
        std::string digest;
        const char* reason;
    } cases[] = {
        {"tampered archive", tampered, Sign(m_archive), Sha256(tampered), "signature is not valid"},
        {"wrong signature", m_archive, Sign("another archive"), Sha256(m_archive),
         "signature is not valid"},
        {"digest mismatch", m_archive, Sign(m_archive), Sha256("something else"),
         "SHA-256 digest does not match"},
    };
    for (const auto& c : cases) {
        Serve(c.archive, c.signature, c.digest);
        PluginsTest::CTraceCapture trace;
        CTestController controller(m_configuration);
        EXPECT_EQ(1, RunUpdate(controller)) << c.what;
        EXPECT_NE(std::string::npos, trace.Text().find("Error updating to latest version.\n"))
            << c.what;
        EXPECT_NE(std::string::npos, trace.Text().find(c.reason)) << c.what << trace.Text();
        EXPECT_EQ(OldApp(), Listing(App())) << c.what;
        // Neither unpacked files nor the rejected download may stay behind, where a later run
        // could pick them up.
        EXPECT_FALSE(fs::exists(UpdateFolder() / "update")) << c.what;
        EXPECT_FALSE(fs::exists(UpdateFolder() / "update.zip")) << c.what;
        EXPECT_TRUE(controller.m_arguments.isEmpty()) << c.what;
    }
}

TEST_F(CUpdateFlowTest, WithoutAKeyNothingIsDownloaded)
{
    m_settings.Set(L"cfg/system/updaterPublicKey", L"");
    PluginsTest::CTraceCapture trace;
    CTestController controller(m_configuration);
    // The missing key is noticed before the download, not when the archive is about to be
    // verified.
    EXPECT_EQ(1, RunUpdate(controller));
    EXPECT_NE(std::string::npos, trace.Text().find("no key to verify update files"));
    EXPECT_EQ(0, Downloads());
    EXPECT_EQ(OldApp(), Listing(App()));
}

TEST_F(CUpdateFlowTest, AReadOnlyApplicationFolderStopsTheUpdate)
{
    // Root writes anywhere a mode allows nothing; a folder of /proc refuses it too.
    fs::path folder = App();
    if (::geteuid() == 0)
        folder = "/proc/self/fdinfo";
    else
        fs::permissions(App(), fs::perms::owner_read | fs::perms::owner_exec);
    PluginsTest::CTraceCapture trace;
    CTestController controller(m_configuration);
    // RunUpdate would set App() as the folder, so the steps are written out here to pass the
    // chosen one.
    controller.SetFolders(PathOf(folder), PathOf(UpdateFolder()));
    EXPECT_EQ(1, controller.ProceedCommandLine(CommandLine({"-application-update"})));
    EXPECT_NE(std::string::npos, trace.Text().find("must be run by a user who can write"));
    // The write check comes before the download, so a user without the rights doesn't wait for a
    // file that can't be installed.
    EXPECT_EQ(0, Downloads());
    // Deleting files needs write permission on their folder, so it is given back before the
    // temporary folder is cleaned up.
    fs::permissions(App(), fs::perms::owner_all);
    EXPECT_EQ(OldApp(), Listing(App()));
}

TEST_F(CUpdateFlowTest, AFailedApplyRunIsReportedAndTheOldFilesComeBack)
{
    PluginsTest::CTraceCapture trace;
    CTestController controller(m_configuration);
    // The apply step returns at once with this code and changes no file, so this half covers the
    // report of the exit code.
    controller.m_nForcedExit = 1;
    EXPECT_EQ(1, RunUpdate(controller));
    EXPECT_NE(std::string::npos, trace.Text().find("Error updating to latest version.\n"
                                                   "The update run ended with exit code 1\n"));
    EXPECT_EQ(OldApp(), Listing(App()));

    // An apply that leaves another version behind fails the same way.
    WriteFile(m_folder / "other" / "version.txt", "1.5.0");
    UpdateTest::WriteZip((m_folder / "other.zip").string(), {{"version.txt", "1.5.0", 0100644}});
    const std::string other = ReadFile(m_folder / "other.zip");
    // Signature and digest fit this archive, so it passes verification and is really applied. The
    // release still promises 2.0.0 while version.txt now says 1.5.0, and only the check after the
    // apply run can notice that.
    Serve(other, Sign(other), Sha256(other));
    CTestController second(m_configuration);
    EXPECT_EQ(1, RunUpdate(second));
    EXPECT_NE(std::string::npos,
              trace.Text().find("reports version [1.5.0] instead of [2.0.0]"));
    // version.txt had already been replaced by 1.5.0, so finding 1.0.0 again shows that the old
    // files were restored.
    EXPECT_EQ(OldApp(), Listing(App()));
}

TEST_F(CUpdateFlowTest, AReleaseWithoutAPortableFileAsksForAManualDownload)
{
    // The release is newer, but its file has the type "setup", which the automatic update can't
    // use.
    Serve(m_archive, Sign(m_archive), Sha256(m_archive), "setup");
    WriteFile(UpdateFolder() / "update.zip", "left from before");
    PluginsTest::CTraceCapture trace;
    CTestController controller(m_configuration);
    EXPECT_EQ(1, RunUpdate(controller));
    EXPECT_NE(std::string::npos,
              trace.Text().find("This release doesn't contain automatic update file. Please use "
                                "manual download.\n"));
    EXPECT_EQ(0, Downloads());
    EXPECT_EQ(OldApp(), Listing(App()));
    // The archive left from an earlier run is removed although this run ends without a download.
    EXPECT_FALSE(fs::exists(UpdateFolder() / "update.zip"));
}

TEST_F(CUpdateFlowTest, ProgressDotsFollowTheFiftySteps)
{
    CTestController controller(m_configuration);
    Services::CConsoleNewVersionAvailable dialog(controller, PathOf(App()), PathOf(UpdateFolder()));
    // Progress counts in fifty steps, so 1 of 100 is still step 0 and prints nothing, while 3 of
    // 100 reaches step 1 and prints a dot. A total of -1 means the size is unknown and gives no
    // dots. In the last case 50 of 100 is step 25 and prints one, its repeat prints none, and 100
    // prints one more: a call gives one dot however many steps it jumps.
    const struct {
        std::vector<std::pair<qint64, qint64>> calls;
        const char* dots;
    } cases[] = {
        {{{1, 100}}, ""},
        {{{1, 100}, {3, 100}}, "."},
        {{{10, -1}, {20, -1}}, ""},
        {{{50, 100}, {50, 100}, {100, 100}}, ".."},
    };
    for (const auto& c : cases) {
        // The last step reached is remembered in the object, so each case starts with a new one.
        Services::CConsoleNewVersionAvailable fresh(controller, PathOf(App()), PathOf(UpdateFolder()));
        PluginsTest::CTraceCapture trace;
        for (const auto& call : c.calls)
            fresh.onHttpDownload(call.first, call.second);
        EXPECT_EQ(c.dots, trace.Text());
    }
}

TEST_F(CUpdateFlowTest, NoNewerVersionAndTheRunsAfterAnUpdate)
{
    PluginsTest::CTraceCapture trace;
    {
        // The running version equals the offered one, which doesn't count as newer.
        UpdateTest::CTestConfiguration current(m_service.BaseUrl(), "2.0.0");
        CTestController controller(current);
        EXPECT_EQ(0, RunUpdate(controller));
        EXPECT_EQ(std::string::npos, trace.Text().find("New version"));
        EXPECT_EQ(std::string::npos, trace.Text().find("update"));
    }
    // After an update the leftovers go and no check is made.
    WriteFile(App() / "tolvi.updater-backup", "old");
    // Counts every request, not just downloads, so the comparison at the end would also show a
    // question for the latest release.
    const std::size_t requests = m_service.Server().Requests().size();
    for (const char* option : {"-application-updated", "-application-update-completed"}) {
        CTestController controller(m_configuration);
        controller.SetFolders(PathOf(App()), PathOf(UpdateFolder()));
        // Unlike -application-update, these options let the program start as usual after the
        // clean-up.
        EXPECT_EQ(2147483646, controller.ProceedCommandLine(CommandLine({option})));
        EXPECT_FALSE(controller.StartVersionCheck());
    }
    EXPECT_FALSE(fs::exists(App() / "tolvi.updater-backup"));
    EXPECT_EQ(requests, m_service.Server().Requests().size());
}

TEST_F(CUpdateFlowTest, TheApplyRunTrustsNoFolderItIsHanded)
{
    CTestController controller(m_configuration);
    try {
        controller.ProceedCommandLine(CommandLine({"-application-update-apply", "-update-dir",
                                                   UpdateFolder().string()}));
        ADD_FAILURE() << "a missing application folder must throw";
    } catch (const Quenta::exception& e) {
        // The brackets are empty because -app-dir was not given. A missing option is an error here
        // and is not filled in with a default folder.
        EXPECT_EQ("Can't find directory with application []",
                  String::ConvertToStdString(e.GetErrorMessage()));
    }
    // An update folder others may write is refused before anything is read from it.
    fs::create_directories(UpdateFolder());
    // The apply run looks for exactly these two names in the update folder, where the download
    // would have put them.
    WriteFile(UpdateFolder() / "update.zip", m_archive);
    WriteFile(UpdateFolder() / "update.zip.sig", Sign(m_archive));
    // This gives mode 0777, so any user could exchange the archive between download and apply.
    fs::permissions(UpdateFolder(), fs::perms::all);
    const std::vector<std::string> apply = {"-application-update-apply", "-app-dir", App().string(),
                                            "-update-dir", UpdateFolder().string()};
    EXPECT_THROW(controller.ProceedCommandLine(CommandLine(apply)), Quenta::exception);
    EXPECT_EQ(OldApp(), Listing(App()));
    // Private again, the same folder applies.
    fs::permissions(UpdateFolder(), fs::perms::owner_all);
    // Only the folder's mode changed between the two calls, so it alone caused the refusal.
    EXPECT_EQ(0, controller.ProceedCommandLine(CommandLine(apply)));
    EXPECT_EQ("2.0.0", ReadFile(App() / "version.txt"));
}
