// Runs the conversation of a client connection on the connected socket.
#pragma once

namespace Quenta {
namespace QtExt {

class CNetworkQtTcp;

class INetworkClientHandler
{
public:
    // The result becomes the client's result; context is what the caller handed to the client.
    virtual bool OnConnected(CNetworkQtTcp* socket, void* context) = 0;
    virtual ~INetworkClientHandler() {}
};

} // namespace QtExt
} // namespace Quenta
