// Client side of a remote call carried by one HTTP POST and its reply.
#pragma once

#include <qnLibraries/qnRemoteService/protocol/iprotocol.h>
#include <qnLibraries/qnRemoteService/protocol/protocolhttpbase.h>

#include <qnCore/qnString/smartstring.h>

#include <QtCore/QUrl>

#include <cstdint>

namespace Quenta {
namespace RemoteService {

class CProtocolHttpPost : public IProtocol, public CProtocolHttpBase
{
public:
    // Settings: the system proxy switch (off by default) and the reply size cap in bytes.
    static const wchar_t* const kUseSystemProxySetting;
    static const wchar_t* const kMaxReplySizeSetting;
    static const int kDefaultMaxReplySize = 64 * 1024 * 1024;

    explicit CProtocolHttpPost(IHttpExceptionFilter* pExceptionFilter = nullptr);
    ~CProtocolHttpPost() override;

    void SendRequest(CTransportMediaAccessorBase& accessor, stRequestStruct& request,
                     stResponseStruct& response) override;
    // This protocol cannot serve.
    void ReceiveRequest(CTransportMediaAccessorBase& accessor,
                        IProtocolEventHandler* handler) override;

    // The body of a request: its header lines and, when there is data, an empty line and it.
    String::CSmartString<char> BuildRequestBody(const stRequestStruct& request) const;
    // The service address: https unless the host is a URL naming http to a loopback host,
    // which is refused for any other host.
    static QUrl BuildServiceUrl(const String::CSmartString<wchar_t>& host, std::int32_t port);
};

} // namespace RemoteService
} // namespace Quenta
