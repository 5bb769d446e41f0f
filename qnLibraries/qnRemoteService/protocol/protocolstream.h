// The stream protocol: a handshake naming the transport protocol, then one length-framed
// payload each way, the record encoded by the string body encoder behind a stream header.
#pragma once

#include <qnLibraries/qnRemoteService/protocol/iprotocol.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Quenta {
namespace RemoteService {

class CStructToStringBufferEncoder;

class CProtocolStream : public IProtocol
{
public:
    static const char* const kTransportWord;
    static const char* const kAccepted;
    static const char* const kRefused;
    static const char* const kRemoteServiceHeader;

    CProtocolStream() {}
    ~CProtocolStream() override {}

    void SendRequest(CTransportMediaAccessorBase& accessor, stRequestStruct& request,
                     stResponseStruct& response) override;
    // A wrong transport word is answered "Unknown header" and ends the call quietly. A payload
    // that cannot be read is answered with a short error and thrown on.
    void ReceiveRequest(CTransportMediaAccessorBase& accessor,
                        IProtocolEventHandler* handler) override;

    // One encoder for every call of the process.
    static CStructToStringBufferEncoder& GetStringEncoder();
    // "RemoteService-1.0" and the encoder's header: 29 bytes.
    static String::CSmartString<char> GetStreamHeader();
    static String::CSmartString<char> EncodeRequestWithHeader(const stRequestStruct& request);
    static String::CSmartString<char> EncodeResponseWithHeader(const stResponseStruct& response);
    // The offset of the record behind a valid stream header; throws otherwise.
    static std::int32_t DecodeAndValidateHeader(String::CSmartString<char> payload);
    static void DecodeRequestWithHeader(String::CSmartString<char> payload,
                                        stRequestStruct& request);
    static void DecodeResponseWithHeader(String::CSmartString<char> payload,
                                         stResponseStruct& response);
};

} // namespace RemoteService
} // namespace Quenta
