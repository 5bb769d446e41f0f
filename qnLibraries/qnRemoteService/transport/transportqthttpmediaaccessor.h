// The "accessor" of the HTTP client transport: no byte channel, only the server's address,
// which the HTTP POST protocol reads.
#pragma once

#include <qnLibraries/qnRemoteService/transport/transportmediaaccessorbase.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Quenta {
namespace RemoteService {

class CTransportQtHttpMediaAccessor : public CTransportMediaAccessorBase
{
public:
    CTransportQtHttpMediaAccessor(const String::CSmartString<wchar_t>& host, std::int32_t port,
                                  std::int32_t timeoutMs);
    virtual ~CTransportQtHttpMediaAccessor() {}

    String::CSmartString<wchar_t> GetHost() const { return m_strHost; }
    std::int32_t GetPort() const { return m_nPort; }
    std::int32_t GetTimeout() const { return m_nTimeoutMs; }

    String::CSmartString<wchar_t> GetConnectionName() override;
    bool IsConnected() override { return true; }
    // The byte-channel operations throw "Not implemented".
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
    String::CSmartString<wchar_t> m_strHost;
    std::int32_t m_nPort;
    std::int32_t m_nTimeoutMs;
};

} // namespace RemoteService
} // namespace Quenta
