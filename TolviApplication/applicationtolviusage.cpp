#include <TolviApplication/applicationtolviusage.h>

#include <Controllers/Application/tolvicommandlinecontroller.h>
#include <Controllers/Application/tolvicommandlineoptions.h>
#include <Controllers/Application/tolviversioncheckerconfiguration.h>
#include <qnPlugins/UpdateChecker/Controllers/applicationupdatecheckcontroller.h>

#include <qnQt/qnQtCommon/settingsstorageinifile.h>

#include <qnCore/qnCommon/commandlineparser.h>
#include <qnCore/qnCommon/exception.h>

namespace Logic {

CApplicationTolviUsage::CApplicationTolviUsage(int& argc, char** argv)
    : CApplicationTolviBase(argc, argv, nullptr)
{
}

bool CApplicationTolviUsage::MayTakeTheRun(int argc, char** argv)
{
    return IsUsageRun(Quenta::CCommandLineParser(argc, argv));
}

bool CApplicationTolviUsage::SettingsKeepTheRun()
{
    // An option error reads no setting.
    if (!Services::CTolviCommandLineOptions::FindUnknownOption(GetCommandLineParser()).IsNull() ||
        !Services::CTolviCommandLineOptions::FindRepeatedOption(GetCommandLineParser()).IsNull())
        return true;
    Quenta::QtExt::CSettingsStorageIniFile settings(GetSettingsIniPath());
    auto value = [&settings](const wchar_t* key) {
        bool bFound = false;
        const TString text = settings.GetValue(TString(key), bFound);
        return bFound ? text : TString(static_cast<const wchar_t*>(nullptr));
    };
    const TString logging = value(GetFileLoggingSettingName());
    if (!logging.IsNull() && logging.ToBool())
        return false;
    using Configuration::CTolviVersionCheckerConfiguration;
    using Services::CApplicationUpdateCheckController;
    return value(CTolviVersionCheckerConfiguration::kAddressSetting).IsNullOrEmpty() &&
           value(CApplicationUpdateCheckController::kServiceAddressSetting).IsNullOrEmpty();
}

Quenta::CApplicationContextBase* CApplicationTolviUsage::GetApplicationContext()
{
    ThrowNotOnThisRoad(L"the application context");
}

void CApplicationTolviUsage::LoadApplicationData()
{
    SearchForGfsFile(GetArchiveName(), GetApplicationDirectory());
}

int CApplicationTolviUsage::ProceedXslt()
{
    ThrowNotOnThisRoad(L"xslt");
}

int CApplicationTolviUsage::ProceedUpdateCommandLine()
{
    // None of its options is given.
    return NotHandledYet;
}

bool CApplicationTolviUsage::StartVersionCheck()
{
    // No release service is named (SettingsKeepTheRun saw to it): the check would make no
    // request and find no newer version.
    return false;
}

void CApplicationTolviUsage::LoadConfigurations()
{
    // The catalogue is not part of the usage text.
}

bool CApplicationTolviUsage::RunSelfCheck()
{
    ThrowNotOnThisRoad(L"self-check");
}

int CApplicationTolviUsage::ProceedCommandLine()
{
    return Services::CTolviCommandLineController::DisplayHelpText();
}

void CApplicationTolviUsage::ThrowNotOnThisRoad(const wchar_t* step)
{
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                 L"The usage run does not reach [%ls]", step));
}

} // namespace Logic
