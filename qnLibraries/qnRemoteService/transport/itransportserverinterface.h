// A server transport: listens for connections and lets its protocol hand each request to the
// server's request receiver.
#pragma once

class QThread;

namespace Quenta {
namespace RemoteService {

class ICustomExceptionHandler;
class IProtocolEventHandler;

class ITransportServerInterface
{
public:
    explicit ITransportServerInterface(ICustomExceptionHandler* pHandler = nullptr)
        : m_pCustomExceptionHandler(pHandler)
    {
    }
    virtual ~ITransportServerInterface() {}
    virtual void SetServerHandle(IProtocolEventHandler* handle) {}
    virtual bool IsListening() = 0;
    virtual void StartListening(bool bBlocking) = 0;
    virtual void StopListening() = 0;
    virtual void MoveToThread(QThread* thread) {}

    // Throws "Exception handler not found" when there is none.
    ICustomExceptionHandler& GetCustomExceptionHandler() const;
    bool HasCustomExceptionHandler() const { return m_pCustomExceptionHandler != nullptr; }

protected:
    ICustomExceptionHandler* m_pCustomExceptionHandler;
};

} // namespace RemoteService
} // namespace Quenta
