#include <qnServerServices/deployment/deployremoteserviceproxy.h>

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>

#include <qnCore/qnString/stringconversions.h>

namespace Quenta {
namespace ServerServices {

CDeployRemoteServiceProxy::CDeployRemoteServiceProxy(
    RemoteService::ITransportClientInterface& transport,
    RemoteService::IRemoteProxySecurity& security)
    : IDeployCommunicationProxy(transport, security)
{
}

CDeployRemoteServiceProxy::~CDeployRemoteServiceProxy() {}

CDeployRemoteServiceProxy::TString CDeployRemoteServiceProxy::Call(const char* command,
                                                                  TParams params,
                                                                  String::CSmartString<char>* pData)
{
    RemoteService::stRequestStruct request;
    request.strService = "DeploymentService";
    request.strCommand = command;
    for (const auto& param : params)
        request.params[param.first].SetWide(*param.second);
    RemoteService::stResponseStruct response;
    const TString result(SendRequestToServer(request, response).GetWide());
    if (pData)
        *pData = response.strUnformatedData;
    return result;
}

CDeployRemoteServiceProxy::TString CDeployRemoteServiceProxy::RegisterNewOS(TString osCode,
                                                                           TString osName,
                                                                           TString customData)
{
    return Call("RegisterNewOS",
                {{"osCode", &osCode}, {"osName", &osName}, {"customData", &customData}});
}

CDeployRemoteServiceProxy::TString CDeployRemoteServiceProxy::RegisterNewApplication(
    TString applicationCode, TString applicationName, TString customData)
{
    return Call("RegisterNewApplication", {{"applicationCode", &applicationCode},
                                           {"applicationName", &applicationName},
                                           {"customData", &customData}});
}

CDeployRemoteServiceProxy::TString CDeployRemoteServiceProxy::RegisterNewVersion(
    TString applicationUuid, TString version, TString customData)
{
    return Call("RegisterNewVersion", {{"applicationUuid", &applicationUuid},
                                       {"version", &version},
                                       {"customData", &customData}});
}

void CDeployRemoteServiceProxy::SetChangeLogToVersion(TString applicationUuid, TString version,
                                                      TString changeLog)
{
    Call("SetChangeLogToVersion", {{"applicationUuid", &applicationUuid},
                                   {"version", &version},
                                   {"changeLog", &changeLog}});
}

void CDeployRemoteServiceProxy::SetApplicationVersionType(TString applicationUuid,
                                                          TString version, TString type)
{
    Call("SetApplicationVersionType",
         {{"applicationUuid", &applicationUuid}, {"version", &version}, {"type", &type}});
}

bool CDeployRemoteServiceProxy::RegisterApplicationFile(TString applicationCode, TString version,
                                                        TString osCode, TString fileUuid,
                                                        TString minOsVersion)
{
    const TString result = Call("RegisterApplicationFile", {{"applicationCode", &applicationCode},
                                                            {"version", &version},
                                                            {"osCode", &osCode},
                                                            {"fileUuid", &fileUuid},
                                                            {"minOsVersion", &minOsVersion}});
    return !result.IsNullOrEmpty() && result.ToBool();
}

CDeployRemoteServiceProxy::TString CDeployRemoteServiceProxy::GetApplicationVersions(
    TString applicationCode)
{
    String::CSmartString<char> data;
    Call("GetApplicationVersions", {{"applicationCode", &applicationCode}}, &data);
    if (data.IsNullOrEmpty())
        return TString(L"");
    return String::ConvertToWide(data);
}

} // namespace ServerServices
} // namespace Quenta
