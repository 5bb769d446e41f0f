// The remote-service readers of peer input: the stream protocol's handshake and payload, the
// string body decoder, the HTTP stream protocol's message reader and the XML body decoder. The
// first byte picks the reader; the rest arrives through the in-memory channel in up to three
// pieces. Only the framework's exception may leave a reader, and a decoded request must come
// back unchanged from its own encoding.
#include "fuzzsupport.h"

#include <qnLibraries/qnRemoteService/protocol/iprotocoleventhandler.h>
#include <qnLibraries/qnRemoteService/protocol/protocolhttpstream.h>
#include <qnLibraries/qnRemoteService/protocol/protocolstream.h>
#include <qnLibraries/qnRemoteService/protocol/structtostringbufferencoder.h>
#include <qnLibraries/qnRemoteService/protocol/structtoxmlbufferencoder.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/transportunittestmediaaccessor.h>

#include <qnCore/qnCommon/exception.h>

#include <cstring>

using namespace Quenta::RemoteService;

namespace {

typedef String::CSmartString<char> TNarrow;

class CAnswering : public IProtocolEventHandler
{
public:
    void OnRequestReceived(stRequestStruct& request, stResponseStruct& response) override
    {
        response.result.SetNarrow(request.strCommand);
        response.params = request.params;
        response.strUnformatedData = request.strUnformatedData;
    }
};

bool Same(const TNarrow& a, const TNarrow& b)
{
    return a.GetLength() == b.GetLength() &&
           std::memcmp(a.c_str(), b.c_str(), std::size_t(a.GetLength())) == 0;
}

void CheckStringRoundTrip(const TNarrow& input)
{
    CStructToStringBufferEncoder encoder;
    stRequestStruct request;
    try {
        encoder.DecodeRequest(input, request, 0);
    } catch (const Quenta::exception&) {
        return;
    }
    stRequestStruct back;
    encoder.DecodeRequest(encoder.EncodeRequest(request), back, 0);
    if (!Same(back.strService, request.strService) || !Same(back.strCommand, request.strCommand) ||
        !Same(back.strUnformatedData, request.strUnformatedData) || back.params != request.params)
        TolviFuzz::Fail("a decoded request does not survive its own encoding");
}

// The input as up to three channel reads, cut where two of its bytes say.
void Feed(CTransportUnitTestMediaAccessor& accessor, const TNarrow& input, unsigned char a,
          unsigned char b)
{
    const int size = input.GetLength();
    int first = size ? a % (size + 1) : 0;
    int second = size ? b % (size + 1) : 0;
    if (second < first)
        std::swap(first, second);
    const int cuts[] = {0, first, second, size};
    for (int i = 0; i < 3; ++i) {
        if (cuts[i + 1] > cuts[i])
            accessor.WriteString(TNarrow(input.c_str() + cuts[i], cuts[i + 1] - cuts[i]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3 || size > 200000)
        return 0;
    const TNarrow input = TolviFuzz::Bytes(data + 3, size - 3);
    CAnswering handler;
    try {
        switch (data[0] % 5) {
        case 0: {
            stRequestStruct request;
            CProtocolStream::DecodeRequestWithHeader(input, request);
            stResponseStruct response;
            CProtocolStream::DecodeResponseWithHeader(input, response);
            break;
        }
        case 1: {
            // A whole serving call: the word, the announced length, the payload.
            CTransportUnitTestMediaAccessor accessor;
            accessor.WriteString(
                TNarrow(data[1] & 1 ? "QtNetworkProtocol-1.0" : "QtNetworkProtocol-2.0"));
            accessor.WriteInt32(data[2]);
            accessor.WriteString(input);
            CProtocolStream protocol;
            protocol.ReceiveRequest(accessor, &handler);
            break;
        }
        case 2:
            CheckStringRoundTrip(input);
            break;
        case 3: {
            CTransportUnitTestMediaAccessor accessor;
            Feed(accessor, input, data[1], data[2]);
            CProtocolHttpStream protocol(nullptr, String::CSmartString<wchar_t>(L"Fuzz"),
                                         String::CSmartString<wchar_t>(L"1"),
                                         String::CSmartString<wchar_t>(L"Linux"));
            protocol.ReceiveRequest(accessor, &handler);
            break;
        }
        default: {
            CStructToXmlBufferEncoder encoder;
            stRequestStruct request;
            encoder.DecodeRequest(input, request, 0);
            stResponseStruct response;
            encoder.DecodeResponse(input, response, 0);
            break;
        }
        }
    } catch (const Quenta::exception&) {
        // Malformed, short and oversized input is refused.
    }
    return 0;
}
