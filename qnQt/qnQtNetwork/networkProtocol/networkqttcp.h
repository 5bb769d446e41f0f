// The blocking TCP socket of the framework: connects or adopts an accepted socket and moves data
// with timed waits and retries, so a thread without an event loop can hold a conversation.
// Framings: raw bytes, 16-bit sized buffers, 32-bit integers, strings and block transfers.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <QtNetwork/QTcpSocket>

#include <cstdint>

class QDataStream;

namespace Quenta {
namespace QtExt {

class CNetworkQtTcp : public QTcpSocket
{
public:
    // Cap of a block transfer's announced total and of a string read (bytes).
    static const wchar_t* const kMaxTransferSizeSetting;
    static const std::uint32_t kDefaultMaxTransferSize = 16u * 1024u * 1024u;
    static const int kStringChunk = 10240;
    static const int kRetries = 3;

    CNetworkQtTcp(int connectionTimeoutMs, int ioTimeoutMs);
    ~CNetworkQtTcp() override;

    void Disconnect();
    // Big-endian, format version 7; created on first use.
    QDataStream& GetStream();
    String::CSmartString<wchar_t> GetLocalName() const;
    // Peer address, port and, when the peer has a name, " (name)".
    String::CSmartString<wchar_t> GetConnectionName() const;

    void ConnectToHost(String::CSmartString<wchar_t> host, long port);
    void ConnectToDescriptor(qintptr descriptor);

    // True when everything written has left, else throws after the retries.
    bool WaitForDataWritten(long size, String::CSmartString<wchar_t> what, int retries);
    // True once size bytes are readable or, at the deadline, when some are; throws when
    // nothing arrived.
    bool WaitForDataRead(long size, String::CSmartString<wchar_t> what, int retries);

    void WriteBufferDirect(const char* data, long size);
    String::CSmartString<char> ReadBufferDirect(long size);
    // At most 65535 bytes: the length field has 16 bits.
    void WriteBufferWithSize(const char* data, long size);
    String::CSmartString<char> ReadBufferWithSize();
    void WriteInt32(int value);
    long ReadInt32();
    void WriteString(String::CSmartString<char> text);
    // What has arrived by the time the peer pauses, up to the transfer cap.
    String::CSmartString<char> ReadString();
    void WriteBufferBlocks(const char* data, unsigned int size, unsigned int blockSize);
    String::CSmartString<char> ReadBufferBlocks();

    int GetConnectionTimeout() const { return m_nConnectionTimeoutMs; }
    int GetIoTimeout() const { return m_nIoTimeoutMs; }
    // The cap of this socket; the setting's value unless set here.
    std::uint32_t GetMaxTransferSize() const { return m_nMaxTransferSize; }
    void SetMaxTransferSize(std::uint32_t bytes) { m_nMaxTransferSize = bytes; }

private:
    void WriteAll(const char* data, qint64 size, const wchar_t* what);
    // Waits for needed bytes; size is what the messages name.
    bool WaitForData(long size, long needed, const wchar_t* what, int retries);
    // Reads exactly count bytes, waiting until they have arrived or the deadline passed.
    QByteArray ReadExactly(qint64 count, const wchar_t* what);
    [[noreturn]] void ThrowReadTimeout(long size, const wchar_t* what);
    [[noreturn]] void ThrowShortRead(qint64 expected, qint64 received);

    QDataStream* m_pStream;
    int m_nConnectionTimeoutMs;
    int m_nIoTimeoutMs;
    std::uint32_t m_nMaxTransferSize;
};

} // namespace QtExt
} // namespace Quenta
