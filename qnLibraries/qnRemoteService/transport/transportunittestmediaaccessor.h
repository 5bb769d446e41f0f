// A media accessor that keeps what is written in a queue, to test a protocol against itself.
#pragma once

#include <qnLibraries/qnRemoteService/transport/transportmediaaccessorbase.h>

#include <deque>

namespace Quenta {
namespace RemoteService {

class CTransportUnitTestMediaAccessor : public CTransportMediaAccessorBase
{
public:
    CTransportUnitTestMediaAccessor() {}
    virtual ~CTransportUnitTestMediaAccessor() {}

    String::CSmartString<wchar_t> GetConnectionName() override;
    bool IsConnected() override { return true; }
    String::CSmartString<char> ReadBufferWithSize() override { return ReadString(); }
    void WriteBufferWithSize(const char* data, std::int32_t length) override;
    void WriteInt32(std::int32_t value) override;
    // The null entry reads as the no-value marker 2147483646.
    std::int32_t ReadInt32() override;
    void WriteString(String::CSmartString<char> text) override;
    // Reading an empty queue throws.
    String::CSmartString<char> ReadString() override;
    void WriteBufferBlocks(const char* data, std::uint32_t totalSize,
                           std::uint32_t blockSize) override;
    String::CSmartString<char> ReadBufferBlocks() override { return ReadString(); }
    String::CSmartString<char> ReadBufferDirect(std::int32_t) override { return ReadString(); }
    void WriteBufferDirect(const char* data, std::int32_t length) override;

    std::size_t GetQueueSize() const { return m_queue.size(); }

private:
    std::deque<String::CSmartString<char>> m_queue;
};

} // namespace RemoteService
} // namespace Quenta
