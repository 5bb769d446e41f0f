#include <qnCore/qnMessageCenter/messagecenter.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messagecenterimpl.h>
#include <qnCore/qnMessageCenter/messagesourcesimple.h>

namespace Quenta {
namespace MessageCenter {

namespace {

void RequireHandles(const IMessageSource& source, const IMessageChannel& channel,
                    const IMessageOutput& output)
{
    if (source.GetHandle() == 0)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid source (source isn't attached to message center), handle is NULL"));
    if (channel.GetHandle() == 0)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid channel (channel isn't attached to message center), handle is NULL"));
    if (output.GetHandle() == 0)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid output (output isn't attached to message center), handle is NULL"));
}

} // namespace

CMessageCenter::CMessageCenter() : m_pImpl(new CMessageCenterImpl(this)) {}

CMessageCenter::~CMessageCenter()
{
    delete m_pImpl;
}

CMessageCenter& CMessageCenter::Instance()
{
    // Never destroyed, like the trace lock: exit-time destructors still trace. Every output
    // flushes after each message, so nothing waits in a buffer for a destructor.
    static CMessageCenter* const center = new CMessageCenter();
    return *center;
}

int CMessageCenter::AddSource(IMessageSource* source, bool bOwned, const wchar_t* name)
{
    Debug::CTraceTablesLock lock;
    return m_pImpl->AddSource(source, bOwned, name);
}

int CMessageCenter::AddChannel(IMessageChannel* channel, bool bOwned, const wchar_t* name)
{
    Debug::CTraceTablesLock lock;
    return m_pImpl->AddChannel(channel, bOwned, name);
}

int CMessageCenter::AddOutput(IMessageOutput* output, bool bOwned, const wchar_t* name)
{
    Debug::CTraceTablesLock lock;
    return m_pImpl->AddOutput(output, bOwned, name);
}

int CMessageCenter::AddSource(IMessageSource* source, const wchar_t* name)
{
    Debug::CTraceTablesLock lock;
    return m_pImpl->AddSource(source, false, name);
}

int CMessageCenter::AddChannel(IMessageChannel* channel, const wchar_t* name)
{
    Debug::CTraceTablesLock lock;
    return m_pImpl->AddChannel(channel, false, name);
}

int CMessageCenter::AddOutput(IMessageOutput* output, const wchar_t* name)
{
    Debug::CTraceTablesLock lock;
    return m_pImpl->AddOutput(output, false, name);
}

void CMessageCenter::AttachMessageSourceChannelOutput(IMessageSource& source,
                                                      IMessageChannel& channel,
                                                      IMessageOutput& output)
{
    Debug::CTraceTablesLock lock;
    RequireHandles(source, channel, output);
    m_pImpl->AttachMessageSourceChannelOutput(source.GetHandle(), channel.GetHandle(),
                                              output.GetHandle());
}

void CMessageCenter::AttachMessageSourceChannelOutput(int source, int channel, int output)
{
    Debug::CTraceTablesLock lock;
    m_pImpl->AttachMessageSourceChannelOutput(source, channel, output);
}

void CMessageCenter::DisconnectMessageSourceChannelOutput(IMessageSource& source,
                                                          IMessageChannel& channel,
                                                          IMessageOutput& output)
{
    Debug::CTraceTablesLock lock;
    RequireHandles(source, channel, output);
    m_pImpl->DisconnectMessageSourceChannelOutput(source.GetHandle(), channel.GetHandle(),
                                                  output.GetHandle());
}

void CMessageCenter::DisconnectMessageSourceChannelOutput(int source, int channel, int output)
{
    Debug::CTraceTablesLock lock;
    m_pImpl->DisconnectMessageSourceChannelOutput(source, channel, output);
}

void CMessageCenter::DisconnectMessageSource(int handle)
{
    Debug::CTraceTablesLock lock;
    m_pImpl->DisconnectMessageSourceChannelOutput(handle, 0, 0);
}

void CMessageCenter::DisconnectMessageSource(IMessageSource& source)
{
    Debug::CTraceTablesLock lock;
    DisconnectMessageSource(source.GetHandle());
}

void CMessageCenter::DisconnectMessageChannel(int handle)
{
    Debug::CTraceTablesLock lock;
    m_pImpl->DisconnectMessageSourceChannelOutput(0, handle, 0);
}

void CMessageCenter::DisconnectMessageChannel(IMessageChannel& channel)
{
    Debug::CTraceTablesLock lock;
    DisconnectMessageChannel(channel.GetHandle());
}

void CMessageCenter::DisconnectMessageOutput(int handle)
{
    Debug::CTraceTablesLock lock;
    m_pImpl->DisconnectMessageSourceChannelOutput(0, 0, handle);
}

void CMessageCenter::DisconnectMessageOutput(IMessageOutput& output)
{
    Debug::CTraceTablesLock lock;
    DisconnectMessageOutput(output.GetHandle());
}

void CMessageCenter::RemoveMessageOutput(IMessageOutput& output, const wchar_t* name)
{
    Debug::CTraceTablesLock lock;
    m_pImpl->RemoveMessageOutput(output.GetHandle(), name);
}

bool CMessageCenter::HasMessageSource(const wchar_t* name) const
{
    Debug::CTraceTablesLock lock;
    return m_pImpl->FindSource(name) != nullptr;
}

bool CMessageCenter::HasMessageChannel(const wchar_t* name) const
{
    Debug::CTraceTablesLock lock;
    return m_pImpl->FindChannel(name) != nullptr;
}

bool CMessageCenter::HasMessageOutput(const wchar_t* name) const
{
    Debug::CTraceTablesLock lock;
    return m_pImpl->FindOutput(name) != nullptr;
}

int CMessageCenter::GetMessageSourceHandle(const wchar_t* name) const
{
    Debug::CTraceTablesLock lock;
    IMessageSource* found = m_pImpl->FindSource(name);
    return found ? found->GetHandle() : 0;
}

int CMessageCenter::GetMessageChannelHandle(const wchar_t* name) const
{
    Debug::CTraceTablesLock lock;
    IMessageChannel* found = m_pImpl->FindChannel(name);
    return found ? found->GetHandle() : 0;
}

int CMessageCenter::GetMessageOutputHandle(const wchar_t* name) const
{
    Debug::CTraceTablesLock lock;
    IMessageOutput* found = m_pImpl->FindOutput(name);
    return found ? found->GetHandle() : 0;
}

IMessageSource* CMessageCenter::GetMessageSource(const wchar_t* name) const
{
    Debug::CTraceTablesLock lock;
    return m_pImpl->FindSource(name);
}

IMessageChannel* CMessageCenter::GetMessageChannel(const wchar_t* name) const
{
    Debug::CTraceTablesLock lock;
    return m_pImpl->FindChannel(name);
}

IMessageOutput* CMessageCenter::GetMessageOutput(const wchar_t* name) const
{
    Debug::CTraceTablesLock lock;
    return m_pImpl->FindOutput(name);
}

CMessageSourceSimple* CMessageCenter::GetOrCreateNamedSource(const wchar_t* name)
{
    Debug::CTraceTablesLock lock;
    if (!m_pImpl->FindSource(name)) {
        CMessageSourceSimple* created = new CMessageSourceSimple();
        m_pImpl->AddSource(created, true, String::CSmartString<wchar_t>(name).c_str());
    }
    return dynamic_cast<CMessageSourceSimple*>(m_pImpl->FindSource(name));
}

CMessageCenterBuiltIns& CMessageCenter::GetBuiltIns()
{
    Debug::CTraceTablesLock lock;
    return m_pImpl->GetBuiltIns();
}

void CMessageCenter::ThrowUnknownOutput(const wchar_t* name)
{
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                 L"Unknown output [%ts]", String::CSmartString<wchar_t>(name).c_str()));
}

void CMessageCenter::ThrowWrongOutputType(const char* typeName, const wchar_t* name)
{
    // The type name goes in as wide text: a narrow "%s" in a wide format fails on non-ASCII.
    const String::CSmartString<wchar_t> wideType = String::ConvertToWide(typeName);
    QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                 L"Invalid required output type [%ts] for output [%ts]", wideType.c_str(),
                 String::CSmartString<wchar_t>(name).c_str()));
}

} // namespace MessageCenter
} // namespace Quenta
