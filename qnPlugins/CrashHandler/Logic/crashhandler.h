// The process-wide crash handler: once installed, a fatal signal or std::terminate writes a dump
// into the dump folder and starts the reporter application with that folder, the recorded
// project files and the e-mail; flagged framework exceptions (unless switched off) and requests
// write a dump only.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <string>
#include <vector>

namespace Quenta
{

class CrashHandlerPrivate;
struct exception;

class CrashHandler
{
public:
    // A file recorded for the next report and its attachment kind (3: a project file).
    struct stReportFile {
        CFilePath path;
        int kind;
    };

    static constexpr int kProjectFileKind = 3;
    // Dump files kept in the folder, and dumps that exceptions may write in one run.
    static constexpr int kMaxDumpFiles = 20;
    static constexpr int kMaxExceptionDumps = 5;

    // Made on first use, destroyed at process exit.
    static CrashHandler& Instance();

    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

    // Installs the handler once; later calls change nothing. An empty reporter application only
    // writes the dump.
    void InitCrashHandler(const CFilePath& reporterApplication, const CFilePath& dumpDirectory);
    bool IsInstalled() const;

    // Whether a flagged framework exception writes a dump when it is made (the default). A
    // program that reports its failures itself switches this off: dumps are then for signals.
    void SetExceptionDumps(bool bEnabled);
    bool GetExceptionDumps() const;

    // Writes "<id>.dmp" now; with bReport the reporter is started for it. Never throws.
    bool WriteMinidump(bool bReport);

    // Records the file once (by path equality) while the handler is installed; before that,
    // nothing is recorded. A path holding control characters is not recorded.
    void AddReportFile(const CFilePath& path, int kind);
    const std::vector<stReportFile>& GetReportFiles() const;
    // An address holding control characters is not recorded.
    void SetEmail(const String::CSmartString<wchar_t>& email);
    String::CSmartString<wchar_t> GetEmail() const;

    void NotifyDumpWritten();

    CFilePath GetDumpDirectory() const;
    // The reporter's argument list after a crash, the program first; empty without a reporter.
    std::vector<std::string> GetReporterArguments() const;
    // The name of the last dump written on request (empty before the first).
    String::CSmartString<wchar_t> GetLastDumpFileName() const;

    CrashHandlerPrivate& GetPrivate() { return *m_pPrivate; }

private:
    CrashHandler();
    ~CrashHandler();

    CrashHandlerPrivate* m_pPrivate;
};

// WriteMinidump(true) on the process-wide handler.
bool WriteMinidumpAndReport();

// The exception-created hook set by InitCrashHandler.
void onQuentaExceptionCreated(exception& e);

} // namespace Quenta
