#include <qnLibraries/qnRemoteService/protocol/protocolstream.h>

#include <qnLibraries/qnRemoteService/protocol/iprotocoleventhandler.h>
#include <qnLibraries/qnRemoteService/protocol/peererrortext.h>
#include <qnLibraries/qnRemoteService/protocol/structtostringbufferencoder.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/transportmediaaccessorbase.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <cstring>

namespace Quenta {
namespace RemoteService {

const char* const CProtocolStream::kTransportWord = "QtNetworkProtocol-1.0";
const char* const CProtocolStream::kAccepted = "Ok";
const char* const CProtocolStream::kRefused = "Unknown header";
const char* const CProtocolStream::kRemoteServiceHeader = "RemoteService-1.0";

namespace {

typedef String::CSmartString<char> TNarrow;

const int kRemoteServiceHeaderSize = 17;
const int kEncoderHeaderSize = 12;
const std::uint32_t kBlockSize = 1024;

bool Equals(const TNarrow& text, const char* expected)
{
    const int size = static_cast<int>(std::strlen(expected));
    return text.GetLength() == size && std::memcmp(text.c_str(), expected, std::size_t(size)) == 0;
}

bool StartsWith(const TNarrow& text, int offset, const TNarrow& expected)
{
    return text.GetLength() >= offset + expected.GetLength() &&
           std::memcmp(text.c_str() + offset, expected.c_str(),
                       std::size_t(expected.GetLength())) == 0;
}

// The handshake answer: "Ok", or the refusal, whose first two bytes tell it apart.
TNarrow ReadHandshakeAnswer(CTransportMediaAccessorBase& accessor)
{
    TNarrow answer = accessor.ReadBufferDirect(2);
    const int refusedSize = static_cast<int>(std::strlen(CProtocolStream::kRefused));
    if (answer.GetLength() == 2 && std::memcmp(answer.c_str(), CProtocolStream::kRefused, 2) == 0) {
        try {
            answer.Append(accessor.ReadBufferDirect(refusedSize - 2));
        } catch (const Quenta::exception&) {
            // The refusal is known by its start; the server may already have gone.
        }
    }
    return answer;
}

void WritePayload(CTransportMediaAccessorBase& accessor, const TNarrow& payload)
{
    accessor.WriteBufferBlocks(payload.c_str(), std::uint32_t(payload.GetLength()), kBlockSize);
}

} // namespace

CStructToStringBufferEncoder& CProtocolStream::GetStringEncoder()
{
    static CStructToStringBufferEncoder encoder;
    return encoder;
}

String::CSmartString<char> CProtocolStream::GetStreamHeader()
{
    TNarrow header(kRemoteServiceHeader);
    header.Append(GetStringEncoder().GetEncoderHeader());
    return header;
}

String::CSmartString<char> CProtocolStream::EncodeRequestWithHeader(const stRequestStruct& request)
{
    TNarrow payload = GetStreamHeader();
    payload.Append(GetStringEncoder().EncodeRequest(request));
    return payload;
}

String::CSmartString<char>
CProtocolStream::EncodeResponseWithHeader(const stResponseStruct& response)
{
    TNarrow payload = GetStreamHeader();
    payload.Append(GetStringEncoder().EncodeResponse(response));
    return payload;
}

std::int32_t CProtocolStream::DecodeAndValidateHeader(String::CSmartString<char> payload)
{
    // Peer bytes: refused without a dump, shown only as printable text.
    if (!StartsWith(payload, 0, TNarrow(kRemoteServiceHeader))) {
        const TNarrow found = PrintablePeerText(payload, 0, kRemoteServiceHeaderSize);
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     "Unknown remote service header [%s] found", found.c_str()));
    }
    const TNarrow required = GetStringEncoder().GetEncoderHeader();
    if (!StartsWith(payload, kRemoteServiceHeaderSize, required)) {
        const TNarrow found =
            PrintablePeerText(payload, kRemoteServiceHeaderSize, kEncoderHeaderSize);
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     "Unknown string encoder header. Required [%s] but [%s] found",
                     required.c_str(), found.c_str()));
    }
    return kRemoteServiceHeaderSize + kEncoderHeaderSize;
}

void CProtocolStream::DecodeRequestWithHeader(String::CSmartString<char> payload,
                                              stRequestStruct& request)
{
    const std::int32_t offset = DecodeAndValidateHeader(payload);
    GetStringEncoder().DecodeRequest(payload, request, offset);
}

void CProtocolStream::DecodeResponseWithHeader(String::CSmartString<char> payload,
                                               stResponseStruct& response)
{
    const std::int32_t offset = DecodeAndValidateHeader(payload);
    GetStringEncoder().DecodeResponse(payload, response, offset);
}

void CProtocolStream::SendRequest(CTransportMediaAccessorBase& accessor, stRequestStruct& request,
                                  stResponseStruct& response)
{
    const TNarrow payload = EncodeRequestWithHeader(request);
    accessor.WriteString(TNarrow(kTransportWord));
    const TNarrow answer = ReadHandshakeAnswer(accessor);
    if (!Equals(answer, kAccepted)) {
        const TNarrow shown = PrintablePeerText(answer, 0, 64);
        QN_THROW(Quenta::exception(false)
                 << Quenta::MakeErrorMessage("Server denied client header [%s] with error %s.",
                                             kTransportWord, shown.c_str()));
    }
    accessor.WriteInt32(payload.GetLength());
    WritePayload(accessor, payload);
    DecodeResponseWithHeader(accessor.ReadBufferBlocks(), response);
}

void CProtocolStream::ReceiveRequest(CTransportMediaAccessorBase& accessor,
                                     IProtocolEventHandler* handler)
{
    // Exactly the word's length: what a peer sends after it is the next step's.
    const TNarrow word =
        accessor.ReadBufferDirect(static_cast<std::int32_t>(std::strlen(kTransportWord)));
    if (!Equals(word, kTransportWord)) {
        accessor.WriteString(TNarrow(kRefused));
        return;
    }
    accessor.WriteString(TNarrow(kAccepted));

    stRequestStruct request(0);
    try {
        accessor.ReadInt32();
        DecodeRequestWithHeader(accessor.ReadBufferBlocks(), request);
    } catch (Quenta::exception& e) {
        // The peer learns that its request was bad; the detail goes to the server's trace.
        if (!IsHiddenException(e)) {
            stResponseStruct refusal;
            refusal.strError = kBadRequestText;
            try {
                WritePayload(accessor, EncodeResponseWithHeader(refusal));
            } catch (const Quenta::exception&) {
                // The connection is gone; the first failure is the one to report.
            }
        }
        throw;
    }
    request.strSender = String::ConvertToNarrowLenient(accessor.GetConnectionName());
    stResponseStruct response;
    handler->OnRequestReceived(request, response);
    WritePayload(accessor, EncodeResponseWithHeader(response));
}

} // namespace RemoteService
} // namespace Quenta
