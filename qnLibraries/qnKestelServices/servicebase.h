// The base of the REST clients: signed JSON requests, the service's clock and its statuses.
#pragma once

#include <qnLibraries/qnKestelServices/connectionsettings.h>

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnTime/time.h>

#include <cstdint>

namespace Kestel {

class CServiceBase
{
public:
    typedef Quenta::CTime (*TClock)();

    // The settings are not owned and must outlive the client.
    explicit CServiceBase(stConnectionSettings* pSettings);
    virtual ~CServiceBase();

    // "code/version (os bitsbit; ver:build; number)", kept as UTF-8.
    void BuildUserAgent(String::CSmartString<wchar_t> applicationCode,
                        String::CSmartString<wchar_t> version,
                        String::CSmartString<wchar_t> osCode, String::CSmartString<wchar_t> osBits,
                        String::CSmartString<wchar_t> buildNumber, int nNumber);
    // The User-Agent of the requests.
    virtual String::CSmartString<char> GetText();

    // The answer body of a 2xx status. A GET without body, else a POST of it. Other statuses
    // throw with the status as error number (2147483646 when none is read); a 401 that tells
    // the service's time corrects the clock and is sent once more.
    String::CSmartString<char> SendRequest(String::CSmartString<char> path,
                                           String::CSmartString<char> body);
    // "\u0022", "\u0027" and "\/" undone; nothing else.
    static String::CSmartString<char> UnescapeJsonString(String::CSmartString<char> text);
    // True when the body's "timestamp" gives the service's time; sets the offset.
    bool ReadServerTimestamp(String::CSmartString<char> body);

    int GetTimeOffset() const { return m_nTimeOffset; }
    // Time-outs of each request, in seconds.
    void SetTimeouts(int nConnectSeconds, int nTotalSeconds);
    // The local clock; tests pin it.
    void SetClock(TClock pfnClock);
    // The signature of one request: HMAC-SHA256 under the signing key of
    // "stamp|url" or "stamp|url|body", as 64 lower-case hex characters.
    String::CSmartString<char> Sign(const String::CSmartString<char>& stampText,
                                    const String::CSmartString<char>& url,
                                    const String::CSmartString<char>& body) const;

protected:
    stConnectionSettings* m_pSettings;
    String::CSmartString<char> m_userAgent;
    std::int32_t m_nTimeOffset;

private:
    Quenta::CTime Now() const;

    int m_nConnectTimeout;
    int m_nTotalTimeout;
    TClock m_pfnClock;
};

} // namespace Kestel
