/*
 * Keeps the handle and name tables of a message center and delivers messages through them.
 * Registration gives an object a handle counted from 1, attaching marks a source, channel and
 * output as connected, and Dispatch walks those routes, asking a channel before writing to its
 * outputs. Range checks compare a handle with the table size, so entries must stay once added;
 * removing an output only empties its pointer and clears its flags. No lock is taken here, so
 * callers must keep changes to the tables apart from deliveries.
 */
#include <qnCore/qnMessageCenter/messagecenterimpl.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/keepalivedeallocator.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>

namespace Quenta {
namespace MessageCenter {

namespace {

// Both kinds are held as shared pointers; for an object that is not owned, the custom deleter
// replaces the delete that would run when the last reference goes.
template <class T>
boost::shared_ptr<T> WrapObject(T* object, bool bOwned)
{
    if (bOwned)
        return boost::shared_ptr<T>(object);
    return boost::shared_ptr<T>(object, Quenta::KeepAliveDeallocator<T>());
}

// A null name is looked up as the null marker text.
String::CSmartString<wchar_t> LookupName(const wchar_t* name)
{
    return String::CSmartString<wchar_t>(name);
}

template <class T>
T* FindByName(const std::map<String::CSmartString<wchar_t>, boost::shared_ptr<T>>& names,
              const wchar_t* name)
{
    auto it = names.find(LookupName(name));
    return it == names.end() ? nullptr : it->second.get();
}

} // namespace

CMessageCenterImpl::CMessageCenterImpl(CMessageCenter* owner)
    : m_pOwner(owner), m_nBuiltInsWired(0), m_builtIns(owner)
{
}

CMessageCenterImpl::~CMessageCenterImpl() {}

void CMessageCenterImpl::ThrowInvalidSourceHandle(int handle)
{
    QN_THROW(Quenta::exception(true)
             << Quenta::MakeErrorMessage(L"Invalid source handle value [%d]", handle));
}

void CMessageCenterImpl::ThrowInvalidChannelHandle(int handle)
{
    QN_THROW(Quenta::exception(true)
             << Quenta::MakeErrorMessage(L"Invalid channel handle value [%d]", handle));
}

// A source that already has a handle keeps it, and bOwned and name are then ignored. Otherwise the
// handle is the table size plus one, so with two sources stored the next gets 3. A null name skips
// the name table; a name already in use moves to the new source, while the earlier one stays
// reachable by handle.
int CMessageCenterImpl::AddSource(IMessageSource* source, bool bOwned, const wchar_t* name)
{
    if (source->m_nHandle != 0)
        return source->m_nHandle;
    boost::shared_ptr<IMessageSource> held = WrapObject(source, bOwned);
    const int handle = int(m_sources.size()) + 1;
    source->m_nHandle = handle;
    source->m_pCenter = this;
    m_sources[handle] = held;
    if (name)
        m_sourceNames[String::CSmartString<wchar_t>(name)] = held;
    return handle;
}

int CMessageCenterImpl::AddChannel(IMessageChannel* channel, bool bOwned, const wchar_t* name)
{
    if (channel->m_nHandle != 0)
        return channel->m_nHandle;
    boost::shared_ptr<IMessageChannel> held = WrapObject(channel, bOwned);
    const int handle = int(m_channels.size()) + 1;
    channel->m_nHandle = handle;
    channel->m_pCenter = this;
    m_channels[handle] = held;
    if (name)
        m_channelNames[String::CSmartString<wchar_t>(name)] = held;
    return handle;
}

// Follows the handle and name rules of AddSource, but sets no center pointer on the output.
int CMessageCenterImpl::AddOutput(IMessageOutput* output, bool bOwned, const wchar_t* name)
{
    if (output->m_nHandle != 0)
        return output->m_nHandle;
    boost::shared_ptr<IMessageOutput> held = WrapObject(output, bOwned);
    const int handle = int(m_outputs.size()) + 1;
    output->m_nHandle = handle;
    m_outputs[handle] = held;
    if (name)
        m_outputNames[String::CSmartString<wchar_t>(name)] = held;
    return handle;
}

boost::shared_ptr<IMessageSource>& CMessageCenterImpl::GetSourceByHandle(int handle)
{
    auto it = m_sources.find(handle);
    if (it == m_sources.end())
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Invalid Source handle value [%d]", handle));
    return it->second;
}

boost::shared_ptr<IMessageChannel>& CMessageCenterImpl::GetChannelByHandle(int handle)
{
    auto it = m_channels.find(handle);
    if (it == m_channels.end())
        ThrowInvalidChannelHandle(handle);
    return it->second;
}

// A removed output still has its entry, so its handle gives an empty pointer instead of an
// exception.
boost::shared_ptr<IMessageOutput>& CMessageCenterImpl::GetOutputByHandle(int handle)
{
    auto it = m_outputs.find(handle);
    if (it == m_outputs.end())
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Invalid Output handle value [%d]", handle));
    return it->second;
}

CMessageCenterImpl::TChannelRoutes& CMessageCenterImpl::GetMapOfChannelsForSource(int source)
{
    // Checked before the lookup, because operator[] would add a route entry for a handle that was
    // never given out.
    if (source < 1 || source > int(m_sources.size()))
        ThrowInvalidSourceHandle(source);
    return m_routes[source];
}

CMessageCenterImpl::TOutputFlags&
CMessageCenterImpl::GetVectorOfOutputHandlesForChannel(TChannelRoutes& channels, int channel)
{
    if (channel < 1 || channel > int(m_channels.size()))
        ThrowInvalidChannelHandle(channel);
    return channels[channel];
}

// Both checks come before any route is touched, so a bad channel throws without leaving an empty
// entry for the source. The output handle is stored as given, and attaching the same three handles
// twice still delivers once.
void CMessageCenterImpl::AttachMessageSourceChannelOutput(int source, int channel, int output)
{
    if (channel < 1 || channel > int(m_channels.size()))
        ThrowInvalidChannelHandle(channel);
    if (source < 1 || source > int(m_sources.size()))
        ThrowInvalidSourceHandle(source);
    GetVectorOfOutputHandlesForChannel(GetMapOfChannelsForSource(source), channel)[output] = 1;
}

void CMessageCenterImpl::DisconnectMessageSourceChannelOutput(int source, int channel, int output)
{
    for (auto& bySource : m_routes) {
        if (source != 0 && bySource.first != source)
            continue;
        for (auto& byChannel : bySource.second) {
            if (channel != 0 && byChannel.first != channel)
                continue;
            for (auto& flag : byChannel.second) {
                if (output == 0 || flag.first == output)
                    flag.second = 0;
            }
        }
    }
}

// The handle must not be 0, which the disconnect below would take as every output.
void CMessageCenterImpl::RemoveMessageOutput(int handle, const wchar_t* name)
{
    DisconnectMessageSourceChannelOutput(0, 0, handle);
    // The entry stays with an empty pointer so that the table never shrinks: if output 2 of 3 were
    // erased, the next AddOutput would compute 2 + 1 and hand out 3 again.
    auto it = m_outputs.find(handle);
    if (it != m_outputs.end())
        it->second.reset();
    // The name table holds its own reference, so an owned output registered by name is not
    // destroyed until this entry goes too.
    if (name)
        m_outputNames.erase(String::CSmartString<wchar_t>(name));
}

IMessageSource* CMessageCenterImpl::FindSource(const wchar_t* name) const
{
    return FindByName(m_sourceNames, name);
}

IMessageChannel* CMessageCenterImpl::FindChannel(const wchar_t* name) const
{
    return FindByName(m_channelNames, name);
}

IMessageOutput* CMessageCenterImpl::FindOutput(const wchar_t* name) const
{
    return FindByName(m_outputNames, name);
}

// An output attached behind two passing channels gets the message twice.
void CMessageCenterImpl::Dispatch(int source, const stMessageInfoCourier& message)
{
    if (source < 1 || source > int(m_sources.size()))
        ThrowInvalidSourceHandle(source);
    // Only reads: a source without routes has no entry, and none is made for it here.
    auto routes = m_routes.find(source);
    if (routes == m_routes.end())
        return;
    for (const auto& byChannel : routes->second) {
        bool bAsked = false;
        for (const auto& flag : byChannel.second) {
            if (flag.second == 0)
                continue;
            // The channel is asked once per message, and only when it has a connected output. A
            // refusal leaves this channel's loop, and the next channel still gets its turn.
            if (!bAsked) {
                bAsked = true;
                auto channel = m_channels.find(byChannel.first);
                if (channel != m_channels.end() && channel->second
                    && !channel->second->Pass(message))
                    break;
            }
            auto output = m_outputs.find(flag.first);
            if (output != m_outputs.end() && output->second)
                output->second->WriteMessage(message);
        }
    }
}

// Channels are not asked, so a true result can still end with nothing written.
bool CMessageCenterImpl::HasConnectedOutput(int source) const
{
    // A bad handle is Dispatch's to report.
    if (source < 1 || source > int(m_sources.size()))
        return true;
    auto routes = m_routes.find(source);
    if (routes == m_routes.end())
        return false;
    for (const auto& byChannel : routes->second) {
        for (const auto& flag : byChannel.second) {
            if (flag.second == 0)
                continue;
            auto output = m_outputs.find(flag.first);
            if (output != m_outputs.end() && output->second)
                return true;
        }
    }
    return false;
}

CMessageCenterBuiltIns& CMessageCenterImpl::GetBuiltIns()
{
    // The flag is set before wiring, so a call made during Wire gets the built-ins back instead of
    // wiring them again.
    if (m_nBuiltInsWired == 0) {
        m_nBuiltInsWired = 1;
        m_builtIns.Wire();
    }
    return m_builtIns;
}

} // namespace MessageCenter
} // namespace Quenta
