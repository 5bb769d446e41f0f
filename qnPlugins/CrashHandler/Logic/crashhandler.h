// The process-wide crash handler. This build writes no minidumps yet: it keeps the list of files
// to be offered with a crash report while a handler is installed.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <vector>

namespace Quenta
{

class CrashHandlerPrivate;

class CrashHandler
{
public:
    // A file recorded for the next report and its attachment kind (3: a project file).
    struct stReportFile {
        CFilePath path;
        int kind;
    };

    // Made on first use, destroyed at process exit.
    static CrashHandler& Instance();

    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

    // Installs the handler once; later calls change nothing.
    void InitCrashHandler(const CFilePath& reporterApplication, const CFilePath& dumpDirectory);
    bool IsInstalled() const;

    // Records the file once (by path equality) while the handler is installed; before that,
    // nothing is recorded.
    void AddReportFile(const CFilePath& path, int kind);
    const std::vector<stReportFile>& GetReportFiles() const;

private:
    CrashHandler();
    ~CrashHandler();

    CrashHandlerPrivate* m_pPrivate;
};

} // namespace Quenta
