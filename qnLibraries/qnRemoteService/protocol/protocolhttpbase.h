// What the HTTP protocols share: records spread over HTTP and body header maps, header lines
// written and read back losslessly, form fields and start lines, and the protocol-version check.
#pragma once

#include <qnLibraries/qnRemoteService/protocol/httpheadermap.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace RemoteService {

class IHttpExceptionFilter;
struct stRemoteStructBase;
struct stRequestStruct;
struct stResponseStruct;

class CProtocolHttpBase
{
public:
    // Received header blocks beyond these are refused.
    static const int kMaxHeaderBlockBytes = 64 * 1024;
    static const int kMaxHeaderLines = 256;

    explicit CProtocolHttpBase(IHttpExceptionFilter* pExceptionFilter)
        : m_pExceptionFilter(pExceptionFilter)
    {
    }

    bool WriteRequestHeaders(const stRequestStruct& request, THttpHeaderMap& httpHeaders,
                             THttpHeaderMap& bodyHeaders) const;
    bool WriteResponseHeaders(const stResponseStruct& response, THttpHeaderMap& httpHeaders,
                              THttpHeaderMap& bodyHeaders) const;
    bool ReadRequestHeaders(const THttpHeaderMap& httpHeaders, const THttpHeaderMap& bodyHeaders,
                            stRequestStruct& request) const;
    bool ReadResponseHeaders(const THttpHeaderMap& httpHeaders, const THttpHeaderMap& bodyHeaders,
                             stResponseStruct& response) const;
    // Every HTTP header goes to the record's metadata; the sender is the transport's business.
    bool CopyHttpHeadersToRecord(const THttpHeaderMap& httpHeaders,
                                 stRemoteStructBase& record) const;

    // An absent name gives the empty text; nothing is inserted.
    static String::CSmartString<char> GetHeaderValue(const THttpHeaderMap& headers,
                                                     String::CSmartString<char> name);
    // "name: value\r\n" per entry with line breaks and "&" escaped; a null value writes no line.
    static String::CSmartString<char> SerializeHeaderLines(const THttpHeaderMap& headers);
    // At the first empty line: the message keeps the header part, the body gets the rest.
    static bool SplitHeadersAndBody(String::CSmartString<char>& message,
                                    String::CSmartString<char>& body);
    static bool ParseFormFields(const String::CSmartString<wchar_t>& text,
                                THttpHeaderMap& headers);
    static bool ParseFormFields(const String::CSmartString<char>& text, THttpHeaderMap& headers);
    static bool ParseHeaderLines(const String::CSmartString<wchar_t>& text,
                                 THttpHeaderMap& headers);
    static bool ParseHeaderLines(const String::CSmartString<char>& text, THttpHeaderMap& headers);
    // Form fields when the type is "POST", header lines otherwise.
    static bool ParseHeaderBlock(String::CSmartString<char> protocolType,
                                 const String::CSmartString<char>& text, THttpHeaderMap& headers);
    static bool ReadBodyHeaders(const THttpHeaderMap& httpHeaders,
                                const String::CSmartString<char>& text,
                                THttpHeaderMap& bodyHeaders);
    static void ValidateHttpHeaderParamsForProtocolVersion(const THttpHeaderMap& httpHeaders);

    // The escaping of header-line values and its inverse, one left-to-right pass each.
    static String::CSmartString<char> EscapeHeaderValue(const String::CSmartString<char>& value);
    static String::CSmartString<char> UnescapeHeaderValue(const char* text, int length);

protected:
    IHttpExceptionFilter* GetExceptionFilter() const { return m_pExceptionFilter; }

private:
    IHttpExceptionFilter* m_pExceptionFilter;
};

} // namespace RemoteService
} // namespace Quenta
