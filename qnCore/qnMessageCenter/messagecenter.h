// The process-wide router of messages: sources -> channels -> outputs, in handle order.
#pragma once

#include <qnCore/qnCommon/demangle.h>
#include <qnCore/qnMessageCenter/imessagechannel.h>
#include <qnCore/qnMessageCenter/imessageoutput.h>
#include <qnCore/qnMessageCenter/imessagesource.h>

#include <typeinfo>

namespace Quenta {
namespace MessageCenter {

class CMessageCenterImpl;
class CMessageCenterBuiltIns;
class CMessageSourceSimple;

class CMessageCenter
{
public:
    CMessageCenter();
    ~CMessageCenter();

    static CMessageCenter& Instance();

    int AddSource(IMessageSource* source, bool bOwned, const wchar_t* name);
    int AddChannel(IMessageChannel* channel, bool bOwned, const wchar_t* name);
    int AddOutput(IMessageOutput* output, bool bOwned, const wchar_t* name);
    int AddSource(IMessageSource* source, const wchar_t* name = nullptr);
    int AddChannel(IMessageChannel* channel, const wchar_t* name = nullptr);
    int AddOutput(IMessageOutput* output, const wchar_t* name = nullptr);

    void AttachMessageSourceChannelOutput(IMessageSource& source, IMessageChannel& channel,
                                          IMessageOutput& output);
    void AttachMessageSourceChannelOutput(int source, int channel, int output);
    void DisconnectMessageSourceChannelOutput(IMessageSource& source, IMessageChannel& channel,
                                              IMessageOutput& output);
    // 0 in any place matches every handle.
    void DisconnectMessageSourceChannelOutput(int source, int channel, int output);
    void DisconnectMessageSource(int handle);
    void DisconnectMessageSource(IMessageSource& source);
    void DisconnectMessageChannel(int handle);
    void DisconnectMessageChannel(IMessageChannel& channel);
    void DisconnectMessageOutput(int handle);
    void DisconnectMessageOutput(IMessageOutput& output);
    void RemoveMessageOutput(IMessageOutput& output, const wchar_t* name);

    bool HasMessageSource(const wchar_t* name) const;
    bool HasMessageChannel(const wchar_t* name) const;
    bool HasMessageOutput(const wchar_t* name) const;
    int GetMessageSourceHandle(const wchar_t* name) const;
    int GetMessageChannelHandle(const wchar_t* name) const;
    int GetMessageOutputHandle(const wchar_t* name) const;
    IMessageSource* GetMessageSource(const wchar_t* name) const;
    IMessageChannel* GetMessageChannel(const wchar_t* name) const;
    IMessageOutput* GetMessageOutput(const wchar_t* name) const;

    // The named output as class T; throws when there is none or it is of another class.
    template <class T>
    T& GetMessageOutputAs(const wchar_t* name) const
    {
        IMessageOutput* output = GetMessageOutput(name);
        if (!output)
            ThrowUnknownOutput(name);
        T* typed = dynamic_cast<T*>(output);
        if (!typed)
            ThrowWrongOutputType(Quenta::DemangleTypeName(typeid(T)).c_str(), name);
        return *typed;
    }

    // The source of that name, created (owned) when missing; null when it is of another class.
    CMessageSourceSimple* GetOrCreateNamedSource(const wchar_t* name);
    CMessageCenterBuiltIns& GetBuiltIns();
    CMessageCenterImpl& GetImpl() { return *m_pImpl; }

private:
    CMessageCenter(const CMessageCenter&) = delete;
    CMessageCenter& operator=(const CMessageCenter&) = delete;
    [[noreturn]] static void ThrowUnknownOutput(const wchar_t* name);
    [[noreturn]] static void ThrowWrongOutputType(const char* typeName, const wchar_t* name);

    CMessageCenterImpl* m_pImpl;
};

} // namespace MessageCenter
} // namespace Quenta
