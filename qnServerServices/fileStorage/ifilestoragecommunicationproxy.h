// The file-storage service as its clients see it: uploads answer the stored file's uuid.
#pragma once

#include <qnLibraries/qnRemoteService/services/iremoteproxy.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace ServerServices {

class IFileStorageCommunicationProxy : public RemoteService::IRemoteProxy
{
public:
    IFileStorageCommunicationProxy(RemoteService::ITransportClientInterface& transport,
                                   RemoteService::IRemoteProxySecurity& security)
        : RemoteService::IRemoteProxy(transport, security)
    {
    }
    ~IFileStorageCommunicationProxy() override {}

    // The data is sent as it stands (already gzip-compressed by the caller).
    virtual String::CSmartString<wchar_t> UploadFileDataCompressed(
        String::CSmartString<char>& data, String::CSmartString<wchar_t> fileName) = 0;
    virtual String::CSmartString<wchar_t> UploadFileDataNormal(
        String::CSmartString<char>& data, String::CSmartString<wchar_t> fileName) = 0;
    virtual String::CSmartString<char> GetFileData(String::CSmartString<wchar_t> fileUuid) = 0;
};

} // namespace ServerServices
} // namespace Quenta
