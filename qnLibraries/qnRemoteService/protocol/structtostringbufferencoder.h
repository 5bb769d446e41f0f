// The string body encoder: records in the length-prefixed string-data format, so any bytes
// pass, zero bytes and separators included.
#pragma once

#include <qnLibraries/qnRemoteService/protocol/istructtostreamencoder.h>

namespace Quenta {
namespace RemoteService {

class CTransportMediaAccessorBase;
class IProtocolEventHandler;

class CStructToStringBufferEncoder : public IStructToStreamEncoder
{
public:
    CStructToStringBufferEncoder() {}
    virtual ~CStructToStringBufferEncoder() {}

    // "StrData-1.0 ".
    String::CSmartString<char> GetEncoderHeader() override;
    String::CSmartString<char> EncodeResponse(const stResponseStruct& response) override;
    String::CSmartString<char> EncodeRequest(const stRequestStruct& request) override;
    // Malformed text throws without asking for a dump: it comes from a peer. The fields read
    // before the fault keep their new values.
    bool DecodeResponse(String::CSmartString<char> text, stResponseStruct& response,
                        std::int32_t offset) override;
    bool DecodeRequest(String::CSmartString<char> text, stRequestStruct& request,
                       std::int32_t offset) override;

    // One whole call without a stream header, over 16-bit sized buffers.
    static void ExchangeRequest(CTransportMediaAccessorBase& accessor, stRequestStruct& request,
                                stResponseStruct& response);
    static void ServeRequest(CTransportMediaAccessorBase& accessor, IProtocolEventHandler* handler);
};

} // namespace RemoteService
} // namespace Quenta
