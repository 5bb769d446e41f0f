#include <qnLibraries/qnRemoteService/protocol/structtostringbufferencoder.h>

#include <qnLibraries/qnRemoteService/protocol/iprotocoleventhandler.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/transportmediaaccessorbase.h>

#include <qnCore/qnDataStructures/stringStructure/stringdatadecoder.h>
#include <qnCore/qnDataStructures/stringStructure/stringdataencoder.h>

namespace Quenta {
namespace RemoteService {

String::CSmartString<char> CStructToStringBufferEncoder::GetEncoderHeader()
{
    return String::CSmartString<char>("StrData-1.0 ");
}

String::CSmartString<char>
CStructToStringBufferEncoder::EncodeRequest(const stRequestStruct& request)
{
    CStringDataEncoder encoder;
    encoder.SerializeStringA(request.strService);
    encoder.SerializeStringA(request.strCommand);
    request.params.WriteToStringData(encoder);
    encoder.SerializeStringA(request.strUnformatedData);
    return encoder.GetData();
}

String::CSmartString<char>
CStructToStringBufferEncoder::EncodeResponse(const stResponseStruct& response)
{
    CStringDataEncoder encoder;
    if (response.result.HasWide())
        encoder.SerializeStringW(response.result.GetWide());
    else if (response.result.HasNarrow())
        encoder.SerializeStringA(response.result.GetNarrow());
    else
        encoder.SerializeStringA(String::CSmartString<char>(""));
    encoder.SerializeStringA(response.strError);
    response.params.WriteToStringData(encoder);
    encoder.SerializeStringA(response.strUnformatedData);
    return encoder.GetData();
}

bool CStructToStringBufferEncoder::DecodeRequest(String::CSmartString<char> text,
                                                 stRequestStruct& request, std::int32_t offset)
{
    CStringDataDecoder decoder(text, offset);
    decoder.SetWriteMinidump(false);
    request.strService = decoder.DeserializeStringA();
    request.strCommand = decoder.DeserializeStringA();
    stParams::ReadFromStringData(decoder, request);
    request.strUnformatedData = decoder.DeserializeStringA();
    return true;
}

bool CStructToStringBufferEncoder::DecodeResponse(String::CSmartString<char> text,
                                                  stResponseStruct& response, std::int32_t offset)
{
    CStringDataDecoder decoder(text, offset);
    decoder.SetWriteMinidump(false);
    response.result.SetNarrow(decoder.DeserializeStringA());
    response.strError = decoder.DeserializeStringA();
    stParams::ReadFromStringData(decoder, response);
    response.strUnformatedData = decoder.DeserializeStringA();
    return true;
}

void CStructToStringBufferEncoder::ExchangeRequest(CTransportMediaAccessorBase& accessor,
                                                   stRequestStruct& request,
                                                   stResponseStruct& response)
{
    CStructToStringBufferEncoder encoder;
    const String::CSmartString<char> payload = encoder.EncodeRequest(request);
    accessor.WriteBufferWithSize(payload.c_str(), payload.GetLength());
    encoder.DecodeResponse(accessor.ReadBufferWithSize(), response, 0);
}

void CStructToStringBufferEncoder::ServeRequest(CTransportMediaAccessorBase& accessor,
                                                IProtocolEventHandler* handler)
{
    CStructToStringBufferEncoder encoder;
    stRequestStruct request(0);
    encoder.DecodeRequest(accessor.ReadBufferWithSize(), request, 0);
    stResponseStruct response;
    handler->OnRequestReceived(request, response);
    const String::CSmartString<char> payload = encoder.EncodeResponse(response);
    accessor.WriteBufferWithSize(payload.c_str(), payload.GetLength());
}

} // namespace RemoteService
} // namespace Quenta
