// Opens one connection, hands the connected socket to a handler and closes it again.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <QtCore/QObject>

namespace Quenta {
namespace QtExt {

class INetworkClientHandler;

class CNetworkQtTcpClient : public QObject
{
    Q_OBJECT

public:
    // The time-out serves as connection and I/O time-out; the second one is kept only.
    CNetworkQtTcpClient(String::CSmartString<wchar_t> host, long port, int timeoutMs,
                        int secondTimeoutMs, QObject* parent = nullptr);
    ~CNetworkQtTcpClient() override;

    // The handler's result; a failed connection throws.
    bool Execute(INetworkClientHandler* handler, void* context);
    bool ProceedConnection(INetworkClientHandler* handler, void* context)
    {
        return Execute(handler, context);
    }

private:
    String::CSmartString<wchar_t> m_strHost;
    long m_nPort;
    int m_nTimeoutMs;
    int m_nSecondTimeoutMs;
};

} // namespace QtExt
} // namespace Quenta
