// A writer of messages (console, debugger, log file, or any class that wants to see them).
#pragma once

namespace Quenta {
namespace MessageCenter {

class CMessageCenterImpl;
struct stMessageInfoCourier;

class IMessageOutput
{
public:
    IMessageOutput() noexcept : m_nHandle(0) {}
    virtual ~IMessageOutput() {}
    // Called on the sender's thread; may throw, which ends the delivery of that message.
    virtual void WriteMessage(const stMessageInfoCourier& message) = 0;

    int GetHandle() const { return m_nHandle; }

private:
    friend class CMessageCenterImpl;
    IMessageOutput(const IMessageOutput&) = delete;
    IMessageOutput& operator=(const IMessageOutput&) = delete;

    int m_nHandle;
};

} // namespace MessageCenter
} // namespace Quenta
