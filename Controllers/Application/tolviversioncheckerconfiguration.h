// The product's values for the version check: the release service's address and access key
// (settings, empty by default) and the product's code "tbla2".
#pragma once

#include <qnPlugins/UpdateChecker/Logic/versioncheckerconfiguration.h>

namespace Configuration
{

class CTolviVersionCheckerConfiguration : public Quenta::CVersionCheckerConfiguration
{
public:
    static constexpr const wchar_t* kApplicationCode = L"tbla2";
    static constexpr const wchar_t* kAddressSetting = L"cfg/system/releaseServiceAddress";
    static constexpr const wchar_t* kAccessKeySetting = L"cfg/system/releaseServiceAccessKey";

    CTolviVersionCheckerConfiguration(const TString& serviceAddress, const TString& accessKey,
                                      Quenta::CApplication* pApplication);

    // The process-wide configuration, made from the settings and the registered application on
    // the first call and destroyed at exit.
    static CTolviVersionCheckerConfiguration& Instance();
};

} // namespace Configuration
