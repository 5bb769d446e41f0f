// The proxy of the remote service "FileStorageService": one remote call per operation.
#pragma once

#include <qnServerServices/fileStorage/ifilestoragecommunicationproxy.h>

namespace Quenta {
namespace ServerServices {

class CFileStorageRemoteServiceProxy : public IFileStorageCommunicationProxy
{
public:
    CFileStorageRemoteServiceProxy(RemoteService::ITransportClientInterface& transport,
                                   RemoteService::IRemoteProxySecurity& security);
    ~CFileStorageRemoteServiceProxy() override;

    String::CSmartString<wchar_t> UploadFileDataCompressed(
        String::CSmartString<char>& data, String::CSmartString<wchar_t> fileName) override;
    String::CSmartString<wchar_t> UploadFileDataNormal(
        String::CSmartString<char>& data, String::CSmartString<wchar_t> fileName) override;
    String::CSmartString<char> GetFileData(String::CSmartString<wchar_t> fileUuid) override;

private:
    String::CSmartString<wchar_t> Upload(const char* command, String::CSmartString<char>& data,
                                         const String::CSmartString<wchar_t>& fileName);
};

} // namespace ServerServices
} // namespace Quenta
