/*
 * Supplies the version check with its settings from two sources. Address, account and token are
 * copies fixed at construction, while the application's values are fetched anew on each call, so a
 * change in the application shows up in the next check.
 */
#include <qnPlugins/UpdateChecker/Logic/versioncheckerconfiguration.h>

#include <qnApplication/qnApp/quentaapplication.h>

namespace Quenta
{

CVersionCheckerConfiguration::CVersionCheckerConfiguration(const TString& serviceAddress,
                                                           const TString& serviceAccount,
                                                           const TString& serviceToken,
                                                           CApplication* pApplication)
    : m_pApplication(pApplication), m_serviceAddress(serviceAddress),
      m_serviceAccount(serviceAccount), m_serviceToken(serviceToken)
{
}

CVersionCheckerConfiguration::~CVersionCheckerConfiguration() = default;

CVersionCheckerConfiguration::TString CVersionCheckerConfiguration::GetServiceAddress()
{
    // An empty address means that no request is made, unless the checker was given an address of
    // its own.
    return m_serviceAddress;
}

CVersionCheckerConfiguration::TString CVersionCheckerConfiguration::GetServiceToken()
{
    return m_serviceToken;
}

CVersionCheckerConfiguration::TString CVersionCheckerConfiguration::GetServiceAccount()
{
    // Serves twice in the check: as the account of the connection and as the product whose
    // releases are requested.
    return m_serviceAccount;
}

CVersionCheckerConfiguration::TString CVersionCheckerConfiguration::GetApplicationCode()
{
    // The pointer is tested on each call but not owned, so a given application must outlive this
    // object.
    return m_pApplication != nullptr ? m_pApplication->GetApplicationCode() : TString(L"");
}

CVersionCheckerConfiguration::TString CVersionCheckerConfiguration::GetPlatformCode()
{
    return m_pApplication != nullptr ? m_pApplication->GetPlatformCode() : TString(L"");
}

CVersionCheckerConfiguration::TString CVersionCheckerConfiguration::GetPlatformBits()
{
    return m_pApplication != nullptr ? m_pApplication->GetPlatformBits() : TString(L"");
}

CVersionCheckerConfiguration::TString CVersionCheckerConfiguration::GetBuildNumber()
{
    return m_pApplication != nullptr ? m_pApplication->GetBuildNumber() : TString(L"");
}

CVersionCheckerConfiguration::TString CVersionCheckerConfiguration::GetApplicationVersion()
{
    // This value is sent with the request and is also what the latest release is compared with.
    return m_pApplication != nullptr ? m_pApplication->GetApplicationVersion() : TString(L"");
}

int CVersionCheckerConfiguration::GetUserAgentNumber()
{
    return m_pApplication != nullptr ? m_pApplication->GetUserAgentNumber() : 0;
}

} // namespace Quenta
