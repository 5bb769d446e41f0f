#include "importtestsupport.h"

#include <gtest/gtest.h>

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
