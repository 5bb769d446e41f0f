#include <qnPlugins/UpdateChecker/Controllers/applicationupdatecheckcontroller.h>

#include <qnPlugins/UpdateChecker/Logic/iversioncheckerconfiguration.h>
#include <qnPlugins/UpdateChecker/Logic/versionchecker.h>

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
    : m_configuration(configuration), m_pChecker(new Quenta::CVersionChecker(&configuration))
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

namespace
{

WString Setting(const wchar_t* key)
{
    Quenta::CSettings* pSettings = Quenta::CSettings::Instance();
    if (!pSettings->HasStorages())
        return WString(static_cast<const wchar_t*>(nullptr));
    return pSettings->GetValue(WString(key), WString(static_cast<const wchar_t*>(nullptr)));
}

} // namespace

int CApplicationUpdateCheckController::GetVersionCheckerConfiguration()
{
    const WString beta = Setting(L"cfg/system/updaterCheckForBetaVersions");
    const int mode = !beta.IsNullOrEmpty() && beta.ToBool() ? 2 : 1;
    m_pChecker->SetServiceAddresses(Setting(L"cfg/system/updaterAddress"),
                                    Setting(L"cfg/system/updaterDownloadAddress"));
    return mode;
}

bool CApplicationUpdateCheckController::StartVersionCheck()
{
    if (!m_pChecker->IsVersionChecked())
        m_pChecker->CheckVersionSync(GetVersionCheckerConfiguration(), false);
    if (m_pChecker->IsNewVersionAvailable())
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"New version [%ls] found\n",
                  m_pChecker->GetLatestVersion().c_str());
    return false;
}

void CApplicationUpdateCheckController::OnWebVersionDownloaded() {}

} // namespace Services
