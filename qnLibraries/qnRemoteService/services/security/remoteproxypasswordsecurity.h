// Proxy side of the password security: proves knowledge of the shared password without sending
// it. "QN-Password" carries the hex HMAC-SHA256, keyed with the password, of the service, the
// command, a time stamp and a random nonce, which travel beside it.
#pragma once

#include <qnLibraries/qnRemoteService/services/iremoteproxysecurity.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>

namespace Quenta {
namespace RemoteService {

class CRemoteProxyPasswordSecurity : public IRemoteProxySecurity
{
public:
    static const char* const kTimestampParameterName;
    static const char* const kNonceParameterName;

    // Throws for an empty password: it would prove nothing.
    explicit CRemoteProxyPasswordSecurity(const String::CSmartString<wchar_t>& password);
    virtual ~CRemoteProxyPasswordSecurity();

    void PrepareRequest(stRequestStruct& request) override;

    // The proof for one request, hex.
    static String::CSmartString<char> Sign(const String::CSmartString<char>& service,
                                           const String::CSmartString<char>& command,
                                           std::int64_t timestamp,
                                           const String::CSmartString<char>& nonce,
                                           const String::CSmartString<char>& passwordUtf8);

private:
    String::CSmartString<char> m_password;
};

} // namespace RemoteService
} // namespace Quenta
