#include <qnLibraries/qnRemoteService/transport/transportqthttpmediaaccessor.h>

#include <qnCore/qnCommon/exception.h>

namespace Quenta {
namespace RemoteService {

#define QN_NOT_IMPLEMENTED()                                                                   \
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"Not implemented"))

CTransportQtHttpMediaAccessor::CTransportQtHttpMediaAccessor(
    const String::CSmartString<wchar_t>& host, std::int32_t port, std::int32_t timeoutMs)
    : m_strHost(host), m_nPort(port), m_nTimeoutMs(timeoutMs)
{
}

String::CSmartString<wchar_t> CTransportQtHttpMediaAccessor::GetConnectionName()
{
    return String::FormatString(L"%ts:%d", m_strHost.c_str(), static_cast<int>(m_nPort));
}

String::CSmartString<char> CTransportQtHttpMediaAccessor::ReadBufferWithSize()
{
    QN_NOT_IMPLEMENTED();
}

void CTransportQtHttpMediaAccessor::WriteBufferWithSize(const char*, std::int32_t)
{
    QN_NOT_IMPLEMENTED();
}

void CTransportQtHttpMediaAccessor::WriteInt32(std::int32_t) { QN_NOT_IMPLEMENTED(); }

std::int32_t CTransportQtHttpMediaAccessor::ReadInt32() { QN_NOT_IMPLEMENTED(); }

void CTransportQtHttpMediaAccessor::WriteString(String::CSmartString<char>)
{
    QN_NOT_IMPLEMENTED();
}

String::CSmartString<char> CTransportQtHttpMediaAccessor::ReadString() { QN_NOT_IMPLEMENTED(); }

void CTransportQtHttpMediaAccessor::WriteBufferBlocks(const char*, std::uint32_t, std::uint32_t)
{
    QN_NOT_IMPLEMENTED();
}

String::CSmartString<char> CTransportQtHttpMediaAccessor::ReadBufferBlocks()
{
    QN_NOT_IMPLEMENTED();
}

String::CSmartString<char> CTransportQtHttpMediaAccessor::ReadBufferDirect(std::int32_t)
{
    QN_NOT_IMPLEMENTED();
}

void CTransportQtHttpMediaAccessor::WriteBufferDirect(const char*, std::int32_t)
{
    QN_NOT_IMPLEMENTED();
}

} // namespace RemoteService
} // namespace Quenta
