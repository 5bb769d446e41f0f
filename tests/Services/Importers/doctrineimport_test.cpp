#include "importtestsupport.h"

#include <gtest/gtest.h>

using namespace ImportTest;

namespace
{

class DoctrineImport : public testing::Test, protected CImportFixture
{
};

} // namespace

TEST_F(DoctrineImport, SchemasOfTheApplicationAndOfAPluginGiveTheirModel)
{
    LoaderTest::CProgressRecorder progress;
    Import(L"doctrine", L"symfony", ImportData() + "/doctrine1");
    ExpectGolden("doctrine1.dump.txt", Dump());
    EXPECT_TRUE(NothingPending());
    EXPECT_TRUE(progress.Has("status: Skipping [" + ImportData() +
                             "/doctrine1/config/doctrine/settings.yml]: no model with columns, "
                             "tableName or inheritance in it"));
    // The application's and the plugin's; nothing of the vendor folder, no other YAML file.
    EXPECT_EQ(2u, files.size());
    EXPECT_TRUE(progress.Has("operation: Imported [2] of [2] schema files"));
}
