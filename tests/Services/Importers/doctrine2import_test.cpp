#include "importtestsupport.h"

#include "Logic/xmlSerialization/mainlogrecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ImportTest;

namespace
{

class Doctrine2Import : public testing::Test, protected CImportFixture
{
};

} // namespace

TEST_F(Doctrine2Import, TheShippedSampleImportsItsAnnotatedEntities)
{
    LoaderTest::CProgressRecorder progress;
    Import(L"doctrine2", L"symfony2", SourceRoot() + "/samples/acme-shop");
    EXPECT_EQ(13u, files.size());
    EXPECT_EQ(1, Serializer().loads);
    EXPECT_TRUE(NothingPending());
    ExpectGolden("acme-shop.dump.txt", Dump());
    EXPECT_TRUE(progress.Has("operation: Imported 13 of 13 schema files"));
}

TEST_F(Doctrine2Import, AnnotatedClassesOfTwoBundlesGiveTheirModel)
{
    LoaderTest::CProgressRecorder progress;
    ConfigurationTest::CMainLogRecorder log;
    Import(L"doctrine2", L"symfony2", ImportData() + "/doctrine2-annotations");
    ExpectGolden("doctrine2-annotations.dump.txt", Dump());
    EXPECT_TRUE(NothingPending());
    // Found by the scan, refused by the parser; nothing of the vendor folder is offered.
    const std::string broken = ImportData() + "/doctrine2-annotations/src/Fixture/CrmBundle/Entity/Broken.php";
    EXPECT_TRUE(progress.Has("status: Skipping [" + broken + "]: the PHP parser cannot parse it"));
    // Eleven classes of the store, eight of the CRM; no plain class, no PHP 8 attributes.
    EXPECT_EQ(19u, files.size());
    const std::string renamed = "Entity names taken by another class, the module prefixed: "
                                "Fixture\\StoreBundle\\Entity\\Tag as FixtureStoreBundle_Tag";
    EXPECT_EQ(1, std::count_if(log.lines.begin(), log.lines.end(), [&](const std::string& line) {
                  return line.find(renamed) == 0;
              }));
    for (const Quenta::CFilePath& file : files)
        EXPECT_EQ(std::string::npos, Narrow(file.GetPath()).find("/vendor/")) << Narrow(file.GetPath());
}
