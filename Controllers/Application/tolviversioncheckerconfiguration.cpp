/*
 * Builds the one version-check configuration of the process. The first call of Instance reads the
 * address and the access key from the settings and looks up the registered application; the
 * constructor adds the fixed product code and hands all four to the base class. Later calls return
 * the same object without reading the settings again, so the settings have to be open before the
 * first one.
 */
#include <Controllers/Application/tolviversioncheckerconfiguration.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnServices/controller/applicationaccess.h>
#include <qnCore/qnSettings/settings.h>

namespace Configuration
{

namespace
{

Quenta::CApplication* RegisteredApplication()
{
    if (!Quenta::IApplicationAccess::HasInstance())
        return nullptr;
    // The pointer cast gives null when the registered instance is of another type, so callers see
    // null in both cases.
    return dynamic_cast<Quenta::CApplication*>(&Quenta::IApplicationAccess::Instance());
}

// Empty (no service) also before the settings are opened.
Quenta::CVersionCheckerConfiguration::TString Setting(const wchar_t* key)
{
    Quenta::CSettings* pSettings = Quenta::CSettings::Instance();
    if (!pSettings->HasStorages())
        return Quenta::CVersionCheckerConfiguration::TString(L"");
    return pSettings->GetValue(Quenta::CVersionCheckerConfiguration::TString(key), L"");
}

} // namespace

CTolviVersionCheckerConfiguration::CTolviVersionCheckerConfiguration(
    const TString& serviceAddress, const TString& accessKey, Quenta::CApplication* pApplication)
    : Quenta::CVersionCheckerConfiguration(serviceAddress, TString(kApplicationCode), accessKey,
                                           pApplication)
{
}

CTolviVersionCheckerConfiguration& CTolviVersionCheckerConfiguration::Instance()
{
    static CTolviVersionCheckerConfiguration configuration(
        Setting(kAddressSetting), Setting(kAccessKeySetting), RegisteredApplication());
    return configuration;
}

} // namespace Configuration
