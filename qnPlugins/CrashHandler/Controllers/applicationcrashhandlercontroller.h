// Decides once a run whether the process is a crash reporter or an ordinary run. This build has
// no crash reporter and installs no handler.
#pragma once

#include <qnApplication/qnControllers/qncontrollerbase.h>

namespace Quenta
{
class ICommandLineParser;
} // namespace Quenta

namespace Services
{

class CApplicationCrashHandlerController : public CQnControllerBase
{
public:
    CApplicationCrashHandlerController();
    ~CApplicationCrashHandlerController() override;

    // 2147483646 for an ordinary run; with "crash-report" one line and exit code 1.
    int ProceedCrashHandler(const Quenta::ICommandLineParser& parser);
};

} // namespace Services
