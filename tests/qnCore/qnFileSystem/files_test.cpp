/*
 * Checks reading, writing, seeking and opening for the memory mapped and the disk file class
 * against small files in a temporary directory. Each test first writes its input through
 * CFileHelper, then drives one of the classes, and reads the file back where the content on disk
 * matters. The two classes share the CAbstractFile constants but differ after the end of data and
 * when a file is missing, and the tests fix both behaviours.
 */
#include <qnCore/qnFileSystem/file/diskfile.h>
#include <qnCore/qnFileSystem/file/memorymappedfile.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/temporarydirectory.h>
#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ios>
#include <string>

using Quenta::CAbstractFile;
using Quenta::CDiskFile;
using Quenta::CFileHelper;
using Quenta::CFilePath;
using Quenta::CMemoryMappedFile;

namespace {

// GoogleTest builds a new fixture for each test, so names such as "ten.bin" can be used again
// without clashing.
class FilesTest : public ::testing::Test
{
protected:
    FilesTest() : m_dir(L"files") {}

    CFilePath Path(const wchar_t* name) const
    {
        return CFilePath(m_dir.GetDirectoryPath().c_str(), name);
    }
    CFilePath Write(const wchar_t* name, const std::string& bytes) const
    {
        CFilePath p = Path(name);
        CFileHelper::WriteBufferToFile(p, bytes.data(), static_cast<unsigned int>(bytes.size()));
        return p;
    }
    std::string Read(const CFilePath& p) const
    {
        String::CSmartString<char> bytes = CFileHelper::ReadFileToBuffer(p);
        // The length is passed along so that zero bytes in the content don't cut the result short.
        return std::string(bytes.c_str(), static_cast<std::size_t>(bytes.GetLength()));
    }

    Quenta::CTemporaryDirectory m_dir;
};

const unsigned int kEnd = CAbstractFile::END_OF_DATA;

} // namespace

TEST_F(FilesTest, MappedFileReadsToEndState)
{
    CFilePath p = Write(L"ten.bin", "0123456789");
    CMemoryMappedFile file(p.c_str());
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    // Only 2 of the 10 bytes are left. The short read puts the file into its end state, where
    // Tell() returns END_OF_DATA instead of 10 and ReadDirect() sets the pointer to null.
    EXPECT_EQ(file.Read(buffer, 4), 2u);
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_EQ(file.Tell(), kEnd);
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    const char* data = buffer;
    EXPECT_EQ(file.ReadDirect(data, 4), 0u);
    EXPECT_EQ(data, nullptr);

    // Seeking ends that state, so the whole content can be read again.
    EXPECT_TRUE(file.Seek(0, CAbstractFile::SEEK_FROM_BEGIN));
    EXPECT_EQ(file.ReadDirect(data, 100), 10u);
    EXPECT_EQ(std::string(data, 10), "0123456789");
    EXPECT_EQ(file.Tell(), kEnd);

    EXPECT_TRUE(file.Seek(0, CAbstractFile::SEEK_FROM_END));
    EXPECT_EQ(file.Tell(), 10u);
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    // From the end, the offset counts backwards: 10 - 3 = 7. An unknown origin is refused and
    // leaves the position at 7.
    EXPECT_TRUE(file.Seek(3, CAbstractFile::SEEK_FROM_END));
    EXPECT_EQ(file.Tell(), 7u);
    EXPECT_FALSE(file.Seek(5, static_cast<CAbstractFile::TenmSeekOrigin>(2)));
    EXPECT_EQ(file.Tell(), 7u);
}

TEST_F(FilesTest, MappedFileOpenAtPositionAndRefusesWrites)
{
    std::string bytes(40, 'a');
    bytes[24] = 'X';
    CFilePath p = Write(L"forty.bin", bytes);
    CMemoryMappedFile file;
    // The start position moves only the current data, here to the 'X' at index 24; the size
    // remains that of the whole file.
    file.Open(p.c_str(), CAbstractFile::FILE_MODE_READ, 24);
    EXPECT_EQ(*file.GetCurrentData(), 'X');
    EXPECT_EQ(file.GetSize(), 40u);
    try {
        file.Write("x", 1);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_STREQ(e.GetErrorMessage().c_str(),
                     L"Write operation isn't supported on memory mapped files");
        const String::CSmartString<wchar_t>* title =
            boost::get_error_info<Quenta::errinfo_message_header>(e);
        // The pointer is null if the exception carries no header, so the test must stop here
        // before using it.
        ASSERT_NE(title, nullptr);
        EXPECT_STREQ(title->c_str(), L"Write operation not supported");
    }
}

TEST_F(FilesTest, MappedFileEmptyAndMissing)
{
    CFilePath empty = Write(L"empty.bin", "");
    CMemoryMappedFile file(empty.c_str());
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetSize(), 0u);
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    // A missing file makes this constructor throw, whereas CDiskFile::Open() reports it by
    // returning false.
    EXPECT_THROW(CMemoryMappedFile(Path(L"missing").c_str()), std::ios_base::failure);
}

TEST_F(FilesTest, DiskFileModes)
{
    CFilePath p = Write(L"data.txt", "old content");
    {
        // Opening for writing empties the file at once, even if nothing is written.
        CDiskFile file(p.c_str(), CAbstractFile::FILE_MODE_WRITE);
        EXPECT_TRUE(file.IsOpen());
    }
    EXPECT_EQ(Read(p), "");

    CFilePath appended = Path(L"new.txt");
    {
        CDiskFile file(appended.c_str(), CAbstractFile::FILE_MODE_READ_WRITE);
        ASSERT_TRUE(file.IsOpen());
        file.Write("abc", 3);
        // Writes in this mode go to the end whatever the position, so "def" lands after "abc"
        // despite the seek.
        file.Seek(0, CAbstractFile::SEEK_FROM_BEGIN);
        file.Write("def", 3);
        file.Flush();
    }
    EXPECT_EQ(Read(appended), "abcdef");

    CDiskFile odd;
    // An unknown mode still opens the file, but the write below leaves the content unchanged.
    EXPECT_TRUE(odd.Open(appended.c_str(), static_cast<CAbstractFile::TenmFileMode>(7)));
    odd.Write("zzz", 3);
    odd.Close();
    EXPECT_EQ(Read(appended), "abcdef");

    CDiskFile missing;
    std::wstring given = L"  " + std::wstring(Path(L"none\\x.txt").c_str()) + L" ";
    EXPECT_FALSE(missing.Open(given.c_str(), CAbstractFile::FILE_MODE_READ));
    EXPECT_FALSE(missing.IsOpen());
    // The name is kept in its cleaned form even though opening failed.
    EXPECT_STREQ(missing.GetFileName().c_str(), Path(L"none/x.txt").c_str());
}

TEST_F(FilesTest, DiskFileReadsAndFailsAtEnd)
{
    CFilePath p = Write(L"ten.bin", "0123456789");
    CDiskFile file(p.c_str(), CAbstractFile::FILE_MODE_READ);
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(file.GetSize(), 10u);
    EXPECT_EQ(file.Tell(), 4u);
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(file.Read(buffer, 4), 2u);
    EXPECT_EQ(file.Tell(), kEnd);
    EXPECT_EQ(file.GetSize(), kEnd);
    // Unlike with the mapped file, a successful seek doesn't end the end state: the next read
    // still gives 0, and the file has to be closed and opened again.
    EXPECT_TRUE(file.Seek(0, CAbstractFile::SEEK_FROM_BEGIN));
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    file.Close();
    EXPECT_TRUE(file.Open(p.c_str(), CAbstractFile::FILE_MODE_READ));
    const char* first = nullptr;
    const char* second = nullptr;
    EXPECT_EQ(file.ReadDirect(first, 6), 6u);
    EXPECT_EQ(file.ReadDirect(second, 4), 4u);
    // Both calls hand out the same internal buffer, so the second overwrites the "012345" of the
    // first. Data from ReadDirect() must be used or copied before the next call.
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::string(second, 4), "6789");
}
