// The deployment service as its clients see it: operating systems, applications, versions and
// the distribution files of a version.
#pragma once

#include <qnLibraries/qnRemoteService/services/iremoteproxy.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace ServerServices {

class IDeployCommunicationProxy : public RemoteService::IRemoteProxy
{
public:
    typedef String::CSmartString<wchar_t> TString;

    IDeployCommunicationProxy(RemoteService::ITransportClientInterface& transport,
                              RemoteService::IRemoteProxySecurity& security)
        : RemoteService::IRemoteProxy(transport, security)
    {
    }
    ~IDeployCommunicationProxy() override {}

    virtual TString RegisterNewOS(TString osCode, TString osName, TString customData) = 0;
    virtual TString RegisterNewApplication(TString applicationCode, TString applicationName,
                                           TString customData) = 0;
    virtual TString RegisterNewVersion(TString applicationUuid, TString version,
                                       TString customData) = 0;
    virtual void SetChangeLogToVersion(TString applicationUuid, TString version,
                                       TString changeLog) = 0;
    virtual void SetApplicationVersionType(TString applicationUuid, TString version,
                                           TString type) = 0;
    virtual bool RegisterApplicationFile(TString applicationCode, TString version, TString osCode,
                                         TString fileUuid, TString minOsVersion) = 0;
    virtual TString GetApplicationVersions(TString applicationCode) = 0;
};

} // namespace ServerServices
} // namespace Quenta
