// The proxy of the remote service "SymbolServerService".
#pragma once

#include <qnServerServices/symbolServer/isymbolservercommunicationproxy.h>

namespace Quenta {
namespace ServerServices {

class CSymbolServerRemoteServiceProxy : public ISymbolServerCommunicationProxy
{
public:
    CSymbolServerRemoteServiceProxy(RemoteService::ITransportClientInterface& transport,
                                    RemoteService::IRemoteProxySecurity& security);
    ~CSymbolServerRemoteServiceProxy() override;

    String::CSmartString<wchar_t> UploadSymbolFile(String::CSmartString<wchar_t> fileUuid) override;
};

} // namespace ServerServices
} // namespace Quenta
