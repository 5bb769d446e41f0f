// Serves the connections a TCP server accepts; called from several pool threads at once.
#pragma once

namespace boost {
class exception;
}

namespace Quenta {
namespace QtExt {

class CNetworkQtTcp;

class INetworkServerHandler
{
public:
    virtual bool OnClientConnection(CNetworkQtTcp* socket) = 0;
    // A failure of a connection that was not marked hidden.
    virtual void OnServerUnhandledException(boost::exception& e) = 0;
    virtual ~INetworkServerHandler() {}
};

} // namespace QtExt
} // namespace Quenta
