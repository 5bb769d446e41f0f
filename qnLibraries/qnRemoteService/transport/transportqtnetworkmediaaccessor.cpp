#include <qnLibraries/qnRemoteService/transport/transportqtnetworkmediaaccessor.h>

#include <qnQt/qnQtNetwork/networkProtocol/networkqttcp.h>

namespace Quenta {
namespace RemoteService {

String::CSmartString<wchar_t> CTransportQtNetworkMediaAccessor::GetConnectionName()
{
    return m_pSocket->GetConnectionName();
}

bool CTransportQtNetworkMediaAccessor::IsConnected() { return m_pSocket->isOpen(); }

String::CSmartString<char> CTransportQtNetworkMediaAccessor::ReadBufferWithSize()
{
    return m_pSocket->ReadBufferWithSize();
}

void CTransportQtNetworkMediaAccessor::WriteBufferWithSize(const char* data, std::int32_t length)
{
    m_pSocket->WriteBufferWithSize(data, length);
}

void CTransportQtNetworkMediaAccessor::WriteInt32(std::int32_t value)
{
    m_pSocket->WriteInt32(value);
}

std::int32_t CTransportQtNetworkMediaAccessor::ReadInt32()
{
    return static_cast<std::int32_t>(m_pSocket->ReadInt32());
}

void CTransportQtNetworkMediaAccessor::WriteString(String::CSmartString<char> text)
{
    m_pSocket->WriteString(text);
}

String::CSmartString<char> CTransportQtNetworkMediaAccessor::ReadString()
{
    return m_pSocket->ReadString();
}

void CTransportQtNetworkMediaAccessor::WriteBufferBlocks(const char* data, std::uint32_t totalSize,
                                                         std::uint32_t blockSize)
{
    m_pSocket->WriteBufferBlocks(data, totalSize, blockSize);
}

String::CSmartString<char> CTransportQtNetworkMediaAccessor::ReadBufferBlocks()
{
    return m_pSocket->ReadBufferBlocks();
}

String::CSmartString<char> CTransportQtNetworkMediaAccessor::ReadBufferDirect(std::int32_t count)
{
    return m_pSocket->ReadBufferDirect(count);
}

void CTransportQtNetworkMediaAccessor::WriteBufferDirect(const char* data, std::int32_t length)
{
    m_pSocket->WriteBufferDirect(data, length);
}

} // namespace RemoteService
} // namespace Quenta
