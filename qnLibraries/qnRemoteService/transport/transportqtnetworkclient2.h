// The TCP client transport: every call opens a connection to the server, runs the protocol over
// a socket accessor and closes the connection again.
#pragma once

#include <qnLibraries/qnRemoteService/transport/transportclientbase2.h>

#include <qnQt/qnQtNetwork/networkProtocol/inetworkclienthandler.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>
#include <memory>

namespace Quenta {
namespace RemoteService {

class CTransportQtNetworkClient2 : public CTransportClientBase2
{
public:
    static const std::int32_t kDefaultTimeoutMs = 30000;

    // Runs the transport's protocol on the connected socket.
    class CTransportQtNetworkClient2Impl : public QtExt::INetworkClientHandler
    {
    public:
        explicit CTransportQtNetworkClient2Impl(CTransportQtNetworkClient2& transport)
            : m_transport(transport)
        {
        }
        // The context is the pair of the request and the response.
        bool OnConnected(QtExt::CNetworkQtTcp* socket, void* context) override;

    private:
        CTransportQtNetworkClient2& m_transport;
    };

    // Host empty, port 0, time-out 30000 ms; the protocol is not owned.
    explicit CTransportQtNetworkClient2(IProtocol* pProtocol);
    CTransportQtNetworkClient2(IProtocol* pProtocol, String::CSmartString<wchar_t> host,
                               std::int32_t port, std::int32_t timeoutMs);
    CTransportQtNetworkClient2(const boost::shared_ptr<IProtocol>& protocol,
                               String::CSmartString<wchar_t> host, std::int32_t port,
                               std::int32_t timeoutMs);
    ~CTransportQtNetworkClient2() override;

    // Shares this transport's protocol pointer, owning or not as this one does.
    ITransportClientInterface* Clone() override;
    // True whenever the call did not throw; a failed connection throws.
    bool SendRequest(stRequestStruct& request, stResponseStruct& response) override;

    const String::CSmartString<wchar_t>& GetHost() const { return m_strHost; }
    std::int32_t GetPort() const { return m_nPort; }
    std::int32_t GetTimeout() const { return m_nTimeoutMs; }

private:
    std::unique_ptr<CTransportQtNetworkClient2Impl> m_pImpl;
    String::CSmartString<wchar_t> m_strHost;
    std::int32_t m_nPort;
    std::int32_t m_nTimeoutMs;
};

} // namespace RemoteService
} // namespace Quenta
