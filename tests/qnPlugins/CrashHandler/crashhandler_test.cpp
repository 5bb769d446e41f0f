#include <qnPlugins/CrashHandler/Logic/crashhandler.h>

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<std::string> Recorded()
{
    std::vector<std::string> files;
    for (const Quenta::CrashHandler::stReportFile& file :
         Quenta::CrashHandler::Instance().GetReportFiles())
        files.push_back(String::ConvertToStdString(file.path.GetPath()) + "|" +
                        std::to_string(file.kind));
    return files;
}

} // namespace

TEST(CrashHandler, RecordsEachReportFileOnceOnlyWhileInstalled)
{
    Quenta::CrashHandler& handler = Quenta::CrashHandler::Instance();
    ASSERT_FALSE(handler.IsInstalled());
    handler.AddReportFile(Quenta::CFilePath(L"/p/early.tabula2"), 3);
    EXPECT_TRUE(Recorded().empty());

    handler.InitCrashHandler(Quenta::CFilePath(L"/bin/tolvi"), Quenta::CFilePath(L"/d"));
    handler.InitCrashHandler(Quenta::CFilePath(L"/bin/other"), Quenta::CFilePath(L"/e"));
    EXPECT_TRUE(handler.IsInstalled());
    handler.AddReportFile(Quenta::CFilePath(L"/p/shop.tabula2"), 3);
    handler.AddReportFile(Quenta::CFilePath(L"/p/a.module.xml"), 3);
    handler.AddReportFile(Quenta::CFilePath(L"/p/shop.tabula2"), 3);
    // Path identity is case-sensitive.
    handler.AddReportFile(Quenta::CFilePath(L"/p/Shop.tabula2"), 3);
    EXPECT_EQ(
        (std::vector<std::string>{"/p/shop.tabula2|3", "/p/a.module.xml|3", "/p/Shop.tabula2|3"}),
        Recorded());
}
