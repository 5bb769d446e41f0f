// The proxy of the remote service "DeploymentService": one remote call per operation.
#pragma once

#include <qnServerServices/deployment/ideploycommunicationproxy.h>

#include <initializer_list>
#include <utility>

namespace Quenta {
namespace ServerServices {

class CDeployRemoteServiceProxy : public IDeployCommunicationProxy
{
public:
    // The deployment commands are guarded: give it a password security.
    CDeployRemoteServiceProxy(RemoteService::ITransportClientInterface& transport,
                              RemoteService::IRemoteProxySecurity& security);
    ~CDeployRemoteServiceProxy() override;

    TString RegisterNewOS(TString osCode, TString osName, TString customData) override;
    TString RegisterNewApplication(TString applicationCode, TString applicationName,
                                   TString customData) override;
    TString RegisterNewVersion(TString applicationUuid, TString version,
                               TString customData) override;
    void SetChangeLogToVersion(TString applicationUuid, TString version,
                               TString changeLog) override;
    void SetApplicationVersionType(TString applicationUuid, TString version,
                                   TString type) override;
    bool RegisterApplicationFile(TString applicationCode, TString version, TString osCode,
                                 TString fileUuid, TString minOsVersion) override;
    TString GetApplicationVersions(TString applicationCode) override;

private:
    typedef std::initializer_list<std::pair<const char*, const TString*>> TParams;
    // The result text (wide); data receives the answer's data block when given.
    TString Call(const char* command, TParams params, String::CSmartString<char>* pData = nullptr);
};

} // namespace ServerServices
} // namespace Quenta
