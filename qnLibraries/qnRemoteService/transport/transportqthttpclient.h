// The HTTP client transport: runs an HTTP POST protocol against a server's address.
#pragma once

#include <qnLibraries/qnRemoteService/transport/transportclientbase2.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Quenta {
namespace RemoteService {

class CTransportQtHttpClient : public CTransportClientBase2
{
public:
    static const std::int32_t kDefaultTimeoutMs = 30000;

    // Host empty, port 0, time-out 30000 ms.
    explicit CTransportQtHttpClient(IProtocol* pProtocol);
    // The host is a name or address (https) or a URL whose scheme is "https" or, to a loopback
    // host only, "http"; a port of 0 or less keeps the scheme's own.
    CTransportQtHttpClient(IProtocol* pProtocol, String::CSmartString<wchar_t> host,
                           std::int32_t port, std::int32_t timeoutMs);
    ~CTransportQtHttpClient() override;

    ITransportClientInterface* Clone() override;
    // Always true; failures are exceptions of the protocol and the HTTP layer.
    bool SendRequest(stRequestStruct& request, stResponseStruct& response) override;

    const String::CSmartString<wchar_t>& GetHost() const { return m_strHost; }
    std::int32_t GetPort() const { return m_nPort; }
    std::int32_t GetTimeout() const { return m_nTimeoutMs; }

private:
    IProtocol* m_pProtocol;
    String::CSmartString<wchar_t> m_strHost;
    std::int32_t m_nPort;
    std::int32_t m_nTimeoutMs;
};

} // namespace RemoteService
} // namespace Quenta
