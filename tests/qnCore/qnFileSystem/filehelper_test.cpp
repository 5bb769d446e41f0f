/*
 * Exercises the file and directory helpers against the real file system: reading, writing,
 * copying, deleting, unique names, temporary objects and path variables. Many tests create
 * failures on purpose, through a file-size limit, removed permissions or a replaced fstat, and
 * then check that the old data survived and that the right kind of error came out. Both the limit
 * and the fstat switch act on the whole process, so a test that sets one must put it back before
 * it ends. Raw system calls serve as a second opinion wherever the helpers' own path handling is
 * under test.
 */
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/pathconstantshelper.h>
#include <qnCore/qnFileSystem/helpers/temporarydirectory.h>
#include <qnCore/qnFileSystem/helpers/temporaryfile.h>
#include <qnCore/qnFileSystem/file/diskfile.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTime/time.h>

#include <boost/filesystem.hpp>

#include <gtest/gtest.h>

#include <qnCore/qnString/qstringconversions.h>
#include <QtCore/QString>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// When non-zero, fstat fails with this errno, leaving a directory's mode behind as stale data.
std::atomic<int> g_fstatFailure{0};

} // namespace

// Stands in for the C library's fstat so a test can make it fail; otherwise it forwards.
extern "C" int fstat(int fd, struct stat* st) noexcept
{
    typedef int (*TFstat)(int, struct stat*);
    // RTLD_NEXT asks for the next definition after this one in load order. Calling fstat by name
    // would come straight back here and recurse without end.
    static const TFstat real = reinterpret_cast<TFstat>(::dlsym(RTLD_NEXT, "fstat"));
    if (const int failure = g_fstatFailure.load()) {
        // The buffer is filled as if for a directory, so a caller that skips the return value
        // would take the file for a folder and go wrong in a visible way.
        std::memset(st, 0, sizeof(*st));
        st->st_mode = S_IFDIR | 0755;
        errno = failure;
        return -1;
    }
    return real(fd, st);
}

using Quenta::CDirectoryHelper;
using Quenta::CFileHelper;
using Quenta::CFilePath;

namespace {

// Each test gets its own temporary directory, and relative names are resolved against it.
class FileHelperTest : public ::testing::Test
{
protected:
    FileHelperTest() : m_dir(L"helper") {}

    CFilePath Path(const wchar_t* name) const
    {
        return CFilePath(m_dir.GetDirectoryPath().c_str(), name);
    }
    // Creates missing folders, writes the bytes with their explicit length, so NUL bytes are kept,
    // and hands back the path for further use. It goes through WriteBufferToFile, so a test that
    // needs the file on disk by independent means uses MakeRawFile instead.
    CFilePath Write(const wchar_t* name, const std::string& bytes) const
    {
        CFilePath p = Path(name);
        CDirectoryHelper::CreateDirectories(p.GetParentPath());
        CFileHelper::WriteBufferToFile(p, bytes.data(), static_cast<unsigned int>(bytes.size()));
        return p;
    }
    // Takes the length from the buffer rather than from the first NUL, which keeps binary content
    // whole.
    static std::string Read(const CFilePath& p)
    {
        String::CSmartString<char> bytes = CFileHelper::ReadFileToBuffer(p);
        return std::string(bytes.c_str(), static_cast<std::size_t>(bytes.GetLength()));
    }
    // The title travels as extra information attached to the exception and may be absent; an empty
    // string then stands for "no title".
    static std::wstring Title(const Quenta::exception& e)
    {
        const String::CSmartString<wchar_t>* title =
            boost::get_error_info<Quenta::errinfo_message_header>(e);
        return title != nullptr ? std::wstring(title->c_str()) : std::wstring();
    }

    // A file made by its name's bytes, which need not be UTF-8 nor free of "\\".
    std::string MakeRawFile(const std::string& folder, const std::string& name,
                            const std::string& bytes = "raw") const
    {
        // The result of mkdir is not looked at, since the folder may exist from an earlier call.
        // It creates a single level, so the folder's parent has to be there already.
        std::string native = m_dir.GetDirectoryPath().GetNativePath() + "/" + folder;
        ::mkdir(native.c_str(), 0755);
        native += "/" + name;
        int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0) << native;
        if (fd >= 0) {
            EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
            ::close(fd);
        }
        return native;
    }
    // Because lstat looks at the entry itself, a link whose target is gone still counts as
    // existing.
    bool RawExists(const std::string& relative) const
    {
        struct stat st;
        std::string native = m_dir.GetDirectoryPath().GetNativePath() + "/" + relative;
        return ::lstat(native.c_str(), &st) == 0;
    }

    Quenta::CTemporaryDirectory m_dir;
};

// Gives a standard string, which EXPECT_EQ compares by content; two bare pointers would be
// compared by address.
std::wstring W(const String::CSmartString<wchar_t>& s)
{
    return s.c_str();
}

} // namespace

TEST_F(FileHelperTest, PathTypesAndSizes)
{
    CFilePath file = Write(L"a.txt", "hello");
    // The numbers are 0 for a regular file, 1 for a directory, 2 for a missing path and 3 for
    // anything else, here a device.
    EXPECT_EQ(CFileHelper::GetPathType(file), 0);
    EXPECT_EQ(CFileHelper::GetPathType(m_dir.GetDirectoryPath()), 1);
    EXPECT_EQ(CFileHelper::GetPathType(Path(L"missing")), 2);
    EXPECT_EQ(CFileHelper::GetPathType(CFilePath(L"/dev/null")), 3);
    EXPECT_TRUE(CFileHelper::FileExists(file));
    EXPECT_FALSE(CFileHelper::FileExists(m_dir.GetDirectoryPath()));
    EXPECT_TRUE(CDirectoryHelper::DirectoryExists(m_dir.GetDirectoryPath()));
    EXPECT_FALSE(CDirectoryHelper::DirectoryExists(file));
    EXPECT_EQ(CFileHelper::GetFileSize(file), 5);
    // A missing file has size 0, just like an empty one, while asking for the size of a directory
    // throws.
    EXPECT_EQ(CFileHelper::GetFileSize(Path(L"missing")), 0);
    EXPECT_THROW(CFileHelper::GetFileSize(m_dir.GetDirectoryPath()),
                 boost::filesystem::filesystem_error);

    Quenta::CTime written = CFileHelper::GetLastWriteTime(file);
    std::int64_t stamp = written.GetTimestamp(Quenta::CTime::TIMESTAMP_AS_IS);
    // A margin of five seconds allows for a slow run and for coarse file times.
    EXPECT_LE(std::llabs(stamp - static_cast<std::int64_t>(std::time(nullptr))), 5);
    EXPECT_EQ(CFileHelper::GetCurrentTimeFileName().GetLength(), 15);
}

TEST_F(FileHelperTest, UniqueNamesAndBuildFilePath)
{
    CFilePath dir = m_dir.GetDirectoryPath();
    // Numbering starts at 1 even though no plain report.txt exists, and the extension may come
    // with or without its dot.
    EXPECT_EQ(W(CFileHelper::FindUniqueFileName(dir, CFilePath(L"report"), L".txt")),
              W(Path(L"report-1.txt").GetPath()));
    EXPECT_EQ(W(CFileHelper::FindUniqueFileName(dir, CFilePath(L"report"), L"txt")),
              W(Path(L"report-1.txt").GetPath()));
    Write(L"report-1.txt", "x");
    // The number 1 is taken now, so the search moves on to 2.
    EXPECT_EQ(W(CFileHelper::FindUniqueFileName(dir, CFilePath(L"report"), L".txt")),
              W(Path(L"report-2.txt").GetPath()));
    // The search above only returned a name and created nothing, so 2 is still free here. This
    // call also creates the file.
    EXPECT_EQ(W(CFileHelper::CreateUniqueFileOrdered(dir, CFilePath(L"report"), L"txt")),
              W(Path(L"report-2.txt").GetPath()));
    EXPECT_TRUE(CFileHelper::FileExists(Path(L"report-2.txt")));

    CFilePath timed(CFileHelper::CreateUniqueFile(dir, CFilePath(L"log"), L".log"));
    EXPECT_TRUE(CFileHelper::FileExists(timed));
    EXPECT_EQ(W(timed.GetExtension()), L".log");

    EXPECT_STREQ(CFileHelper::BuildFilePath(dir, L"a", L".xml").c_str(), Path(L"a.xml").c_str());
    EXPECT_STREQ(CFileHelper::BuildFilePath(dir, L"a", L"xml").c_str(), Path(L"a.xml").c_str());
    // An empty and a null extension both leave the name without a trailing dot.
    EXPECT_STREQ(CFileHelper::BuildFilePath(dir, L"a", L"").c_str(), Path(L"a").c_str());
    EXPECT_STREQ(CFileHelper::BuildFilePath(dir, L"a", nullptr).c_str(), Path(L"a").c_str());

    CFilePath uniqueDir = CDirectoryHelper::GetUniqueDirectoryName(dir, L"d");
    // Just a name is returned; creating the directory is left to the caller.
    EXPECT_FALSE(CDirectoryHelper::DirectoryExists(uniqueDir));
    EXPECT_EQ(std::wstring(uniqueDir.GetFileName().c_str()).substr(0, 2), L"d-");
}

TEST_F(FileHelperTest, ReadAndWriteWholeFiles)
{
    // A missing file and an empty one read the same, so a caller that must tell them apart has to
    // check for existence itself.
    EXPECT_EQ(W(CFileHelper::ReadTextFile(Path(L"missing"))), L"");
    CFilePath empty = Write(L"empty.txt", "");
    EXPECT_EQ(W(CFileHelper::ReadTextFile(empty)), L"");
    EXPECT_EQ(Read(Path(L"missing")), "");

    // The explicit length is needed because construction from the literal alone would stop at the
    // first NUL.
    std::string binary("a\0b\0c", 5);
    CFilePath bin = Write(L"bin", binary);
    EXPECT_EQ(Read(bin), binary);
    // The second argument caps the number of bytes read.
    EXPECT_EQ(CFileHelper::ReadFileToBuffer(bin, 3).GetLength(), 3);

    CFilePath text = Path(L"\u00e4\u4e2d.txt");
    EXPECT_TRUE(CFileHelper::WriteTextFile(text, L"gr\u00fc\u00df \u4e2d"));
    // Text is stored as UTF-8 without a leading byte order mark: the comparison covers every byte
    // of the file.
    EXPECT_EQ(Read(text), "gr\xc3\xbc\xc3\x9f \xe4\xb8\xad");
    EXPECT_EQ(W(CFileHelper::ReadTextFile(text)), L"gr\u00fc\u00df \u4e2d");
    EXPECT_EQ(W(CFileHelper::ReadTextFile(text, 2)), L"gr");
    EXPECT_TRUE(CFileHelper::AppendTextFile(text, L"!"));
    EXPECT_EQ(W(CFileHelper::ReadTextFile(text, "UTF-8")), L"gr\u00fc\u00df \u4e2d!");
    // Appending to a missing file creates it.
    EXPECT_TRUE(CFileHelper::AppendBufferToFile(Path(L"fresh"), String::CSmartString<char>("xy")));
    EXPECT_EQ(Read(Path(L"fresh")), "xy");

    boost::shared_ptr<Quenta::CAbstractFile> file(
        new Quenta::CDiskFile(text.c_str(), Quenta::CAbstractFile::FILE_MODE_READ));
    EXPECT_EQ(W(CFileHelper::ReadTextFromFile(file)), L"gr\u00fc\u00df \u4e2d!");
    // A null file pointer is answered with empty text instead of an exception.
    EXPECT_EQ(W(CFileHelper::ReadTextFromFile(boost::shared_ptr<Quenta::CAbstractFile>())), L"");
}

TEST_F(FileHelperTest, ReadsThatAreNoPlainFileReadAnswerAsTheMappingDid)
{
    // A folder fails with the mapping's message; a file of no stated size reads empty.
    const CFilePath folder = Path(L"folder");
    CDirectoryHelper::CreateDirectories(folder);
    try {
        CFileHelper::ReadFileToBuffer(folder);
        ADD_FAILURE() << "a folder was read";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
    EXPECT_EQ(CFileHelper::ReadFileToBuffer(CFilePath(L"/proc/self/status")).GetLength(), 0);
    // Whole and cut reads of a file larger than one read's usual piece.
    std::string large(300000, 'x');
    // Every seventh byte becomes a letter that depends on its position, such as a at 0 and h at 7.
    // A piece that was lost, repeated or misplaced would therefore show in the comparison, which
    // it would not in a run of equal bytes.
    for (std::size_t i = 0; i < large.size(); i += 7)
        large[i] = static_cast<char>('a' + i % 26);
    const CFilePath big = Write(L"big.bin", large);
    EXPECT_EQ(Read(big), large);
    EXPECT_EQ(std::string(CFileHelper::ReadFileToBuffer(big, 70000).c_str(), 70000),
              large.substr(0, 70000));
    // A limit of 0 means nothing is read; it does not stand for "no limit".
    EXPECT_EQ(CFileHelper::ReadFileToBuffer(big, 0).GetLength(), 0);
}

TEST_F(FileHelperTest, WriteBufferCreatesFoldersOnlyForEmptyFiles)
{
    CFilePath deep = Path(L"x/y/z.txt");
    // Empty content makes the missing folders x and y. With content, a missing folder is an error,
    // and the check at the end confirms that not even its first level was created.
    EXPECT_TRUE(CFileHelper::WriteBufferToFile(deep, "", 0));
    EXPECT_TRUE(CFileHelper::FileExists(deep));
    EXPECT_THROW(CFileHelper::WriteBufferToFile(Path(L"no/such/f.txt"), "abc", 3),
                 boost::filesystem::filesystem_error);
    EXPECT_FALSE(CDirectoryHelper::DirectoryExists(Path(L"no")));
}

TEST_F(FileHelperTest, FailedWriteLeavesOldFileIntact)
{
    // A file-size limit makes the write itself fail, for root as well.
    CFilePath target = Write(L"keep.txt", "precious");
    CFilePath source = Write(L"big.txt", std::string(100, 'b'));
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once the signal is
    // ignored, the write call returns an error instead, and that is the case to be tested.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again without special rights. Both files
    // were written before this point, as the 100 bytes of big.txt would not fit under 16.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string big(100, 'x');
    // The outcomes are stored in flags and checked after the limit and the signal handler are
    // back, so that a failed check has neither in its way.
    bool bWriteThrew = false;
    bool bCopyThrew = false;
    try {
        CFileHelper::WriteBufferToFile(target, big.data(), 100);
    } catch (const boost::filesystem::filesystem_error&) {
        bWriteThrew = true;
    }
    try {
        // The same cause surfaces as a different type here: the copy throws the library's own
        // exception, the plain write a filesystem_error.
        CFileHelper::CopyFileW(source, target);
    } catch (const Quenta::exception&) {
        bCopyThrew = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(bWriteThrew);
    EXPECT_TRUE(bCopyThrew);
    EXPECT_EQ(Read(target), "precious");
    // No temporary file is left behind.
    int entries = 0;
    for (boost::filesystem::directory_iterator it(m_dir.GetDirectoryPath().GetFileSystemPath()), end;
         it != end; ++it)
        ++entries;
    // The two files are keep.txt and big.txt; a third entry would be a leftover of a failed write.
    EXPECT_EQ(entries, 2);
}

TEST_F(FileHelperTest, WriteIntoLockedFolderFailsCleanly)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    CFilePath sub = Path(L"locked");
    CDirectoryHelper::CreateDirectories(sub);
    // The file itself stays writable. What mode 0500 forbids is adding or renaming entries in the
    // folder, and replacing a file by renaming a new one over it needs just that.
    CFilePath target = Write(L"locked/keep.txt", "precious");
    ::chmod(sub.GetNativePath().c_str(), 0500);
    EXPECT_THROW(CFileHelper::WriteBufferToFile(target, "new", 3),
                 boost::filesystem::filesystem_error);
    EXPECT_THROW(CFileHelper::CopyFileW(Path(L"locked/keep.txt"), target), Quenta::exception);
    ::chmod(sub.GetNativePath().c_str(), 0700);
    EXPECT_EQ(Read(target), "precious");
}

TEST_F(FileHelperTest, WriteKeepsModeAndWritesThroughLinks)
{
    CFilePath target = Write(L"script.sh", "old");
    ::chmod(target.GetNativePath().c_str(), 0750);
    CFilePath link = Path(L"link.sh");
    ::symlink(target.GetNativePath().c_str(), link.GetNativePath().c_str());
    // The write goes to the link's path. The link must stay a link, and its target must receive
    // the bytes while keeping mode 0750, although a new file takes its place.
    CFileHelper::WriteBufferToFile(link, "new", 3);
    struct stat st;
    // Here lstat examines the link itself; the stat call below follows it to the target.
    ASSERT_EQ(::lstat(link.GetNativePath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(target.GetNativePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    EXPECT_EQ(Read(target), "new");
}

TEST_F(FileHelperTest, CompareFiles)
{
    CFilePath a = Write(L"a", "same");
    CFilePath b = Write(L"b", "same");
    CFilePath c = Write(L"c", "diff");
    CFilePath d = Write(L"d", "longer");
    CFilePath e1 = Write(L"e1", "");
    CFilePath e2 = Write(L"e2", "");
    EXPECT_TRUE(CFileHelper::CompareFiles(a, b));
    EXPECT_FALSE(CFileHelper::CompareFiles(a, c));
    // The lengths differ, 4 against 6 bytes.
    EXPECT_FALSE(CFileHelper::CompareFiles(a, d));
    EXPECT_TRUE(CFileHelper::CompareFiles(e1, e2));
    EXPECT_TRUE(CFileHelper::CompareFiles(a, a));
    // A missing file makes the two unequal; no exception is thrown.
    EXPECT_FALSE(CFileHelper::CompareFiles(a, Path(L"missing")));
    // Different case names a different file here.
    Write(L"A", "SAME");
    EXPECT_FALSE(CFileHelper::CompareFiles(a, Path(L"A")));
}

TEST_F(FileHelperTest, DeleteCopyMoveRename)
{
    // Deleting what is not there counts as success, even with the flag that asks for exceptions.
    EXPECT_TRUE(CFileHelper::DeleteFileW(Path(L"missing"), true));
    CFilePath a = Write(L"a.txt", "alpha");
    CFilePath b = Write(L"b.txt", "beta");
    // An existing target is overwritten without being asked for.
    EXPECT_TRUE(CFileHelper::CopyFileW(a, b));
    EXPECT_EQ(Read(b), "alpha");
    try {
        CFileHelper::CopyFileW(Path(L"missing"), b);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(Title(e), L"Copy file failed");
        std::wstring message = e.GetErrorMessage().c_str();
        EXPECT_EQ(message.find(L"Can't copy file [" + std::wstring(Path(L"missing").c_str())),
                  0u);
    }
    // A copy whose source is missing must leave the target as it was.
    EXPECT_EQ(Read(b), "alpha");

    CFilePath c = Path(L"c.txt");
    EXPECT_TRUE(CFileHelper::MoveFileW(b, c));
    EXPECT_FALSE(CFileHelper::FileExists(b));
    EXPECT_EQ(Read(c), "alpha");
    try {
        // The first move took b.txt away, so this one fails for want of a source.
        CFileHelper::MoveFileW(b, c);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(Title(e), L"Move file failed");
    }

    Write(L"d.txt", "delta");
    // Renaming onto an existing file replaces it: c.txt held "alpha" and now holds "delta".
    EXPECT_TRUE(CFileHelper::RenameFile(Path(L"d.txt"), c));
    EXPECT_EQ(Read(c), "delta");
    try {
        CFileHelper::RenameFile(Path(L"d.txt"), c);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(Title(e), L"Rename file failed");
    }

    CFilePath full = Path(L"full");
    CDirectoryHelper::CreateDirectories(Path(L"full/x"));
    // The folder is not empty and cannot be removed. The second argument decides how that is told:
    // false returns false, true throws.
    EXPECT_FALSE(CFileHelper::DeleteFileW(full, false));
    try {
        CFileHelper::DeleteFileW(full, true);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(Title(e), L"Delete file failed");
    }
    EXPECT_TRUE(CFileHelper::DeleteFileW(c, true));
    EXPECT_FALSE(CFileHelper::FileExists(c));
}

TEST_F(FileHelperTest, AppendFile)
{
    CFilePath src = Write(L"src", "tail");
    CFilePath dst = Path(L"dst");
    // A missing source gives false rather than an exception.
    EXPECT_FALSE(CFileHelper::AppendFile(Path(L"missing"), dst));
    // The first call creates the target with "tail", the second extends it to "tailtail".
    EXPECT_TRUE(CFileHelper::AppendFile(src, dst));
    EXPECT_TRUE(CFileHelper::AppendFile(src, dst));
    EXPECT_EQ(Read(dst), "tailtail");
    EXPECT_TRUE(CFileHelper::AppendFile(Write(L"empty", ""), dst));
    EXPECT_EQ(Read(dst), "tailtail");
}

TEST_F(FileHelperTest, CopyDirectoryRules)
{
    Write(L"src/a.txt", "new-a");
    Write(L"src/b.txt", "new-bb");
    Write(L"src/sub/c.txt", "new-c");
    Write(L"dst/a.txt", "old-a");
    Write(L"dst/b.txt", "old-b");
    CFilePath src = Path(L"src");
    CFilePath dst = Path(L"dst");
    // With both flags off, files already present are kept and missing ones such as sub/c.txt are
    // added.
    EXPECT_TRUE(CDirectoryHelper::CopyDirectory(src, dst, false, false));
    EXPECT_EQ(Read(Path(L"dst/a.txt")), "old-a");
    EXPECT_EQ(Read(Path(L"dst/sub/c.txt")), "new-c");
    // The last flag replaces files whose size differs: b.txt has 6 bytes against 5 and is copied.
    // The two a.txt files have 5 bytes each, so the old one stays although its content differs.
    EXPECT_TRUE(CDirectoryHelper::CopyDirectory(src, dst, false, true));
    EXPECT_EQ(Read(Path(L"dst/a.txt")), "old-a");
    EXPECT_EQ(Read(Path(L"dst/b.txt")), "new-bb");
    // The third argument overwrites regardless of size, so a.txt is replaced as well.
    EXPECT_TRUE(CDirectoryHelper::CopyDirectory(src, dst, true, false));
    EXPECT_EQ(Read(Path(L"dst/a.txt")), "new-a");

    // A link back up the tree is copied once, not forever.
    ::symlink(src.GetNativePath().c_str(), Path(L"src/sub/loop").GetNativePath().c_str());
    EXPECT_TRUE(CDirectoryHelper::CopyDirectory(src, Path(L"copy"), false, false));
    EXPECT_TRUE(CFileHelper::FileExists(Path(L"copy/sub/c.txt")));

    try {
        CDirectoryHelper::CopyDirectory(Path(L"nosrc"), dst, false, false);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(std::wstring(e.GetErrorMessage().c_str()),
                  L"Source directory [" + std::wstring(Path(L"nosrc").c_str()) + L"] doesn't exist");
    }
    try {
        // A copy creates the last level of the destination but not its parent, and the message
        // names the parent that is missing.
        CDirectoryHelper::CopyDirectory(src, Path(L"no/parent"), false, false);
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(std::wstring(e.GetErrorMessage().c_str()),
                  L"Destination directory [" + std::wstring(Path(L"no").c_str()) +
                      L"] doesn't exist");
    }
}

TEST_F(FileHelperTest, CopyDirectoryCopiesDanglingLinksAsLinks)
{
    Write(L"src/a.txt", "a");
    Write(L"src/sub/b.txt", "b");
    const std::string src = Path(L"src").GetNativePath();
    // The targets are relative and do not exist. The copies must carry the same text, neither
    // resolved nor made absolute.
    ASSERT_EQ(::symlink("gone.txt", (src + "/dangling").c_str()), 0);
    ASSERT_EQ(::symlink("../missing/dir", (src + "/sub/dangling-dir").c_str()), 0);
    ASSERT_EQ(::symlink("a.txt", (src + "/live").c_str()), 0);

    EXPECT_TRUE(CDirectoryHelper::CopyDirectory(Path(L"src"), Path(L"copy"), false, false));
    const std::string copy = Path(L"copy").GetNativePath();
    const struct {
        const char* name;
        const char* target;
    } links[] = {{"/dangling", "gone.txt"}, {"/sub/dangling-dir", "../missing/dir"}};
    for (const auto& link : links) {
        // readlink adds no terminating NUL. The zeroed array, read into with one byte less than
        // its size, provides it.
        char text[256] = {};
        ASSERT_GT(::readlink((copy + link.name).c_str(), text, sizeof(text) - 1), 0) << link.name;
        EXPECT_STREQ(text, link.target) << link.name;
    }
    // A live link still gives its content, and the files around the links are all there.
    struct stat st;
    // If the copy had made a link here, lstat would report a link and not a regular file.
    ASSERT_EQ(::lstat((copy + "/live").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(Read(Path(L"copy/live")), "a");
    EXPECT_EQ(Read(Path(L"copy/sub/b.txt")), "b");

    // Again without overwriting: the links stay; with overwriting, a file in the way is replaced.
    EXPECT_TRUE(CDirectoryHelper::CopyDirectory(Path(L"src"), Path(L"copy"), false, false));
    // The link is removed first because writing to its path could reach through it instead of
    // creating a plain file.
    ASSERT_EQ(::unlink((copy + "/dangling").c_str()), 0);
    Write(L"copy/dangling", "file");
    EXPECT_TRUE(CDirectoryHelper::CopyDirectory(Path(L"src"), Path(L"copy"), false, false));
    EXPECT_EQ(Read(Path(L"copy/dangling")), "file");
    EXPECT_TRUE(CDirectoryHelper::CopyDirectory(Path(L"src"), Path(L"copy"), true, false));
    ASSERT_EQ(::lstat((copy + "/dangling").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(FileHelperTest, CopyDirectoryJoinsNamesFromDiskLiterally)
{
    // On Linux "\\" is an ordinary character: these names must not climb out of the target.
    MakeRawFile("src", "..\\..\\escaped.txt", "file");
    MakeRawFile("src", "d\\..\\..", "");
    std::string nested = m_dir.GetDirectoryPath().GetNativePath() + "/src/up\\..\\..";
    ASSERT_EQ(::mkdir(nested.c_str(), 0755), 0);
    MakeRawFile("src/up\\..\\..", "inner.txt", "inner");
    // The parent of the destination must exist before CopyDirectory is called.
    ASSERT_TRUE(CDirectoryHelper::CreateDirectories(Path(L"out/a")));

    EXPECT_TRUE(CDirectoryHelper::CopyDirectory(Path(L"src"), Path(L"out/a/b"), true, false));
    EXPECT_TRUE(RawExists("out/a/b/..\\..\\escaped.txt"));
    EXPECT_TRUE(RawExists("out/a/b/d\\..\\.."));
    EXPECT_TRUE(RawExists("out/a/b/up\\..\\../inner.txt"));
    EXPECT_FALSE(RawExists("escaped.txt"));
    EXPECT_FALSE(RawExists("out/escaped.txt"));
    EXPECT_FALSE(RawExists("out/a/escaped.txt"));
    EXPECT_FALSE(RawExists("out/inner.txt"));
    EXPECT_FALSE(RawExists("out/a/inner.txt"));
}

TEST(CombinePathWithEntryName, JoinsOneLiteralSegment)
{
    const CFilePath dir(L"/data/in");
    EXPECT_EQ(W(Quenta::CombinePathWithEntryName(dir, CFilePath(boost::filesystem::path(
                                                          "..\\x"))).GetPath()),
              L"/data/in/..\\x");
    // Joining to the root does not double the slash, and an empty folder, as in the next check,
    // yields the bare name.
    EXPECT_EQ(W(Quenta::CombinePathWithEntryName(CFilePath(L"/"), CFilePath(L"a")).GetPath()),
              L"/a");
    EXPECT_EQ(W(Quenta::CombinePathWithEntryName(CFilePath(), CFilePath(L"a")).GetPath()), L"a");
    // Blanks at either end belong to the name and are kept.
    EXPECT_STREQ(Quenta::CombinePathWithEntryName(dir, CFilePath(boost::filesystem::path(
                                                           " b "))).GetNativePath().c_str(),
                 "/data/in/ b ");
    // Whatever is no single entry is never joined.
    const char* refused[] = {"", ".", "..", "a/b", "/"};
    // The refusal is an empty path, not an exception, so callers have to test the result before
    // using it.
    for (const char* name : refused)
        EXPECT_TRUE(Quenta::CombinePathWithEntryName(dir, CFilePath(boost::filesystem::path(name)))
                        .IsEmpty())
            << name;
}

TEST_F(FileHelperTest, NamesThatAreNoUtf8NameTheSameFileAgain)
{
    // Latin-1 "caf\u00e9", and the UTF-8 bytes of U+EF80, which stands for a byte itself.
    const std::string names[] = {"caf\xE9.txt", "\xEE\xBE\x80.txt", "\xFF\xC3.txt"};
    for (const std::string& name : names) {
        // Each file contains its own name, so reading it back proves that the right one was opened
        // and not merely some file.
        MakeRawFile("src", name, name);
        CFilePath found(boost::filesystem::path(
            m_dir.GetDirectoryPath().GetNativePath() + "/src/" + name));
        EXPECT_TRUE(CFileHelper::FileExists(found)) << name;
        EXPECT_EQ(Read(found), name);
        // Valid text: through QString and back it still names the file.
        const QString shown = String::ToQString(found.GetPath());
        CFilePath again(String::FromQString(shown));
        EXPECT_TRUE(CFileHelper::FileExists(again)) << name;
        EXPECT_TRUE(CFileHelper::FileExists(CFilePath(found.ToQString()))) << name;
    }
    // The copy must reproduce the names byte for byte too, which RawExists checks without any
    // conversion.
    EXPECT_TRUE(CDirectoryHelper::CopyDirectory(Path(L"src"), Path(L"copy"), false, false));
    for (const std::string& name : names)
        EXPECT_TRUE(RawExists("copy/" + name)) << name;
}

TEST_F(FileHelperTest, AtomicWritesTakeLegalLongNames)
{
    // Common Linux file systems allow 255 bytes in a name, so this one is at the limit and the
    // next, with 248 + 4 = 252, just below it. As a durable write first fills a new file and then
    // renames it, a temporary name made by extending the target's name would be too long here.
    const std::wstring longest(255, L'n');
    const std::wstring almost = std::wstring(248, L'm') + L".txt";
    CFilePath a = Path(longest.c_str());
    CFilePath b = Path(almost.c_str());
    EXPECT_TRUE(CFileHelper::WriteBufferToFile(a, "long", 4));
    EXPECT_EQ(Read(a), "long");
    EXPECT_TRUE(CFileHelper::CopyFileW(a, b));
    EXPECT_EQ(Read(b), "long");
    EXPECT_TRUE(CFileHelper::WriteTextFile(b, L"again"));
    EXPECT_EQ(Read(b), "again");
}

TEST_F(FileHelperTest, CopyReportsAFailedStatusCheck)
{
    CFilePath a = Write(L"a.txt", "alpha");
    // Set after the source is written, so that the preparation itself is not disturbed. Each way
    // out of the try block resets it at once, as FAIL leaves the function immediately.
    g_fstatFailure = EIO;
    try {
        CFileHelper::CopyFileW(a, Path(L"b.txt"));
        g_fstatFailure = 0;
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        g_fstatFailure = 0;
        const std::wstring message = e.GetErrorMessage().c_str();
        const String::CSmartString<wchar_t> expected = String::ConvertToWide(std::strerror(EIO));
        // The system's text for EIO must appear in the message, which requires the error number to
        // be kept from the failing call up to the exception.
        EXPECT_NE(message.find(expected.c_str()), std::wstring::npos) << message;
    }
    g_fstatFailure = 0;
    // The copy fails before a target file comes into view.
    EXPECT_FALSE(CFileHelper::FileExists(Path(L"b.txt")));
}

TEST_F(FileHelperTest, DirectoriesCreateAndDelete)
{
    // An empty path and an existing directory both count as done.
    EXPECT_TRUE(CDirectoryHelper::CreateDirectories(CFilePath()));
    EXPECT_TRUE(CDirectoryHelper::CreateDirectories(m_dir.GetDirectoryPath()));
    CFilePath deep = Path(L"p/q/r");
    EXPECT_TRUE(CDirectoryHelper::CreateDirectories(deep));
    EXPECT_TRUE(CDirectoryHelper::DirectoryExists(deep));
    // The whole tree goes, including q and r below p. A second call finds nothing to delete and
    // returns false.
    EXPECT_TRUE(CDirectoryHelper::DeleteDirectory(Path(L"p")));
    EXPECT_FALSE(CDirectoryHelper::DirectoryExists(Path(L"p")));
    EXPECT_FALSE(CDirectoryHelper::DeleteDirectory(Path(L"p")));
    EXPECT_FALSE(CDirectoryHelper::GetTempDirectory().IsEmpty());
    EXPECT_TRUE(CDirectoryHelper::GetCurrentDirectory().IsAbsolute());
    EXPECT_EQ(CDirectoryHelper::GetInitialDirectory(), CDirectoryHelper::GetInitialDirectory());
}

TEST(CTemporaryObjects, CreateAndRemovePrivately)
{
    // Declared outside the inner block, so the paths outlive the objects and can be checked once
    // the destructors have run.
    CFilePath dirPath;
    CFilePath filePath;
    {
        Quenta::CTemporaryDirectory dir(L"tmpd");
        dirPath = dir.GetDirectoryPath();
        struct stat st;
        ASSERT_EQ(::stat(dirPath.GetNativePath().c_str(), &st), 0);
        // Access is limited to the owner: 0700 for the directory here and 0600 for the file below.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(std::wstring(dirPath.GetFileName().c_str()).substr(0, 5), L"tmpd-");
        // With a file in a subfolder, the destructor has to remove a whole tree, not just an empty
        // directory. Empty content makes the write create the folder x by itself.
        CFileHelper::WriteBufferToFile(CFilePath(dirPath.c_str(), L"x/y"), "", 0);

        Quenta::CTemporaryFile file(L"log", L".txt");
        filePath = file.GetFileName();
        EXPECT_TRUE(CFileHelper::FileExists(filePath));
        EXPECT_EQ(CFileHelper::GetFileSize(filePath), 0);
        std::wstring name = filePath.GetFileName().c_str();
        EXPECT_EQ(name.substr(0, 4), L"log-");
        EXPECT_EQ(std::wstring(filePath.GetExtension().c_str()), L".txt");
        EXPECT_EQ(filePath.GetParentPath(), CDirectoryHelper::GetTempDirectory());
        ASSERT_EQ(::stat(filePath.GetNativePath().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_FALSE(CDirectoryHelper::DirectoryExists(dirPath));
    EXPECT_FALSE(CFileHelper::FileExists(filePath));
}

TEST(CPathConstantsHelper, RefusesVariables)
{
    // Text without a "$" comes back unchanged, with its outer blanks and the backslash in place.
    String::CSmartString<wchar_t> plain(L" /a/b \\c ");
    EXPECT_STREQ(Quenta::CPathConstantsHelper::ReplaceFilePathConstants(plain).c_str(),
                 L" /a/b \\c ");
    struct Case { const wchar_t* text; const wchar_t* message; };
    // A variable's name runs on through letters, digits and underscores: "$my_dir2/x" is cut at
    // the slash. A lone "$" is refused as well, and of two variables the first is the one
    // reported.
    const Case cases[] = {
        {L"/x/$HOME/y", L"Can't translate variable [$HOME] in file path"},
        {L"$my_dir2/x", L"Can't translate variable [$my_dir2] in file path"},
        {L"/a/$/b", L"Can't translate variable [$] in file path"},
        {L"$A.$B", L"Can't translate variable [$A] in file path"},
    };
    for (const Case& c : cases) {
        try {
            Quenta::CPathConstantsHelper::ReplaceFilePathConstants(c.text);
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const Quenta::exception& e) {
            EXPECT_STREQ(e.GetErrorMessage().c_str(), c.message);
            const String::CSmartString<wchar_t>* title =
                boost::get_error_info<Quenta::errinfo_message_header>(e);
            ASSERT_NE(title, nullptr);
            EXPECT_STREQ(title->c_str(), L"Unknown variable in path");
        }
    }
}

TEST_F(FileHelperTest, DurableWritesReplaceTheFileWholeScratchWritesStayInPlace)
{
    // A reader that opened the old file keeps reading the old bytes: the durable writer never
    // rewrites the file in place, it renames a complete new one over it.
    CFilePath target = Write(L"project.txt", "old content");
    // The open descriptor keeps the old file alive after its name has passed to the new one, so
    // both exist side by side and cannot share an inode number.
    const int reader = ::open(target.GetNativePath().c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    struct stat before;
    ASSERT_EQ(::fstat(reader, &before), 0);
    CFileHelper::WriteBufferToFile(target, "new", 3);
    char buffer[32] = {};
    // The 11 bytes are the length of "old content"; had the file been rewritten in place, the
    // reader would see "new".
    EXPECT_EQ(::pread(reader, buffer, sizeof(buffer) - 1, 0), 11);
    EXPECT_STREQ(buffer, "old content");
    ::close(reader);
    struct stat after;
    ASSERT_EQ(::stat(target.GetNativePath().c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(Read(target), "new");
    EXPECT_FALSE(Quenta::CTemporaryFile::IsOwnedTemporaryFile(target));

    CFilePath scratch;
    {
        Quenta::CTemporaryFile file(L"scratch", L".xml");
        scratch = file.GetFileName();
        EXPECT_TRUE(Quenta::CTemporaryFile::IsOwnedTemporaryFile(scratch));
        ASSERT_EQ(::stat(scratch.GetNativePath().c_str(), &before), 0);
        CFileHelper::WriteScratchFile(scratch, "a longer text", 13);
        // The second text is shorter, 5 bytes after 13. Without cutting the file, the tail of the
        // first one would remain behind "short".
        CFileHelper::WriteScratchFile(scratch, "short", 5);
        ASSERT_EQ(::stat(scratch.GetNativePath().c_str(), &after), 0);
        // The same inode shows that the file was rewritten in place, and the mode check after it
        // that access stays with the owner.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode & 0777, 0600u);
        EXPECT_EQ(Read(scratch), "short");
    }
    // Ownership lasts as long as the CTemporaryFile object; its destructor ends it and removes the
    // file.
    EXPECT_FALSE(Quenta::CTemporaryFile::IsOwnedTemporaryFile(scratch));
    EXPECT_FALSE(CFileHelper::FileExists(scratch));
    // A path that another name leads to is no owned temporary file, and no link is followed.
    EXPECT_THROW(CFileHelper::WriteScratchFile(Path(L"no/such/f.txt"), "x", 1),
                 boost::filesystem::filesystem_error);
    CFilePath link = Path(L"link.txt");
    ASSERT_EQ(::symlink(target.GetNativePath().c_str(), link.GetNativePath().c_str()), 0);
    // WriteBufferToFile writes through a link, but a scratch write refuses one, and the link's
    // target keeps its content.
    EXPECT_THROW(CFileHelper::WriteScratchFile(link, "x", 1), boost::filesystem::filesystem_error);
    EXPECT_EQ(Read(target), "new");
}
