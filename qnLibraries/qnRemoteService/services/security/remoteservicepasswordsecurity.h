// Service side of the password security: open commands lose the proof parameters, guarded
// commands run only with a valid, fresh and unused proof (see CRemoteProxyPasswordSecurity).
#pragma once

#include <qnLibraries/qnRemoteService/services/iremoteservicesecurity.h>

#include <qnCore/qnString/smartstring.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Quenta {
namespace RemoteService {

class CRemoteServicePasswordSecurity : public IRemoteServiceSecurity
{
public:
    // Proofs older or newer than this many seconds are refused.
    static const std::int64_t kMaxClockDifference = 300;
    // Nonces remembered within the window, at most.
    static const std::size_t kMaxRememberedNonces = 100000;

    // Throws for an empty password: it would let every request through.
    explicit CRemoteServicePasswordSecurity(const String::CSmartString<wchar_t>& password);
    virtual ~CRemoteServicePasswordSecurity();

    void OnRequest(stRequestStruct& request) override;
    void OnRequestWithValidation(stRequestStruct& request) override;

private:
    bool IsValid(stRequestStruct& request);

    String::CSmartString<char> m_password;
    std::mutex m_mutex;
    // Nonce to the stamp it came with.
    std::map<std::string, std::int64_t> m_seenNonces;
};

} // namespace RemoteService
} // namespace Quenta
