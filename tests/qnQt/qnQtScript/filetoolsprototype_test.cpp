/*
 * Tests the FileTools object as scripts see it: path arithmetic, comparing, copying and searching
 * files, and zip extraction. Methods with a simple result are run from tables that pair a script
 * with its expected text. Tests that touch the disk make a folder, publish it to the script as dir
 * and afterwards look at the files from C++ with ReadFile and Exists. WriteZip builds the archives
 * entry by entry, which allows names that leave the target folder or are not UTF-8. Failures of
 * the methods are expected to leave Eval as Quenta::exception.
 */
#include <qnQt/qnQtScript/qnCoreBindings/filetoolsprototype.h>

#include "scripttestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/filePath/pathencoding.h>

#include <gtest/gtest.h>

#include <zip.h>
#include <zlib.h>

#include <utility>
#include <vector>

using ScriptTest::Exists;
using ScriptTest::ReadFile;
using ScriptTest::stEngine;
using ScriptTest::WriteFile;

namespace
{

// Elements are turned into text, so a script may return mixed values: [1, true] becomes "1" and
// "true".
std::vector<std::string> Strings(const QScriptValue& array)
{
    std::vector<std::string> result;
    const int length = array.property("length").toInt32();
    for (int i = 0; i < length; ++i)
        result.push_back(array.property(i).toString().toStdString());
    return result;
}

// Entries written one by one, so that any name can be stored; a name's flag is UTF-8 when
// utf8 is set.
void WriteZip(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& entries, bool utf8 = true)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(zip, nullptr);
    for (const auto& entry : entries) {
        zip_fileinfo info{};
        // Method 0 stores the contents uncompressed. The corrupt-entry test relies on that to find
        // the text in the archive's bytes. Bit 11 of the flags marks the name as UTF-8.
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, entry.first.c_str(), &info, nullptr, 0, nullptr, 0,
                                          nullptr, 0, 0, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                          Z_DEFAULT_STRATEGY, nullptr, 0, 0, utf8 ? (1ul << 11) : 0,
                                          0),
                  ZIP_OK);
        // An entry without content gets a header only; with a name that ends in a slash it stands
        // for a folder.
        if (!entry.second.empty())
            zipWriteInFileInZip(zip, entry.second.data(),
                                static_cast<unsigned>(entry.second.size()));
        zipCloseFileInZip(zip);
    }
    // Writes the central directory, without which the file can't be read as an archive.
    zipClose(zip, nullptr);
}

} // namespace

TEST(CFileToolsPrototype, PathMethods)
{
    stEngine s;
    // Only the last extension counts, so "archive.tar.gz" without it is "archive.tar".
    // CreateFilePath skips empty parts and '(NULL)' and resolves '..': /base, sub, .., other and
    // f.txt give /base/other/f.txt. The doubled escapes leave a single backslash in the path,
    // which comes out as a slash.
    const struct {
        const char* script;
        const char* expected;
    } rows[] = {
        {"FileTools.GetFileExtension('/a/archive.tar.gz')", ".gz"},
        {"FileTools.GetFileExtension('/a/README')", ""},
        {"FileTools.GetFileNameFromFullFileName('/a/archive.tar.gz')", "archive.tar.gz"},
        {"FileTools.GetFileNameFromFullFileName('/a/archive.tar.gz', false)", "archive.tar"},
        {"FileTools.GetPathFromFullFileName('/a/b/c.txt')", "/a/b"},
        {"FileTools.GetRelativePathDirToDir('/a/b', '/a/b')", ""},
        {"FileTools.GetRelativePathDirToDir('/a/b', '/a/b', true)", "."},
        {"FileTools.GetRelativePathDirToDir('/a/b', '/a/c/d')", "../c/d"},
        {"FileTools.GetRelativePathDirToFile('/a/b', '/a/c/f.txt')", "../c/f.txt"},
        {"FileTools.CreateFilePath('/base', '', 'sub', '(NULL)', '..', 'other', 'f.txt')",
         "/base/other/f.txt"},
        {"FileTools.CreateFilePath('dir\\\\win', 'f.txt')", "dir/win/f.txt"},
        {"FileTools.CreateFilePath()", ""},
        {"FileTools.ConvertPathToUniversalFormat('C:\\\\a\\\\b c\\\\d')", "C:/a/b c/d"},
        {"FileTools.IsAbsolutePath('/a/b')", "true"},
        {"FileTools.IsAbsolutePath('a/b')", "false"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(s.Text(row.script), row.expected) << row.script;
}

TEST(CFileToolsPrototype, FileMethods)
{
    stEngine s;
    const std::string folder = ScriptTest::MakeFolder();
    WriteFile(folder + "/a.txt", "abcdef");
    // Same length as a.txt and different only in the last byte, so comparing sizes or beginnings
    // would not tell them apart.
    WriteFile(folder + "/b.txt", "abcdeX");
    WriteFile(folder + "/c.txt", "abcdef");
    mkdir((folder + "/sub").c_str(), 0755);
    s.Set("dir", folder);
    // Two missing files do not count as equal, and a folder is not an existing file. This table
    // must run before c.txt is deleted below.
    const struct {
        const char* script;
        const char* expected;
    } rows[] = {
        {"FileTools.CompareFiles(dir + '/none1', dir + '/none2')", "false"},
        {"FileTools.CompareFiles(dir + '/a.txt', dir + '/a.txt')", "true"},
        {"FileTools.CompareFiles(dir + '/a.txt', dir + '/c.txt')", "true"},
        {"FileTools.CompareFiles(dir + '/a.txt', dir + '/b.txt')", "false"},
        {"FileTools.ExistsFile(dir + '/a.txt')", "true"},
        {"FileTools.ExistsFile(dir + '/sub')", "false"},
        {"FileTools.ExistsFile(dir + '/none')", "false"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(s.Text(row.script), row.expected) << row.script;

    // Deleting a file that isn't there must pass quietly; an exception would leave Eval and fail
    // the test.
    s.Eval("FileTools.DeleteFile(dir + '/none')");
    s.Eval("FileTools.DeleteFile(dir + '/c.txt')");
    EXPECT_FALSE(Exists(folder + "/c.txt"));

    // The target doesn't exist yet, so the first append creates it; the second shows that existing
    // content is kept.
    s.Eval("FileTools.AppendFile(dir + '/a.txt', dir + '/new.txt')");
    EXPECT_EQ(ReadFile(folder + "/new.txt"), "abcdef");
    s.Eval("FileTools.AppendFile(dir + '/b.txt', dir + '/new.txt')");
    EXPECT_EQ(ReadFile(folder + "/new.txt"), "abcdefabcdeX");
    // A missing source is no failure and leaves the target as it was.
    s.Eval("FileTools.AppendFile(dir + '/none', dir + '/new.txt')");
    EXPECT_EQ(ReadFile(folder + "/new.txt"), "abcdefabcdeX");

    // Neither deep nor deep/er exists, so the copy has to create both.
    s.Eval("FileTools.CopyFile(dir + '/a.txt', dir + '/deep/er/copy.txt')");
    EXPECT_EQ(ReadFile(folder + "/deep/er/copy.txt"), "abcdef");
}

TEST(CFileToolsPrototype, FileContainsSearchesTheWholeTextAndFailsForWhatItCantRead)
{
    stEngine s;
    const std::string folder = ScriptTest::MakeFolder();
    // The lone byte E9 is not valid UTF-8. It stands before the attribute that is searched for, so
    // a search that stopped there would miss it.
    WriteFile(folder + "/a.php", "<?php\n// caf\xE9\n#[ORM\\Entity]\nclass A {}\n");
    s.Set("dir", folder);
    // After the C++ and the script level of escapes the pattern is #\[ORM\\Entity\], which matches
    // the text #[ORM\Entity] literally.
    EXPECT_EQ(s.Text("FileTools.FileContains(dir + '/a.php', '#\\\\[ORM\\\\\\\\Entity\\\\]')"), "true");
    EXPECT_EQ(s.Text("FileTools.FileContains(dir + '/a.php', '^class B')"), "false");
    // A missing file and a malformed pattern both raise an exception instead of answering false.
    for (const char* script : {"FileTools.FileContains(dir + '/none.php', 'x')",
                               "FileTools.FileContains(dir + '/a.php', '(')"}) {
        // A new engine for each script keeps the first failure from influencing the second.
        stEngine fresh;
        fresh.Set("dir", folder);
        EXPECT_THROW(fresh.Eval(script), Quenta::exception) << script;
    }
}

TEST(CFileToolsPrototype, FileStartContainsReadsOnlyTheFirstBytesAndAnswersFalseForAFileGone)
{
    stEngine s;
    const std::string folder = ScriptTest::MakeFolder();
    // The first annotation begins at byte 10, counted from 0, the second at byte 140 because of
    // the hundred spaces. A limit of 64 bytes therefore covers one and not the other.
    WriteFile(folder + "/a.php", "<?php\n/** @ORM\\Entity */\nclass A {}\n" +
                                     std::string(100, ' ') + "/** @ORM\\Table */\n");
    s.Set("dir", folder);
    // The dot in the patterns matches the backslash in the text and saves several levels of
    // escapes. With 0 bytes nothing is read, so even the early annotation isn't found.
    const struct {
        const char* pattern;
        int bytes;
        const char* expected;
    } rows[] = {
        {"@ORM.Entity", 64, "true"},
        // Past the bytes read.
        {"@ORM.Table", 64, "false"},
        {"@ORM.Table", 4096, "true"},
        {"@ORM.Entity", 0, "false"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(s.Text("FileTools.FileStartContains(dir + '/a.php', '" + std::string(row.pattern) +
                         "', " + std::to_string(row.bytes) + ")"),
                  row.expected)
            << row.pattern << " " << row.bytes;
    // Unlike FileContains, which throws for a missing file.
    EXPECT_EQ(s.Text("FileTools.FileStartContains(dir + '/none.php', 'x', 64)"), "false");
    stEngine fresh;
    fresh.Set("dir", folder);
    // A malformed pattern is still an exception here: the false above is for the missing file
    // alone.
    EXPECT_THROW(fresh.Eval("FileTools.FileStartContains(dir + '/a.php', '(', 64)"),
                 Quenta::exception);
}

TEST(CFileToolsPrototype, NamesThatAreNotUtf8NameTheSameFile)
{
    // The byte survives the round through the program's own text form.
    ASSERT_EQ("\xE9",
              Quenta::PathEncoding::ToUtf8(Quenta::PathEncoding::FromUtf8(std::string("\xE9"))));
    stEngine s;
    const std::string folder = ScriptTest::MakeFolder();
    mkdir((folder + "/in").c_str(), 0755);
    WriteFile(folder + "/in/caf\xE9.txt", "latin");
    s.Set("dir", folder);
    // The name travels from the folder listing into a script string and from there back to the
    // file system, once as the source and once as part of the target path.
    const QScriptValue found = s.Eval(
        "var e = new CFileEnumerator(); e.Enumerate(dir + '/in'); var f = e.GetFoundFiles(); "
        "FileTools.CopyFile(f[0], dir + '/out/' + FileTools.GetFileNameFromFullFileName(f[0])); "
        "[f.length, FileTools.ExistsFile(f[0])]");
    EXPECT_EQ(Strings(found), (std::vector<std::string>{"1", "true"}));
    // Looks for the copy under the raw byte, so a name with a replacement character in its place
    // would fail.
    EXPECT_EQ(ReadFile(folder + "/out/caf\xE9.txt"), "latin");
}

TEST(CFileToolsPrototype, ExtractZipFileListsFoldersAndFilesInArchiveOrder)
{
    stEngine s;
    const std::string folder = ScriptTest::MakeFolder();
    WriteZip(folder + "/a.zip", {{"docs/", ""}, {"docs/a.txt", "A"}, {"b.txt", "B"}});
    s.Set("dir", folder);
    const QScriptValue paths = s.Eval("FileTools.ExtractZipFile(dir + '/a.zip', dir + '/T')");
    const std::string t = folder + "/T";
    // The folder entry comes back without its closing slash. Sorted paths would put b.txt first,
    // so this order can only be the archive's.
    EXPECT_EQ(Strings(paths),
              (std::vector<std::string>{t + "/docs", t + "/docs/a.txt", t + "/b.txt"}));
    EXPECT_EQ(ReadFile(t + "/docs/a.txt"), "A");
}

TEST(CFileToolsPrototype, ExtractZipFileRefusesNamesLeavingTheTarget)
{
    // Two ways out of the target: climbing above it and naming an absolute path.
    for (const char* name : {"../escape.txt", "/abs/escape.txt"}) {
        stEngine s;
        const std::string folder = ScriptTest::MakeFolder();
        // The harmless entry comes first, so extracting entries one after another would write it
        // before the bad name is met.
        WriteZip(folder + "/evil.zip", {{"ok.txt", "fine"}, {name, "evil"}});
        s.Set("dir", folder);
        EXPECT_THROW(s.Eval("FileTools.ExtractZipFile(dir + '/evil.zip', dir + '/T')"),
                     Quenta::exception)
            << name;
        // This is where ../escape.txt would land, seen from the target T.
        EXPECT_FALSE(Exists(folder + "/escape.txt")) << name;
        EXPECT_FALSE(Exists("/abs/escape.txt")) << name;
        // Not even the harmless entry may be left behind when the archive is refused.
        EXPECT_FALSE(Exists(folder + "/T/ok.txt")) << name;
    }
}

TEST(CFileToolsPrototype, ExtractZipFileOfACorruptEntryLeavesNoPartialFile)
{
    stEngine s;
    const std::string folder = ScriptTest::MakeFolder();
    WriteZip(folder + "/bad.zip",
             {{"first.txt", "first content"}, {"second.txt", "second content"}});
    std::string bytes = ReadFile(folder + "/bad.zip");
    // The contents are stored as they are, so the text can be found in the archive. The entry's
    // name, "second.txt", doesn't match the search.
    const size_t at = bytes.find("second content");
    ASSERT_NE(at, std::string::npos);
    // Changes one byte and no length: the archive's structure stays whole and only the entry's
    // checksum no longer fits.
    bytes[at] = 'S';
    WriteFile(folder + "/bad.zip", bytes);
    s.Set("dir", folder);
    try {
        s.Eval("FileTools.ExtractZipFile(dir + '/bad.zip', dir + '/T')");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_NE(String::ConvertToStdString(e.GetErrorMessage())
                      .find("Can't extract entry [second.txt]"),
                  std::string::npos);
    }
    // The first entry is intact, yet the failure of the second must leave neither file.
    EXPECT_FALSE(Exists(folder + "/T/first.txt"));
    EXPECT_FALSE(Exists(folder + "/T/second.txt"));
    try {
        // Uses the engine that has just failed, so the message must be that of the missing archive
        // and not the earlier one.
        s.Eval("FileTools.ExtractZipFile(dir + '/none.zip', dir + '/T')");
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(String::ConvertToStdString(e.GetErrorMessage()),
                  "Can't open zip file [" + folder + "/none.zip]");
    }
}

TEST(CFileToolsPrototype, ExtractZipFileReadsNamesWithoutTheUtf8FlagAsCodePage437)
{
    stEngine s;
    const std::string folder = ScriptTest::MakeFolder();
    // Byte 81 is "ü" in code page 437. The false leaves the UTF-8 flag unset, so the reader has to
    // take the name as code page text.
    WriteZip(folder + "/dos.zip", {{"M\x81ller.txt", "dos"}}, false);
    s.Set("dir", folder);
    const QScriptValue paths = s.Eval("FileTools.ExtractZipFile(dir + '/dos.zip', dir + '/T')");
    // The same letter in UTF-8, the two bytes C3 BC, is expected both in the returned path and on
    // disk.
    const std::string expected = folder + "/T/M\xc3\xbcller.txt";
    EXPECT_EQ(Strings(paths), std::vector<std::string>{expected});
    EXPECT_EQ(ReadFile(expected), "dos");
}
