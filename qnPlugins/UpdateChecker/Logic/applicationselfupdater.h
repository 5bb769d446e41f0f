// Replaces the files of an installed application with those of an update archive: unpacks into
// a work folder, backs the application up, renames replaced files aside, copies the update in,
// carries permissions over, and restores or removes the renamed files.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>

namespace Quenta
{

class CApplicationSelfUpdater
{
public:
    // Creates the work folder; throws when the application folder does not exist.
    CApplicationSelfUpdater(const CFilePath& workFolder, const CFilePath& applicationFolder,
                            bool bApplicationSubfolder);

    CFilePath GetUpdateDirectory() const;
    CFilePath GetBackupDirectory() const;
    static const wchar_t* GetBackupSuffix();

    // Unpacks into a fresh private "update" folder; an entry that is absolute, climbs with
    // "..", or is a link fails the whole extraction with nothing written.
    void ExtractZipWithApplication(const CFilePath& archive);
    void BackupApplication();
    // Every installed file that the update brings anew becomes "<name>.updater-backup", or
    // "<name>.updater-backup.<n>" when that name is taken.
    void RenameAllExistingFilesToTemporary();
    void UpdateApplicationFromUpdateDirectory();
    // A replaced file takes its backup's permissions, a new file those it was unpacked with.
    void CopyFilePermissions();
    // Every backup file goes back to the exact name it came from.
    void RestoreBackupFiles();
    void RemoveBackupFiles();
    static void RemoveBackupFiles(const CFilePath& folder);

    // The installed name of a backup file; empty for a name that is none.
    static CFilePath GetInstalledName(const CFilePath& backupFile);

private:
    CFilePath Subfolder(const wchar_t* name) const;

    CFilePath m_workFolder;
    CFilePath m_applicationFolder;
    bool m_bApplicationSubfolder;
};

} // namespace Quenta
