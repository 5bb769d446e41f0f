/*
 * Checks the update check controller where no release service answers: which options it takes,
 * what it prints without an address or with a refused connection, and which address wins. The
 * controller is built on a configuration object, and the tests look at its return values, the
 * captured trace or the address it settles on. Settings a test writes go to a memory store that is
 * attached for the length of that test. The last tests read the configuration through its
 * interface, first without and then with an application object behind it.
 */
#include "../pluginstestsupport.h"

#include <network/loopbackhttpserver.h>

#include <qnPlugins/UpdateChecker/Controllers/applicationupdatecheckcontroller.h>
#include <qnPlugins/UpdateChecker/Logic/versioncheckerconfiguration.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnServices/controller/applicationcontextbase.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using PluginsTest::CommandLine;
typedef String::CSmartString<wchar_t> WString;

// The settings for one test, in a store of its own in front of the process-wide ones.
class CSettingsScope
{
public:
    // The settings get a pointer to the member, so the store has to be detached before it is
    // destroyed. The destructor body does that, as it runs before the members go.
    CSettingsScope() { Quenta::CSettings::Instance()->AddStorage(&m_storage, false, false, false); }
    ~CSettingsScope()
    {
        Quenta::CSettings::Instance()->RemoveStorage(&m_storage);
        // Values read while the store was attached may still be cached, and would otherwise reach
        // the tests that follow.
        Quenta::CSettings::Instance()->ClearCaches();
    }
    void Set(const wchar_t* key, const wchar_t* value)
    {
        Quenta::CSettings::Instance()->SetValue(WString(key), WString(value));
    }

private:
    Quenta::CSettingsStorageMemory m_storage;
};

} // namespace

TEST(CApplicationUpdateCheckController, OtherOptionsGoOn)
{
    Quenta::CVersionCheckerConfiguration configuration(L"", L"tbla2", L"", nullptr);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"-help"},
          std::vector<std::string>{"-export-image", "a.png"}}) {
        PluginsTest::CTraceCapture trace;
        Services::CApplicationUpdateCheckController controller(configuration);
        // 2147483646 is the answer for a command line the controller leaves to the rest of the
        // program; a handled -application-update gives 0 instead.
        EXPECT_EQ(2147483646, controller.ProceedCommandLine(CommandLine(arguments)));
        // Options that aren't its own must not make it print anything.
        EXPECT_EQ("", trace.Text());
    }
}

TEST(CApplicationUpdateCheckController, NoAddressMeansNoCheck)
{
    CSettingsScope settings;
    PluginsTest::CTraceCapture trace;
    Quenta::CVersionCheckerConfiguration configuration(L"", L"tbla2", L"SECRETKEY", nullptr);
    Services::CApplicationUpdateCheckController controller(configuration);
    EXPECT_FALSE(controller.StartVersionCheck());
    // Comparing the whole trace also shows that nothing else was printed.
    EXPECT_EQ("No release service address: no version check was made\n", trace.Text());
}

TEST(CApplicationUpdateCheckController, AnAskedForUpdateWithoutAServiceSaysSo)
{
    CSettingsScope settings;
    PluginsTest::CTraceCapture trace;
    Quenta::CVersionCheckerConfiguration configuration(L"", L"tbla2", L"SECRETKEY", nullptr);
    Services::CApplicationUpdateCheckController controller(configuration);
    // The user asked for the update here, so the message differs from that of an ordinary run, and
    // 0 shows the option was handled.
    EXPECT_EQ(0, controller.ProceedCommandLine(CommandLine({"-application-update"})));
    EXPECT_EQ("No release service is configured: updates can't be checked.\n", trace.Text());
}

TEST(CApplicationUpdateCheckController, AnUnreachableServiceMeansNoNewerVersionOnce)
{
    CSettingsScope settings;
    PluginsTest::CTraceCapture trace;
    // A local port that refuses connections makes the request fail without any outside network.
    TolviTest::CRefusingPort refusing;
    Quenta::CVersionCheckerConfiguration configuration(
        String::ConvertToWide("http://127.0.0.1:" + std::to_string(refusing.Port())), L"tbla2",
        L"SECRETKEY", nullptr);
    Services::CApplicationUpdateCheckController controller(configuration);
    EXPECT_FALSE(controller.StartVersionCheck());
    // The service token must not show up in the output, even when the request fails.
    EXPECT_EQ(std::string::npos, trace.Text().find("SECRETKEY"));
    // One check a run.
    EXPECT_FALSE(controller.StartVersionCheck());
    const std::string text = trace.Text();
    EXPECT_NE(std::string::npos, text.find("Version check failed"));
    // First and last occurrence being the same means the message is there once, so the second call
    // made no new attempt. The check above is needed because a missing text would also compare
    // equal.
    EXPECT_EQ(text.find("Version check failed"), text.rfind("Version check failed"));
}

TEST(CApplicationUpdateCheckController, UpdaterAddressSettingWinsOverTheConfiguration)
{
    CSettingsScope settings;
    Quenta::CVersionCheckerConfiguration configuration(L"https://configured.invalid", L"tbla2", L"",
                                                       nullptr);
    Services::CApplicationUpdateCheckController controller(configuration);
    EXPECT_EQ("https://configured.invalid",
              String::ConvertToStdString(controller.GetServiceAddress()));
    // An empty setting counts as not set, so the configured address stays in use.
    settings.Set(L"cfg/system/updaterAddress", L"");
    EXPECT_EQ("https://configured.invalid",
              String::ConvertToStdString(controller.GetServiceAddress()));
    // The same controller gives the new address, so it looks the setting up on each call instead
    // of keeping the one it started with.
    settings.Set(L"cfg/system/updaterAddress", L"https://override.invalid");
    EXPECT_EQ("https://override.invalid",
              String::ConvertToStdString(controller.GetServiceAddress()));
}

TEST(CVersionCheckerConfiguration, AnswersItsValuesOnEveryCall)
{
    Quenta::CVersionCheckerConfiguration configuration(L"https://releases.invalid", L"tbla2",
                                                       L"KEY123", nullptr);
    Quenta::IVersionCheckerConfiguration& face = configuration;
    // A second round would catch a getter that gives its value away on the first call.
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ("https://releases.invalid", String::ConvertToStdString(face.GetServiceAddress()));
        EXPECT_EQ("KEY123", String::ConvertToStdString(face.GetServiceToken()));
        EXPECT_EQ("tbla2", String::ConvertToStdString(face.GetServiceAccount()));
    }
    // Without an application object the application's values are empty.
    EXPECT_EQ("", String::ConvertToStdString(face.GetApplicationCode()));
    EXPECT_EQ("", String::ConvertToStdString(face.GetApplicationVersion()));
    EXPECT_EQ(0, face.GetUserAgentNumber());
}

namespace
{

// The smallest application that can be created. Its text answers all differ, so a configuration
// that forwards the wrong one is noticed.
class CTestApplication : public Quenta::CApplication
{
public:
    CTestApplication(int& argc, char** argv) : CApplication(argc, argv) {}
    int ExecuteMainApplication() override { return 0; }
    Quenta::CApplicationContextBase* GetApplicationContext() override { return &m_context; }
    TString GetApplicationCode() override { return TString(L"tolvi"); }
    TString GetPlatformCode() override { return TString(L"linux"); }
    TString GetPlatformBits() override { return TString(L"64"); }
    TString GetBuildNumber() override { return TString(L"000042"); }
    TString GetApplicationVersion() override { return TString(L"2.0.0"); }

private:
    Quenta::CApplicationContextBase m_context;
};

} // namespace

TEST(CVersionCheckerConfiguration, ForwardsTheApplicationsValues)
{
    // The application takes argc by reference, so argc and argv are declared before it and outlive
    // it.
    int argc = 1;
    char program[] = "tolvi";
    char* argv[] = {program, nullptr};
    CTestApplication application(argc, argv);
    Quenta::CVersionCheckerConfiguration configuration(L"", L"tbla2", L"", &application);
    Quenta::IVersionCheckerConfiguration& face = configuration;
    EXPECT_EQ("tolvi", String::ConvertToStdString(face.GetApplicationCode()));
    EXPECT_EQ("linux", String::ConvertToStdString(face.GetPlatformCode()));
    EXPECT_EQ("64", String::ConvertToStdString(face.GetPlatformBits()));
    // The build number is text, and its leading zeros must survive the forwarding.
    EXPECT_EQ("000042", String::ConvertToStdString(face.GetBuildNumber()));
    EXPECT_EQ("2.0.0", String::ConvertToStdString(face.GetApplicationVersion()));
    EXPECT_EQ(0, face.GetUserAgentNumber());
}
