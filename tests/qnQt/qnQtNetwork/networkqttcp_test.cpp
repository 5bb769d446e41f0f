/*
 * Checks the TCP socket class byte by byte against a raw peer that runs a small script for each
 * connection. Writes are compared with the bytes the peer received, and reads are fed hand-built
 * bytes, including split, short and oversized ones. The framings are a two-byte length, a
 * four-byte integer, a block transfer with total and block size, and plain bytes, with numbers in
 * big-endian order. Timeouts, error messages and progress traces are checked too. Tests declare
 * the peer before the socket, so the socket is destroyed first and a peer waiting for the close
 * can finish.
 */
#include <qnQt/qnQtNetwork/networkProtocol/networkqttcp.h>

#include "qnQt/qnQtNetwork/networktestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

using NetworkTest::CRawPeer;
using Quenta::QtExt::CNetworkQtTcp;
using String::CSmartString;

namespace {

std::string Str(const CSmartString<char>& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

// Tests that expect a read to run out of time pass a short ioTimeoutMs; the first constructor
// argument stays at 2000.
std::unique_ptr<CNetworkQtTcp> Connect(const CRawPeer& peer, int ioTimeoutMs = 2000)
{
    std::unique_ptr<CNetworkQtTcp> socket(new CNetworkQtTcp(2000, ioTimeoutMs));
    socket->ConnectToHost(CSmartString<wchar_t>(L"127.0.0.1"), peer.Port());
    return socket;
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // The unsigned type matters: where char is signed, a byte such as FE would be negative and
    // index before the table. As unsigned it gives digits 15 and 14, "FE".
    for (unsigned char ch : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[ch >> 4];
        text += digits[ch & 15];
    }
    return text;
}

} // namespace

TEST(CNetworkQtTcp, WritesEachFramingAsItsBytes)
{
    std::string received;
    {
        // Reads on until the socket closes: a peer that hung up before the last frame
        // arrived would make the socket's last write fail.
        CRawPeer peer([&](int s) { received = CRawPeer::Receive(s, 4096); });
        std::unique_ptr<CNetworkQtTcp> socket = Connect(peer);
        // Expected bytes up to the block transfer: 2 of length and 3 of "abc", then 4 for each
        // integer, 13 in all. The value -2 travels as two's complement, FF FF FF FE.
        socket->WriteBufferWithSize("abc", 3);
        socket->WriteInt32(1);
        socket->WriteInt32(-2);
        // Ten bytes in blocks of 4 go out as one 8-byte header, total 10 and block size 4,
        // followed by the data. The blocks of 4, 4 and 2 have no headers of their own.
        socket->WriteBufferBlocks("0123456789", 10, 4);
        socket->WriteString(CSmartString<char>("str"));
        socket->WriteBufferDirect("d\0", 2);
        // A block larger than the whole goes out as the whole.
        socket->WriteBufferBlocks("xy", 2, 4096);
    }
    EXPECT_EQ(Hex(received.substr(0, 13)), "00 03 61 62 63 00 00 00 01 FF FF FF FE");
    EXPECT_EQ(Hex(received.substr(13, 8)), "00 00 00 0A 00 00 00 04");
    // The 10 block bytes, "str" and the two bytes of the direct write follow each other with
    // nothing between them, 15 in all. WriteString therefore adds neither a length nor a
    // terminator.
    EXPECT_EQ(received.substr(21, 15), std::string("0123456789strd\0", 15));
    EXPECT_EQ(Hex(received.substr(36)), "00 00 00 02 00 00 00 02 78 79");
}

TEST(CNetworkQtTcp, ReadsEachFramingBack)
{
    CRawPeer peer([](int s) {
        // The literal is split before "abc" because a hex escape takes in all hex digits that
        // follow, and a, b and c are hex digits. The explicit length 9 keeps the leading zero
        // byte.
        CRawPeer::Send(s, std::string("\x00\x03" "abc" "\xFF\xFF\xFF\xFE", 9));
        CRawPeer::Send(s, std::string("\x00\x00\x00\x0A\x00\x00\x00\x04" "0123456789", 18));
        // A total of 0 with a block size of 0 is a valid empty transfer. The same block size with
        // a total of 16 is refused, as a later test shows.
        CRawPeer::Send(s, std::string("\x00\x00\x00\x00\x00\x00\x00\x00", 8));
        CRawPeer::Send(s, "direct");
        CRawPeer::WaitForClose(s);
    });
    std::unique_ptr<CNetworkQtTcp> socket = Connect(peer);
    EXPECT_EQ(Str(socket->ReadBufferWithSize()), "abc");
    EXPECT_EQ(socket->ReadInt32(), -2);
    EXPECT_EQ(Str(socket->ReadBufferBlocks()), "0123456789");
    EXPECT_EQ(Str(socket->ReadBufferBlocks()), "");
    EXPECT_EQ(Str(socket->ReadBufferDirect(6)), "direct");
}

TEST(CNetworkQtTcp, ASizedBufferSentInTwoPiecesArrivesWhole)
{
    const std::string payload(2000, 'p');
    CRawPeer peer([&](int s) {
        // 07 D0 is 7 * 256 + 208 = 2000. The first piece holds the 2 length bytes and 698 of the
        // payload, so the reader has to keep collecting until the announced size is there.
        const std::string message = std::string("\x07\xD0", 2) + payload;
        CRawPeer::Send(s, message.substr(0, 700));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        CRawPeer::Send(s, message.substr(700));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The integer is split as well: three zero bytes, then 2A, which makes 42. A read that
        // settled for the first three bytes would fail.
        CRawPeer::Send(s, std::string("\x00\x00\x00", 3));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        CRawPeer::Send(s, std::string("\x2A", 1));
        CRawPeer::WaitForClose(s);
    });
    std::unique_ptr<CNetworkQtTcp> socket = Connect(peer);
    EXPECT_EQ(Str(socket->ReadBufferWithSize()), payload);
    EXPECT_EQ(socket->ReadInt32(), 42);
}

TEST(CNetworkQtTcp, ASilentPeerTimesOutAfterTheRetries)
{
    CRawPeer peer([](int s) { CRawPeer::WaitForClose(s); });
    std::unique_ptr<CNetworkQtTcp> socket = Connect(peer, 100);
    // Capturing starts after the connection is made, so the text holds what is traced from the
    // read onwards.
    NetworkTest::CTraceCapture traces;
    const auto start = std::chrono::steady_clock::now();
    try {
        socket->ReadString();
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        // Searching with rfind from position 0 tests for a prefix. The port that follows differs
        // from run to run and is left out.
        EXPECT_EQ(MessageOf(e).rfind("Timeout [100 ms]. Can't read data (answer from server) "
                                     "[size: 10240] from server [127.0.0.1:",
                                     0),
                  0u)
            << MessageOf(e);
        EXPECT_FALSE(e.GetWriteMinidump());
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Three waits of 100 ms would end near 300 ms, so this bound requires a fourth: the first wait
    // plus one for each of the three retry traces. The upper bound is loose to allow for a busy
    // machine.
    EXPECT_GE(elapsed, std::chrono::milliseconds(350));
    EXPECT_LT(elapsed, std::chrono::milliseconds(2000));
    const std::string text = traces.Text();
    for (int left : {2, 1, 0}) {
        EXPECT_EQ(NetworkTest::CountOf(text, "Read connection timeout [100 ms], waiting " +
                                                 std::to_string(left) + "-more times"),
                  1)
            << text;
    }
}

TEST(CNetworkQtTcp, APartialBufferIsAReadDataError)
{
    CRawPeer peer([](int s) {
        // Announces 10 bytes (00 0A) and delivers 3. Once the wait runs out, the message must give
        // both sizes.
        CRawPeer::Send(s, std::string("\x00\x0A" "abc", 5));
        CRawPeer::WaitForClose(s);
    });
    std::unique_ptr<CNetworkQtTcp> socket = Connect(peer, 100);
    try {
        socket->ReadBufferWithSize();
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), "Read data error. Original size was [10b] but [3b] was retreived.");
    }
}

TEST(CNetworkQtTcp, RefusesOversizedWritesAndAnnouncements)
{
    std::string received;
    CRawPeer peer([&](int s) {
        // Takes the first byte before replying. If the refused write had sent its length or data,
        // that byte would not be the "!" compared at the end.
        received = CRawPeer::Receive(s, 1);
        // Three headers of total and block size: FFFFFFFF with 4096, 16 with 0, and 16 with 32. A
        // refused read has to consume exactly its own 8 bytes, or the next one would start inside
        // the wrong header.
        CRawPeer::Send(s, std::string("\xFF\xFF\xFF\xFF\x00\x00\x10\x00", 8));
        CRawPeer::Send(s, std::string("\x00\x00\x00\x10\x00\x00\x00\x00", 8));
        CRawPeer::Send(s, std::string("\x00\x00\x00\x10\x00\x00\x00\x20", 8));
        CRawPeer::WaitForClose(s);
    });
    std::unique_ptr<CNetworkQtTcp> socket = Connect(peer, 1000);
    const std::string big(70000, 'x');
    // 70000 does not fit the two-byte length, whose largest value is 65535, so the write must
    // throw. The connection stays usable for the direct write that follows.
    EXPECT_THROW(socket->WriteBufferWithSize(big.data(), long(big.size())), Quenta::exception);
    socket->WriteBufferDirect("!", 1);

    // The largest total the wire can announce (4 GiB; 5 GB does not fit 32 bits) is refused
    // before anything is allocated or awaited.
    const auto start = std::chrono::steady_clock::now();
    try {
        socket->ReadBufferBlocks();
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), "Transfer too large [4294967295 bytes, at most 16777216]");
    }
    // Staying under the 1000 ms read timeout shows that the refusal did not wait for data.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    for (const char* message : {"Invalid block size [0] for a transfer of [16 bytes]",
                                "Invalid block size [32] for a transfer of [16 bytes]"}) {
        try {
            socket->ReadBufferBlocks();
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(MessageOf(e), message);
        }
    }
    EXPECT_EQ(received, "!");
}

TEST(CNetworkQtTcp, TracesTheProgressOfLongBlockTransfers)
{
    const std::string data(100000, 'b');
    std::string received;
    std::string text;
    {
        // Both transfers together are 2 * (8 + 100000) = 200016 bytes, so the peer reads to the
        // end of the second one.
        CRawPeer peer([&](int s) { received = CRawPeer::Receive(s, 200016); });
        std::unique_ptr<CNetworkQtTcp> socket = Connect(peer);
        NetworkTest::CTraceCapture traces;
        // Four blocks of 25000 are too few to produce a progress trace, while the 100 blocks of
        // 1000 below do produce one.
        socket->WriteBufferBlocks(data.data(), 100000, 25000);
        EXPECT_EQ(traces.Text().find("Transfering"), std::string::npos);
        socket->WriteBufferBlocks(data.data(), 100000, 1000);
        text = traces.Text();
    }
    // Sizes are cut down to whole KB: 100000 / 1024 gives 97 and 1000 / 1024 gives 0.
    EXPECT_NE(text.find("Transfering 97 KB per 0 KB blocks ["), std::string::npos) << text;
    // Fifty marks, a bar at every tenth block; the last dot is the one of "] done.".
    EXPECT_EQ(NetworkTest::CountOf(text, "|"), 10);
    // Of the fifty marks 10 are bars, which leaves 40 dots, and the dot after "done" makes 41.
    EXPECT_EQ(NetworkTest::CountOf(text, "."), 41);
    EXPECT_NE(text.find("] done."), std::string::npos);
    // The header of the first transfer: 000186A0 is 100000 and 000061A8 is 25000.
    EXPECT_EQ(Hex(received.substr(0, 8)), "00 01 86 A0 00 00 61 A8");
    EXPECT_EQ(received.size(), 200016u);
}

TEST(CNetworkQtTcp, AFailedConnectionCarriesItsErrorCode)
{
    // Letting a peer take a port and then end gives a port number with no listener behind it. It
    // is copied out because the peer does not outlive the inner scope.
    int port = 0;
    {
        CRawPeer closed([](int) {});
        port = closed.Port();
        // Wake the peer so it ends at once.
        CNetworkQtTcp wake(1000, 1000);
        wake.ConnectToHost(CSmartString<wchar_t>(L"127.0.0.1"), port);
    }
    CNetworkQtTcp socket(500, 500);
    try {
        socket.ConnectToHost(CSmartString<wchar_t>(L"127.0.0.1"), port);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        // The text inside "Error: [" is not compared; the fixed wording, the port and the error
        // code are what callers can rely on.
        EXPECT_EQ(MessageOf(e).rfind("Timeout [500 ms]. Can't connect to server [127.0.0.1] and port [" +
                                         std::to_string(port) + "]. Error: [",
                                     0),
                  0u)
            << MessageOf(e);
        EXPECT_EQ(String::ConvertToStdString(e.GetErrorCode()), "NETWORK-CONNECTION-TIMEOUT");
    }
}

TEST(CNetworkQtTcp, NamesThePeerByAddressAndPort)
{
    CRawPeer peer([](int s) { CRawPeer::WaitForClose(s); });
    std::unique_ptr<CNetworkQtTcp> socket = Connect(peer);
    EXPECT_EQ(String::ConvertToStdString(socket->GetConnectionName()),
              "127.0.0.1:" + std::to_string(peer.Port()) + " (127.0.0.1)");
    socket->Disconnect();
}

TEST(CNetworkQtTcp, ReadsAStringUntilThePeerPauses)
{
    CRawPeer peer([](int s) {
        CRawPeer::Send(s, std::string(15000, 's'));
        CRawPeer::WaitForClose(s);
    });
    std::unique_ptr<CNetworkQtTcp> socket = Connect(peer);
    std::string text;
    // One read may return just part of the 15000 bytes, so the pieces are joined until the size is
    // reached. If data were missing, ReadString would throw on its timeout, so the loop cannot run
    // forever.
    while (text.size() < 15000)
        text += Str(socket->ReadString());
    EXPECT_EQ(text, std::string(15000, 's'));
}

TEST(CNetworkQtTcp, AShortStringReturnsAtOnce)
{
    CRawPeer peer([](int s) {
        CRawPeer::Send(s, "short answer");
        CRawPeer::WaitForClose(s);
    });
    std::unique_ptr<CNetworkQtTcp> socket = Connect(peer, 1000);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Str(socket->ReadString()), "short answer");
    // With a read timeout of 1000 ms, finishing under 800 ms shows that ReadString returns what
    // has arrived and does not wait out the timeout for more.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(800));
}
