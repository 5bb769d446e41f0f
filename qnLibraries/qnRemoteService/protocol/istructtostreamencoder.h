// A body encoder: a request or response record as one byte text and back, so that a stream
// protocol can carry the record as a single payload.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Quenta {
namespace RemoteService {

struct stRequestStruct;
struct stResponseStruct;

class IStructToStreamEncoder
{
public:
    virtual String::CSmartString<char> GetEncoderHeader() = 0;
    virtual String::CSmartString<char> EncodeResponse(const stResponseStruct& response) = 0;
    virtual String::CSmartString<char> EncodeRequest(const stRequestStruct& request) = 0;
    // Decoding starts at offset, so that a caller's own header may stand in front.
    virtual bool DecodeResponse(String::CSmartString<char> text, stResponseStruct& response,
                                std::int32_t offset) = 0;
    virtual bool DecodeRequest(String::CSmartString<char> text, stRequestStruct& request,
                               std::int32_t offset) = 0;

protected:
    // Encoders are never deleted through this interface.
    ~IStructToStreamEncoder() = default;
};

} // namespace RemoteService
} // namespace Quenta
