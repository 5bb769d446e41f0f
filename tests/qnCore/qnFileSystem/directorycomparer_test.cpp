/*
 * Builds a source and a destination tree under a temporary directory, runs the comparer on them
 * and checks the two lists it fills, files and directories. Each record is flattened to one line
 * of text, so a whole list is compared at once, order included. The expected lines show the states
 * as numbers: 0 for an entry found in the source alone, 1 for one found on both sides, 2 for one
 * in the destination alone. GoogleTest makes a new fixture for each test, so no tree carries over
 * to the next.
 */
#include <qnCore/qnFileSystem/directoryComparer/directorycomparer.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/temporarydirectory.h>
#include <qnCore/qnCommon/exception.h>

#include <boost/filesystem.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

using Quenta::CDirectoryComparer;
using Quenta::CFileHelper;
using Quenta::CFilePath;

namespace {

class DirectoryComparerTest : public ::testing::Test
{
protected:
    DirectoryComparerTest() : m_dir(L"cmp")
    {
        Quenta::CDirectoryHelper::CreateDirectories(Path(L"src"));
        Quenta::CDirectoryHelper::CreateDirectories(Path(L"dst"));
    }

    CFilePath Path(const wchar_t* name) const
    {
        return CFilePath(m_dir.GetDirectoryPath().c_str(), name);
    }
    // Parent folders are made first because a write with content into a missing folder throws.
    void File(const wchar_t* name, const char* content = "")
    {
        CFilePath p = Path(name);
        Quenta::CDirectoryHelper::CreateDirectories(p.GetParentPath());
        CFileHelper::WriteBufferToFile(p, String::CSmartString<char>(content));
    }
    void Dir(const wchar_t* name) { Quenta::CDirectoryHelper::CreateDirectories(Path(name)); }

    // "source|destination|state" per record.
    static std::vector<std::wstring> Text(const CDirectoryComparer::TItemList& items)
    {
        // An absent side prints as nothing between the bars, so a file x in the source alone
        // becomes "x||0".
        std::vector<std::wstring> out;
        for (const auto& item : items)
            out.push_back(std::wstring(item.pathSource.IsEmpty() ? L"" : item.pathSource.c_str()) +
                          L"|" +
                          (item.pathDestination.IsEmpty() ? L"" : item.pathDestination.c_str()) +
                          L"|" + std::to_wstring(item.enmState));
        return out;
    }

    Quenta::CTemporaryDirectory m_dir;
};

typedef std::vector<std::wstring> Lines;

} // namespace

TEST_F(DirectoryComparerTest, IdenticalTreesAreBoth)
{
    File(L"src/a/x.txt", "one");
    File(L"src/b.txt");
    File(L"dst/a/x.txt", "two");
    File(L"dst/b.txt");
    CDirectoryComparer c;
    EXPECT_TRUE(c.CompareDirectories(Path(L"src"), Path(L"dst")));
    // The contents "one" and "two" differ, yet the state is 1: names are matched, not bytes. The
    // root's own file comes before those of its subfolders, which is why b.txt precedes a/x.txt.
    EXPECT_EQ(Text(c.m_files), (Lines{L"b.txt|b.txt|1", L"a/x.txt|a/x.txt|1"}));
    EXPECT_EQ(Text(c.m_directories), (Lines{L"a|a|1"}));
    // A second run on the same object appends to its lists instead of starting over: 2 + 2 files
    // and 1 + 1 directories.
    c.CompareDirectories(Path(L"src"), Path(L"dst"));
    EXPECT_EQ(c.m_files.size(), 4u);
    EXPECT_EQ(c.m_directories.size(), 2u);
}

TEST_F(DirectoryComparerTest, OneSidedSubtreesAndKindClash)
{
    File(L"src/a/x.txt");
    File(L"src/x");
    Dir(L"dst/x");
    File(L"dst/d/deep/y.txt");
    CDirectoryComparer c;
    c.CompareDirectories(Path(L"src"), Path(L"dst"));
    // The name x is a file on one side and a folder on the other. That is no match, so it gives
    // two one-sided records, "|x|2" here and "x||0" among the files.
    EXPECT_EQ(Text(c.m_directories), (Lines{L"a||0", L"|d|2", L"|d/deep|2", L"|x|2"}));
    EXPECT_EQ(Text(c.m_files), (Lines{L"x||0", L"a/x.txt||0", L"|d/deep/y.txt|2"}));
}

TEST_F(DirectoryComparerTest, CaseDiffersMeansDifferentNames)
{
    File(L"src/Readme.TXT");
    File(L"dst/readme.txt");
    CDirectoryComparer c;
    c.CompareDirectories(Path(L"src"), Path(L"dst"));
    EXPECT_EQ(Text(c.m_files), (Lines{L"Readme.TXT||0", L"|readme.txt|2"}));
}

TEST_F(DirectoryComparerTest, MissingRootsThrowSourceFirst)
{
    try {
        // Both roots are missing here, so the message naming the source shows which one is checked
        // first.
        CDirectoryComparer().CompareDirectories(Path(L"nosrc"), Path(L"nodst"));
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(std::wstring(e.GetErrorMessage().c_str()),
                  L"Source Directory " + std::wstring(Path(L"nosrc").c_str()) +
                      L" for enumeration doesn't exists.");
    }
    try {
        CDirectoryComparer().CompareDirectories(Path(L"src"), Path(L"nodst"));
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(std::wstring(e.GetErrorMessage().c_str()),
                  L"Destination Directory " + std::wstring(Path(L"nodst").c_str()) +
                      L" for enumeration doesn't exists.");
    }
}

TEST_F(DirectoryComparerTest, LinkCycleEnds)
{
    File(L"src/a/f.txt");
    File(L"dst/a/f.txt");
    // The link a/up leads back to src. It is listed as a directory of the source but not entered
    // again, otherwise records such as a/up/a would follow.
    ASSERT_EQ(::symlink(Path(L"src").GetNativePath().c_str(),
                        Path(L"src/a/up").GetNativePath().c_str()),
              0);
    CDirectoryComparer c;
    EXPECT_TRUE(c.CompareDirectories(Path(L"src"), Path(L"dst")));
    EXPECT_EQ(Text(c.m_directories), (Lines{L"a|a|1", L"a/up||0"}));
    EXPECT_EQ(Text(c.m_files), (Lines{L"a/f.txt|a/f.txt|1"}));
}

TEST_F(DirectoryComparerTest, NamesFromDiskAreLiteralSegments)
{
    // "\" is an ordinary character on Linux: "..\.." names an entry, not two levels up.
    const std::string src = Path(L"src").GetNativePath();
    const std::string dst = Path(L"dst").GetNativePath();
    // Read with "\" as a separator, this name would lead from src/d up to the parent of src. The
    // plain mkdir call puts the bytes on disk as they stand.
    ASSERT_EQ(::mkdir((src + "/d\\..\\..").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dst + "/d\\..\\..").c_str(), 0755), 0);
    File(L"src/d/inner.txt");
    CFileHelper::WriteBufferToFile(CFilePath(boost::filesystem::path(src + "/d\\..\\../x.txt")),
                                   "x", 1);
    CFileHelper::WriteBufferToFile(CFilePath(boost::filesystem::path(dst + "/d\\..\\../x.txt")),
                                   "x", 1);
    CFileHelper::WriteBufferToFile(CFilePath(boost::filesystem::path(src + "/..\\up.txt")), "u",
                                   1);
    CDirectoryComparer c;
    c.CompareDirectories(Path(L"src"), Path(L"dst"));
    EXPECT_EQ(Text(c.m_directories), (Lines{L"d||0", L"d\\..\\..|d\\..\\..|1"}));
    // The folder d and the folder whose name merely begins with "d\" stay apart, each with its own
    // file.
    EXPECT_EQ(Text(c.m_files), (Lines{L"..\\up.txt||0", L"d/inner.txt||0",
                                      L"d\\..\\../x.txt|d\\..\\../x.txt|1"}));
}
