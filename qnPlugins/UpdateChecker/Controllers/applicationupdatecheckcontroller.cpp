#include <qnPlugins/UpdateChecker/Controllers/applicationupdatecheckcontroller.h>

#include <qnPlugins/UpdateChecker/Logic/iversioncheckerconfiguration.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/icommandlineparser.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnSettings/settings.h>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

const wchar_t* const kUpdateOptions[] = {L"application-update", L"application-update-apply",
                                         L"application-updated", L"application-update-completed"};

bool IsGiven(const WString& text)
{
    return !text.IsNull() && !text.IsEmpty();
}

} // namespace

CApplicationUpdateCheckController::CApplicationUpdateCheckController(
    Quenta::IVersionCheckerConfiguration& configuration)
    : m_configuration(configuration), m_bChecked(false)
{
}

CApplicationUpdateCheckController::~CApplicationUpdateCheckController() = default;

int CApplicationUpdateCheckController::ProceedCommandLine(const Quenta::ICommandLineParser& parser)
{
    for (const wchar_t* option : kUpdateOptions) {
        if (parser.HasOption(option, false)) {
            QN_TRACEA(Quenta::Debug::TraceTypeUser,
                      "Application update isn't available in this build\n");
            return 1;
        }
    }
    return Quenta::CApplication::NotHandledYet;
}

WString CApplicationUpdateCheckController::GetServiceAddress()
{
    Quenta::CSettings* pSettings = Quenta::CSettings::Instance();
    if (pSettings->HasStorages()) {
        const WString configured = pSettings->GetValue(
            WString(L"cfg/system/updaterAddress"), WString(static_cast<const wchar_t*>(nullptr)));
        if (IsGiven(configured))
            return configured;
    }
    return m_configuration.GetServiceAddress();
}

bool CApplicationUpdateCheckController::StartVersionCheck()
{
    if (m_bChecked)
        return false;
    m_bChecked = true;
    if (!IsGiven(GetServiceAddress()))
        return false;
    QN_TRACEA(Quenta::Debug::TraceTypeLog,
              "Version check isn't available in this build: no check was made\n");
    return false;
}

void CApplicationUpdateCheckController::OnWebVersionDownloaded() {}

} // namespace Services
