#include <qnCore/qnFileSystem/helpers/directoryhelper.h>

#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnFileSystem/helpers/filesystemfailure.h>
#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>

#include <boost/filesystem.hpp>

#include <chrono>
#include <set>
#include <string>
#include <utility>

#include <sys/stat.h>

namespace Quenta {

namespace fs = boost::filesystem;
using FileSystemFailure::StatusOf;
using FileSystemFailure::SteadyClockNow;

namespace {

typedef std::set<std::pair<dev_t, ino_t>> TVisitedDirectories;

bool CopyDirectoryLevel(const CFilePath& src, const CFilePath& dst, bool bOverwrite,
                        bool bOverwriteIfSizeDiffers, TVisitedDirectories& visited)
{
    // A link back up the tree would otherwise copy forever.
    struct stat st;
    if (::stat(src.GetNativePath().c_str(), &st) == 0 &&
        !visited.insert(std::make_pair(st.st_dev, st.st_ino)).second)
        return true;
    if (!CDirectoryHelper::DirectoryExists(dst))
        fs::create_directory(dst.GetFileSystemPath());
    for (fs::directory_iterator it(src.GetFileSystemPath()), end; it != end; ++it) {
        CFilePath entry(it->path());
        CFilePath target = CombinePathWithEntryName(dst, entry.GetFileName());
        if (target.IsEmpty())
            continue;
        if (CDirectoryHelper::DirectoryExists(entry)) {
            CopyDirectoryLevel(entry, target, bOverwrite, bOverwriteIfSizeDiffers, visited);
            continue;
        }
        bool bCopy = bOverwrite || !CFileHelper::FileExists(target) ||
                     (bOverwriteIfSizeDiffers &&
                      CFileHelper::GetFileSize(entry) != CFileHelper::GetFileSize(target));
        if (bCopy)
            CFileHelper::CopyFileW(entry, target);
    }
    return true;
}

} // namespace

bool CDirectoryHelper::DirectoryExists(CFilePath path)
{
    if (path.IsEmpty())
        return false;
    return StatusOf(path).type() == fs::directory_file;
}

bool CDirectoryHelper::IsDirectory(CFilePath path)
{
    return DirectoryExists(path);
}

bool CDirectoryHelper::CreateDirectories(CFilePath path)
{
    if (path.IsEmpty() || DirectoryExists(path))
        return true;
    return fs::create_directories(path.GetFileSystemPath());
}

bool CDirectoryHelper::DeleteDirectory(CFilePath path)
{
    if (path.IsEmpty())
        return false;
    // remove_all never follows links: a link inside the folder is removed, not its target.
    return fs::remove_all(path.GetFileSystemPath()) > 0;
}

CFilePath CDirectoryHelper::GetTempDirectory()
{
    // A run's temporary files all go to its own folder, which goes when the run ends.
    const CFilePath run = CRunTemporaryFolder::GetFolder();
    if (!run.IsEmpty())
        return run;
    return CFilePath(fs::temp_directory_path());
}

CFilePath CDirectoryHelper::GetCurrentDirectory()
{
    return CFilePath(fs::current_path());
}

CFilePath CDirectoryHelper::GetInitialDirectory()
{
    static const CFilePath initial = GetCurrentDirectory();
    return initial;
}

CFilePath CDirectoryHelper::GetUniqueDirectoryName(CFilePath base, const wchar_t* prefix)
{
    for (;;) {
        std::wstring name = std::to_wstring(SteadyClockNow());
        if (prefix != nullptr)
            name = std::wstring(prefix) + L"-" + name;
        CFilePath candidate = CombinePathWithName(base, name.c_str());
        if (!DirectoryExists(candidate))
            return candidate;
    }
}

bool CDirectoryHelper::CopyDirectory(CFilePath src, CFilePath dst, bool bOverwrite,
                                     bool bOverwriteIfSizeDiffers)
{
    if (!DirectoryExists(src))
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Source directory [%ts] doesn't exist", src.c_str()));
    CFilePath parent = dst.GetParentPath();
    if (!parent.IsEmpty() && !DirectoryExists(parent))
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Destination directory [%ts] doesn't exist", parent.c_str()));
    TVisitedDirectories visited;
    return CopyDirectoryLevel(src, dst, bOverwrite, bOverwriteIfSizeDiffers, visited);
}

} // namespace Quenta
