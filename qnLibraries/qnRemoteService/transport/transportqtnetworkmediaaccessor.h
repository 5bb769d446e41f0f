// The byte channel of the TCP transports: every operation goes to the connected socket.
#pragma once

#include <qnLibraries/qnRemoteService/transport/transportmediaaccessorbase.h>

namespace Quenta {
namespace QtExt {
class CNetworkQtTcp;
}

namespace RemoteService {

class CTransportQtNetworkMediaAccessor : public CTransportMediaAccessorBase
{
public:
    // The socket is not owned.
    explicit CTransportQtNetworkMediaAccessor(QtExt::CNetworkQtTcp* socket) : m_pSocket(socket) {}
    virtual ~CTransportQtNetworkMediaAccessor() {}

    QtExt::CNetworkQtTcp* GetSocket() const { return m_pSocket; }

    String::CSmartString<wchar_t> GetConnectionName() override;
    bool IsConnected() override;
    String::CSmartString<char> ReadBufferWithSize() override;
    void WriteBufferWithSize(const char* data, std::int32_t length) override;
    void WriteInt32(std::int32_t value) override;
    std::int32_t ReadInt32() override;
    void WriteString(String::CSmartString<char> text) override;
    String::CSmartString<char> ReadString() override;
    void WriteBufferBlocks(const char* data, std::uint32_t totalSize,
                           std::uint32_t blockSize) override;
    String::CSmartString<char> ReadBufferBlocks() override;
    String::CSmartString<char> ReadBufferDirect(std::int32_t count) override;
    void WriteBufferDirect(const char* data, std::int32_t length) override;

private:
    QtExt::CNetworkQtTcp* m_pSocket;
};

} // namespace RemoteService
} // namespace Quenta
