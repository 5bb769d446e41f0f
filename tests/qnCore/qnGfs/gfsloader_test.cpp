#include "gfstestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnGfs/gfsdescriptor.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsencoderdecoreddoubler.h>
#include <qnCore/qnGfs/gfsencoderdecorednone.h>
#include <qnCore/qnGfs/gfsfile.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using namespace Quenta;
using GfsTest::Wide;

namespace {

std::string Message(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

std::string Text(const String::CSmartString<char>& bytes)
{
    // The explicit length keeps zero bytes inside the data; building from the pointer alone would
    // stop at the first one and hide a wrong tail.
    return std::string(bytes.c_str(), bytes.GetLength());
}

// An archive built through the builder from three plain files.
class GfsArchive : public ::testing::Test
{
protected:
    // Four files give the cases the tests count on: a 12-byte entry, a 7-byte one listed inside a
    // group, a 5000-byte one and an empty one. A fatal assertion here makes the framework skip the
    // test body, so no test goes on with an empty folder path.
    void SetUp() override
    {
        m_folder = GfsTest::MakeFolder();
        ASSERT_FALSE(m_folder.empty());
        mkdir((m_folder + "/data").c_str(), 0755);
        mkdir((m_folder + "/data/lib").c_str(), 0755);
        GfsTest::WriteFile(m_folder + "/data/lib/a.xml", "<a>alpha</a>");
        GfsTest::WriteFile(m_folder + "/data/lib/part.xslt", "<part/>");
        GfsTest::WriteFile(m_folder + "/data/main.xslt", std::string(5000, 'm'));
        GfsTest::WriteFile(m_folder + "/data/empty.txt", "");
        GfsTest::WriteFile(m_folder + "/store.xml",
                           "<store root='data'><file>lib/a.xml</file><group>"
                           "<file>lib/part.xslt</file></group><file>main.xslt</file>"
                           "<file>empty.txt</file></store>");
        m_archive = m_folder + "/Test.gfs";
    }

    // Packs the files as they are on disk at the time of the call, so a test can change a file and
    // call this again. ASSERT_TRUE needs a void function, and a failure returns from this helper,
    // not from the calling test.
    void Build(IGfsEncoderDecoder& transformation)
    {
        CGfsDescriptor descriptor(&transformation);
        ASSERT_TRUE(descriptor.LoadDescriptor(Wide(m_folder + "/store.xml").c_str()));
        ASSERT_TRUE(descriptor.WriteArchive(Wide(m_archive).c_str()));
    }

    // Writes the bytes over m_archive and turns the outcome of loading them into a string, so a
    // test can compare refusals and success alike. It loads with the none encoder, so the bytes
    // must be a bare header or come from an archive built with that encoder.
    std::string LoadError(const std::string& bytes)
    {
        GfsTest::WriteFile(m_archive, bytes);
        CGfsEncoderDecoredNone none;
        CGfsLoader loader(&none);
        try {
            loader.LoadFromGfs(Wide(m_archive).c_str());
        } catch (const Quenta::exception& e) {
            return Message(e);
        }
        return "loaded";
    }

    std::string m_folder;
    std::string m_archive;
    // The same object writes and reads the archives, which keeps the key strings identical on both
    // sides.
    CGfsEncoderDecoredCryptoppAES m_aes{ String::CSmartString<char>("0123456789abcdef"),
                                         String::CSmartString<char>("fedcba9876543210") };
};

} // namespace

TEST_F(GfsArchive, WriteThenReadRoundTripThroughAes)
{
    Build(m_aes);
    CGfsLoader loader(&m_aes);
    ASSERT_TRUE(loader.LoadFromGfs(Wide(m_archive).c_str()));
    EXPECT_EQ(loader.GetMode(), CGfsLoader::GFS_MODE_ARCHIVE);
    // The word at index 6, byte offset 24, is the record count: four files went in, the grouped
    // one included.
    EXPECT_EQ(loader.GetHeader().words[6], 4u);

    const struct { const char* path; std::string content; } entries[] = {
        { "gfs://lib/a.xml", "<a>alpha</a>" },
        { "GFS://lib/part.xslt", "<part/>" },
        { "gfs://main.xslt", std::string(5000, 'm') },
        { "gfs://empty.txt", "" },
    };
    for (const auto& entry : entries) {
        CGfsFile file;
        ASSERT_TRUE(file.Open(Wide(entry.path).c_str(), loader)) << entry.path;
        EXPECT_TRUE(file.IsOpen());
        // The size is that of the plain content, not of the encoded bytes. 5000 is 312 AES blocks
        // of 16 bytes plus 8 bytes, so a size rounded to whole blocks would fail here.
        EXPECT_EQ(file.GetSize(), entry.content.size());
        EXPECT_FALSE(file.Seek(0, CAbstractFile::SEEK_FROM_BEGIN));
        EXPECT_EQ(file.Tell(), 0u);
        EXPECT_EQ(Text(file.ReadAllData()), entry.content) << entry.path;
        EXPECT_THROW(file.Write("x", 1), Quenta::exception);
    }
    // A missing entry still yields an object; callers have to ask IsOpen, since testing the
    // pointer tells them nothing.
    const boost::shared_ptr<CGfsFile> missing = CGfsFile::Create(L"gfs://lib/none.xml", loader);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->IsOpen());

    // The text reader of the file helpers reads an entry in one call.
    const boost::shared_ptr<CAbstractFile> entry = CGfsFile::Create(L"gfs://lib/a.xml", loader);
    EXPECT_EQ(String::ConvertToStdString(CFileHelper::ReadTextFromFile(entry)), "<a>alpha</a>");
}

TEST_F(GfsArchive, LookupsAreExactAfterTheCaseInsensitivePrefix)
{
    Build(m_aes);
    CGfsLoader loader(&m_aes);
    loader.LoadFromGfs(Wide(m_archive).c_str());
    EXPECT_TRUE(loader.FileExists(L"gfs://lib/a.xml"));
    EXPECT_TRUE(loader.FileExists(L"GFS://lib/a.xml"));
    EXPECT_FALSE(loader.FileExists(L"gfs://lib\\a.xml"));
    EXPECT_FALSE(loader.FileExists(L"gfs://Lib/a.xml"));
    EXPECT_FALSE(loader.FileExists(L"lib/a.xml"));
    // Without the prefix the result is a null string rather than the input, so a plain path is not
    // mistaken for an entry name.
    EXPECT_TRUE(CGfsLoader::GetEntryName(L"lib/a.xml").IsNull());
    EXPECT_EQ(String::ConvertToStdString(CGfsLoader::GetEntryName(L"Gfs://x/y")), "x/y");

    long decoded = 0, stored = 0, offset = 0;
    String::CSmartString<wchar_t> container;
    // The outputs come in the order decoded size, stored size, offset, container. a.xml is 3 + 5 +
    // 4 = 12 characters and is first in the descriptor, so its data starts right behind the
    // 40-byte header. The stored size depends on the encoder and is therefore checked only for
    // being positive.
    ASSERT_TRUE(loader.GetGfsFileInfo(L"gfs://lib/a.xml", decoded, stored, offset, container));
    EXPECT_EQ(decoded, 12);
    EXPECT_EQ(offset, 40);
    EXPECT_GT(stored, 0);
    EXPECT_EQ(String::ConvertToStdString(container), m_archive);

    std::vector<std::string> found;
    // Unlike the exact lookups above, the wildcard match ignores case, and its star also spans the
    // slash in lib/a.xml. part.xslt stays out because the pattern has to match to the end of the
    // name.
    for (const CFilePath& path : loader.FindFiles(String::CSmartString<wchar_t>(L"*.XML")))
        found.push_back(String::ConvertToStdString(path.GetPath()));
    EXPECT_EQ(found, (std::vector<std::string>{ "gfs://lib/a.xml" }));
    found.clear();
    for (const CFilePath& path : loader.FindFiles(String::CSmartString<wchar_t>(L"*.x*")))
        found.push_back(String::ConvertToStdString(path.GetPath()));
    EXPECT_EQ(found, (std::vector<std::string>{ "gfs://lib/a.xml", "gfs://lib/part.xslt",
                                                 "gfs://main.xslt" }));
    EXPECT_EQ(String::ConvertToStdString(loader.GetEntryListing()),
              "empty.txt (0B)\nlib/a.xml (12B)\nlib/part.xslt (7B)\nmain.xslt (5000B)\n");
}

TEST_F(GfsArchive, DescriptorModeServesThePlainFiles)
{
    CGfsEncoderDecoredDoubler doubler;
    CGfsLoader loader(&doubler);
    // A failed load throws and leaves the loader usable: the next line loads a valid descriptor
    // into the same object.
    EXPECT_THROW(loader.LoadFromDescriptor(Wide(m_folder + "/none.xml").c_str()), Quenta::exception);
    ASSERT_TRUE(loader.LoadFromDescriptor(Wide(m_folder + "/store.xml").c_str()));
    EXPECT_EQ(loader.GetMode(), CGfsLoader::GFS_MODE_DESCRIPTOR);
    EXPECT_EQ(String::ConvertToStdString(loader.GetDescriptorFilePath(L"gfs://lib/a.xml").GetPath()),
              m_folder + "/data/lib/a.xml");
    CGfsFile file;
    ASSERT_TRUE(file.Open(L"gfs://lib/a.xml", loader));
    EXPECT_EQ(Text(file.ReadAllData()), "<a>alpha</a>");
    CGfsFile empty;
    ASSERT_TRUE(empty.Open(L"gfs://empty.txt", loader));
    EXPECT_EQ(Text(empty.ReadAllData()), "");
    // A listed file that disappears is no longer served.
    std::remove((m_folder + "/data/main.xslt").c_str());
    // The descriptor was loaded while the file still existed, so this holds only if existence is
    // checked on disk at the time of the call and not remembered from loading.
    EXPECT_FALSE(loader.FileExists(L"gfs://main.xslt"));
}

TEST_F(GfsArchive, HeaderChecks)
{
    // Forty bytes are the smallest input the loader takes. With the first two words set and the
    // rest zero it loads, so each variant below starts from a fresh copy and fails for its own
    // change alone.
    std::string header(40, '\0');
    GfsTest::PutWord(header, 0, 0xEFCDAB0Fu);
    GfsTest::PutWord(header, 4, 1);
    EXPECT_EQ(LoadError(header.substr(0, 39)), "Data too small for load whole GFS header");
    EXPECT_EQ(LoadError(""), "Data too small for load whole GFS header");
    EXPECT_EQ(LoadError(header), "loaded");
    std::string wrong = header;
    // Words are stored low byte first, so byte 0 holds the 0x0F of 0xEFCDAB0F, and this changes
    // the lowest byte of the first word.
    wrong[0] = 0x0E;
    EXPECT_EQ(LoadError(wrong), "Unknown gfs header");
    wrong = header;
    GfsTest::PutWord(wrong, 4, 2);
    EXPECT_EQ(LoadError(wrong), "Unknown gfs version");
    wrong = header;
    GfsTest::PutWord(wrong, 16, 40);
    GfsTest::PutWord(wrong, 20, 41);
    EXPECT_EQ(LoadError(wrong), "Invalid gfs header size");

    CGfsEncoderDecoredNone none;
    CGfsLoader loader(&none);
    long a, b, c;
    String::CSmartString<wchar_t> file;
    // A loader that has loaded nothing throws on a lookup instead of answering that the entry is
    // not found. ADD_FAILURE catches the case where the call returns normally.
    try {
        loader.GetGfsFileInfo(L"gfs://x", a, b, c, file);
        ADD_FAILURE();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(Message(e), "GFS mode not set");
    }
    EXPECT_THROW(loader.LoadFromGfs(Wide(m_folder + "/missing.gfs").c_str()), Quenta::exception);
}

TEST_F(GfsArchive, ZeroRecordArchiveLoadsEmpty)
{
    CGfsEncoderDecoredNone none;
    CGfsDescriptor descriptor(&none);
    // No descriptor was loaded, so there are no records and the archive is the 40-byte header
    // alone. The loader must take it as a valid, empty archive.
    ASSERT_TRUE(descriptor.WriteArchive(Wide(m_archive).c_str()));
    const std::string bytes = GfsTest::ReadFile(m_archive);
    EXPECT_EQ(bytes.size(), 40u);
    EXPECT_EQ(GfsTest::GetWord(bytes, 24), 0u);
    CGfsLoader loader(&none);
    ASSERT_TRUE(loader.LoadFromGfs(Wide(m_archive).c_str()));
    EXPECT_FALSE(loader.FileExists(L"gfs://lib/a.xml"));
    EXPECT_TRUE(loader.FindFiles(String::CSmartString<wchar_t>(L"*")).empty());
}

TEST_F(GfsArchive, DamagedArchivesAreRefused)
{
    CGfsEncoderDecoredNone none;
    Build(none);
    const std::string good = GfsTest::ReadFile(m_archive);
    EXPECT_EQ(LoadError(good), "loaded");
    const unsigned int directoryStored = GfsTest::GetWord(good, 8);
    // The directory is the last part of the archive, so its start is the file size minus its
    // stored size. The none encoder leaves its words readable, which is what lets the patches
    // below hit single fields.
    const size_t directory = good.size() - directoryStored;

    std::string damaged = good;
    // A stored directory size equal to the whole file would put the directory at offset 0, on top
    // of the header. The rfind call with position 0 is a prefix test, so the rest of the message
    // is left open.
    GfsTest::PutWord(damaged, 8, static_cast<unsigned int>(good.size()));
    EXPECT_EQ(LoadError(damaged).rfind("Damaged gfs archive", 0), 0u);

    damaged = good;
    GfsTest::PutWord(damaged, directory + 8, static_cast<unsigned int>(good.size()));
    EXPECT_EQ(LoadError(damaged), "Damaged gfs archive: entry data past the end of the archive");

    damaged = good;
    // The header now claims five records while the directory holds four, so reading the fifth runs
    // out of data.
    GfsTest::PutWord(damaged, 24, 5);
    EXPECT_EQ(LoadError(damaged).rfind("Damaged gfs archive", 0), 0u);

    // A name whose terminator is cut off runs past the decoded block.
    damaged = good;
    damaged[damaged.size() - 1] = 'x';
    EXPECT_EQ(LoadError(damaged),
              "Damaged gfs archive: directory record name past the end of the directory");
}

TEST_F(GfsArchive, ForgedDecodedSizesAreRefusedBeforeAllocating)
{
    CGfsEncoderDecoredNone none;
    Build(none);
    // Both builds write to m_archive, so the plain bytes must be read before the second build
    // replaces them.
    const std::string plain = GfsTest::ReadFile(m_archive);
    Build(m_aes);
    const std::string sealed = GfsTest::ReadFile(m_archive);

    // Does what LoadError does but with a chosen encoder, as the AES archive has to be opened with
    // m_aes. The last return spells out std::string because both returns of a lambda must deduce
    // the same type.
    const auto loadError = [this](const std::string& bytes, IGfsEncoderDecoder& transformation) {
        GfsTest::WriteFile(m_archive, bytes);
        CGfsLoader loader(&transformation);
        try {
            loader.LoadFromGfs(Wide(m_archive).c_str());
        } catch (const Quenta::exception& e) {
            return Message(e);
        }
        return std::string("loaded");
    };
    // 0xFFFFFFFF used to wrap the buffer size to nothing; 0xC0000000 made it zero-fill 3 GiB.
    for (const unsigned int forged : { 0xFFFFFFFFu, 0xC0000000u, 0x7FFFFFFFu }) {
        std::string damaged = plain;
        GfsTest::PutWord(damaged, 12, forged);
        EXPECT_EQ(loadError(damaged, none), "Damaged gfs archive: directory decoded size out of bounds")
            << std::hex << forged;
        damaged = sealed;
        GfsTest::PutWord(damaged, 12, forged);
        EXPECT_EQ(loadError(damaged, m_aes), "Damaged gfs archive: directory decoded size out of bounds")
            << std::hex << forged;
    }

    // An entry whose decoded size cannot come from its stored bytes.
    const size_t directory = plain.size() - GfsTest::GetWord(plain, 8);
    std::string damaged = plain;
    // The first word of a directory record is the decoded size of its entry. The header is intact
    // here, so the refusal comes from the check on the record and not from the one on the
    // directory.
    GfsTest::PutWord(damaged, directory, 0xC0000000u);
    EXPECT_EQ(loadError(damaged, none), "Damaged gfs archive: entry decoded size out of bounds");
    // The untouched bytes still load, which ties the refusals above to the forged words.
    EXPECT_EQ(loadError(plain, none), "loaded");
    EXPECT_EQ(loadError(sealed, m_aes), "loaded");
}

TEST_F(GfsArchive, ArchivedEntriesAreDecodedOnceDescriptorFilesOnEveryRead)
{
    Build(m_aes);
    CGfsLoader loader(&m_aes);
    ASSERT_TRUE(loader.LoadFromGfs(Wide(m_archive).c_str()));
    EXPECT_EQ(Text(loader.ReadEntry(L"gfs://lib/a.xml")), "<a>alpha</a>");
    EXPECT_EQ(Text(loader.ReadEntry(L"gfs://main.xslt")), std::string(5000, 'm'));
    EXPECT_EQ(Text(loader.ReadEntry(L"gfs://empty.txt")), "");
    // Reading an entry again, after others were read in between, must give the same text.
    EXPECT_EQ(Text(loader.ReadEntry(L"gfs://lib/a.xml")), "<a>alpha</a>");

    // Loading another archive into the same loader forgets what the first one held.
    GfsTest::WriteFile(m_folder + "/data/lib/a.xml", "<a>second</a>");
    Build(m_aes);
    // The loader and the entry name are the same as before, so text kept from the first load would
    // show up here as alpha.
    ASSERT_TRUE(loader.LoadFromGfs(Wide(m_archive).c_str()));
    EXPECT_EQ(Text(loader.ReadEntry(L"gfs://lib/a.xml")), "<a>second</a>");

    // A descriptor's entries are the files as they are now.
    CGfsEncoderDecoredNone none;
    CGfsLoader files(&none);
    ASSERT_TRUE(files.LoadFromDescriptor(Wide(m_folder + "/store.xml").c_str()));
    EXPECT_EQ(Text(files.ReadEntry(L"gfs://lib/a.xml")), "<a>second</a>");
    // No reload follows this change; the next read must open the file again to return the third
    // text.
    GfsTest::WriteFile(m_folder + "/data/lib/a.xml", "<a>third</a>");
    EXPECT_EQ(Text(files.ReadEntry(L"gfs://lib/a.xml")), "<a>third</a>");
}
