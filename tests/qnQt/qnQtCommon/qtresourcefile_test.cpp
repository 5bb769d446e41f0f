/*
 * Checks the Qt resource file class through reading, seeking and its failures, and the conversion
 * of lists to QStringList. The file tests first write a real file with MakeFile and then open its
 * path, either through OpenQtResourceFile or on an object of their own. Within a test the steps
 * build on each other, since each read or seek starts from the position left by the one before.
 */
#include <qnQt/qnQtCommon/qtresourcefile.h>
#include <qnQt/qnQtCommon/qtstringlists.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include "testsupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Quenta::CAbstractFile;
using Quenta::QtExt::CQtResourceFile;

// Replaces a file of the same name in the temporary home. The stream closes at the end of its
// statement, so the content is complete before the path is returned.
std::wstring MakeFile(const char* name, const std::string& content)
{
    const std::string path = TolviTest::TempHome() + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return String::ConvertToWide(path.c_str()).c_str();
}

TEST(CQtResourceFile, ReadsAndSeeksFromEveryOrigin)
{
    const std::wstring path = MakeFile("resource.txt", "0123456789");
    boost::shared_ptr<CAbstractFile> file = Quenta::QtExt::OpenQtResourceFile(path.c_str());
    ASSERT_TRUE(file->IsOpen());
    EXPECT_EQ(10u, file->GetSize());
    EXPECT_EQ(path, std::wstring(file->GetFileName().c_str()));

    const char* data = nullptr;
    // The call sets data to point at the bytes, so no buffer is passed. The length is given to the
    // string below because no terminating zero is promised.
    EXPECT_EQ(4u, file->ReadDirect(data, 4));
    EXPECT_EQ("0123", std::string(data, 4));
    EXPECT_EQ(4u, file->Tell());

    EXPECT_TRUE(file->Seek(7, CAbstractFile::SEEK_FROM_BEGIN));
    char buffer[16] = {};
    // Asks for 16 bytes, but from position 7 of 10 just 3 remain; a short read returns their
    // count.
    EXPECT_EQ(3u, file->Read(buffer, sizeof buffer));
    EXPECT_EQ("789", std::string(buffer, 3));
    // At the end Tell gives END_OF_DATA instead of 10. The plus turns the enumerator into a plain
    // number for the comparison.
    EXPECT_EQ(+CAbstractFile::END_OF_DATA, file->Tell());

    // An offset from the end counts backwards: 10 - 3 = 7.
    EXPECT_TRUE(file->Seek(3, CAbstractFile::SEEK_FROM_END));
    EXPECT_EQ(7u, file->Tell());
    EXPECT_TRUE(file->Seek(0, CAbstractFile::SEEK_FROM_END));
    EXPECT_EQ(+CAbstractFile::END_OF_DATA, file->Tell());

    EXPECT_TRUE(file->Seek(2, CAbstractFile::SEEK_FROM_BEGIN));
    // An unknown origin is refused and leaves the position where it was.
    EXPECT_FALSE(file->Seek(1, static_cast<CAbstractFile::TenmSeekOrigin>(2)));
    EXPECT_EQ(2u, file->Tell());
}

TEST(CQtResourceFile, FailuresAreExceptions)
{
    CQtResourceFile unopened;
    EXPECT_FALSE(unopened.IsOpen());
    EXPECT_EQ(0u, unopened.GetSize());
    // An unopened file reports the same position as one read to its end, so Tell can't tell the
    // two apart.
    EXPECT_EQ(+CAbstractFile::END_OF_DATA, unopened.Tell());
    char buffer[4];
    try {
        unopened.Read(buffer, 4);
        // Reached when Read doesn't throw; without it the test would pass silently, as the catch
        // block would be skipped.
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(L"Can't read from unopened CQtResourceFile", e.GetErrorMessage());
    }
    try {
        unopened.Open(L"/no/such/file", CAbstractFile::FILE_MODE_READ);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(L"Can't open QtResourceFile [/no/such/file]", e.GetErrorMessage());
    }
    // A failed Open leaves the object closed.
    EXPECT_FALSE(unopened.IsOpen());

    const std::wstring path = MakeFile("readonly.txt", "x");
    CQtResourceFile file;
    // Mode 0 still opens the file, but writing to it throws.
    EXPECT_TRUE(file.Open(path.c_str(), static_cast<CAbstractFile::TenmFileMode>(0)));
    EXPECT_THROW(file.Write("y", 1), Quenta::exception);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
}

TEST(ConvertToQStringList, KeepsTheOrder)
{
    // Out of alphabetical order on purpose, so that sorting would be noticed.
    const std::list<Quenta::CFilePath> paths{Quenta::CFilePath(L"/b/x"), Quenta::CFilePath(L"/a")};
    EXPECT_EQ((QStringList{"/b/x", "/a"}), Quenta::QtExt::ConvertToQStringList(paths));
    const std::list<String::CSmartString<wchar_t>> texts{L"z", L"ä"};
    EXPECT_EQ((QStringList{"z", QString::fromUtf8("ä")}), Quenta::QtExt::ConvertToQStringList(texts));
}

} // namespace
