#include <qnLibraries/qnRemoteService/services/security/remoteproxypasswordsecurity.h>

#include <qnLibraries/qnRemoteService/params.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnGfs/cryptointernalhelper.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTime/time.h>

#include <string>

namespace Quenta {
namespace RemoteService {

const char* const CRemoteProxyPasswordSecurity::kTimestampParameterName = "QN-Timestamp";
const char* const CRemoteProxyPasswordSecurity::kNonceParameterName = "QN-Nonce";

CRemoteProxyPasswordSecurity::CRemoteProxyPasswordSecurity(
    const String::CSmartString<wchar_t>& password)
{
    if (password.IsNullOrEmpty())
        QN_THROW(Quenta::exception(false)
                 << Quenta::MakeErrorMessage(L"The remote-service password must not be empty"));
    m_password = String::ConvertToNarrow(password);
}

CRemoteProxyPasswordSecurity::~CRemoteProxyPasswordSecurity() {}

String::CSmartString<char> CRemoteProxyPasswordSecurity::Sign(
    const String::CSmartString<char>& service, const String::CSmartString<char>& command,
    std::int64_t timestamp, const String::CSmartString<char>& nonce,
    const String::CSmartString<char>& passwordUtf8)
{
    std::string message;
    message.append(service.c_str(), std::size_t(service.GetLength()));
    message.push_back('\n');
    message.append(command.c_str(), std::size_t(command.GetLength()));
    message.push_back('\n');
    message.append(std::to_string(timestamp));
    message.push_back('\n');
    message.append(nonce.c_str(), std::size_t(nonce.GetLength()));
    return CCryptoInternalHelper::CalculateHmacSha256Text(
        message.data(), static_cast<int>(message.size()), passwordUtf8.c_str(),
        passwordUtf8.GetLength(), CCryptoInternalHelper::EncodingHex);
}

void CRemoteProxyPasswordSecurity::PrepareRequest(stRequestStruct& request)
{
    const std::int64_t stamp = CTime::Now().GetTimestamp(CTime::TIMESTAMP_UTC_TO_LOCAL);
    const String::CSmartString<char> random = CCryptoInternalHelper::GenerateRandomData(16, 0);
    const String::CSmartString<char> nonce = CCryptoInternalHelper::EncodeBytes(
        random.c_str(), random.GetLength(), CCryptoInternalHelper::EncodingHex);
    request.params[kPasswordParameterName].SetNarrow(
        Sign(request.strService, request.strCommand, stamp, nonce, m_password));
    request.params[kTimestampParameterName].SetNarrow(std::to_string(stamp).c_str());
    request.params[kNonceParameterName].SetNarrow(nonce);
}

} // namespace RemoteService
} // namespace Quenta
