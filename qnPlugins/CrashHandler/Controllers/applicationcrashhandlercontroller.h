// Decides once a run whether the process is a crash reporter or an ordinary run: an ordinary run
// installs the crash handler, a "crash-report" run sends the report of the crash before it.
#pragma once

#include <qnApplication/qnControllers/qncontrollerbase.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <cstdio>
#include <memory>

namespace Quenta
{
class ICommandLineParser;
} // namespace Quenta

namespace Services
{

struct stCrashReportUploader;

class CApplicationCrashHandlerController : public CQnControllerBase
{
public:
    CApplicationCrashHandlerController();
    ~CApplicationCrashHandlerController() override;

    // 2147483646 for an ordinary run (handler installed); the reporter's result with
    // "crash-report".
    int ProceedCrashHandler(const Quenta::ICommandLineParser& parser);
    // 1 for incomplete options or a failed send, else 0.
    int ExecuteCrashReporter(const Quenta::ICommandLineParser& parser);

    // The per-user "CrashReports" folder beside the "log" folder.
    static Quenta::CFilePath GetDefaultDumpDirectory();
    // Where the reporter's answers come from (standard input by default).
    void SetReporterInput(std::FILE* pInput) { m_pInput = pInput; }
    stCrashReportUploader* GetCrashReportUploader() { return m_pUploader.get(); }

private:
    std::unique_ptr<stCrashReportUploader> m_pUploader;
    std::FILE* m_pInput;
};

} // namespace Services
