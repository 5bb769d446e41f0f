// The version-check configuration from three values and the application object.
#pragma once

#include <qnPlugins/UpdateChecker/Logic/iversioncheckerconfiguration.h>

namespace Quenta
{

class CApplication;

class CVersionCheckerConfiguration : public IVersionCheckerConfiguration
{
public:
    // The application is not owned; without one the application values are empty (0).
    CVersionCheckerConfiguration(const TString& serviceAddress, const TString& serviceAccount,
                                 const TString& serviceToken, CApplication* pApplication);
    virtual ~CVersionCheckerConfiguration();

    TString GetServiceAddress() override;
    TString GetServiceToken() override;
    TString GetServiceAccount() override;
    TString GetApplicationCode() override;
    TString GetPlatformCode() override;
    TString GetPlatformBits() override;
    TString GetBuildNumber() override;
    TString GetApplicationVersion() override;
    int GetUserAgentNumber() override;

private:
    CApplication* m_pApplication;
    TString m_serviceAddress;
    TString m_serviceAccount;
    TString m_serviceToken;
};

} // namespace Quenta
