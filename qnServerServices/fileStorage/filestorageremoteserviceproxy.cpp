#include <qnServerServices/fileStorage/filestorageremoteserviceproxy.h>

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>

namespace Quenta {
namespace ServerServices {

namespace {

const char* const kServiceName = "FileStorageService";

} // namespace

CFileStorageRemoteServiceProxy::CFileStorageRemoteServiceProxy(
    RemoteService::ITransportClientInterface& transport,
    RemoteService::IRemoteProxySecurity& security)
    : IFileStorageCommunicationProxy(transport, security)
{
}

CFileStorageRemoteServiceProxy::~CFileStorageRemoteServiceProxy() {}

String::CSmartString<wchar_t> CFileStorageRemoteServiceProxy::Upload(
    const char* command, String::CSmartString<char>& data,
    const String::CSmartString<wchar_t>& fileName)
{
    RemoteService::stRequestStruct request;
    request.strService = kServiceName;
    request.strCommand = command;
    request.params["fileName"].SetWide(fileName);
    request.strUnformatedData = data;
    RemoteService::stResponseStruct response;
    return String::CSmartString<wchar_t>(SendRequestToServer(request, response).GetWide());
}

String::CSmartString<wchar_t> CFileStorageRemoteServiceProxy::UploadFileDataCompressed(
    String::CSmartString<char>& data, String::CSmartString<wchar_t> fileName)
{
    return Upload("UploadFileDataCompressed", data, fileName);
}

String::CSmartString<wchar_t> CFileStorageRemoteServiceProxy::UploadFileDataNormal(
    String::CSmartString<char>& data, String::CSmartString<wchar_t> fileName)
{
    return Upload("UploadFileDataNormal", data, fileName);
}

String::CSmartString<char> CFileStorageRemoteServiceProxy::GetFileData(
    String::CSmartString<wchar_t> fileUuid)
{
    RemoteService::stRequestStruct request;
    request.strService = kServiceName;
    request.strCommand = "GetFileData";
    request.params["fileUuid"].SetWide(fileUuid);
    RemoteService::stResponseStruct response;
    SendRequestToServer(request, response);
    return response.strUnformatedData;
}

} // namespace ServerServices
} // namespace Quenta
