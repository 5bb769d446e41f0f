// The tables of a message center: sources, channels and outputs by handle and name, and routes.
#pragma once

#include <qnCore/qnMessageCenter/imessagechannel.h>
#include <qnCore/qnMessageCenter/imessageoutput.h>
#include <qnCore/qnMessageCenter/imessagesource.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <map>

namespace Quenta {
namespace MessageCenter {

class CMessageCenter;
struct stMessageInfoCourier;

class CMessageCenterImpl
{
public:
    typedef std::map<int, int> TOutputFlags;                // output handle -> 1 connected, 0 not
    typedef std::map<int, TOutputFlags> TChannelRoutes;     // channel handle -> outputs
    typedef std::map<int, TChannelRoutes> TRoutes;          // source handle -> channels
    typedef String::CSmartString<wchar_t> TName;

    explicit CMessageCenterImpl(CMessageCenter* owner);
    ~CMessageCenterImpl();

    int AddSource(IMessageSource* source, bool bOwned, const wchar_t* name);
    int AddChannel(IMessageChannel* channel, bool bOwned, const wchar_t* name);
    int AddOutput(IMessageOutput* output, bool bOwned, const wchar_t* name);

    boost::shared_ptr<IMessageSource>& GetSourceByHandle(int handle);
    boost::shared_ptr<IMessageChannel>& GetChannelByHandle(int handle);
    boost::shared_ptr<IMessageOutput>& GetOutputByHandle(int handle);

    // Created empty when missing; the handle must be a registered one.
    TChannelRoutes& GetMapOfChannelsForSource(int source);
    TOutputFlags& GetVectorOfOutputHandlesForChannel(TChannelRoutes& channels, int channel);

    void AttachMessageSourceChannelOutput(int source, int channel, int output);
    // 0 in any place matches every handle.
    void DisconnectMessageSourceChannelOutput(int source, int channel, int output);
    void RemoveMessageOutput(int handle, const wchar_t* name);

    IMessageSource* FindSource(const wchar_t* name) const;
    IMessageChannel* FindChannel(const wchar_t* name) const;
    IMessageOutput* FindOutput(const wchar_t* name) const;

    // Delivers to every connected output behind a passing channel, in handle order. Reads the
    // tables only, so concurrent deliveries never change them.
    void Dispatch(int source, const stMessageInfoCourier& message);
    // False only when a registered source has no connected output: nothing would take its
    // message, so there is no need to make one.
    bool HasConnectedOutput(int source) const;

    CMessageCenterBuiltIns& GetBuiltIns();
    CMessageCenter* GetOwner() const { return m_pOwner; }

    static void ThrowInvalidSourceHandle(int handle);
    static void ThrowInvalidChannelHandle(int handle);

private:
    CMessageCenterImpl(const CMessageCenterImpl&) = delete;
    CMessageCenterImpl& operator=(const CMessageCenterImpl&) = delete;

    // Destroyed in reverse order: built-ins first, sources last.
    std::map<int, boost::shared_ptr<IMessageSource>> m_sources;
    std::map<TName, boost::shared_ptr<IMessageSource>> m_sourceNames;
    std::map<int, boost::shared_ptr<IMessageOutput>> m_outputs;
    std::map<TName, boost::shared_ptr<IMessageOutput>> m_outputNames;
    std::map<int, boost::shared_ptr<IMessageChannel>> m_channels;
    std::map<TName, boost::shared_ptr<IMessageChannel>> m_channelNames;
    TRoutes m_routes;
    CMessageCenter* m_pOwner;
    int m_nBuiltInsWired;
    CMessageCenterBuiltIns m_builtIns;
};

} // namespace MessageCenter
} // namespace Quenta
