#include <qnCore/qnFileSystem/helpers/filehelper.h>

#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnFileSystem/file/memorymappedfile.h>
#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filesystemfailure.h>
#include <qnCore/qnFileSystem/helpers/regularfileread.h>
#include <qnCore/qnFileSystem/helpers/replacingfile.h>
#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>
#include <qnCore/qnString/stringconversions.h>

#include <boost/filesystem.hpp>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quenta {

namespace fs = boost::filesystem;
using FileSystemFailure::ErrnoText;
using FileSystemFailure::ThrowErrno;
using FileSystemFailure::ThrowWriteFailure;
using FileSystemFailure::StatusOf;
using FileSystemFailure::SteadyClockNow;
using FileSystemFailure::Title;

namespace {

std::wstring ExtensionSeparator(const wchar_t* extension)
{
    if (extension == nullptr || *extension == 0 || *extension == L'.')
        return std::wstring();
    return L".";
}

std::wstring ExtensionText(const wchar_t* extension)
{
    return extension == nullptr ? std::wstring() : std::wstring(extension);
}

std::wstring NameText(const CFilePath& name)
{
    return name.IsEmpty() ? std::wstring() : std::wstring(name.c_str());
}

String::CSmartString<wchar_t> ToSmart(const std::wstring& text)
{
    return String::CSmartString<wchar_t>(text.c_str(), static_cast<int>(text.size()));
}

String::CSmartString<wchar_t> EmptyWide()
{
    return String::CSmartString<wchar_t>(L"", 0);
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Fills a new file beside target and renames it over target, so a failure never destroys the
// old content. Answers 0 or errno; reason, when given, gets why.
int ReplaceFile(const std::string& target, const std::function<int(int fd)>& fill,
                const mode_t* mode, std::wstring* reason = nullptr)
{
    CReplacingFile file(target);
    int error = 0;
    if (!file.Open(mode))
        error = file.GetError();
    else if ((error = fill(file.GetDescriptor())) != 0)
        file.Discard();
    else if (!file.Commit())
        error = file.GetError();
    if (error != 0 && reason != nullptr)
        *reason = file.GetError() != 0 ? file.GetReason() : ErrnoText(error);
    return error;
}

// Copies src over dst through a temporary file; answers 0 or errno, and why in reason.
int CopyOver(const std::string& src, const std::string& dst, std::wstring* reason = nullptr)
{
    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st;
    if (::fstat(in, &st) != 0) {
        int error = errno;
        ::close(in);
        return error == 0 ? EINVAL : error;
    }
    if (!S_ISREG(st.st_mode)) {
        int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(in);
        return error;
    }
    mode_t mode = st.st_mode & 07777;
    int error = ReplaceFile(
        dst,
        [in](int fd) {
            std::vector<char> buffer(1 << 16);
            for (;;) {
                ssize_t got = ::read(in, buffer.data(), buffer.size());
                if (got < 0) {
                    if (errno == EINTR)
                        continue;
                    return errno;
                }
                if (got == 0)
                    return 0;
                if (!WriteAll(fd, buffer.data(), static_cast<std::size_t>(got)))
                    return errno;
            }
        },
        &mode, reason);
    ::close(in);
    return error;
}

// Creates the file only when nothing is at the name (no link is followed); answers 0 or errno.
int CreateExclusive(const CFilePath& path)
{
    int fd = ::open(path.GetNativePath().c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

[[noreturn]] void ThrowCreateFailed(const CFilePath& path)
{
    QN_THROW(Quenta::exception(true)
             << Title(L"Failed to create empty file")
             << Quenta::MakeErrorMessage(L"Can't create new file [%ts].", path.c_str()));
}

String::CSmartString<wchar_t> CreateUniqueWithNames(const CFilePath& dir, const CFilePath& name,
                                                    const wchar_t* extension, bool bByTime)
{
    CDirectoryHelper::CreateDirectories(dir);
    for (long long counter = 1;; ++counter) {
        long long number = bByTime ? SteadyClockNow() : counter;
        std::wstring file = NameText(name) + L"-" + std::to_wstring(number) +
                            ExtensionSeparator(extension) + ExtensionText(extension);
        CFilePath candidate = CombinePathWithName(dir, file.c_str());
        int error = CreateExclusive(candidate);
        if (error == 0)
            return candidate.GetPath();
        if (error != EEXIST)
            ThrowCreateFailed(candidate);
    }
}

} // namespace

bool ReadRegularFile(const std::string& native, int count, std::string& bytes)
{
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool bRead = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        static_cast<unsigned long long>(st.st_size) < 0xFFFFFFFFull) {
        std::size_t size = static_cast<std::size_t>(st.st_size);
        if (count >= 0 && static_cast<std::size_t>(count) < size)
            size = static_cast<std::size_t>(count);
        bytes.resize(size);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = ::read(fd, &bytes[done], size - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        // A file that shrank meanwhile goes the mapping's way.
        bRead = done == size;
        if (!bRead)
            bytes.clear();
    }
    ::close(fd);
    return bRead;
}

namespace {

std::string ReadBytes(const CFilePath& path, int count)
{
    if (CFileHelper::GetPathType(path) == CFileHelper::PATH_TYPE_NOT_FOUND)
        return std::string();
    // The native name as the mapping makes it.
    CFilePath name;
    name.SetPath(path.c_str(), false);
    std::string bytes;
    if (count != 0 && ReadRegularFile(name.GetNativePath(false), count, bytes))
        return bytes;
    CMemoryMappedFile file;
    file.Open(path.c_str(), CAbstractFile::FILE_MODE_READ, 0);
    unsigned int size = file.GetSize();
    if (size == 0)
        return std::string();
    if (count >= 0 && static_cast<unsigned int>(count) < size)
        size = static_cast<unsigned int>(count);
    return std::string(file.GetCurrentData(), size);
}

String::CSmartString<wchar_t> Decode(const char* data, std::size_t size, const char* encoding)
{
    if (size == 0)
        return EmptyWide();
    return String::ConvertToWide(data, static_cast<int>(size), encoding);
}

String::CSmartString<wchar_t> ReadFromFile(const boost::shared_ptr<CAbstractFile>& file,
                                           const char* encoding)
{
    if (!file)
        return EmptyWide();
    unsigned int size = file->GetSize();
    if (size == 0 || size == CAbstractFile::END_OF_DATA)
        return EmptyWide();
    const char* data = nullptr;
    unsigned int got = file->ReadDirect(data, size);
    if (got == 0 || data == nullptr)
        return EmptyWide();
    return Decode(data, got, encoding);
}

std::wstring ErrorCodeText(const boost::system::error_code& error)
{
    return PathEncoding::FromUtf8(error.message());
}

} // namespace

bool CFileHelper::FileExists(CFilePath path)
{
    if (path.IsEmpty())
        return false;
    return StatusOf(path).type() == fs::regular_file;
}

int CFileHelper::GetPathType(CFilePath path)
{
    if (path.IsEmpty())
        return PATH_TYPE_NOT_FOUND;
    switch (StatusOf(path).type()) {
    case fs::regular_file:
        return PATH_TYPE_FILE;
    case fs::directory_file:
        return PATH_TYPE_DIRECTORY;
    case fs::file_not_found:
        return PATH_TYPE_NOT_FOUND;
    default:
        return PATH_TYPE_OTHER;
    }
}

long CFileHelper::GetFileSize(CFilePath path)
{
    if (GetPathType(path) == PATH_TYPE_NOT_FOUND)
        return 0;
    std::uintmax_t size = fs::file_size(path.GetFileSystemPath());
    return static_cast<long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(size)));
}

CFilePath CFileHelper::BuildFilePath(CFilePath dir, String::CSmartString<wchar_t> name,
                                     const wchar_t* extension)
{
    std::wstring file = name.IsNull() ? std::wstring() : std::wstring(name.c_str());
    file += ExtensionSeparator(extension) + ExtensionText(extension);
    return CFilePath(dir).Append(file.c_str());
}

bool CFileHelper::CompareFiles(CFilePath a, CFilePath b)
{
    if (!FileExists(a) || !FileExists(b))
        return false;
    long size = GetFileSize(a);
    if (size != GetFileSize(b))
        return false;
    if (size == 0 || a == b)
        return true;
    CMemoryMappedFile first(a.c_str());
    CMemoryMappedFile second(b.c_str());
    if (first.GetSize() != second.GetSize())
        return false;
    return std::memcmp(first.GetCurrentData(), second.GetCurrentData(), first.GetSize()) == 0;
}

bool CFileHelper::CreateEmptyFile(CFilePath path)
{
    CDirectoryHelper::CreateDirectories(path.GetParentPath());
    // Replaced as every other output, so a link to a device or a FIFO is refused, not opened.
    return ReplaceFile(path.GetNativePath(), [](int) { return 0; }, nullptr) == 0;
}

String::CSmartString<wchar_t> CFileHelper::FindUniqueFileName(CFilePath dir, CFilePath name,
                                                              const wchar_t* extension)
{
    for (int counter = 1;; ++counter) {
        std::wstring file = NameText(name) + L"-" + std::to_wstring(counter) +
                            ExtensionSeparator(extension) + ExtensionText(extension);
        CFilePath candidate = CombinePathWithName(dir, file.c_str());
        if (!FileExists(candidate))
            return candidate.GetPath();
    }
}

String::CSmartString<wchar_t> CFileHelper::FindUniqueFileNameByTime(CFilePath dir, CFilePath name,
                                                                    const wchar_t* extension)
{
    for (;;) {
        std::wstring file = NameText(name) + L"-" + std::to_wstring(SteadyClockNow()) +
                            ExtensionSeparator(extension) + ExtensionText(extension);
        CFilePath candidate = CombinePathWithName(dir, file.c_str());
        if (!FileExists(candidate))
            return candidate.GetPath();
    }
}

String::CSmartString<wchar_t> CFileHelper::CreateUniqueFileOrdered(CFilePath dir, CFilePath name,
                                                                   const wchar_t* extension)
{
    return CreateUniqueWithNames(dir, name, extension, false);
}

String::CSmartString<wchar_t> CFileHelper::CreateUniqueFile(CFilePath dir, CFilePath name,
                                                            const wchar_t* extension)
{
    return CreateUniqueWithNames(dir, name, extension, true);
}

String::CSmartString<wchar_t> CFileHelper::CreateTemporaryFile(const wchar_t* prefix,
                                                               const wchar_t* extension)
{
    // mkstemps: a random, exclusively created name, mode 0600, in the shared temporary folder.
    std::wstring head = std::wstring(prefix != nullptr ? prefix : L"tmp") + L"-";
    std::string suffix =
        PathEncoding::ToUtf8(ExtensionSeparator(extension) + ExtensionText(extension));
    CFilePath folder = CDirectoryHelper::GetTempDirectory();
    std::string pattern = CombinePathWithName(folder, head.c_str()).GetNativePath() + "XXXXXX" +
                          suffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    int fd = ::mkostemps(buffer.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0)
        ThrowCreateFailed(CFilePath(PathEncoding::FromUtf8(pattern).c_str()));
    ::close(fd);
    return CFilePath(PathEncoding::FromUtf8(std::string(buffer.data())).c_str()).GetPath();
}

String::CSmartString<wchar_t> CFileHelper::NameTemporaryFile(const wchar_t* prefix,
                                                             const wchar_t* extension)
{
    const CFilePath folder = CRunTemporaryFolder::GetFolder();
    if (folder.IsEmpty())
        return CreateTemporaryFile(prefix, extension);
    // mkostemps draws its six characters from letters and digits: an underscore before the
    // number keeps these names apart from its own.
    static std::atomic<std::uint64_t> counter{0};
    const std::wstring name = std::wstring(prefix != nullptr ? prefix : L"tmp") + L"-_" +
                              std::to_wstring(++counter) + ExtensionSeparator(extension) +
                              ExtensionText(extension);
    return CombinePathWithName(folder, name.c_str()).GetPath();
}

String::CSmartString<wchar_t> CFileHelper::ReadTextFile(CFilePath path, int count)
{
    std::string bytes = ReadBytes(path, count);
    return Decode(bytes.data(), bytes.size(), "UTF-8");
}

String::CSmartString<wchar_t> CFileHelper::ReadTextFile(CFilePath path, const char* encoding,
                                                        int count)
{
    std::string bytes = ReadBytes(path, count);
    return Decode(bytes.data(), bytes.size(), encoding != nullptr ? encoding : "UTF-8");
}

String::CSmartString<wchar_t> CFileHelper::ReadTextFileAscii(CFilePath path, int count)
{
    std::string bytes = ReadBytes(path, count);
    return Decode(bytes.data(), bytes.size(), "ASCII");
}

String::CSmartString<wchar_t> CFileHelper::ReadTextFromFile(boost::shared_ptr<CAbstractFile> file)
{
    return ReadFromFile(file, "UTF-8");
}

String::CSmartString<wchar_t>
CFileHelper::ReadTextFromFileAscii(boost::shared_ptr<CAbstractFile> file)
{
    return ReadFromFile(file, "ASCII");
}

String::CSmartString<char> CFileHelper::ReadFileToBuffer(CFilePath path, int count)
{
    std::string bytes = ReadBytes(path, count);
    return String::CSmartString<char>(bytes.data(), static_cast<int>(bytes.size()));
}

bool CFileHelper::WriteBufferToFile(CFilePath path, const char* data, unsigned int size)
{
    if (size == 0)
        CDirectoryHelper::CreateDirectories(path.GetParentPath());
    std::string native = path.GetNativePath();
    std::wstring reason;
    const int error = ReplaceFile(
        native, [data, size](int fd) { return WriteAll(fd, data, size) ? 0 : errno; }, nullptr,
        &reason);
    if (error != 0)
        ThrowWriteFailure(native, error, reason);
    return true;
}

bool CFileHelper::WriteScratchFile(CFilePath path, const char* data, unsigned int size)
{
    std::string native = path.GetNativePath();
    // Cut to length after writing, not on open: ext4 flushes a file truncated to empty when it is
    // closed, the very cost a scratch file is spared.
    int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        ThrowErrno("write file", native, errno);
    bool bOk = WriteAll(fd, data, size) && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    int error = bOk ? 0 : errno;
    if (::close(fd) != 0 && bOk) {
        bOk = false;
        error = errno;
    }
    if (!bOk)
        ThrowErrno("write file", native, error);
    return true;
}

bool CFileHelper::WriteBufferToFile(CFilePath path, String::CSmartString<char> bytes)
{
    return WriteBufferToFile(path, bytes.c_str(), static_cast<unsigned int>(bytes.GetLength()));
}

bool CFileHelper::WriteTextFile(CFilePath path, String::CSmartString<wchar_t> text)
{
    return WriteBufferToFile(path, String::ConvertToNarrow(text, "UTF-8"));
}

bool CFileHelper::WriteTextFileAscii(CFilePath path, String::CSmartString<wchar_t> text)
{
    return WriteBufferToFile(path, String::ConvertToNarrow(text, "ASCII"));
}

bool CFileHelper::AppendBufferToFile(CFilePath path, String::CSmartString<char> bytes)
{
    std::string content = ReadBytes(path, -1);
    content.append(bytes.c_str(), static_cast<std::size_t>(bytes.GetLength()));
    return WriteBufferToFile(path, content.data(), static_cast<unsigned int>(content.size()));
}

bool CFileHelper::AppendTextFile(CFilePath path, String::CSmartString<wchar_t> text)
{
    std::wstring content = String::ConvertToStdWString(ReadTextFile(path));
    content += String::ConvertToStdWString(text);
    return WriteTextFile(path, ToSmart(content));
}

bool CFileHelper::AppendFile(CFilePath src, CFilePath dst)
{
    if (!FileExists(src))
        return false;
    if (GetPathType(dst) == PATH_TYPE_NOT_FOUND)
        return CopyFileW(src, dst);
    std::string bytes = ReadBytes(src, -1);
    if (bytes.empty())
        return true;
    std::string native = dst.GetNativePath();
    int fd = ::open(native.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        ThrowErrno("append file", native, errno);
    bool bOk = WriteAll(fd, bytes.data(), bytes.size());
    int error = errno;
    ::close(fd);
    if (!bOk)
        ThrowErrno("append file", native, error);
    return true;
}

bool CFileHelper::DeleteFileW(CFilePath path, bool bThrow)
{
    if (path.IsEmpty())
        return true;
    boost::system::error_code error;
    fs::file_status status = fs::symlink_status(path.GetFileSystemPath(), error);
    if (status.type() == fs::file_not_found)
        return true;
    bool bRemoved = false;
    if (status.type() != fs::status_error)
        bRemoved = fs::remove(path.GetFileSystemPath(), error);
    if (error) {
        if (!bThrow)
            return false;
        std::wstring text = ErrorCodeText(error);
        QN_THROW(Quenta::exception(true)
                 << Title(L"Delete file failed")
                 << Quenta::MakeErrorMessage(L"Can't delete file [%ts]. Error: %ts", path.c_str(),
                                             text.c_str()));
    }
    return bRemoved;
}

bool CFileHelper::CopyFileW(CFilePath src, CFilePath dst)
{
    std::wstring text;
    int error = CopyOver(src.GetNativePath(), dst.GetNativePath(), &text);
    if (error != 0) {
        if (text.empty())
            text = ErrnoText(error);
        QN_THROW(Quenta::exception(true)
                 << Title(L"Copy file failed")
                 << Quenta::MakeErrorMessage(L"Can't copy file [%ts] to [%ts]. Error: %ts",
                                             src.c_str(), dst.c_str(), text.c_str()));
    }
    return true;
}

bool CFileHelper::MoveFileW(CFilePath src, CFilePath dst)
{
    std::string from = src.GetNativePath();
    std::string to = dst.GetNativePath();
    int error = 0;
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (::rename(from.c_str(), to.c_str()) != 0)
        error = errno;
    if (error == EXDEV) {
        // Another file system: copy beside the target, rename over it, then drop the source.
        error = CopyOver(from, to);
        if (error == 0) {
            DeleteFileW(src, true);
            return true;
        }
    }
    if (error != 0) {
        std::wstring text = ErrnoText(error);
        QN_THROW(Quenta::exception(true)
                 << Title(L"Move file failed")
                 << Quenta::MakeErrorMessage(L"Can't move file [%ts] to [%ts]. Error: %ts",
                                             src.c_str(), dst.c_str(), text.c_str()));
    }
    return true;
}

bool CFileHelper::RenameFile(CFilePath src, CFilePath dst)
{
    // rename(2) replaces an existing destination in one step.
    if (::rename(src.GetNativePath().c_str(), dst.GetNativePath().c_str()) != 0) {
        std::wstring text = ErrnoText(errno);
        QN_THROW(Quenta::exception(true)
                 << Title(L"Rename file failed")
                 << Quenta::MakeErrorMessage(L"Can't rename file [%ts] to [%ts]. Error: %ts",
                                             src.c_str(), dst.c_str(), text.c_str()));
    }
    return true;
}

} // namespace Quenta
