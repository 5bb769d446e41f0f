/*
 * Stores each write as one entry at the back of a queue and takes one entry from the front for
 * each read. Reads must therefore follow the order of the writes; sizes and block limits given to
 * a reader or writer do not split entries.
 */
#include <qnLibraries/qnRemoteService/transport/transportunittestmediaaccessor.h>

#include <qnCore/qnCommon/exception.h>

#include <cstdlib>

namespace Quenta {
namespace RemoteService {

String::CSmartString<wchar_t> CTransportUnitTestMediaAccessor::GetConnectionName()
{
    return String::CSmartString<wchar_t>(L"unit-test-accessor");
}

void CTransportUnitTestMediaAccessor::WriteBufferWithSize(const char* data, std::int32_t length)
{
    WriteBufferDirect(data, length);
}

void CTransportUnitTestMediaAccessor::WriteInt32(std::int32_t value)
{
    // The marker travels as a null entry, other numbers as decimal text: 42 is queued as "42" and
    // read back as 42.
    if (value == 2147483646)
        m_queue.push_back(String::CSmartString<char>(static_cast<const char*>(nullptr)));
    else
        m_queue.push_back(String::FormatString("%d", int(value)));
}

std::int32_t CTransportUnitTestMediaAccessor::ReadInt32()
{
    const String::CSmartString<char> entry = ReadString();
    if (entry.IsNull())
        return 2147483646;
    // Text that does not start with a number reads as 0.
    return static_cast<std::int32_t>(std::strtol(entry.c_str(), nullptr, 10));
}

void CTransportUnitTestMediaAccessor::WriteString(String::CSmartString<char> text)
{
    m_queue.push_back(text);
}

String::CSmartString<char> CTransportUnitTestMediaAccessor::ReadString()
{
    if (m_queue.empty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Nothing to read in the unit-test accessor"));
    }
    const String::CSmartString<char> entry = m_queue.front();
    m_queue.pop_front();
    return entry;
}

void CTransportUnitTestMediaAccessor::WriteBufferBlocks(const char* data, std::uint32_t totalSize,
                                                        std::uint32_t)
{
    WriteBufferDirect(data, static_cast<std::int32_t>(totalSize));
}

void CTransportUnitTestMediaAccessor::WriteBufferDirect(const char* data, std::int32_t length)
{
    // Without data or with a length below 1 an empty entry is still queued, so the matching read
    // finds something to take.
    if (length > 0 && data)
        m_queue.push_back(String::CSmartString<char>(data, length));
    else
        m_queue.push_back(String::CSmartString<char>(""));
}

} // namespace RemoteService
} // namespace Quenta
