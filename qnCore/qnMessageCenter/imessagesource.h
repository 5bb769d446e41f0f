// A sender of messages, registered in a message center under a handle.
#pragma once

namespace Quenta {
namespace MessageCenter {

class CMessageCenterImpl;

class IMessageSource
{
public:
    IMessageSource() noexcept : m_nHandle(0), m_pCenter(nullptr) {}
    virtual ~IMessageSource() {}

    int GetHandle() const { return m_nHandle; }
    CMessageCenterImpl* GetCenter() const { return m_pCenter; }

private:
    friend class CMessageCenterImpl;
    IMessageSource(const IMessageSource&) = delete;
    IMessageSource& operator=(const IMessageSource&) = delete;

    int m_nHandle;
    CMessageCenterImpl* m_pCenter;
};

} // namespace MessageCenter
} // namespace Quenta
