/*
 * Packs and unpacks real archives through CZipManipulator in temporary folders, then checks the
 * disk, the returned list and the error text. Archives come from the class itself, from WriteZip
 * when a test needs odd entry names, and from StoredEntryArchive when the headers must contradict
 * the data. Each test works in a folder of its own from MakeFolder, so the tests share no files
 * and can run in any order. The failure cases treat extraction as all or nothing: an exception, an
 * empty list and no new files in the target.
 */
#include "testsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnZipManipulator/zipmanipulator.h>

#include <gtest/gtest.h>

#include <zip.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Quenta;

namespace {

// Gives an empty string when the folder can't be made. mkdtemp creates only the last path
// component, so TempHome() has to exist already.
std::string MakeFolder()
{
    std::string pattern = TolviTest::TempHome() + "/zip-XXXXXX";
    // mkdtemp overwrites the six X characters in the buffer it is given and returns a pointer into
    // it. The pattern therefore has to be a writable string, and the result is copied before that
    // string goes away.
    char* made = mkdtemp(&pattern[0]);
    return made ? std::string(made) : std::string();
}

// Replaces an existing file's content because of trunc. Parent folders are not created, so tests
// call mkdir first.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A missing file reads as an empty string, just like an empty one, so absence has to be tested
// with Exists.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// lstat looks at the name itself and doesn't follow a link, so a symbolic link whose destination
// is missing still counts as existing.
bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Tests keep paths as UTF-8 strings, which the POSIX calls take directly, and convert only at the
// border to CZipManipulator.
CFilePath Path(const std::string& utf8)
{
    return CFilePath(String::ConvertToWide(utf8.c_str(), -1, "UTF-8"));
}

// A zip written entry by entry, so that tests can store any name.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              int method = Z_DEFLATED)
{
    // APPEND_STATUS_CREATE starts a new file over any old one. The link test relies on this when
    // it writes links.zip twice.
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    // A failed ASSERT leaves only this helper, not the calling test. It also needs the helper to
    // return void.
    ASSERT_NE(zip, nullptr);
    for (const auto& entry : entries) {
        // The zeroed info stores no real date or attributes. The name goes in as raw bytes without
        // the UTF-8 flag, which the code page 437 test depends on.
        zip_fileinfo info {};
        // Method 0 stores the bytes unchanged, and the level is then 0 as well. The last argument
        // leaves ZIP64 off, which is enough for these small entries.
        ASSERT_EQ(zipOpenNewFileInZip64(zip, entry.first.c_str(), &info, nullptr, 0, nullptr, 0,
                                        nullptr, method, method ? Z_DEFAULT_COMPRESSION : 0, 0),
                  ZIP_OK);
        // An entry without content, such as the folder "docs/", still gets its header from the
        // open and close calls around this write.
        if (!entry.second.empty())
            zipWriteInFileInZip(zip, entry.second.data(), static_cast<unsigned>(entry.second.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// Appends the lowest byte first, as zip headers require, and drops whatever doesn't fit into the
// given width. For example, 0x04034b50 in 4 bytes becomes 50 4B 03 04, and 45 in 2 bytes becomes
// 2D 00.
void PutLe(std::string& out, unsigned long long value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One stored entry written byte by byte, whose headers declare an expanded size of their own
// (in ZIP64 fields past 4 GiB) whatever the data holds.
std::string StoredEntryArchive(const std::string& name, const std::string& data,
                               unsigned long long declared)
{
    // The value 0xFFFFFFFF in a 32-bit size field means "look in the ZIP64 field", so a declared
    // size of exactly that value already needs the extra field. Hence >= and not >.
    const bool bZip64 = declared >= 0xFFFFFFFFull;
    const unsigned long crc = crc32(0L, reinterpret_cast<const Bytef*>(data.data()),
                                    static_cast<uInt>(data.size()));
    // From "version needed" to the extra field's length, the same in both headers.
    std::string common;
    // These are version 4.5, no flags, method 0 (stored), time 0 and the date 0x21, which is 1
    // January 1980. A date of 0 would have month and day 0.
    for (unsigned long long value : {45ull, 0ull, 0ull, 0ull, 0x21ull})
        PutLe(common, value, 2);
    // The checksum is the true one for the data, so the declared size is the only thing wrong with
    // such an archive.
    PutLe(common, crc, 4);
    // The compressed size comes first and is true. Only the expanded size in the next field
    // follows the caller's declaration. With ZIP64 both fields hold the marker and the numbers
    // move to the extra field.
    PutLe(common, bZip64 ? 0xFFFFFFFFull : data.size(), 4);
    PutLe(common, bZip64 ? 0xFFFFFFFFull : declared, 4);
    PutLe(common, name.size(), 2);
    // The extra field takes 20 bytes: a 2-byte id, a 2-byte length and two 8-byte sizes.
    PutLe(common, bZip64 ? 20 : 0, 2);
    std::string extra;
    if (bZip64) {
        // Id 1 marks the ZIP64 field and 16 is the length of its payload. Inside it the expanded
        // size precedes the compressed one, the reverse of the order in the plain header.
        PutLe(extra, 1, 2);
        PutLe(extra, 16, 2);
        PutLe(extra, declared, 8);
        PutLe(extra, data.size(), 8);
    }
    std::string out;
    // The local header opens the file, so the offset of 0 written into the central record further
    // down is correct.
    PutLe(out, 0x04034b50, 4);
    out += common + name + extra + data;
    // Remembered because the end record must give both where the central directory starts and how
    // long it is.
    const size_t central = out.size();
    PutLe(out, 0x02014b50, 4);
    // Only the central record has this "version made by" field ahead of the shared part.
    PutLe(out, 45, 2);
    out += common;
    // Comment length, disk, internal and external attributes, offset of the local header.
    for (int bytes : {2, 2, 2, 4, 4})
        PutLe(out, 0, bytes);
    out += name + extra;
    const size_t centralSize = out.size() - central;
    // The end record closes the archive: two disk numbers of 0, then one entry on this disk and
    // one in total.
    PutLe(out, 0x06054b50, 4);
    for (unsigned long long value : {0ull, 0ull, 1ull, 1ull})
        PutLe(out, value, 2);
    PutLe(out, centralSize, 4);
    PutLe(out, central, 4);
    PutLe(out, 0, 2);
    return out;
}

// Keeps the list's order, so comparing the result checks the order of extraction as well as the
// paths.
std::vector<std::string> Names(const std::list<CFilePath>& paths)
{
    std::vector<std::string> names;
    for (const CFilePath& path : paths)
        names.push_back(String::ConvertToStdString(path.GetPath()));
    return names;
}

} // namespace

// Packs two files twice, unpacks them and compares bytes, with a name and a content that break if
// text handling is careless.
TEST(CZipManipulator, RoundTripWithNonAsciiNames)
{
    const std::string folder = MakeFolder();
    mkdir((folder + "/src").c_str(), 0755);
    const std::string first = folder + "/src/\xc3\xa9t\xc3\xa9.txt";
    const std::string second = folder + "/src/b.bin";
    WriteFile(first, "summer");
    // The explicit length of 3 keeps the leading zero byte, which would otherwise end the literal
    // at once. The 40000 equal characters give deflate something to compress.
    WriteFile(second, std::string("\x00\x01\x02", 3) + std::string(40000, 'z'));
    // The folder "out" doesn't exist yet, so creating the archive has to create it too.
    const std::string archive = folder + "/out/report.zip";
    std::set<CFilePath> files { Path(first), Path(second) };
    ASSERT_TRUE(CZipManipulator::CreateZipArchive(Path(archive), files));
    // Packing again replaces the archive.
    ASSERT_TRUE(CZipManipulator::CreateZipArchive(Path(archive), files));

    const std::string target = folder + "/target";
    std::list<CFilePath> extracted;
    ASSERT_TRUE(CZipManipulator::ExtractZipArchive(Path(archive), Path(target), &extracted));
    // Entry names keep the whole source path without its leading slash, so the files land below
    // target plus the original folder. A source /tmp/f/src/b.bin would be unpacked to
    // /tmp/f/target/tmp/f/src/b.bin.
    const std::string stored = target + folder;
    EXPECT_EQ(ReadFile(stored + "/src/\xc3\xa9t\xc3\xa9.txt"), "summer");
    EXPECT_EQ(ReadFile(stored + "/src/b.bin"), ReadFile(second));
    // Two paths and not four: the second packing replaced the first archive instead of adding to
    // it.
    EXPECT_EQ(extracted.size(), 2u);
    EXPECT_STREQ(CZipManipulator::GetEntryName(Path("/home/u/x.dmp")).c_str(), "home/u/x.dmp");
}

// Steps such as ".." are accepted as long as the resolved path stays below the target:
// "a/../b/x.txt" becomes "b/x.txt".
TEST(CZipManipulator, FoldersAndRelativeStepsStayInsideTheTarget)
{
    const std::string folder = MakeFolder();
    const std::string archive = folder + "/a.zip";
    WriteZip(archive, { { "docs/", "" }, { "docs/a.txt", "A" }, { "empty/", "" },
                        { "a/../b/x.txt", "X" } });
    const std::string target = folder + "/T";
    mkdir(target.c_str(), 0755);
    std::list<CFilePath> extracted;
    ASSERT_TRUE(CZipManipulator::ExtractZipArchive(Path(archive), Path(target), &extracted));
    // Four entries give two paths, since folder entries are left out of the list unless asked for.
    EXPECT_EQ(Names(extracted), (std::vector<std::string>{ target + "/docs/a.txt", target + "/b/x.txt" }));
    EXPECT_EQ(ReadFile(target + "/docs/a.txt"), "A");
    // Folder entries are created, also when empty.
    struct stat info;
    ASSERT_EQ(lstat((target + "/empty").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Extracting again replaces the files.
    WriteFile(target + "/docs/a.txt", "old");
    // The list is optional, and null is accepted here.
    ASSERT_TRUE(CZipManipulator::ExtractZipArchive(Path(archive), Path(target), nullptr));
    EXPECT_EQ(ReadFile(target + "/docs/a.txt"), "A");
}

// The fourth argument adds folder entries to the list, without their trailing slash. As "b.txt"
// comes last, the order is that of the archive and not alphabetical.
TEST(CZipManipulator, FoldersAreListedInTheirArchivePlaceOnRequest)
{
    const std::string folder = MakeFolder();
    const std::string archive = folder + "/a.zip";
    WriteZip(archive, { { "docs/", "" }, { "docs/a.txt", "A" }, { "empty/", "" },
                        { "b.txt", "B" } });
    const std::string target = folder + "/T";
    std::list<CFilePath> extracted;
    ASSERT_TRUE(CZipManipulator::ExtractZipArchive(Path(archive), Path(target), &extracted, true));
    EXPECT_EQ(Names(extracted), (std::vector<std::string>{ target + "/docs", target + "/docs/a.txt",
                                                          target + "/empty", target + "/b.txt" }));
}

TEST(CZipManipulator, NamesWithoutTheUtf8FlagAreCodePage437)
{
    const std::string folder = MakeFolder();
    const std::string archive = folder + "/dos.zip";
    // 0x82 is "\u00e9" and 0x94 "\u00f6" in code page 437; as UTF-8 the name would not decode.
    WriteZip(archive, { { "caf\x82/f\x94.txt", "dos" } });
    const std::string target = folder + "/T";
    std::list<CFilePath> extracted;
    ASSERT_TRUE(CZipManipulator::ExtractZipArchive(Path(archive), Path(target), &extracted));
    // Here the same letters are in UTF-8: C3 A9 and C3 B6. A hex escape in a literal swallows
    // every hex digit that follows, so the slash or dot after it matters when these names are
    // edited.
    const std::string expected = target + "/caf\xc3\xa9/f\xc3\xb6.txt";
    EXPECT_EQ(Names(extracted), std::vector<std::string>{ expected });
    EXPECT_EQ(ReadFile(expected), "dos");
}

// One bad name must make the whole archive fail before anything is put in place.
TEST(CZipManipulator, EscapingAndAbsoluteNamesAreRefused)
{
    // The names cover a plain step up, a step that leaves only after balancing "x", a backslash as
    // separator, rooted paths, and drive letters with and without a slash. Backslashes and "C:"
    // are ordinary characters in Linux names, yet they are refused here too.
    const char* names[] = { "../x.txt", "x/../../y.txt", "x/../..\\y.txt", "/etc/x.txt",
                            "\\x.txt", "C:\\x.txt", "C:x.txt" };
    for (const char* name : names) {
        // A new folder for each name keeps the leftovers of one case from deciding the next.
        const std::string folder = MakeFolder();
        const std::string archive = folder + "/evil.zip";
        // The harmless entry stands first, so its absence afterwards shows that the refusal covers
        // the archive and not just the bad entry.
        WriteZip(archive, { { "ok.txt", "fine" }, { name, "evil" } });
        const std::string target = folder + "/T";
        std::list<CFilePath> extracted;
        EXPECT_THROW(CZipManipulator::ExtractZipArchive(Path(archive), Path(target), &extracted),
                     Quenta::exception)
            << name;
        EXPECT_TRUE(extracted.empty()) << name;
        EXPECT_FALSE(Exists(target + "/ok.txt")) << name;
        // This is where "../x.txt" would land, directly beside T, and y.txt on the next line is
        // the same for the longer forms.
        EXPECT_FALSE(Exists(folder + "/x.txt")) << name;
        EXPECT_FALSE(Exists(folder + "/y.txt")) << name;
    }
}

TEST(CZipManipulator, LinksInTheTargetAreNotFollowed)
{
    const std::string folder = MakeFolder();
    mkdir((folder + "/outside").c_str(), 0755);
    const std::string target = folder + "/T";
    mkdir(target.c_str(), 0755);
    // Two kinds of link are prepared: one that stands for a folder in the middle of an entry's
    // path, and one at the file's own name whose destination doesn't exist.
    ASSERT_EQ(symlink((folder + "/outside").c_str(), (target + "/link").c_str()), 0);
    ASSERT_EQ(symlink((folder + "/outside/f.txt").c_str(), (target + "/f.txt").c_str()), 0);
    const std::string archive = folder + "/links.zip";
    WriteZip(archive, { { "link/x.txt", "through" } });
    EXPECT_THROW(CZipManipulator::ExtractZipArchive(Path(archive), Path(target), nullptr),
                 Quenta::exception);
    EXPECT_FALSE(Exists(folder + "/outside/x.txt"));
    // A link at the file's own name is replaced, not written through.
    WriteZip(archive, { { "f.txt", "mine" } });
    ASSERT_TRUE(CZipManipulator::ExtractZipArchive(Path(archive), Path(target), nullptr));
    // Writing through the link would have created this file. The check is needed beside the next
    // one, because ReadFile follows links and would show "mine" either way.
    EXPECT_FALSE(Exists(folder + "/outside/f.txt"));
    EXPECT_EQ(ReadFile(target + "/f.txt"), "mine");
}

TEST(CZipManipulator, CorruptEntryFailsAndLeavesNoOutput)
{
    const std::string folder = MakeFolder();
    const std::string archive = folder + "/bad.zip";
    // Stored entries keep their bytes as written, so one flipped byte breaks only the CRC.
    WriteZip(archive, { { "first.txt", "first content" }, { "second.txt", "second content" } }, 0);
    std::string bytes = ReadFile(archive);
    // The text occurs only in the stored data, not in the names or the first entry, so the search
    // finds the right place.
    const size_t at = bytes.find("second content");
    ASSERT_NE(at, std::string::npos);
    // Changing the case keeps the length, so sizes and offsets in the headers stay valid.
    bytes[at] = 'S';
    WriteFile(archive, bytes);
    const std::string target = folder + "/T";
    std::list<CFilePath> extracted;
    EXPECT_THROW(CZipManipulator::ExtractZipArchive(Path(archive), Path(target), &extracted),
                 Quenta::exception);
    EXPECT_TRUE(extracted.empty());
    // The first entry is intact, but it must not remain either when a later one fails.
    EXPECT_FALSE(Exists(target + "/first.txt"));
    EXPECT_FALSE(Exists(target + "/second.txt"));

    WriteFile(folder + "/not.zip", "not a zip");
    // A try block instead of EXPECT_THROW, because the message has to be compared as well.
    // ADD_FAILURE is reached only if nothing was thrown.
    try {
        CZipManipulator::ExtractZipArchive(Path(folder + "/not.zip"), Path(target), nullptr);
        ADD_FAILURE();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(String::ConvertToStdString(e.GetErrorMessage()),
                  "Can't open zip file [" + folder + "/not.zip]");
    }
}

// Packing reports a missing source file by returning false, where extraction throws, and the old
// file must keep its bytes.
TEST(CZipManipulator, CreateFailsWithoutReplacingTheOldArchive)
{
    const std::string folder = MakeFolder();
    const std::string archive = folder + "/keep.zip";
    WriteFile(archive, "old archive");
    std::set<CFilePath> files { Path(folder + "/missing.txt") };
    EXPECT_FALSE(CZipManipulator::CreateZipArchive(Path(archive), files));
    EXPECT_EQ(ReadFile(archive), "old archive");
}

TEST(CZipManipulator, FailedCommitRemovesWhatItPutInPlace)
{
    const std::string folder = MakeFolder();
    const std::string archive = folder + "/two.zip";
    // The order matters: "a.txt" replaces an existing file and "fresh.txt" adds a new one before
    // "b" fails, so both kinds of change have to be undone.
    WriteZip(archive, { { "a.txt", "new a" }, { "fresh.txt", "fresh" }, { "b", "file b" } });
    const std::string target = folder + "/T";
    mkdir(target.c_str(), 0755);
    WriteFile(target + "/a.txt", "old a");
    // A folder with content where the last file should go: its move into place fails.
    mkdir((target + "/b").c_str(), 0755);
    WriteFile(target + "/b/inside.txt", "keep");
    std::list<CFilePath> extracted;
    EXPECT_THROW(CZipManipulator::ExtractZipArchive(Path(archive), Path(target), &extracted),
                 Quenta::exception);
    EXPECT_TRUE(extracted.empty());
    EXPECT_EQ(ReadFile(target + "/a.txt"), "old a");
    EXPECT_FALSE(Exists(target + "/fresh.txt"));
    EXPECT_EQ(ReadFile(target + "/b/inside.txt"), "keep");
    // Nothing else is left behind: no temporary or set-aside files.
    int count = 0;
    // Only "a.txt" and the folder "b" may remain, which makes two. If the folder can't be opened
    // the count stays 0 and the test fails.
    if (DIR* dir = opendir(target.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                ++count;
        }
        closedir(dir);
    }
    EXPECT_EQ(count, 2);
}

TEST(CZipManipulator, ArchivesExpandingBeyondTheLimitAreRefused)
{
    const std::string folder = MakeFolder();
    const std::string archive = folder + "/big.zip";
    // Each entry fits into 1000 bytes alone, but together they make 1200, so the limit applies to
    // the sum.
    WriteZip(archive, { { "one.txt", std::string(600, 'a') }, { "two.txt", std::string(600, 'b') } });
    const std::string target = folder + "/T";
    try {
        CZipManipulator::ExtractZipArchive(Path(archive), Path(target), nullptr, false, 1000);
        ADD_FAILURE();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(String::ConvertToStdString(e.GetErrorMessage()),
                  "Can't extract zip file [" + archive + "]: its entries expand beyond the limit of 1000 bytes");
    }
    EXPECT_FALSE(Exists(target + "/one.txt"));
    std::list<CFilePath> extracted;
    // A total equal to the limit is still accepted.
    EXPECT_TRUE(CZipManipulator::ExtractZipArchive(Path(archive), Path(target), &extracted, false, 1200));
    EXPECT_EQ(extracted.size(), 2u);

    // The limit is a setting with a generous default.
    CSettings settings;
    settings.AddStorage(new CSettingsStorageMemory, true, false, false);
    // With nothing stored under the setting's name, the default applies. The text "5000" set below
    // is then read as a number.
    EXPECT_EQ(CZipManipulator::GetMaxExpandedSize(&settings), CZipManipulator::GetDefaultMaxExpandedSize());
    EXPECT_GE(CZipManipulator::GetDefaultMaxExpandedSize(), 1ULL << 30);
    settings.SetValue(String::CSmartString<wchar_t>(CZipManipulator::GetMaxExpandedSizeSettingName()),
                      String::CSmartString<wchar_t>(L"5000"));
    EXPECT_EQ(CZipManipulator::GetMaxExpandedSize(&settings), 5000u);
}

TEST(CZipManipulator, DeclaredSizesAreHeldToTheLimitBeforeAndWhileWriting)
{
    const std::string folder = MakeFolder();
    const std::string target = folder + "/T";
    const std::string data(3000, 'd');
    const unsigned long long kTiB = 1ULL << 40;
    // In each row the declared size exceeds the limit while the data stays at 3000 bytes. The
    // third row catches 32-bit truncation: 0x100000005 cut to 32 bits is 5, which would pass. The
    // last row needs no ZIP64 field.
    const struct {
        const char* name;
        unsigned long long declared;
        unsigned long long limit;
    } refused[] = {
        {"a TiB under the default limit", kTiB, CZipManipulator::GetDefaultMaxExpandedSize()},
        {"a TiB under a small limit", kTiB, 1000},
        {"just past 4 GiB", 0x100000000ull + 5, 0x100000000ull},
        {"one byte past the limit", 1001, 1000},
    };
    for (const auto& c : refused) {
        const std::string archive = folder + "/declared.zip";
        WriteFile(archive, StoredEntryArchive("big.bin", data, c.declared));
        try {
            CZipManipulator::ExtractZipArchive(Path(archive), Path(target), nullptr, false, c.limit);
            ADD_FAILURE() << c.name << ": extracted";
        } catch (const Quenta::exception& e) {
            // The wording is checked so that a refusal for another reason, such as a size
            // mismatch, doesn't count.
            EXPECT_NE(String::ConvertToStdString(e.GetErrorMessage()).find("beyond the limit"),
                      std::string::npos)
                << c.name << ": " << String::ConvertToStdString(e.GetErrorMessage());
        }
        EXPECT_FALSE(Exists(target + "/big.bin")) << c.name;
    }
    // Declaring less than the data holds writes no byte past the declaration, and fails.
    WriteFile(folder + "/short.zip", StoredEntryArchive("short.bin", data, 10));
    // The declared 10 bytes fit the limit of 1000, so the limit alone can't refuse this archive.
    // The 3000 bytes behind the header must make it fail.
    EXPECT_THROW(CZipManipulator::ExtractZipArchive(Path(folder + "/short.zip"), Path(target),
                                                    nullptr, false, 1000),
                 Quenta::exception);
    EXPECT_FALSE(Exists(target + "/short.bin"));
    // The honest archive of the same data is extracted whole.
    WriteFile(folder + "/fits.zip", StoredEntryArchive("fits.bin", data, data.size()));
    EXPECT_TRUE(CZipManipulator::ExtractZipArchive(Path(folder + "/fits.zip"), Path(target),
                                                   nullptr, false, 3000));
    EXPECT_EQ(ReadFile(target + "/fits.bin"), data);
}
