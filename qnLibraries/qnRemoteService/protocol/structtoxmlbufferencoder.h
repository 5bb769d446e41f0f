// The XML body encoder: records as small XML documents, the data block in Base64. Documents
// from peers are parsed without network access, entities or document types.
#pragma once

#include <qnLibraries/qnRemoteService/protocol/istructtostreamencoder.h>

namespace Quenta {

class CXmlManipulator;

namespace RemoteService {

class CTransportMediaAccessorBase;
class IProtocolEventHandler;
struct stParams;
struct stRemoteStructBase;

class CStructToXmlBufferEncoder : public IStructToStreamEncoder
{
public:
    CStructToXmlBufferEncoder() {}
    virtual ~CStructToXmlBufferEncoder() {}

    // "XmlData-1.0 ".
    String::CSmartString<char> GetEncoderHeader() override;
    String::CSmartString<char> EncodeResponse(const stResponseStruct& response) override;
    String::CSmartString<char> EncodeRequest(const stRequestStruct& request) override;
    // A document that is not well-formed, carries a document type, or is larger than the
    // transfer cap is refused before any field is set.
    bool DecodeResponse(String::CSmartString<char> text, stResponseStruct& response,
                        std::int32_t offset) override;
    bool DecodeRequest(String::CSmartString<char> text, stRequestStruct& request,
                       std::int32_t offset) override;

    static void WriteParamsToXml(CXmlManipulator& document, const stParams& params);
    static void ReadParamsFromXml(CXmlManipulator& document, stRemoteStructBase& record);

    // One whole call without a stream header, over plain strings.
    static void ExchangeRequest(CTransportMediaAccessorBase& accessor, stRequestStruct& request,
                                stResponseStruct& response);
    static void ServeRequest(CTransportMediaAccessorBase& accessor, IProtocolEventHandler* handler);
};

} // namespace RemoteService
} // namespace Quenta
