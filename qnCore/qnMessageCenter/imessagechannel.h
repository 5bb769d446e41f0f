// A filter between a message source and its outputs.
#pragma once

namespace Quenta {
namespace MessageCenter {

class CMessageCenterImpl;
struct stMessageInfoCourier;

class IMessageChannel
{
public:
    IMessageChannel() noexcept : m_nHandle(0), m_pCenter(nullptr) {}
    virtual ~IMessageChannel() {}
    // Whether the message goes on to the outputs routed behind this channel.
    virtual bool Pass(const stMessageInfoCourier& message) = 0;

    int GetHandle() const { return m_nHandle; }
    CMessageCenterImpl* GetCenter() const { return m_pCenter; }

private:
    friend class CMessageCenterImpl;
    IMessageChannel(const IMessageChannel&) = delete;
    IMessageChannel& operator=(const IMessageChannel&) = delete;

    int m_nHandle;
    CMessageCenterImpl* m_pCenter;
};

} // namespace MessageCenter
} // namespace Quenta
