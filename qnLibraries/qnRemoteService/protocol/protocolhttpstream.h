// The HTTP stream protocol: whole HTTP messages written and read over a byte channel on both
// sides of a call, the records carried with the HTTP conventions of the remote services.
#pragma once

#include <qnLibraries/qnRemoteService/protocol/iprotocol.h>
#include <qnLibraries/qnRemoteService/protocol/protocolhttpbase.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Quenta {
namespace RemoteService {

class CProtocolHttpStream : public IProtocol, public CProtocolHttpBase
{
public:
    // The name of the "Host" line.
    static const wchar_t* const kHostSetting;
    static const wchar_t* const kDefaultHost;
    static constexpr int kSendPieceBytes = 102400;

    // The User-Agent texts come from the caller: the application's name without blanks, its
    // version and the operating system's name.
    CProtocolHttpStream(IHttpExceptionFilter* pExceptionFilter,
                        String::CSmartString<wchar_t> applicationName,
                        String::CSmartString<wchar_t> applicationVersion,
                        String::CSmartString<wchar_t> osName);
    ~CProtocolHttpStream() override;

    void SendRequest(CTransportMediaAccessorBase& accessor, stRequestStruct& request,
                     stResponseStruct& response) override;
    // A request that cannot be read is answered with a status and a short text (unless the
    // filter hides it) and thrown on.
    void ReceiveRequest(CTransportMediaAccessorBase& accessor,
                        IProtocolEventHandler* handler) override;

    bool SendHttpDataHelper(CTransportMediaAccessorBase& accessor,
                            const String::CSmartString<char>& text);
    String::CSmartString<char> BuildHttpMessage(String::CSmartString<char> startLine,
                                                const THttpHeaderMap& httpHeaders,
                                                const THttpHeaderMap& bodyHeaders,
                                                const String::CSmartString<char>& data) const;
    String::CSmartString<char> BuildHttpRequest(const stRequestStruct& request) const;
    String::CSmartString<char> BuildHttpResponse(const stResponseStruct& response) const;
    // Gathers reads until the empty line that ends the header block (at most 64 KiB); false
    // when the connection ended first.
    bool ReadHttpHeaderBlock(CTransportMediaAccessorBase& accessor,
                             String::CSmartString<char>& head, String::CSmartString<char>& rest);
    // One message, its body read to its "Content-Length"; a message without one, with a
    // transfer coding or longer than the transfer cap is refused.
    String::CSmartString<char> ReadHttpMessage(CTransportMediaAccessorBase& accessor,
                                               THttpHeaderMap& httpHeaders,
                                               THttpHeaderMap& bodyHeaders,
                                               String::CSmartString<char>& data);
    String::CSmartString<char> ReadHttpRequest(CTransportMediaAccessorBase& accessor,
                                               stRequestStruct& request);
    String::CSmartString<char> ReadHttpResponse(CTransportMediaAccessorBase& accessor,
                                                stResponseStruct& response);

    String::CSmartString<char> GetUserAgent() const { return m_strUserAgent; }

private:
    // An answer with a status and a short text, for a request that failed.
    void SendErrorAnswer(CTransportMediaAccessorBase& accessor, const char* status,
                         const char* text);

    String::CSmartString<char> m_strUserAgent;
};

} // namespace RemoteService
} // namespace Quenta
