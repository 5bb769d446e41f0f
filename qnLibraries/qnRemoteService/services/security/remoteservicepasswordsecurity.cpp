#include <qnLibraries/qnRemoteService/services/security/remoteservicepasswordsecurity.h>

#include <qnLibraries/qnRemoteService/params.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/services/security/remoteproxypasswordsecurity.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTime/time.h>

#include <cryptopp/misc.h>

#include <cerrno>
#include <cstdlib>

namespace Quenta {
namespace RemoteService {

namespace {

void RemoveProof(stRequestStruct& request)
{
    request.params.Erase(kPasswordParameterName);
    request.params.Erase(CRemoteProxyPasswordSecurity::kTimestampParameterName);
    request.params.Erase(CRemoteProxyPasswordSecurity::kNonceParameterName);
}

// The narrow value of a parameter, empty when it is missing.
std::string Value(const stRequestStruct& request, const char* name)
{
    const stParams::const_iterator found = request.params.find(String::CSmartString<char>(name));
    if (found == request.params.end() || found->second.IsUnset())
        return std::string();
    const String::CSmartString<char> text = found->second.GetNarrowLenient();
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

} // namespace

CRemoteServicePasswordSecurity::CRemoteServicePasswordSecurity(
    const String::CSmartString<wchar_t>& password)
{
    if (password.IsNullOrEmpty())
        QN_THROW(Quenta::exception(false)
                 << Quenta::MakeErrorMessage(L"The remote-service password must not be empty"));
    m_password = String::ConvertToNarrow(password);
}

CRemoteServicePasswordSecurity::~CRemoteServicePasswordSecurity() {}

void CRemoteServicePasswordSecurity::OnRequest(stRequestStruct& request)
{
    RemoveProof(request);
}

bool CRemoteServicePasswordSecurity::IsValid(stRequestStruct& request)
{
    const std::string proof = Value(request, kPasswordParameterName);
    const std::string stampText = Value(request, CRemoteProxyPasswordSecurity::kTimestampParameterName);
    const std::string nonce = Value(request, CRemoteProxyPasswordSecurity::kNonceParameterName);
    if (proof.empty() || stampText.empty() || nonce.empty() || nonce.size() > 128)
        return false;
    errno = 0;
    char* end = nullptr;
    const long long stamp = std::strtoll(stampText.c_str(), &end, 10);
    if (errno != 0 || end == stampText.c_str() || *end != '\0')
        return false;
    const String::CSmartString<char> expected = CRemoteProxyPasswordSecurity::Sign(
        request.strService, request.strCommand, stamp,
        String::CSmartString<char>(nonce.c_str(), static_cast<int>(nonce.size())), m_password);
    if (std::size_t(expected.GetLength()) != proof.size() ||
        !CryptoPP::VerifyBufsEqual(reinterpret_cast<const CryptoPP::byte*>(expected.c_str()),
                                   reinterpret_cast<const CryptoPP::byte*>(proof.data()),
                                   proof.size()))
        return false;

    const std::int64_t now = CTime::Now().GetTimestamp(CTime::TIMESTAMP_UTC_TO_LOCAL);
    if (stamp < now - kMaxClockDifference || stamp > now + kMaxClockDifference)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_seenNonces.begin(); it != m_seenNonces.end();) {
        if (it->second < now - kMaxClockDifference)
            it = m_seenNonces.erase(it);
        else
            ++it;
    }
    if (m_seenNonces.count(nonce) != 0)
        return false;
    // Full of fresh nonces: refuse rather than forget one that could be replayed.
    if (m_seenNonces.size() >= kMaxRememberedNonces)
        return false;
    m_seenNonces[nonce] = stamp;
    return true;
}

void CRemoteServicePasswordSecurity::OnRequestWithValidation(stRequestStruct& request)
{
    if (!IsValid(request)) {
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     "Authentization error. Can't execute protected method [%s.%s].",
                     request.strService.c_str(), request.strCommand.c_str()));
    }
    RemoveProof(request);
}

} // namespace RemoteService
} // namespace Quenta
