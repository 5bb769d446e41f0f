#include <qnQt/qnQtSystem/qtfilehelper.h>
#include <qnQt/qnQtSystem/qtmessagehandlerstack.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include "testsupport.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Quenta::QtExt::CQtFileHelper;
typedef std::list<String::CSmartString<wchar_t>> TExtensions;

std::wstring Text(const Quenta::CFilePath& path) { return path.c_str(); }

TEST(CQtFileHelper, CapturesTheOutputOfAProgramWithArguments)
{
    // An argument with blanks and quotes arrives as one argument: nothing is re-split.
    const String::CSmartString<char> output = CQtFileHelper::ExecuteCommand(
        "/bin/sh", {"-c", "printf '%s|' \"$@\"", "sh", "two words", "\"quoted\""}, L"");
    EXPECT_EQ("two words|\"quoted\"|", std::string(output.c_str()));

    const std::string folder = TolviTest::TempHome();
    EXPECT_EQ(folder, std::string(CQtFileHelper::ExecuteCommand("/bin/pwd", {},
                                                                String::ConvertToWide(folder.c_str()))
                                      .c_str())
                          .substr(0, folder.size()));
    EXPECT_EQ("", std::string(CQtFileHelper::ExecuteCommand("/bin/true", {}, L"").c_str()));
    EXPECT_THROW(CQtFileHelper::ExecuteCommand("/no/such/program", {"x"}, L""), Quenta::exception);
}

TEST(CQtFileHelper, ElevatedStartsAreRefused)
{
    EXPECT_EQ(-1, CQtFileHelper::ShellExecuteAndWait("/bin/true", "runas", {}, false, true));
    EXPECT_EQ(0, CQtFileHelper::ShellExecuteAndWait("/bin/true", "open", {}, false, true));
    EXPECT_EQ(-1, CQtFileHelper::ShellExecuteAndWait("/no/such/program", "", {}, false, true));
}

TEST(CQtFileHelper, DetachedStartOfARelativeProgramUsesTheWorkingFolder)
{
    const std::string folder = TolviTest::TempHome() + "/detached";
    std::filesystem::create_directories(folder);
    {
        std::ofstream script(folder + "/tool.sh");
        script << "#!/bin/sh\npwd > marker.txt\n";
    }
    ::chmod((folder + "/tool.sh").c_str(), 0700);
    CQtFileHelper::ExecuteCommandDetached("tool.sh", {}, String::ConvertToWide(folder.c_str()));
    for (int i = 0; i < 100 && !std::filesystem::exists(folder + "/marker.txt"); ++i)
        ::usleep(20000);
    EXPECT_TRUE(std::filesystem::exists(folder + "/marker.txt"));
    EXPECT_THROW(CQtFileHelper::ExecuteCommandDetached("/no/such/tool", {"-x"}, L""),
                 Quenta::exception);
}

TEST(CQtFileHelper, FilterExtensions)
{
    EXPECT_EQ((TExtensions{L".png", L".jpg"}),
              CQtFileHelper::GetFilterExtensions(L"Images (*.png *.jpg)"));
    EXPECT_EQ(TExtensions{}, CQtFileHelper::GetFilterExtensions(L"All files (*.*)"));
    EXPECT_EQ(TExtensions{L".txt"}, CQtFileHelper::GetFilterExtensions(L"*.txt"));
    EXPECT_EQ(TExtensions{L""}, CQtFileHelper::GetFilterExtensions(L"Any (*)"));
    EXPECT_EQ((TExtensions{L".a", L".b"}), CQtFileHelper::GetFilterExtensions(L"X (*.a  *.b)"));

    EXPECT_FALSE(CQtFileHelper::HasFilterExtension(Quenta::CFilePath(L"picture.PNG"), {L".png"}));
    EXPECT_FALSE(CQtFileHelper::HasFilterExtension(Quenta::CFilePath(L"g"), {L".png"}));
    EXPECT_TRUE(CQtFileHelper::MatchesFilter(Quenta::CFilePath(L"/x/a.jpg"), L"Images (*.png *.jpg)"));
    EXPECT_TRUE(CQtFileHelper::MatchesFilter(Quenta::CFilePath(L"anything"), L"Any (*)"));

    const wchar_t* images = L"Images (*.png *.jpg)";
    EXPECT_EQ(std::wstring(L"report.png"), Text(CQtFileHelper::EnsureFilterExtension(Quenta::CFilePath(L"report"),
                                                                  images, false)));
    EXPECT_EQ(std::wstring(L"report.gif"), Text(CQtFileHelper::EnsureFilterExtension(Quenta::CFilePath(L"report.gif"),
                                                                  images, true)));
    EXPECT_EQ(std::wstring(L"report.gif.png"), Text(CQtFileHelper::EnsureFilterExtension(
                                     Quenta::CFilePath(L"report.gif"), images, false)));
}

TEST(CQtFileHelper, SetsPermissionsOfExistingFilesOnly)
{
    const std::string path = TolviTest::TempHome() + "/permissions.txt";
    std::ofstream(path).close();
    CQtFileHelper::SetFilePermissions(Quenta::CFilePath(String::ConvertToWide(path.c_str()).c_str()),
                                      6, 4, 4);
    struct stat info;
    ASSERT_EQ(0, ::stat(path.c_str(), &info));
    EXPECT_EQ(0644u, info.st_mode & 0777);
    EXPECT_THROW(CQtFileHelper::SetFilePermissions(Quenta::CFilePath(L"/no/such/file"), 6, 4, 4),
                 Quenta::exception);
    EXPECT_THROW(CQtFileHelper::SetFilePermissions(
                     Quenta::CFilePath(String::ConvertToWide(TolviTest::TempHome().c_str()).c_str()),
                     7, 5, 5),
                 Quenta::exception);
}

TEST(CQtFileHelper, DataLocationIsPerUser)
{
    const std::string data = String::ConvertToStdString(CQtFileHelper::GetDataLocation(true).c_str());
    EXPECT_EQ(TolviTest::TempHome() + "/.local/share/", data);
}

int g_messages = 0;
void CountingHandler(QtMsgType, const QMessageLogContext&, const QString&) { ++g_messages; }
void OtherHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

TEST(QtMessageHandlerStack, PopRestoresWhatThePushReplaced)
{
    Quenta::QtExt::PushQtMessageHandler(&OtherHandler);
    Quenta::QtExt::PushQtMessageHandler(&CountingHandler);
    qDebug("counted");
    EXPECT_EQ(1, g_messages);
    Quenta::QtExt::PushDefaultQtMessageHandler();
    qDebug("Qt's own output");
    EXPECT_EQ(1, g_messages);
    EXPECT_NE(&CountingHandler, Quenta::QtExt::PopQtMessageHandler());
    qDebug("counted again");
    EXPECT_EQ(2, g_messages);
    EXPECT_EQ(&CountingHandler, Quenta::QtExt::PopQtMessageHandler());
    EXPECT_EQ(&OtherHandler, Quenta::QtExt::PopQtMessageHandler());
    // An empty stack changes nothing.
    EXPECT_EQ(nullptr, Quenta::QtExt::PopQtMessageHandler());
}

} // namespace
