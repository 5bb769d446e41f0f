#include <qnLibraries/qnRemoteService/protocol/protocolhttpbase.h>

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace Quenta {
namespace RemoteService {

namespace {

const char kService[] = "QN-Service";
const char kCommand[] = "QN-Command";
const char kServiceVersion[] = "QN-Service-Version";
const char kResult[] = "QN-Result";
const char kError[] = "QN-Error";
const char kHttpProtocol[] = "QN-Http-Protocol";
const char kOldProtocolVersion[] = "QN-Protocol-Version";
const char kProtocolType[] = "QN-Protocol-Type";
const std::uint32_t kNoValue = 2147483646u;

typedef String::CSmartString<char> TNarrow;

std::string Bytes(const TNarrow& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

TNarrow Narrow(const std::string& bytes)
{
    return TNarrow(bytes.data(), static_cast<int>(bytes.size()));
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

std::string Trim(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// "%" and two hex digits become that byte; "+" and any other "%" stay as they are.
std::string PercentDecode(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                result += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

void RefuseOversizedBlock(std::size_t size)
{
    if (size > std::size_t(CProtocolHttpBase::kMaxHeaderBlockBytes)) {
        QN_THROW(Quenta::exception(false)
                 << Quenta::MakeErrorMessage("Header block too large [%d bytes]",
                                             static_cast<int>(size)));
    }
}

void RefuseTooManyLines(int count)
{
    if (count > CProtocolHttpBase::kMaxHeaderLines) {
        QN_THROW(Quenta::exception(false)
                 << Quenta::MakeErrorMessage("Header block has too many lines [more than %d]",
                                             CProtocolHttpBase::kMaxHeaderLines));
    }
}

// Leading white space skipped, reading stops at the first non-digit, no digits give 0.
std::uint32_t ReadDecimal(const TNarrow& text)
{
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-') {
        bNegative = *p == '-';
        ++p;
    }
    std::uint64_t value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + std::uint64_t(*p - '0');
        if (value > 0xffffffffull)
            value = 0xffffffffull;
        ++p;
    }
    const std::uint32_t result = static_cast<std::uint32_t>(value);
    return bNegative ? static_cast<std::uint32_t>(0u - result) : result;
}

void WriteParams(const stParams& params, THttpHeaderMap& bodyHeaders)
{
    for (const stParams::value_type& entry : params)
        bodyHeaders[entry.first] = entry.second.GetNarrow();
}

void ReadStartLine(const std::string& line, THttpHeaderMap& headers)
{
    const std::size_t firstBlank = line.find(' ');
    const std::size_t lastBlank = line.rfind(' ');
    const std::string method = firstBlank == std::string::npos ? line : line.substr(0, firstBlank);
    const std::string version =
        lastBlank == std::string::npos ? line : line.substr(lastBlank + 1);
    std::string command;
    if (firstBlank != std::string::npos && lastBlank > firstBlank)
        command = line.substr(firstBlank + 1, lastBlank - firstBlank - 1);
    const std::size_t query = command.find('?');
    if (query != std::string::npos) {
        CProtocolHttpBase::ParseFormFields(Narrow(command.substr(query + 1)), headers);
        command.erase(query);
    }
    headers[TNarrow("_Method")] = Narrow(method);
    headers[TNarrow("_Version")] = Narrow(version);
    headers[TNarrow("_Command")] = Narrow(command);
}

} // namespace

bool CProtocolHttpBase::WriteRequestHeaders(const stRequestStruct& request,
                                            THttpHeaderMap& httpHeaders,
                                            THttpHeaderMap& bodyHeaders) const
{
    bodyHeaders[TNarrow(kService)] = request.strService;
    bodyHeaders[TNarrow(kCommand)] = request.strCommand;
    if (request.nServiceVersion == kNoValue) {
        bodyHeaders[TNarrow(kServiceVersion)] = TNarrow(static_cast<const char*>(nullptr));
    } else {
        bodyHeaders[TNarrow(kServiceVersion)] =
            String::FormatString("%u", static_cast<unsigned>(request.nServiceVersion));
    }
    WriteParams(request.params, bodyHeaders);
    return true;
}

bool CProtocolHttpBase::WriteResponseHeaders(const stResponseStruct& response,
                                             THttpHeaderMap& httpHeaders,
                                             THttpHeaderMap& bodyHeaders) const
{
    bodyHeaders[TNarrow(kError)] = response.strError;
    bodyHeaders[TNarrow(kResult)] = response.result.GetNarrow();
    WriteParams(response.params, bodyHeaders);
    return true;
}

bool CProtocolHttpBase::CopyHttpHeadersToRecord(const THttpHeaderMap& httpHeaders,
                                                stRemoteStructBase& record) const
{
    for (const THttpHeaderMap::value_type& entry : httpHeaders)
        record.metadata[entry.first].SetNarrow(entry.second);
    return true;
}

bool CProtocolHttpBase::ReadRequestHeaders(const THttpHeaderMap& httpHeaders,
                                           const THttpHeaderMap& bodyHeaders,
                                           stRequestStruct& request) const
{
    CopyHttpHeadersToRecord(httpHeaders, request);
    for (const THttpHeaderMap::value_type& entry : bodyHeaders) {
        if (entry.first == kService)
            request.strService = entry.second;
        else if (entry.first == kCommand)
            request.strCommand = entry.second;
        else if (entry.first == kServiceVersion)
            request.nServiceVersion = entry.second.IsNull() ? kNoValue : ReadDecimal(entry.second);
        else
            request.params[entry.first].SetNarrow(entry.second);
    }
    return true;
}

bool CProtocolHttpBase::ReadResponseHeaders(const THttpHeaderMap& httpHeaders,
                                            const THttpHeaderMap& bodyHeaders,
                                            stResponseStruct& response) const
{
    CopyHttpHeadersToRecord(httpHeaders, response);
    for (const THttpHeaderMap::value_type& entry : bodyHeaders) {
        if (entry.first == kError)
            response.strError = entry.second;
        else if (entry.first == kResult)
            response.result.SetNarrow(entry.second);
        else
            response.params[entry.first].SetNarrow(entry.second);
    }
    return true;
}

String::CSmartString<char> CProtocolHttpBase::GetHeaderValue(const THttpHeaderMap& headers,
                                                             String::CSmartString<char> name)
{
    const THttpHeaderMap::const_iterator it = headers.find(name);
    if (it == headers.end())
        return TNarrow("");
    return it->second;
}

String::CSmartString<char>
CProtocolHttpBase::EscapeHeaderValue(const String::CSmartString<char>& value)
{
    const std::string bytes = Bytes(value);
    std::string result;
    result.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        if (ch == '&') {
            result += "&amp;";
        } else if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            result += "&newline;";
            ++i;
        } else if (ch == '\r') {
            result += "&newlineR;";
        } else if (ch == '\n') {
            result += "&newlineN;";
        } else {
            result += ch;
        }
    }
    return Narrow(result);
}

String::CSmartString<char> CProtocolHttpBase::UnescapeHeaderValue(const char* text, int length)
{
    static const struct
    {
        const char* escape;
        std::size_t size;
        const char* text;
    } kEscapes[] = {{"&amp;", 5, "&"},
                    {"&newline;", 9, "\r\n"},
                    {"&newlineR;", 10, "\r"},
                    {"&newlineN;", 10, "\n"}};
    const std::string bytes(text, std::size_t(length));
    std::string result;
    result.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        bool bReplaced = false;
        if (bytes[i] == '&') {
            for (const auto& escape : kEscapes) {
                if (bytes.compare(i, escape.size, escape.escape) == 0) {
                    result += escape.text;
                    i += escape.size;
                    bReplaced = true;
                    break;
                }
            }
        }
        if (!bReplaced)
            result += bytes[i++];
    }
    return Narrow(result);
}

String::CSmartString<char> CProtocolHttpBase::SerializeHeaderLines(const THttpHeaderMap& headers)
{
    TNarrow text("");
    for (const THttpHeaderMap::value_type& entry : headers) {
        if (entry.second.IsNull())
            continue;
        text.Append(entry.first);
        text.Append(": ", 2);
        text.Append(EscapeHeaderValue(entry.second));
        text.Append("\r\n", 2);
    }
    return text;
}

bool CProtocolHttpBase::SplitHeadersAndBody(String::CSmartString<char>& message,
                                            String::CSmartString<char>& body)
{
    const std::string bytes = Bytes(message);
    if (bytes.compare(0, 2, "\r\n") == 0) {
        body = Narrow(bytes.substr(2));
        message = TNarrow("\r\n");
        return true;
    }
    const std::size_t end = bytes.find("\r\n\r\n");
    if (end != std::string::npos) {
        body = Narrow(bytes.substr(end + 4));
        message = Narrow(bytes.substr(0, end + 4));
    }
    return true;
}

bool CProtocolHttpBase::ParseFormFields(const String::CSmartString<wchar_t>& text,
                                        THttpHeaderMap& headers)
{
    return ParseFormFields(String::ConvertToNarrowLenient(text), headers);
}

bool CProtocolHttpBase::ParseFormFields(const String::CSmartString<char>& text,
                                        THttpHeaderMap& headers)
{
    const std::string bytes = Bytes(text);
    RefuseOversizedBlock(bytes.size());
    int fields = 0;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('&', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string piece = Trim(bytes.substr(start, end - start));
        start = end + 1;
        if (piece.empty())
            continue;
        RefuseTooManyLines(++fields);
        const std::size_t equals = piece.find('=');
        const std::string name = equals == std::string::npos ? piece : piece.substr(0, equals);
        const std::string value = equals == std::string::npos ? piece : piece.substr(equals + 1);
        headers[Narrow(PercentDecode(name))] = Narrow(PercentDecode(value));
    }
    return true;
}

bool CProtocolHttpBase::ParseHeaderLines(const String::CSmartString<wchar_t>& text,
                                         THttpHeaderMap& headers)
{
    return ParseHeaderLines(String::ConvertToNarrowLenient(text), headers);
}

bool CProtocolHttpBase::ParseHeaderLines(const String::CSmartString<char>& text,
                                         THttpHeaderMap& headers)
{
    const std::string bytes = Bytes(text);
    RefuseOversizedBlock(bytes.size());
    int lines = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (Trim(line).empty())
            continue;
        RefuseTooManyLines(++lines);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            // Only the one blank of ": " goes; the value keeps its own blanks.
            std::size_t valueStart = colon + 1;
            if (valueStart < line.size() && line[valueStart] == ' ')
                ++valueStart;
            const std::string name = Trim(line.substr(0, colon));
            headers[Narrow(name)] = UnescapeHeaderValue(line.data() + valueStart,
                                                        static_cast<int>(line.size() - valueStart));
        } else if (lines == 1) {
            ReadStartLine(Trim(line), headers);
        }
    }
    return true;
}

bool CProtocolHttpBase::ParseHeaderBlock(String::CSmartString<char> protocolType,
                                         const String::CSmartString<char>& text,
                                         THttpHeaderMap& headers)
{
    if (protocolType.GetLength() == 4 && protocolType == "POST")
        return ParseFormFields(text, headers);
    return ParseHeaderLines(text, headers);
}

bool CProtocolHttpBase::ReadBodyHeaders(const THttpHeaderMap& httpHeaders,
                                        const String::CSmartString<char>& text,
                                        THttpHeaderMap& bodyHeaders)
{
    return ParseHeaderBlock(GetHeaderValue(httpHeaders, TNarrow(kProtocolType)), text,
                            bodyHeaders);
}

void CProtocolHttpBase::ValidateHttpHeaderParamsForProtocolVersion(
    const THttpHeaderMap& httpHeaders)
{
    TNarrow version = GetHeaderValue(httpHeaders, TNarrow(kHttpProtocol));
    if (version.IsNullOrEmpty()) {
        // The older header name was accepted until 1 March 2013.
        std::tm cutOver = {};
        cutOver.tm_year = 2013 - 1900;
        cutOver.tm_mon = 2;
        cutOver.tm_mday = 1;
        cutOver.tm_isdst = -1;
        if (std::time(nullptr) <= std::mktime(&cutOver))
            version = GetHeaderValue(httpHeaders, TNarrow(kOldProtocolVersion));
    }
    if (version.IsNullOrEmpty()) {
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     "Missing protocol information, can't proceed this request"));
    }
    if (!(version.GetLength() == 3 && version == "1.0")) {
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     "Unknown protocol version [%s], can't proceed this request",
                     version.c_str()));
    }
}

} // namespace RemoteService
} // namespace Quenta
