/*
 * Replaces an installed application with the contents of an update archive, in steps the caller
 * runs one by one. The steps share state through the disk: an "update" and a "backup" tree in the
 * work folder, and renamed files left beside the installed ones. The order is extract, back up,
 * rename aside, copy in, carry permissions over, then remove the renamed files or restore them.
 * Permissions are read from the renamed files, so these may go only afterwards.
 */
#include <qnPlugins/UpdateChecker/Logic/applicationselfupdater.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/directoryComparer/directorycomparer.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnZipManipulator/zipmanipulator.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace Quenta
{

namespace
{

namespace fs = std::filesystem;
typedef String::CSmartString<wchar_t> WString;

// Must stay equal to the literal in GetBackupSuffix; after a change, backups made under the former
// suffix are no longer found.
const std::string kSuffix = ".updater-backup";

fs::path Native(const CFilePath& path)
{
    return fs::path(path.GetNativePath(false));
}

CFilePath FromNative(const fs::path& path)
{
    return CFilePath(String::ConvertToWide(path.string().c_str(), -1, "UTF-8"));
}

// The number of a backup name (0 for the plain suffix), or -1 for a name that is none.
int BackupNumber(const std::string& name, std::string& installed)
{
    // The last occurrence counts, so a backup of a backup loses one suffix at a time. A match at
    // position 0 leaves no installed name and is refused.
    const std::size_t at = name.rfind(kSuffix);
    if (at == std::string::npos || at == 0)
        return -1;
    const std::string rest = name.substr(at + kSuffix.size());
    if (rest.empty()) {
        installed = name.substr(0, at);
        return 0;
    }
    // Only a dot followed by digits is accepted: "app.so.updater-backup.2" gives "app.so" and 2,
    // while "app.so.updater-backup.2x" gives -1.
    if (rest[0] != '.' || rest.size() < 2
        || rest.find_first_not_of("0123456789", 1) != std::string::npos)
        return -1;
    installed = name.substr(0, at);
    return std::atoi(rest.c_str() + 1);
}

struct stBackupFile
{
    fs::path backup;
    fs::path installed;
    int number;
};

// Every backup file below the folder, oldest name first for each installed file.
std::vector<stBackupFile> FindBackups(const fs::path& folder)
{
    // The list is complete before a caller renames or deletes anything, since changing a folder
    // during the walk could make the iterator miss entries.
    std::vector<stBackupFile> found;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return found;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // is_regular_file follows links, so a link to a file has to be ruled out separately.
        if (!it->is_regular_file(error) || it->is_symlink(error))
            continue;
        std::string installed;
        const int number = BackupNumber(it->path().filename().string(), installed);
        if (number >= 0)
            found.push_back({it->path(), it->path().parent_path() / installed, number});
    }
    std::sort(found.begin(), found.end(), [](const stBackupFile& a, const stBackupFile& b) {
        // Numbers are compared as integers, so 10 sorts after 2, which comparing the names as text
        // would reverse.
        return a.installed != b.installed ? a.installed < b.installed : a.number < b.number;
    });
    return found;
}

[[noreturn]] void ThrowPath(const wchar_t* format, const CFilePath& path)
{
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(format, path.c_str()));
}

void RemoveTree(const CFilePath& folder)
{
    std::error_code error;
    fs::remove_all(Native(folder), error);
    if (error)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't remove directory [%ts]: %ts", folder.c_str(),
                     String::ConvertToWide(error.message()).c_str()));
}

void SetMode(const fs::path& path, mode_t mode)
{
    if (::chmod(path.c_str(), mode) != 0)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't set the permissions of [%ts]",
                     String::ConvertToWide(path.string()).c_str()));
}

} // namespace

CApplicationSelfUpdater::CApplicationSelfUpdater(const CFilePath& workFolder,
                                                 const CFilePath& applicationFolder,
                                                 bool bApplicationSubfolder)
    : m_workFolder(workFolder), m_applicationFolder(applicationFolder),
      m_bApplicationSubfolder(bApplicationSubfolder)
{
    CDirectoryHelper::CreateDirectories(m_workFolder);
    if (!CDirectoryHelper::DirectoryExists(m_applicationFolder))
        ThrowPath(L"Application path [%ts] doesn't exist", m_applicationFolder);
}

CFilePath CApplicationSelfUpdater::GetUpdateDirectory() const
{
    return CFilePath(m_workFolder.c_str(), L"update");
}

CFilePath CApplicationSelfUpdater::GetBackupDirectory() const
{
    return CFilePath(m_workFolder.c_str(), L"backup");
}

const wchar_t* CApplicationSelfUpdater::GetBackupSuffix()
{
    return L".updater-backup";
}

CFilePath CApplicationSelfUpdater::Subfolder(const wchar_t* name) const
{
    // With the flag set and an application folder named "app", "update" becomes "update/app".
    // Extraction, backup, comparison and copy must share this layout, or their relative paths no
    // longer match.
    CFilePath folder(m_workFolder.c_str(), name);
    if (m_bApplicationSubfolder)
        folder.Append(m_applicationFolder.GetFileName().c_str());
    return folder;
}

void CApplicationSelfUpdater::ExtractZipWithApplication(const CFilePath& archive)
{
    if (!CFileHelper::FileExists(archive))
        ThrowPath(L"Can't find zip [%ts] with application updates", archive);
    const CFilePath update = GetUpdateDirectory();
    // The rename below fails on a target that has contents, so the previous update goes first. If
    // the extraction then fails, no update folder exists and the later steps refuse to run.
    RemoveTree(update);
    // A fresh folder only this user can enter, renamed into place once the archive is out.
    std::string pattern = (Native(m_workFolder) / "update-XXXXXX").string();
    // mkdtemp writes the chosen name into the string itself, which holds the real path from here
    // on. The folder lies in the work folder so that the final rename needs no copying.
    if (::mkdtemp(&pattern[0]) == nullptr)
        ThrowPath(L"Can't create a folder for the update in [%ts]", m_workFolder);
    const CFilePath staging = FromNative(fs::path(pattern));
    try {
        CFilePath target = staging;
        if (m_bApplicationSubfolder)
            target.Append(m_applicationFolder.GetFileName().c_str());
        CZipManipulator::ExtractZipArchive(archive, target, nullptr, false,
                                           CZipManipulator::GetMaxExpandedSize(), true);
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(fs::path(pattern), ignored);
        throw;
    }
    std::error_code error;
    fs::rename(fs::path(pattern), Native(update), error);
    if (error) {
        std::error_code ignored;
        fs::remove_all(fs::path(pattern), ignored);
        ThrowPath(L"Can't move the extracted update to [%ts]", update);
    }
}

void CApplicationSelfUpdater::BackupApplication()
{
    // The whole backup folder goes, so files from an earlier run can't enter the comparison with
    // the update.
    RemoveTree(GetBackupDirectory());
    const CFilePath backup = Subfolder(L"backup");
    CDirectoryHelper::CreateDirectories(backup);
    if (!CDirectoryHelper::CopyDirectory(m_applicationFolder, backup, false, false))
        ThrowPath(L"Can't back up the application into [%ts]", backup);
}

void CApplicationSelfUpdater::RenameAllExistingFilesToTemporary()
{
    // Both folders are checked before the first rename, so a skipped step leaves the installed
    // files untouched.
    if (!CDirectoryHelper::DirectoryExists(GetBackupDirectory()))
        ThrowPath(L"Application backup directory doesn't exist [%ts]", GetBackupDirectory());
    if (!CDirectoryHelper::DirectoryExists(GetUpdateDirectory()))
        ThrowPath(L"Application update directory doesn't exist [%ts]", GetUpdateDirectory());
    const CFilePath update = Subfolder(L"update");
    const CFilePath backup = Subfolder(L"backup");

    CDirectoryComparer comparer;
    comparer.CompareDirectories(update, backup);
    const fs::path application = Native(m_applicationFolder);
    for (const CDirectoryComparer::stDirectoryComparerItem& item : comparer.m_files) {
        // The update is the source of the comparison, so this state marks a file the update does
        // not bring; it stays in place.
        if (item.enmState == CDirectoryComparer::COMPARE_ONLY_DESTINATION)
            continue;
        // The comparer lists paths relative to the compared folders.
        const fs::path relative = Native(item.pathSource);
        // Joining an absolute path would discard the application folder and address a file outside
        // it.
        if (relative.empty() || relative.is_absolute())
            continue;
        const fs::path installed = application / relative;
        std::error_code error;
        // symlink_status looks at the link itself, so a link with a missing target still counts as
        // present and is moved too.
        if (!fs::exists(fs::symlink_status(installed, error)))
            continue;
        fs::path backupName = installed;
        backupName += kSuffix;
        // Takes the first free name: with the plain suffix and ".1" in use, the file gets ".2" and
        // older backups survive.
        for (int n = 1; fs::exists(fs::symlink_status(backupName, error)); ++n) {
            backupName = installed;
            backupName += kSuffix + "." + std::to_string(n);
        }
        // A process that runs from the file or has it open keeps its data after the rename, while
        // the update arrives as a new file under the old name.
        if (!CFileHelper::RenameFile(FromNative(installed), FromNative(backupName)))
            ThrowPath(L"Can't rename [%ts] aside", FromNative(installed));
    }
}

void CApplicationSelfUpdater::UpdateApplicationFromUpdateDirectory()
{
    if (!CDirectoryHelper::DirectoryExists(GetUpdateDirectory()))
        ThrowPath(L"Application update directory doesn't exist [%ts]", GetUpdateDirectory());
    if (!CDirectoryHelper::CopyDirectory(Subfolder(L"update"), m_applicationFolder, false, false))
        ThrowPath(L"Can't copy the update into [%ts]", m_applicationFolder);
}

void CApplicationSelfUpdater::CopyFilePermissions()
{
    const fs::path application = Native(m_applicationFolder);
    std::vector<fs::path> replaced;
    // Where a file has several backups, the highest number comes last and its mode is the one that
    // stays.
    for (const stBackupFile& backup : FindBackups(application)) {
        std::error_code error;
        if (!fs::is_regular_file(backup.installed, error))
            continue;
        struct stat info;
        // The mask drops the set-ID and sticky bits and write access for group and others: 04775
        // becomes 0755, 0664 becomes 0644.
        if (::stat(backup.backup.c_str(), &info) == 0)
            SetMode(backup.installed, info.st_mode & 07777 & ~mode_t(07022));
        // Recorded even when stat failed, so the loop below does not give a replaced file the mode
        // from the archive.
        replaced.push_back(backup.installed);
    }
    // New files keep the mode they were unpacked with, whatever the copy made of it.
    const fs::path update = Native(Subfolder(L"update"));
    std::error_code error;
    if (!fs::is_directory(update, error))
        return;
    for (fs::recursive_directory_iterator it(update, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error) || it->is_symlink(error))
            continue;
        const fs::path installed = application / it->path().lexically_relative(update);
        if (std::find(replaced.begin(), replaced.end(), installed) != replaced.end())
            continue;
        struct stat info;
        if (::stat(it->path().c_str(), &info) == 0 && fs::is_regular_file(installed, error))
            SetMode(installed, info.st_mode & 0755);
    }
}

void CApplicationSelfUpdater::RestoreBackupFiles()
{
    // Oldest first, so the file renamed last, the one installed before this update, wins.
    for (const stBackupFile& backup : FindBackups(Native(m_applicationFolder))) {
        const CFilePath installed = FromNative(backup.installed);
        std::error_code error;
        // Clears the name for the rename below, including a link whose target is gone.
        if (fs::exists(fs::symlink_status(backup.installed, error)))
            CFileHelper::DeleteFileW(installed, true);
        // Files already restored have lost their suffix, so after a failure another call continues
        // with the remaining backups.
        if (!CFileHelper::RenameFile(FromNative(backup.backup), installed))
            ThrowPath(L"Can't restore [%ts]", installed);
    }
}

void CApplicationSelfUpdater::RemoveBackupFiles()
{
    RemoveBackupFiles(m_applicationFolder);
}

void CApplicationSelfUpdater::RemoveBackupFiles(const CFilePath& folder)
{
    for (const stBackupFile& backup : FindBackups(Native(folder))) {
        std::error_code error;
        // Best effort: a file that can't be deleted raises no error and is found again by a later
        // call.
        fs::remove(backup.backup, error);
    }
}

CFilePath CApplicationSelfUpdater::GetInstalledName(const CFilePath& backupFile)
{
    const fs::path path = Native(backupFile);
    std::string installed;
    if (BackupNumber(path.filename().string(), installed) < 0)
        return CFilePath();
    return FromNative(path.parent_path() / installed);
}

} // namespace Quenta
