// The inner part of the crash handler: the dump folder, the signal handlers and what the signal
// path needs, prepared in normal context as plain buffers.
#pragma once

#include <qnPlugins/CrashHandler/Logic/crashhandler.h>

#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Quenta
{

class CrashHandlerPrivate
{
public:
    // Everything the signal path reads; never changed once published.
    struct stCrashPlan {
        std::string dumpPath;
        std::string programVersion;
        std::vector<std::string> arguments;
        // Pointers into arguments, null-terminated; empty without a reporter.
        std::vector<char*> argv;
    };

    CrashHandlerPrivate();

    // Creates the dump folder, trims old dumps and installs the signal handlers.
    void InitCrashHandler(const CFilePath& dumpDirectory);
    void SetReporterApplication(const CFilePath& application);
    // Called for every dump written; starts the reporter when asked to.
    void CrashReportGenerated(const QString& dumpDirectory, const QString& dumpFileName,
                              bool bReport);

    // Rebuilds the plan from the fields and publishes it (call with the mutex held).
    void PublishPlan();
    // Removes the oldest dumps so that one more fits under the cap; counts what is left.
    void TrimDumpFolder();
    bool WriteRequestedDump(bool bReport);

    mutable std::recursive_mutex mutex;
    bool bInstalled = false;
    bool bFolderUsable = false;
    bool bReportOnDump = true;
    CFilePath reporterApplication;
    CFilePath dumpDirectory;
    String::CSmartString<wchar_t> email;
    std::vector<CrashHandler::stReportFile> reportFiles;
    String::CSmartString<wchar_t> lastDumpFileName;
    std::string programVersion;

private:
    std::vector<std::unique_ptr<stCrashPlan>> m_plans;
    std::unique_ptr<char[]> m_altStack;
};

} // namespace Quenta
