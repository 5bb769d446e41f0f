#include <qnLibraries/qnRemoteService/protocol/protocolhttpstream.h>

#include <qnLibraries/qnRemoteService/protocol/ihttpexceptionfilter.h>
#include <qnLibraries/qnRemoteService/protocol/iprotocoleventhandler.h>
#include <qnLibraries/qnRemoteService/protocol/peererrortext.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/transportqtnetworkmediaaccessor.h>
#include <qnLibraries/qnRemoteService/utils/remotesettings.h>

#include <qnQt/qnQtNetwork/networkProtocol/networkqttcp.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnString/stringconversions.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <string>

namespace Quenta {
namespace RemoteService {

const wchar_t* const CProtocolHttpStream::kHostSetting = L"cfg/remoteService/httpStreamHost";
const wchar_t* const CProtocolHttpStream::kDefaultHost = L"localhost";

namespace {

typedef String::CSmartString<char> TNarrow;

std::string Bytes(const TNarrow& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength() > 0 ? text.GetLength() : 0));
}

TNarrow Narrow(const std::string& bytes)
{
    return TNarrow(bytes.data(), static_cast<int>(bytes.size()));
}

TNarrow Utf8(const String::CSmartString<wchar_t>& text)
{
    return String::ConvertToNarrowLenient(text);
}

// Before 11 February 2013 the older protocol header was sent.
bool UseOldProtocolHeader()
{
    std::tm cutOver = {};
    cutOver.tm_year = 2013 - 1900;
    cutOver.tm_mon = 1;
    cutOver.tm_mday = 11;
    cutOver.tm_isdst = -1;
    return std::time(nullptr) <= std::mktime(&cutOver);
}

// HTTP header names are case-insensitive; these two decide how the body is read.
const TNarrow* FindHeaderNoCase(const THttpHeaderMap& headers, const char* name)
{
    for (const THttpHeaderMap::value_type& entry : headers) {
        if (entry.first.GetLength() == static_cast<int>(std::strlen(name)) &&
            strcasecmp(entry.first.c_str(), name) == 0)
            return &entry.second;
    }
    return nullptr;
}

[[noreturn]] void ThrowMessageError(const char* format, unsigned long long a = 0,
                                    unsigned long long b = 0)
{
    QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(format, a, b));
}

// The cap of one body: the socket's transfer cap, or its setting for other channels.
std::uint32_t TransferCap(CTransportMediaAccessorBase& accessor)
{
    if (CTransportQtNetworkMediaAccessor* tcp =
            dynamic_cast<CTransportQtNetworkMediaAccessor*>(&accessor))
        return tcp->GetSocket()->GetMaxTransferSize();
    const int value = ReadRemoteSetting(QtExt::CNetworkQtTcp::kMaxTransferSizeSetting,
                                        int(QtExt::CNetworkQtTcp::kDefaultMaxTransferSize));
    const std::uint32_t fallback = QtExt::CNetworkQtTcp::kDefaultMaxTransferSize;
    return value > 0 ? std::uint32_t(value) : fallback;
}

std::uint64_t ContentLength(const THttpHeaderMap& headers, std::uint32_t cap)
{
    if (FindHeaderNoCase(headers, "Transfer-Encoding"))
        ThrowMessageError("HTTP message with a transfer coding refused");
    const TNarrow* value = FindHeaderNoCase(headers, "Content-Length");
    const std::string text = value ? Bytes(*value) : std::string();
    if (text.empty())
        ThrowMessageError("HTTP message without Content-Length refused");
    std::uint64_t length = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            ThrowMessageError("HTTP message with an invalid Content-Length refused");
        length = length * 10 + std::uint64_t(ch - '0');
        if (length > cap)
            ThrowMessageError("HTTP body too large [more than %llu bytes]", cap);
    }
    return length;
}

} // namespace

CProtocolHttpStream::CProtocolHttpStream(IHttpExceptionFilter* pExceptionFilter,
                                         String::CSmartString<wchar_t> applicationName,
                                         String::CSmartString<wchar_t> applicationVersion,
                                         String::CSmartString<wchar_t> osName)
    : CProtocolHttpBase(pExceptionFilter)
{
    m_strUserAgent = String::FormatString("%s %s (%s)", Utf8(applicationName).c_str(),
                                          Utf8(applicationVersion).c_str(), Utf8(osName).c_str());
}

CProtocolHttpStream::~CProtocolHttpStream() {}

bool CProtocolHttpStream::SendHttpDataHelper(CTransportMediaAccessorBase& accessor,
                                             const String::CSmartString<char>& text)
{
    const int size = text.GetLength() > 0 ? text.GetLength() : 0;
    if (size < 1024)
        QN_TRACEA(Quenta::Debug::TraceTypeLog, "Sending %d B: ", size);
    else
        QN_TRACEA(Quenta::Debug::TraceTypeLog, "Sending %d KB: ", size / 1024);
    for (int sent = 0; sent < size;) {
        const int piece = std::min(kSendPieceBytes, size - sent);
        QN_TRACEA(Quenta::Debug::TraceTypeLog, ".");
        accessor.WriteBufferDirect(text.c_str() + sent, piece);
        sent += piece;
    }
    QN_TRACEA(Quenta::Debug::TraceTypeLog, " Done\n");
    return true;
}

String::CSmartString<char> CProtocolHttpStream::BuildHttpMessage(
    String::CSmartString<char> startLine, const THttpHeaderMap& httpHeaders,
    const THttpHeaderMap& bodyHeaders, const String::CSmartString<char>& data) const
{
    const TNarrow body = SerializeHeaderLines(bodyHeaders);
    const bool bHasData = !data.IsNullOrEmpty();
    TNarrow message(startLine);
    message.Append("\r\nHost: ");
    message.Append(Utf8(ReadRemoteSetting(kHostSetting, kDefaultHost)));
    message.Append("\r\nConnection: close\r\nUser-Agent: ");
    message.Append(m_strUserAgent);
    message.Append(UseOldProtocolHeader() ? "\r\nQN-Protocol-Version: 1.0\r\n"
                                          : "\r\nQN-Http-Protocol: 1.0\r\n");
    message.Append("Content-Type: application/octet-stream\r\n");
    message.Append(SerializeHeaderLines(httpHeaders));
    // Always announced: the reader refuses a message without a length.
    const int length = body.GetLength() + (bHasData ? 2 + data.GetLength() : 0);
    message.Append(String::FormatString("Content-Length: %d\r\n\r\n", length));
    message.Append(body);
    if (bHasData) {
        message.Append("\r\n", 2);
        message.Append(data);
    }
    return message;
}

String::CSmartString<char>
CProtocolHttpStream::BuildHttpRequest(const stRequestStruct& request) const
{
    THttpHeaderMap httpHeaders;
    THttpHeaderMap bodyHeaders;
    WriteRequestHeaders(request, httpHeaders, bodyHeaders);
    return BuildHttpMessage(TNarrow("GET / HTTP/1.1"), httpHeaders, bodyHeaders,
                            request.strUnformatedData);
}

String::CSmartString<char>
CProtocolHttpStream::BuildHttpResponse(const stResponseStruct& response) const
{
    THttpHeaderMap httpHeaders;
    httpHeaders[TNarrow("Content-Type")] = TNarrow("text/plain");
    THttpHeaderMap bodyHeaders;
    WriteResponseHeaders(response, httpHeaders, bodyHeaders);
    return BuildHttpMessage(TNarrow("HTTP/1.0 200 Ok"), httpHeaders, bodyHeaders,
                            response.strUnformatedData);
}

bool CProtocolHttpStream::ReadHttpHeaderBlock(CTransportMediaAccessorBase& accessor,
                                              String::CSmartString<char>& head,
                                              String::CSmartString<char>& rest)
{
    std::string received;
    while (accessor.IsConnected()) {
        const TNarrow chunk = accessor.ReadString();
        if (chunk.IsNullOrEmpty())
            break;
        const std::size_t searchFrom = received.size() > 3 ? received.size() - 3 : 0;
        received.append(chunk.c_str(), std::size_t(chunk.GetLength()));
        const std::size_t end = received.find("\r\n\r\n", searchFrom);
        if (end != std::string::npos && end + 4 <= std::size_t(kMaxHeaderBlockBytes)) {
            head = Narrow(received.substr(0, end + 4));
            rest = Narrow(received.substr(end + 4));
            return true;
        }
        if (received.size() > std::size_t(kMaxHeaderBlockBytes))
            ThrowMessageError("HTTP header block too large [more than %llu bytes]",
                              kMaxHeaderBlockBytes);
    }
    return false;
}

String::CSmartString<char>
CProtocolHttpStream::ReadHttpMessage(CTransportMediaAccessorBase& accessor,
                                     THttpHeaderMap& httpHeaders, THttpHeaderMap& bodyHeaders,
                                     String::CSmartString<char>& data)
{
    TNarrow head("");
    TNarrow rest("");
    try {
        if (!ReadHttpHeaderBlock(accessor, head, rest))
            ThrowMessageError("Connection ended before the HTTP header block");
        ParseHeaderLines(head, httpHeaders);
        const std::uint64_t length = ContentLength(httpHeaders, TransferCap(accessor));
        while (std::uint64_t(rest.GetLength()) < length) {
            const TNarrow piece = accessor.ReadBufferDirect(
                static_cast<std::int32_t>(length - std::uint64_t(rest.GetLength())));
            if (piece.IsNullOrEmpty())
                ThrowMessageError("Connection ended inside the HTTP body");
            rest.Append(piece);
        }
        // Bytes past the announced body are not part of this message.
        if (std::uint64_t(rest.GetLength()) > length)
            rest = TNarrow(rest.c_str(), static_cast<int>(length));
        ValidateHttpHeaderParamsForProtocolVersion(httpHeaders);
        if (!rest.IsEmpty()) {
            SplitHeadersAndBody(rest, data);
            ReadBodyHeaders(httpHeaders, rest, bodyHeaders);
        }
    } catch (Quenta::exception& e) {
        if (GetExceptionFilter() &&
            GetExceptionFilter()->HideException(accessor, httpHeaders, rest))
            SetHiddenException(e);
        // For the local trace only, with the password masked.
        TNarrow received(head);
        received.Append("\r\n", 2);
        received.Append(rest);
        e.SetDebugData(DebugDataOfReceivedText(received).c_str());
        throw;
    }
    TNarrow whole(head);
    whole.Append(rest);
    whole.Append(data);
    return whole;
}

String::CSmartString<char>
CProtocolHttpStream::ReadHttpRequest(CTransportMediaAccessorBase& accessor,
                                     stRequestStruct& request)
{
    THttpHeaderMap httpHeaders;
    THttpHeaderMap bodyHeaders;
    TNarrow data("");
    const TNarrow whole = ReadHttpMessage(accessor, httpHeaders, bodyHeaders, data);
    request.strUnformatedData = data;
    ReadRequestHeaders(httpHeaders, bodyHeaders, request);
    return whole;
}

String::CSmartString<char>
CProtocolHttpStream::ReadHttpResponse(CTransportMediaAccessorBase& accessor,
                                      stResponseStruct& response)
{
    THttpHeaderMap httpHeaders;
    THttpHeaderMap bodyHeaders;
    TNarrow data("");
    const TNarrow whole = ReadHttpMessage(accessor, httpHeaders, bodyHeaders, data);
    response.strUnformatedData = data;
    ReadResponseHeaders(httpHeaders, bodyHeaders, response);
    return whole;
}

void CProtocolHttpStream::SendRequest(CTransportMediaAccessorBase& accessor,
                                      stRequestStruct& request, stResponseStruct& response)
{
    // A failed call tells the server nothing: the connection just closes.
    SendHttpDataHelper(accessor, BuildHttpRequest(request));
    ReadHttpResponse(accessor, response);
}

void CProtocolHttpStream::SendErrorAnswer(CTransportMediaAccessorBase& accessor, const char* status,
                                          const char* text)
{
    THttpHeaderMap httpHeaders;
    httpHeaders[TNarrow("Content-Type")] = TNarrow("text/plain");
    THttpHeaderMap bodyHeaders;
    bodyHeaders[TNarrow("QN-Error")] = TNarrow(text);
    try {
        SendHttpDataHelper(
            accessor, BuildHttpMessage(TNarrow(status), httpHeaders, bodyHeaders, TNarrow("")));
    } catch (const Quenta::exception&) {
        // The connection is gone; the first failure is the one to report.
    }
}

void CProtocolHttpStream::ReceiveRequest(CTransportMediaAccessorBase& accessor,
                                         IProtocolEventHandler* handler)
{
    stRequestStruct request(0);
    request.strSender = Utf8(accessor.GetConnectionName());
    try {
        ReadHttpRequest(accessor, request);
    } catch (Quenta::exception& e) {
        if (!IsHiddenException(e))
            SendErrorAnswer(accessor, "HTTP/1.0 400 Bad Request", kBadRequestText);
        throw;
    }
    // The sender is the socket's peer; a forwarding header stays in the metadata.
    request.strSender = Utf8(accessor.GetConnectionName());
    stResponseStruct response;
    try {
        handler->OnRequestReceived(request, response);
    } catch (Quenta::exception& e) {
        if (!IsHiddenException(e))
            SendErrorAnswer(accessor, "HTTP/1.0 500 Internal Server Error", kInternalErrorText);
        throw;
    }
    SendHttpDataHelper(accessor, BuildHttpResponse(response));
}

} // namespace RemoteService
} // namespace Quenta
