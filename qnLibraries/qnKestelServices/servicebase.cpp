#include <qnLibraries/qnKestelServices/servicebase.h>

#include <qnLibraries/qnCurlNetworkHelper/curlnetworkhelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnDataStructures/json/jsondocument.h>
#include <qnCore/qnDataStructures/json/jsonvalue.h>
#include <qnCore/qnGfs/cryptointernalhelper.h>
#include <qnCore/qnString/stringconversions.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>

namespace Kestel {

namespace {

typedef String::CSmartString<char> AString;
typedef String::CSmartString<wchar_t> WString;

const int kNoValue = 2147483646;

// One line to the main log and the same to the "qnKestel" source.
void TraceBoth(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? std::size_t(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(&text[0], std::size_t(n) + 1, format, args);
    va_end(args);
    QN_TRACEA(Quenta::Debug::TraceTypeLog, "%s", text.c_str());
    const Quenta::stLocationInfo location = QN_LOCATION_INFO();
    Quenta::Debug::TraceA(Quenta::Debug::stTraceInfo(Quenta::Debug::TraceTypeNamed, &location),
                          "qnKestel", "%s", text.c_str());
}

const char* Text(const AString& text)
{
    return text.IsNull() ? "(NULL)" : text.c_str();
}

std::int32_t Clamp32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The status of the final header block, whatever its version ("HTTP/1.1 200 OK", "HTTP/2 200",
// "HTTP/1.0 404 ..."): interim blocks such as "100 Continue" come before it. kNoValue when no
// block starts with a status line.
int ReadStatus(const AString& headerText)
{
    const std::string headers(headerText.IsNull() ? "" : headerText.c_str(),
                              headerText.IsNull() ? 0 : std::size_t(headerText.GetLength()));
    int status = kNoValue;
    bool bBlockStart = true;
    std::size_t lineStart = 0;
    while (lineStart < headers.size()) {
        std::size_t lineEnd = headers.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = headers.size();
        std::string line = headers.substr(lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lineStart = lineEnd + 1;
        if (line.empty()) {
            bBlockStart = true;
            continue;
        }
        if (!bBlockStart)
            continue;
        bBlockStart = false;
        if (line.compare(0, 5, "HTTP/") != 0)
            continue;
        const std::size_t space = line.find(' ');
        if (space == std::string::npos)
            continue;
        const long code = std::strtol(line.c_str() + space + 1, nullptr, 10);
        status = static_cast<int>(Clamp32(code));
    }
    return status;
}

} // namespace

CServiceBase::CServiceBase(stConnectionSettings* pSettings)
    : m_pSettings(pSettings), m_userAgent(""), m_nTimeOffset(0), m_nConnectTimeout(5),
      m_nTotalTimeout(15), m_pfnClock(nullptr)
{
}

CServiceBase::~CServiceBase() = default;

void CServiceBase::BuildUserAgent(WString applicationCode, WString version, WString osCode,
                                  WString osBits, WString buildNumber, int nNumber)
{
    WString agent;
    agent.Format(L"%ls/%ls (%ls %lsbit; ver:%ls; %d)", applicationCode.c_str(), version.c_str(),
                 osCode.c_str(), osBits.c_str(), buildNumber.c_str(), nNumber);
    m_userAgent = String::ConvertToNarrow(agent);
}

AString CServiceBase::GetText()
{
    return m_userAgent;
}

void CServiceBase::SetTimeouts(int nConnectSeconds, int nTotalSeconds)
{
    m_nConnectTimeout = nConnectSeconds;
    m_nTotalTimeout = nTotalSeconds;
}

void CServiceBase::SetClock(TClock pfnClock)
{
    m_pfnClock = pfnClock;
}

Quenta::CTime CServiceBase::Now() const
{
    return m_pfnClock != nullptr ? m_pfnClock() : Quenta::CTime::Now();
}

AString CServiceBase::Sign(const AString& stampText, const AString& url, const AString& body) const
{
    std::string text = std::string(stampText.c_str()) + "|" + url.c_str();
    if (!body.IsNullOrEmpty()) {
        text += "|";
        text.append(body.c_str(), std::size_t(body.GetLength()));
    }
    const AString& key = m_pSettings->signingKey;
    const int nKeyLength = key.IsNull() ? 0 : key.GetLength();
    return Quenta::CCryptoInternalHelper::CalculateHmacSha256Text(
        text.data(), static_cast<int>(text.size()), nKeyLength > 0 ? key.c_str() : "", nKeyLength,
        Quenta::CCryptoInternalHelper::EncodingHex);
}

AString CServiceBase::SendRequest(AString path, AString body)
{
    TraceBoth("Request host: %s\n", Text(m_pSettings->host));
    TraceBoth("Request uri: %s\n", Text(path));
    // Bodies carry addresses and content: only their size is traced.
    TraceBoth("Request data: %d bytes\n", body.IsNull() ? 0 : body.GetLength());

    const AString url = AString(Text(m_pSettings->host)) + Text(path);
    // One re-send after a clock correction, never more.
    for (int attempt = 0;; ++attempt) {
        Quenta::CTime now = Now();
        now.AddSeconds(m_nTimeOffset);
        const std::int64_t stamp = now.GetTimestamp(Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL);
        const AString stampText(std::to_string(stamp).c_str());

        Quenta::stHttpResponse response;
        Quenta::stHttpRequest request(url.c_str());
        request.nConnectTimeoutSeconds = m_nConnectTimeout;
        request.nTotalTimeoutSeconds = m_nTotalTimeout;
        request.headers[AString("Content-Type")] = AString("application/json");
        request.headers[AString("X-Requested-With")] = AString("XMLHttpRequest");
        request.headers[AString("X-VELDA-ACCOUNT")] = AString(Text(m_pSettings->account));
        request.headers[AString("X-VELDA-SIGN")] = Sign(stampText, url, body);
        request.headers[AString("X-VELDA-DTIME")] = stampText;
        request.headers[AString("User-Agent")] = GetText();
        request.data = body.IsNull() ? AString("") : body;
        Quenta::CCurlNetworkHelper::SendHttpRequest(request, response);

        TraceBoth("Response headers:\n%s\n\n", Text(response.headers));
        TraceBoth("Response body: %d bytes\n\n", response.body.GetLength());

        const int status = ReadStatus(response.headers);
        if (status >= 200 && status <= 299)
            return response.body;

        const AString unescapedBody = UnescapeJsonString(response.body);
        const AString unescapedHeaders = UnescapeJsonString(response.headers);
        if (status == 401 && attempt == 0 && ReadServerTimestamp(unescapedBody))
            continue;
        QN_THROW(Quenta::exception(false)
                 << Quenta::MakeErrorMessage("Invalid kestel request [%s] with error: %s\nContent: %s",
                                             url.c_str(), Text(unescapedHeaders),
                                             Text(unescapedBody))
                 << Quenta::errinfo_err_number(status)
                 << Quenta::errinfo_err_code(String::ConvertToWideLenient(unescapedBody)));
    }
}

AString CServiceBase::UnescapeJsonString(AString text)
{
    if (text.IsNull())
        return text;
    text.Replace("\\u0022", "\"");
    text.Replace("\\u0027", "'");
    text.Replace("\\/", "/");
    return text;
}

bool CServiceBase::ReadServerTimestamp(AString body)
{
    Quenta::CJsonDocument document;
    document.Parse(body.IsNull() ? "" : body.c_str());
    const WString value = document.GetRoot()->GetItem(L"timestamp")->GetString();
    if (value.IsNullOrEmpty())
        return false;
    std::int64_t seconds = std::wcstoll(value.c_str(), nullptr, 10);
    const Quenta::CTime service =
        Quenta::CTime::FromTimestamp(seconds, Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL);
    const Quenta::CTime local = Now();
    m_nTimeOffset = Clamp32((service - local).GetTotalSeconds());
    return true;
}

} // namespace Kestel
