// A plain object with the deployment service's operations, for a release-publishing tool.
#pragma once

#include <qnServerServices/deployment/ideploycommunicationproxy.h>

namespace Quenta {
namespace ServerServices {

class CDeployClient
{
public:
    typedef IDeployCommunicationProxy::TString TString;

    // The proxy is not owned and must outlive the client.
    explicit CDeployClient(IDeployCommunicationProxy* pProxy) : m_pProxy(pProxy) {}

    TString RegisterNewOS(TString osCode, TString osName, TString customData)
    {
        return m_pProxy->RegisterNewOS(osCode, osName, customData);
    }
    TString RegisterNewApplication(TString applicationCode, TString applicationName,
                                   TString customData)
    {
        return m_pProxy->RegisterNewApplication(applicationCode, applicationName, customData);
    }
    TString RegisterNewVersion(TString applicationUuid, TString version, TString customData)
    {
        return m_pProxy->RegisterNewVersion(applicationUuid, version, customData);
    }
    void SetChangeLogToVersion(TString applicationUuid, TString version, TString changeLog)
    {
        m_pProxy->SetChangeLogToVersion(applicationUuid, version, changeLog);
    }
    void SetApplicationVersionType(TString applicationUuid, TString version, TString type)
    {
        m_pProxy->SetApplicationVersionType(applicationUuid, version, type);
    }
    bool RegisterApplicationFile(TString applicationCode, TString version, TString osCode,
                                 TString fileUuid, TString minOsVersion)
    {
        return m_pProxy->RegisterApplicationFile(applicationCode, version, osCode, fileUuid,
                                                 minOsVersion);
    }
    TString GetApplicationVersions(TString applicationCode)
    {
        return m_pProxy->GetApplicationVersions(applicationCode);
    }

private:
    IDeployCommunicationProxy* m_pProxy;
};

} // namespace ServerServices
} // namespace Quenta
