// The byte channel of one exchange that a protocol writes to and reads from. Narrow strings are
// byte buffers here: their length, not a terminator, delimits them.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Quenta {
namespace RemoteService {

class CTransportMediaAccessorBase
{
public:
    virtual String::CSmartString<wchar_t> GetConnectionName() = 0;
    virtual bool IsConnected() = 0;
    virtual String::CSmartString<char> ReadBufferWithSize() = 0;
    virtual void WriteBufferWithSize(const char* data, std::int32_t length) = 0;
    virtual void WriteInt32(std::int32_t value) = 0;
    virtual std::int32_t ReadInt32() = 0;
    virtual void WriteString(String::CSmartString<char> text) = 0;
    virtual String::CSmartString<char> ReadString() = 0;
    virtual void WriteBufferBlocks(const char* data, std::uint32_t totalSize,
                                   std::uint32_t blockSize) = 0;
    virtual String::CSmartString<char> ReadBufferBlocks() = 0;
    virtual String::CSmartString<char> ReadBufferDirect(std::int32_t count) = 0;
    virtual void WriteBufferDirect(const char* data, std::int32_t length) = 0;

protected:
    // Accessors live on the stack for one exchange and are never deleted through this base.
    ~CTransportMediaAccessorBase() = default;
};

} // namespace RemoteService
} // namespace Quenta
