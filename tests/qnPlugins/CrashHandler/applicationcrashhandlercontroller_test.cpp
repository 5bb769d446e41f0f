#include "../pluginstestsupport.h"

#include <qnPlugins/CrashHandler/Controllers/applicationcrashhandlercontroller.h>

#include <gtest/gtest.h>

using PluginsTest::CommandLine;

TEST(CApplicationCrashHandlerController, OrdinaryRunGoesOnAndInstallsNothing)
{
    PluginsTest::CTraceCapture trace;
    Services::CApplicationCrashHandlerController controller;
    EXPECT_EQ(2147483646, controller.ProceedCrashHandler(CommandLine({})));
    EXPECT_EQ(2147483646, controller.ProceedCrashHandler(CommandLine({"-export-image", "a.png"})));
    EXPECT_EQ("", trace.Text());
}

TEST(CApplicationCrashHandlerController, CrashReportFailsWithOneLine)
{
    for (const char* option : {"-crash-report", "--CRASH-REPORT"}) {
        PluginsTest::CTraceCapture trace;
        Services::CApplicationCrashHandlerController controller;
        EXPECT_EQ(1, controller.ProceedCrashHandler(
                         CommandLine({option, "-dump-directory", "/tmp/dumps"})))
            << option;
        EXPECT_EQ("Crash reporting isn't available in this build\n", trace.Text()) << option;
    }
}
