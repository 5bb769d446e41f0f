#include <qnQt/qnQtNetwork/networkProtocol/networkqttcp.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QDataStream>
#include <QtCore/QElapsedTimer>
#include <QtCore/QtEndian>
#include <QtNetwork/QHostAddress>

#include <algorithm>

namespace Quenta {
namespace QtExt {

const wchar_t* const CNetworkQtTcp::kMaxTransferSizeSetting = L"cfg/network/maxTransferSize";

namespace {

std::uint32_t ConfiguredMaxTransferSize()
{
    CSettings* pSettings = CSettings::Instance();
    if (!pSettings->HasStorages())
        return CNetworkQtTcp::kDefaultMaxTransferSize;
    const int value =
        pSettings->GetValue(String::CSmartString<wchar_t>(CNetworkQtTcp::kMaxTransferSizeSetting),
                            int(CNetworkQtTcp::kDefaultMaxTransferSize));
    return value > 0 ? std::uint32_t(value) : CNetworkQtTcp::kDefaultMaxTransferSize;
}

String::CSmartString<wchar_t> Wide(const QString& text)
{
    return String::FromQString(text);
}

// A failure of the network is no crash: no dump.
Quenta::exception NetworkException()
{
    return Quenta::exception(false);
}

} // namespace

CNetworkQtTcp::CNetworkQtTcp(int connectionTimeoutMs, int ioTimeoutMs)
    : QTcpSocket(nullptr), m_pStream(nullptr), m_nConnectionTimeoutMs(connectionTimeoutMs),
      m_nIoTimeoutMs(ioTimeoutMs), m_nMaxTransferSize(ConfiguredMaxTransferSize())
{
}

CNetworkQtTcp::~CNetworkQtTcp()
{
    Disconnect();
    delete m_pStream;
}

void CNetworkQtTcp::Disconnect()
{
    if (state() != QAbstractSocket::UnconnectedState) {
        disconnectFromHost();
        // A peer that never closes must not hold the thread for long.
        if (state() != QAbstractSocket::UnconnectedState)
            waitForDisconnected(std::min(30000, std::max(m_nIoTimeoutMs, 100)));
    }
    abort();
}

QDataStream& CNetworkQtTcp::GetStream()
{
    if (!m_pStream) {
        m_pStream = new QDataStream(this);
        m_pStream->setVersion(QDataStream::Qt_4_0);
    }
    return *m_pStream;
}

String::CSmartString<wchar_t> CNetworkQtTcp::GetLocalName() const
{
    return String::FormatString(L"%ts:%d", Wide(localAddress().toString()).c_str(),
                                int(localPort()));
}

String::CSmartString<wchar_t> CNetworkQtTcp::GetConnectionName() const
{
    String::CSmartString<wchar_t> name(L"");
    if (!peerName().isEmpty())
        name = String::FormatString(L" (%ts)", Wide(peerName()).c_str());
    return String::FormatString(L"%ts:%d%ts", Wide(peerAddress().toString()).c_str(),
                                int(peerPort()), name.c_str());
}

void CNetworkQtTcp::ConnectToHost(String::CSmartString<wchar_t> host, long port)
{
    connectToHost(String::ToQStringLenient(host), quint16(port), QIODevice::ReadWrite);
    if (!waitForConnected(m_nConnectionTimeoutMs)) {
        QN_THROW(NetworkException()
                 << Quenta::MakeErrorMessage(
                        L"Timeout [%d ms]. Can't connect to server [%ts] and port [%d]. Error: "
                        L"[%d - %ts]",
                        m_nConnectionTimeoutMs, host.c_str(), int(port), int(error()),
                        Wide(errorString()).c_str())
                 << Quenta::errinfo_err_code(
                        String::CSmartString<wchar_t>(L"NETWORK-CONNECTION-TIMEOUT")));
    }
}

void CNetworkQtTcp::ConnectToDescriptor(qintptr descriptor)
{
    if (!setSocketDescriptor(descriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        QN_THROW(NetworkException() << Quenta::MakeErrorMessage(
                     L"Error connection to socket descriptor [%d]. Error: %d - %ts",
                     int(descriptor), int(error()), Wide(errorString()).c_str()));
    }
}

bool CNetworkQtTcp::WaitForDataWritten(long size, String::CSmartString<wchar_t> what, int retries)
{
    if (size < 0)
        return true;
    int left = retries;
    while (bytesToWrite() > 0) {
        if (waitForBytesWritten(m_nIoTimeoutMs))
            continue;
        if (state() == QAbstractSocket::ConnectedState && left > 0) {
            --left;
            QN_TRACEW(Quenta::Debug::TraceTypeLog,
                      L"Write connection timeout [%d ms], waiting %d-more times\n", m_nIoTimeoutMs,
                      left);
            continue;
        }
        QN_THROW(NetworkException() << Quenta::MakeErrorMessage(
                     L"Timeout [%d ms]. Can't write data (%ts) [size: %d] to server [%ts]. "
                     L"Error: [%d - %ts]",
                     m_nIoTimeoutMs, what.c_str(), int(size), GetConnectionName().c_str(),
                     int(error()), Wide(errorString()).c_str()));
    }
    return true;
}

bool CNetworkQtTcp::WaitForDataRead(long size, String::CSmartString<wchar_t> what, int retries)
{
    return WaitForData(size, size, what.c_str(), retries);
}

bool CNetworkQtTcp::WaitForData(long size, long needed, const wchar_t* what, int retries)
{
    if (size < 0 || bytesAvailable() >= needed)
        return true;
    // New data never extends the wait past the time all retries would take.
    QElapsedTimer clock;
    clock.start();
    const qint64 deadline = qint64(m_nIoTimeoutMs) * (retries + 1);
    int left = retries;
    while (bytesAvailable() < needed) {
        const qint64 remaining = deadline - clock.elapsed();
        if (remaining <= 0 || state() != QAbstractSocket::ConnectedState)
            break;
        if (waitForReadyRead(int(std::min<qint64>(remaining, m_nIoTimeoutMs))))
            continue;
        if (state() != QAbstractSocket::ConnectedState || left <= 0)
            break;
        --left;
        QN_TRACEW(Quenta::Debug::TraceTypeLog,
                  L"Read connection timeout [%d ms], waiting %d-more times\n", m_nIoTimeoutMs,
                  left);
    }
    if (bytesAvailable() > 0)
        return true;
    ThrowReadTimeout(size, what);
}

void CNetworkQtTcp::ThrowReadTimeout(long size, const wchar_t* what)
{
    QN_THROW(NetworkException() << Quenta::MakeErrorMessage(
                 L"Timeout [%d ms]. Can't read data (%ts) [size: %d] from server [%ts]. Error: "
                 L"[%d - %ts]",
                 m_nIoTimeoutMs, what, int(size), GetConnectionName().c_str(), int(error()),
                 Wide(errorString()).c_str()));
}

void CNetworkQtTcp::ThrowShortRead(qint64 expected, qint64 received)
{
    QN_THROW(NetworkException() << Quenta::MakeErrorMessage(
                 L"Read data error. Original size was [%db] but [%db] was retreived.",
                 int(expected), int(received)));
}

void CNetworkQtTcp::WriteAll(const char* data, qint64 size, const wchar_t* what)
{
    if (size > 0 && write(data, size) != size) {
        QN_THROW(NetworkException() << Quenta::MakeErrorMessage(
                     L"Can't write data (%ts) [size: %d] to server [%ts]. Error: [%d - %ts]",
                     what, int(size), GetConnectionName().c_str(), int(error()),
                     Wide(errorString()).c_str()));
    }
    WaitForDataWritten(long(size), String::CSmartString<wchar_t>(what), kRetries);
}

QByteArray CNetworkQtTcp::ReadExactly(qint64 count, const wchar_t* what)
{
    QByteArray result;
    if (count <= 0)
        return result;
    WaitForDataRead(long(count), String::CSmartString<wchar_t>(what), kRetries);
    result = read(count);
    return result;
}

void CNetworkQtTcp::WriteBufferDirect(const char* data, long size)
{
    WriteAll(data, size, L"write buffer content");
}

String::CSmartString<char> CNetworkQtTcp::ReadBufferDirect(long size)
{
    if (size > 0 && std::uint64_t(size) > m_nMaxTransferSize) {
        QN_THROW(NetworkException() << Quenta::MakeErrorMessage(
                     L"Transfer too large [%ld bytes, at most %u]", size, m_nMaxTransferSize));
    }
    const QByteArray bytes = ReadExactly(size, L"answer from server");
    if (bytes.size() < size)
        ThrowShortRead(size, bytes.size());
    return String::CSmartString<char>(bytes.constData(), bytes.size());
}

void CNetworkQtTcp::WriteBufferWithSize(const char* data, long size)
{
    if (size < 0 || size > 65535) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Buffer of [%ld bytes] can't be sent with a 16-bit size (at most 65535)",
                     size));
    }
    uchar header[2];
    qToBigEndian<quint16>(quint16(size), header);
    WriteAll(reinterpret_cast<const char*>(header), 2, L"write buffer size");
    WriteAll(data, size, L"write buffer content");
}

String::CSmartString<char> CNetworkQtTcp::ReadBufferWithSize()
{
    const QByteArray header = ReadExactly(2, L"read buffer size");
    if (header.size() < 2)
        ThrowShortRead(2, header.size());
    const quint16 size = qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(header.constData()));
    const QByteArray bytes = ReadExactly(size, L"read buffer content");
    if (bytes.size() < size)
        ThrowShortRead(size, bytes.size());
    return String::CSmartString<char>(bytes.constData(), bytes.size());
}

void CNetworkQtTcp::WriteInt32(int value)
{
    uchar bytes[4];
    qToBigEndian<qint32>(qint32(value), bytes);
    WriteAll(reinterpret_cast<const char*>(bytes), 4, L"write int32");
}

long CNetworkQtTcp::ReadInt32()
{
    const QByteArray bytes = ReadExactly(4, L"read int32");
    if (bytes.size() < 4)
        ThrowShortRead(4, bytes.size());
    return qFromBigEndian<qint32>(reinterpret_cast<const uchar*>(bytes.constData()));
}

void CNetworkQtTcp::WriteString(String::CSmartString<char> text)
{
    WriteAll(text.c_str(), text.GetLength(), L"write buffer content");
}

String::CSmartString<char> CNetworkQtTcp::ReadString()
{
    // The first data ends the wait: a string has no length to wait for.
    WaitForData(kStringChunk, 1, L"answer from server", kRetries);
    QByteArray result;
    while (result.size() < qint64(m_nMaxTransferSize)) {
        const qint64 room = qint64(m_nMaxTransferSize) - result.size();
        const qint64 piece = std::min<qint64>({bytesAvailable(), qint64(kStringChunk), room});
        if (piece > 0)
            result += read(piece);
        if (!isOpen())
            break;
        if (bytesAvailable() > 0)
            continue;
        if (state() != QAbstractSocket::ConnectedState || !waitForReadyRead(0))
            break;
    }
    return String::CSmartString<char>(result.constData(), result.size());
}

void CNetworkQtTcp::WriteBufferBlocks(const char* data, unsigned int size, unsigned int blockSize)
{
    if (size > 0 && blockSize == 0) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Invalid block size [0] for [%u bytes]", size));
    }
    // The reader refuses blocks larger than the whole.
    blockSize = std::min(blockSize, size);
    const bool bProgress = blockSize > 0 && size / blockSize > 5;
    uchar header[8];
    qToBigEndian<quint32>(size, header);
    qToBigEndian<quint32>(blockSize, header + 4);
    WriteAll(reinterpret_cast<const char*>(header), 8, L"write buffer and block size");
    if (bProgress) {
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"Transfering %d KB per %d KB blocks [",
                  int(size >> 10), int(blockSize >> 10));
    }
    const unsigned int blocks = std::max(1u, blockSize ? size / blockSize : 1u);
    const unsigned int dotStep = std::max(1u, blocks / 50);
    const unsigned int barStep = std::max(1u, blocks / 10);
    unsigned int written = 0;
    while (written < size) {
        const unsigned int piece = std::min(blockSize, size - written);
        WriteAll(data + written, piece, L"write buffer block");
        written += piece;
        const unsigned int block = std::max(1u, written / blockSize);
        if (bProgress && block % dotStep == 0)
            QN_TRACEW(Quenta::Debug::TraceTypeLog, block % barStep == 0 ? L"|" : L".");
    }
    if (bProgress)
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"] done.\n");
}

String::CSmartString<char> CNetworkQtTcp::ReadBufferBlocks()
{
    const QByteArray header = ReadExactly(8, L"read buffer and block size");
    if (header.size() < 8)
        ThrowShortRead(8, header.size());
    const uchar* p = reinterpret_cast<const uchar*>(header.constData());
    const quint32 total = qFromBigEndian<quint32>(p);
    const quint32 blockSize = qFromBigEndian<quint32>(p + 4);
    // Checked before anything is allocated: the peer chooses these numbers.
    if (total > m_nMaxTransferSize) {
        QN_THROW(NetworkException() << Quenta::MakeErrorMessage(
                     L"Transfer too large [%u bytes, at most %u]", unsigned(total),
                     unsigned(m_nMaxTransferSize)));
    }
    if (total > 0 && (blockSize == 0 || blockSize > total)) {
        QN_THROW(NetworkException() << Quenta::MakeErrorMessage(
                     L"Invalid block size [%u] for a transfer of [%u bytes]", unsigned(blockSize),
                     unsigned(total)));
    }
    QByteArray result;
    result.reserve(int(total));
    while (quint32(result.size()) < total) {
        const quint32 piece = std::min<quint32>(blockSize, total - quint32(result.size()));
        const QByteArray bytes = ReadExactly(piece, L"read buffer block");
        result += bytes;
        if (quint32(bytes.size()) < piece)
            ThrowShortRead(total, result.size());
    }
    return String::CSmartString<char>(result.constData(), result.size());
}

} // namespace QtExt
} // namespace Quenta
