// The one private folder that holds every temporary file of a run of the program.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <string>

namespace Quenta {

// Below the system's temporary folder, created with mode 0700 under an unguessable name and
// marked with the run's process; CDirectoryHelper::GetTempDirectory answers it once started.
// It is removed at exit and on SIGTERM, SIGINT and SIGHUP, and a start removes the folders of
// runs whose process is gone, so a stopped run leaves nothing behind for long.
class CRunTemporaryFolder
{
public:
    // Once a process; a later call answers the folder. Without a folder (the system's folder is
    // missing or cannot be written) the answer is an empty path and GetStartFailure says why.
    static CFilePath Start(const wchar_t* prefix);
    // The one line of a start that made no folder, naming the system's folder (TMPDIR's) and
    // the system's reason; empty after a good start or before any.
    static std::wstring GetStartFailure();
    // The system's temporary folder as the environment names it (TMPDIR, TMP, TEMP, TEMPDIR,
    // else "/tmp"), unchecked.
    static std::string GetSystemFolder();
    // Whether a path lies in this run's folder.
    static bool Holds(const std::string& nativePath);
    // The line of a failure of the run's folder (a full disk, an error of its file system):
    // the first call answers it, a later one an empty text, as it was said already.
    static std::wstring ReportFailure(int error);
    // Removes the folder and its content now; the temporary folder is the system's again.
    static void Remove();
    // Empty when not started.
    static CFilePath GetFolder();

    // Removes the folders of prefix below base that belong to this user and to a run that is
    // gone; folders of running processes and of other users stay. Answers how many went.
    static int RemoveAbandoned(const CFilePath& base, const wchar_t* prefix);
    // The mark a folder of this process carries: the process id and its start time.
    static std::string MarkOfProcess(long pid);
    // The name of the mark file inside each folder.
    static const char* MarkFileName() { return ".tolvi-run"; }

    // A file that the stop handling removes as well (a replacing write's partial file outside
    // the folder), also when the folder was never started; answers its slot, -1 when every slot
    // is taken. The path is copied.
    static int AddPartialFile(const char* nativePath);
    // Forgets the slot's file without removing it; -1 is no slot.
    static void RemovePartialFile(int slot);

private:
    // The handlers of the stop signals and of the exit, once a process.
    static void InstallStopHandling();
};

} // namespace Quenta
