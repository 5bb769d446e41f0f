#include <qnPlugins/CrashHandler/Controllers/applicationcrashhandlercontroller.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/icommandlineparser.h>
#include <qnCore/qnCommon/trace.h>

namespace Services
{

CApplicationCrashHandlerController::CApplicationCrashHandlerController() = default;

CApplicationCrashHandlerController::~CApplicationCrashHandlerController() = default;

int CApplicationCrashHandlerController::ProceedCrashHandler(
    const Quenta::ICommandLineParser& parser)
{
    if (parser.HasOption(L"crash-report", false)) {
        QN_TRACEA(Quenta::Debug::TraceTypeUser, "Crash reporting isn't available in this build\n");
        return 1;
    }
    return Quenta::CApplication::NotHandledYet;
}

} // namespace Services
