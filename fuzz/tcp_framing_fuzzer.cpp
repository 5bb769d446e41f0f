// The TCP framing reader: the input arrives from a loopback peer that then closes, and the
// first byte chooses the framings read from it; no size from the peer may make a read allocate
// past the cap or wait past its time-out.
#include "fuzzsupport.h"

#include <qnQt/qnQtNetwork/networkProtocol/networkqttcp.h>

#include <qnCore/qnCommon/exception.h>

#include <QtCore/QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int Listener(sockaddr_in& address)
{
    static int listener = -1;
    static sockaddr_in bound{};
    // The listener is opened on the first call and kept for the life of the process, so later
    // inputs only copy its address.
    if (listener < 0) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        bound.sin_family = AF_INET;
        bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&bound), sizeof(bound));
        ::listen(listener, 4);
        // The zeroed address asked for port 0, which lets the system pick a free one; getsockname
        // writes the chosen port back into bound for the peer to connect to.
        socklen_t length = sizeof(bound);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length);
    }
    address = bound;
    return listener;
}

void ReadFraming(Quenta::QtExt::CNetworkQtTcp& socket, int kind)
{
    switch (kind % 6) {
    case 0:
        socket.ReadBufferWithSize();
        break;
    case 1:
        socket.ReadInt32();
        break;
    case 2:
        socket.ReadBufferBlocks();
        break;
    case 3:
        socket.ReadString();
        break;
    case 4:
        // Passes kind itself, which is 4, 10, 16 and so on here, so the argument varies with the
        // input.
        socket.ReadBufferDirect(kind);
        break;
    default:
        socket.ReadBufferDirect(1);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // QCoreApplication keeps references to argc and argv, so they must live as long as the
    // application object does.
    static int argc = 1;
    static char name[] = "tcp_framing_fuzzer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    (void)app;
    // The input is sent before this thread reads any of it, so a send that filled the socket
    // buffers would block; the upper bound keeps the input small.
    if (size < 1 || size > 60000)
        return 0;

    sockaddr_in address{};
    const int listener = Listener(address);
    const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(peer);
        return 0;
    }
    // The connection already waits in the listener's backlog, which is why one thread can connect
    // first and accept afterwards.
    const int accepted = ::accept(listener, nullptr, nullptr);
    // Byte 0 only chooses the framings and is not sent; a one-byte input gives the reader a peer
    // that closes at once.
    std::size_t sent = 1;
    while (sent < size) {
        const ssize_t n = ::send(peer, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += std::size_t(n);
    }
    ::shutdown(peer, SHUT_WR);
    {
        Quenta::QtExt::CNetworkQtTcp socket(50, 20);
        socket.SetMaxTransferSize(1u << 20);
        try {
            socket.ConnectToDescriptor(accepted);
            // For a first byte of 13 the kinds are 13, 7, 5, 4, 17, 11, 9, 8, which select cases
            // 1, 1, 5, 4, 5, 5, 3, 2. The first exception ends the sequence.
            for (int i = 0; i < 8; ++i)
                ReadFraming(socket, (data[0] >> (i % 4)) + i);
        } catch (const Quenta::exception&) {
            // Short, oversized and missing data are refused.
        }
    }
    ::close(peer);
    return 0;
}
