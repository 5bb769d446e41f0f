/*
 * Runs GET and POST requests synchronously over QNetworkAccessManager: the caller waits in a
 * nested event loop while the answer streams into a device. The Sync methods convert the URL and
 * the result and end in RequestToBuffer or RequestToFile, which give WebRequestToDevice a new
 * device and then call FreeOutputDevice, where a recorded error becomes an exception. During the
 * wait Qt's signals drive the slots, and either onFinished or EndCurrent records the outcome and
 * leaves the loop. An object has one reply, one device and one loop, so it can serve one request
 * at a time.
 */
#include <qnQt/qnQtNetwork/httpProtocol/httpprotocol.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QBuffer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxyFactory>
#include <QtNetwork/QNetworkRequest>

#include <cwchar>
#include <string>

namespace Quenta
{
namespace QtExt
{

namespace
{

typedef String::CSmartString<wchar_t> WString;
typedef CHttpProtocol::TText TText;

// 512 * 2^20 = 536870912 bytes.
const qint64 kDefaultMaxDownloadSize = 512LL << 20;
// Long enough for an update archive on a slow line, short enough that nothing hangs for ever.
const int kDefaultTimeoutMs = 30 * 60 * 1000;

QUrl ToUrl(const TText& url)
{
    return QUrl(QString::fromUtf8(url.IsNull() ? "" : url.c_str(),
                                  url.IsNull() ? 0 : url.GetLength()));
}

TText ToUtf8(const WString& url)
{
    return String::ConvertToNarrow(url);
}

TText FromBytes(const QByteArray& bytes)
{
    return TText(bytes.constData(), bytes.size());
}

QByteArray ToBytes(const TText& text)
{
    return text.IsNull() ? QByteArray() : QByteArray(text.c_str(), text.GetLength());
}

} // namespace

// The state of the current request, shared by WebRequestToDevice and the slots that run while it
// waits.
class CHttpProtocolPrivate
{
public:
    CHttpProtocolPrivate()
        : pManager(new QNetworkAccessManager()), pReply(nullptr), pDevice(nullptr),
          nLastErrorCode(0), nReceived(0), nTimeoutMs(kDefaultTimeoutMs),
          nMaxDownloadSize(CHttpProtocol::GetDefaultMaxDownloadSize())
    {
    }
    ~CHttpProtocolPrivate()
    {
        delete pDevice;
        // The reply goes before the manager, which is its parent and would otherwise delete it
        // first, leaving pReply dangling for a second delete.
        delete pReply;
        delete pManager;
    }

    QNetworkAccessManager* pManager;
    QNetworkReply* pReply;
    // Owned from the moment WebRequestToDevice accepts it; freed by FreeOutputDevice, by a later
    // request with another device or by the destructor.
    QIODevice* pDevice;
    WString lastErrorText;
    // A QNetworkReply::NetworkError value, also for failures found on this side.
    int nLastErrorCode;
    QEventLoop loop;
    qint64 nReceived;
    // Between sending and the reply's end; the reply's own flag says finished too early.
    bool bRunning = false;
    int nTimeoutMs;
    qint64 nMaxDownloadSize;
};

CHttpProtocol::CHttpProtocol(QObject* parent)
    : QObject(parent), bThrowOnError(true), bProcessUserInput(false),
      m_pImpl(new CHttpProtocolPrivate())
{
    m_pImpl->lastErrorText = WString(L"");
    // Connected once to the manager, not per request, so onFinished also hears of replies that are
    // no longer current and has to sort them out.
    connect(m_pImpl->pManager, &QNetworkAccessManager::finished, this, &CHttpProtocol::onFinished);
    connect(m_pImpl->pManager, &QNetworkAccessManager::sslErrors, this,
            &CHttpProtocol::onSslErrorHandler);
}

CHttpProtocol::~CHttpProtocol() = default;

void CHttpProtocol::UseSystemProxyConfiguration(bool bUse)
{
    // This is a Qt setting for the whole application, so it also changes the proxy choice for
    // requests made by other objects.
    QNetworkProxyFactory::setUseSystemConfiguration(bUse);
}

// Read when an object is constructed, so a changed setting reaches just the objects made later.
qint64 CHttpProtocol::GetDefaultMaxDownloadSize()
{
    CSettings* pSettings = CSettings::Instance();
    if (!pSettings->HasStorages())
        return kDefaultMaxDownloadSize;
    const WString value = pSettings->GetValue(WString(L"cfg/system/httpMaxDownloadSize"),
                                              WString(static_cast<const wchar_t*>(nullptr)));
    if (value.IsNullOrEmpty())
        return kDefaultMaxDownloadSize;
    // Parsing stops at the first character that isn't part of a number: "1000 bytes" gives 1000.
    // "abc" gives 0 and "-5" a negative number, and both fall back to the default.
    const long long limit = std::wcstoll(value.c_str(), nullptr, 10);
    return limit > 0 ? qint64(limit) : kDefaultMaxDownloadSize;
}

void CHttpProtocol::SetTimeout(int nMilliseconds)
{
    m_pImpl->nTimeoutMs = nMilliseconds;
}

// There is no value for "unlimited": with 0, the first byte received fails the request.
void CHttpProtocol::SetMaxDownloadSize(qint64 nBytes)
{
    m_pImpl->nMaxDownloadSize = nBytes;
}

// Takes ownership of pDevice, which must already be open for writing, even when the method is then
// refused. Returns once the request has ended, whatever the outcome: a network failure isn't
// thrown here but kept for FreeOutputDevice.
void CHttpProtocol::WebRequestToDevice(QIODevice* pDevice, TText method, QUrl url,
                                       const THeaderMap& headers, const TText& body,
                                       THeaderMap* pAnswerHeaders)
{
    if (pDevice == nullptr)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage("Missing output device"));
    // A device left from an earlier request is freed, unless the caller passes the same one again.
    if (m_pImpl->pDevice != pDevice)
        delete m_pImpl->pDevice;
    m_pImpl->pDevice = pDevice;

    const bool bGet = method == TText("GET");
    const bool bPost = method == TText("POST");
    if (!bGet && !bPost)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     "Unknown request type [%s]", method.IsNull() ? "(NULL)" : method.c_str()));

    if (url.port() == -1 && (url.scheme().isEmpty() || url.scheme() == QLatin1String("http")))
        url.setPort(80);
    if (url.scheme().isEmpty())
        url.setScheme(QStringLiteral("http"));

    // Built after the changes to url, because the request keeps its own copy and would miss later
    // ones.
    QNetworkRequest request(url);
    for (const auto& header : headers)
        request.setRawHeader(ToBytes(header.first), ToBytes(header.second));
    // Redirects never step down from https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);

    // Cleared before sending, so that an earlier request's error or byte count can't be taken for
    // this one's.
    m_pImpl->lastErrorText = WString(L"");
    m_pImpl->nLastErrorCode = 0;
    m_pImpl->nReceived = 0;
    if (m_pImpl->pReply != nullptr) {
        // Deleted later, not at once, since events for the former reply may still be queued. With
        // pReply changed, onFinished ignores it.
        m_pImpl->pReply->deleteLater();
        m_pImpl->pReply = nullptr;
    }

    QNetworkReply* pReply = bGet ? m_pImpl->pManager->get(request)
                                 : m_pImpl->pManager->post(request, ToBytes(body));
    // Both are set before the slots are connected, because onReadyRead and EndCurrent do nothing
    // without a current reply and bRunning.
    m_pImpl->pReply = pReply;
    m_pImpl->bRunning = true;
    connect(pReply, &QNetworkReply::downloadProgress, this, &CHttpProtocol::onDownloadProgress);
    connect(pReply, &QNetworkReply::uploadProgress, this, &CHttpProtocol::onUploadProgress);
    connect(pReply, &QNetworkReply::readyRead, this, &CHttpProtocol::onReadyRead);

    // Started once and not restarted by progress, so the limit covers the whole exchange: a slow
    // but steady download is stopped as well.
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [this] {
        FailCurrent(QStringLiteral("The request did not finish within %1 ms")
                        .arg(m_pImpl->nTimeoutMs));
    });
    timer.start(m_pImpl->nTimeoutMs);
    // If the request has already ended, its exit call is past and exec would wait without end.
    // Unless bProcessUserInput is set, user input is held back during the wait, so a click can't
    // start other work in the middle of the request; timers and network events still run.
    if (m_pImpl->bRunning)
        m_pImpl->loop.exec(bProcessUserInput ? QEventLoop::AllEvents
                                             : QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    // Closing a file writes out its buffered data; a QBuffer keeps its bytes and can still be read
    // by RequestToBuffer.
    if (m_pImpl->pDevice != nullptr && m_pImpl->pDevice->isOpen())
        m_pImpl->pDevice->close();
    // Filled after a failure too, with the headers that arrived. A name already in the map is
    // overwritten and the other entries stay.
    if (pAnswerHeaders != nullptr) {
        for (const QNetworkReply::RawHeaderPair& pair : pReply->rawHeaderPairs())
            (*pAnswerHeaders)[FromBytes(pair.first)] = FromBytes(pair.second);
    }
    // Other failures emit neither signal and show in the error code and text.
    if (m_pImpl->nLastErrorCode == QNetworkReply::NoError)
        Q_EMIT onHttpDownloadComplete();
    else if (m_pImpl->nLastErrorCode == QNetworkReply::OperationCanceledError)
        Q_EMIT onHttpDownloadAborted();
}

// Ends the request from this side: on a timeout, an exceeded limit, a failed write or Abort. The
// first caller wins: bRunning is cleared at once, so later calls, and the finished signal that the
// abort brings, leave the recorded code and text unchanged.
void CHttpProtocol::EndCurrent(int nCode, const QString& reason)
{
    if (m_pImpl->pReply == nullptr || !m_pImpl->bRunning)
        return;
    m_pImpl->bRunning = false;
    m_pImpl->nLastErrorCode = nCode;
    m_pImpl->lastErrorText = String::FromQString(reason);
    if (!reason.isEmpty())
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"#ERROR: Can't download http data: %ls\n",
                  m_pImpl->lastErrorText.c_str());
    // Queued: a reply aborted from inside one of its own signals does not always finish, so
    // the wait ends here and the reply is stopped once control is back in the loop.
    QMetaObject::invokeMethod(m_pImpl->pReply, "abort", Qt::QueuedConnection);
    m_pImpl->loop.exit(0);
}

void CHttpProtocol::FailCurrent(const QString& reason)
{
    // One code stands for all failures found on this side; the reason text tells them apart.
    EndCurrent(QNetworkReply::UnknownNetworkError, reason);
}

// Deletes the device before it may throw, so a failure leaves nothing behind; a caller must take
// what it needs from the device first. With bThrowOnError off, the failure has to be looked up
// through GetLastErrorCode or GetLastErrorText.
void CHttpProtocol::FreeOutputDevice()
{
    delete m_pImpl->pDevice;
    m_pImpl->pDevice = nullptr;
    if (!m_pImpl->lastErrorText.IsNullOrEmpty() && bThrowOnError)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't download HTTP data. Error: %ls", m_pImpl->lastErrorText.c_str()));
}

void CHttpProtocol::Abort()
{
    // Without a reason text FreeOutputDevice doesn't throw, so a waiting Sync method returns the
    // part that had arrived. The error code tells it from a full answer.
    EndCurrent(QNetworkReply::OperationCanceledError, QString());
}

bool CHttpProtocol::IsContentNotFound() const
{
    // Tells a 404 answer from other failures. The next request resets the code, so ask before
    // sending it.
    return m_pImpl->nLastErrorCode == QNetworkReply::ContentNotFoundError;
}

WString CHttpProtocol::GetLastErrorText() const
{
    return m_pImpl->lastErrorText;
}

int CHttpProtocol::GetLastErrorCode() const
{
    return m_pImpl->nLastErrorCode;
}

WString CHttpProtocol::DecodeUrl(WString url)
{
    const TText utf8 = ToUtf8(url);
    return String::FromQString(QUrl::fromEncoded(ToBytes(utf8)).toString());
}

void CHttpProtocol::onDownloadProgress(qint64 received, qint64 total)
{
    QN_TRACEW(Quenta::Debug::TraceTypeLog, L"Downloading %ls of %ls\n",
              std::to_wstring(received).c_str(), std::to_wstring(total).c_str());
    // The announced total is tested too, so an answer that declares too great a length is stopped
    // without waiting for its body. Qt gives -1 for an unknown total, and then received alone
    // decides.
    if (total > m_pImpl->nMaxDownloadSize || received > m_pImpl->nMaxDownloadSize)
        FailCurrent(QStringLiteral("The answer exceeds the size limit of %1 bytes")
                        .arg(m_pImpl->nMaxDownloadSize));
    Q_EMIT onHttpDownload(received, total);
}

void CHttpProtocol::onUploadProgress(qint64 sent, qint64 total)
{
    QN_TRACEW(Quenta::Debug::TraceTypeLog, L"Uploading %ls of %ls\n", std::to_wstring(sent).c_str(),
              std::to_wstring(total).c_str());
}

void CHttpProtocol::onFinished(QNetworkReply* pReply)
{
    // A reply that was replaced or already ended by EndCurrent can still report here, and must not
    // overwrite the recorded outcome.
    if (pReply != m_pImpl->pReply || !m_pImpl->bRunning)
        return;
    // Takes the bytes that no readyRead has fetched yet. This can itself exceed the limit or fail
    // to write; EndCurrent has then recorded the failure, and the reply's own "no error" must not
    // replace it.
    onReadyRead();
    if (!m_pImpl->bRunning)
        return;
    m_pImpl->bRunning = false;
    m_pImpl->nLastErrorCode = static_cast<int>(pReply->error());
    m_pImpl->lastErrorText = WString(L"");
    // A cancelled reply keeps its code but gets no text, as after Abort, so it leads to no
    // exception.
    if (m_pImpl->nLastErrorCode != QNetworkReply::NoError
        && m_pImpl->nLastErrorCode != QNetworkReply::OperationCanceledError) {
        m_pImpl->lastErrorText = String::FromQString(pReply->errorString());
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"#ERROR: Can't download http data: %ls\n",
                  m_pImpl->lastErrorText.c_str());
    }
    m_pImpl->loop.exit(0);
}

void CHttpProtocol::onReadyRead()
{
    if (m_pImpl->pReply == nullptr || !m_pImpl->bRunning)
        return;
    // Reading takes the bytes out of the reply, so each one is counted and written once.
    const QByteArray data = m_pImpl->pReply->readAll();
    if (data.isEmpty())
        return;
    m_pImpl->nReceived += data.size();
    // Tested before writing, so the device doesn't receive more than the limit. With a limit of
    // 1000 and 900 bytes so far, a block of 100 passes, as 1000 isn't above it, while a block of
    // 101 fails and none of it is written.
    if (m_pImpl->nReceived > m_pImpl->nMaxDownloadSize) {
        FailCurrent(QStringLiteral("The answer exceeds the size limit of %1 bytes")
                        .arg(m_pImpl->nMaxDownloadSize));
        return;
    }
    // A short write counts as a failure as well, since the stored answer would have a gap.
    if (m_pImpl->pDevice != nullptr && m_pImpl->pDevice->write(data) != data.size())
        FailCurrent(QStringLiteral("The answer could not be written: %1")
                        .arg(m_pImpl->pDevice->errorString()));
}

void CHttpProtocol::onSslErrorHandler(QNetworkReply* qnr, QList<QSslError> errlist)
{
    // The errors stay in force: the reply fails with them.
    static_cast<void>(qnr);
    for (const QSslError& error : errlist)
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"SSL error: %ls\n",
                  String::FromQString(error.errorString()).c_str());
}

QByteArray CHttpProtocol::RequestToBuffer(const char* method, const QUrl& url, const TText& body,
                                          const THeaderMap& headers, THeaderMap* pAnswerHeaders)
{
    // Allocated on the heap because WebRequestToDevice takes it over; a local buffer would be
    // deleted twice.
    QBuffer* pBuffer = new QBuffer();
    pBuffer->open(QIODevice::WriteOnly);
    WebRequestToDevice(pBuffer, TText(method), url, headers, body, pAnswerHeaders);
    // Taken before FreeOutputDevice deletes the buffer; the QByteArray shares the data and keeps
    // it alive. With bThrowOnError off, a failed request returns what had arrived, such as the
    // body of an error page.
    const QByteArray bytes = pBuffer->data();
    FreeOutputDevice();
    return bytes;
}

void CHttpProtocol::RequestToFile(const char* method, const QUrl& url, const CFilePath& path,
                                  const TText& body, const THeaderMap& headers,
                                  THeaderMap* pAnswerHeaders)
{
    QFile* pFile = new QFile(QFile::decodeName(path.GetNativePath(false).c_str()));
    // Opened before anything is sent, so a path that can't be written costs no request; this
    // failure is thrown whatever bThrowOnError says. An existing file is emptied here, so after a
    // failed download its former content is gone.
    if (!pFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Copied out before the QFile that holds the text is deleted.
        const WString reason = String::FromQString(pFile->errorString());
        delete pFile;
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't download HTTP data. Error: can't write [%ls]: %ls", path.c_str(),
                     reason.c_str()));
    }
    WebRequestToDevice(pFile, TText(method), url, headers, body, pAnswerHeaders);
    FreeOutputDevice();
}

QString CHttpProtocol::GetRequestSyncQString(const TText& url, const THeaderMap& headers,
                                             THeaderMap* pAnswerHeaders)
{
    const QByteArray bytes = RequestToBuffer("GET", ToUrl(url), TText(""), headers, pAnswerHeaders);
    // Latin-1 turns each byte into the character of the same number, so no byte is lost, but UTF-8
    // isn't decoded: the bytes C3 A9 give two characters, not one.
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

QString CHttpProtocol::GetRequestSyncQString(const WString& url, const THeaderMap& headers,
                                             THeaderMap* pAnswerHeaders)
{
    return GetRequestSyncQString(ToUtf8(url), headers, pAnswerHeaders);
}

TText CHttpProtocol::GetRequestSync(const TText& url, const THeaderMap& headers,
                                    THeaderMap* pAnswerHeaders)
{
    // Hands on the answer's bytes without any change of encoding, unlike the QString and Utf8
    // variants.
    return FromBytes(RequestToBuffer("GET", ToUrl(url), TText(""), headers, pAnswerHeaders));
}

TText CHttpProtocol::GetRequestSync(const WString& url, const THeaderMap& headers,
                                    THeaderMap* pAnswerHeaders)
{
    return GetRequestSync(ToUtf8(url), headers, pAnswerHeaders);
}

TText CHttpProtocol::GetRequestSyncUtf8(const TText& url, const THeaderMap& headers,
                                        THeaderMap* pAnswerHeaders)
{
    // Takes the answer as Latin-1 and encodes it as UTF-8: the byte E9 becomes C3 A9. For an
    // answer that is already UTF-8, GetRequestSync keeps the bytes as they are.
    return FromBytes(GetRequestSyncQString(url, headers, pAnswerHeaders).toUtf8());
}

TText CHttpProtocol::GetRequestSyncUtf8(const WString& url, const THeaderMap& headers,
                                        THeaderMap* pAnswerHeaders)
{
    return GetRequestSyncUtf8(ToUtf8(url), headers, pAnswerHeaders);
}

void CHttpProtocol::GetRequestSyncToFile(const TText& url, const CFilePath& path,
                                         const THeaderMap& headers, THeaderMap* pAnswerHeaders)
{
    RequestToFile("GET", ToUrl(url), path, TText(""), headers, pAnswerHeaders);
}

void CHttpProtocol::GetRequestSyncToFile(const WString& url, const CFilePath& path,
                                         const THeaderMap& headers, THeaderMap* pAnswerHeaders)
{
    GetRequestSyncToFile(ToUtf8(url), path, headers, pAnswerHeaders);
}

void CHttpProtocol::GetRequestSyncToFile(const QUrl& url, const CFilePath& path,
                                         const THeaderMap& headers, THeaderMap* pAnswerHeaders)
{
    // The QUrl goes on without a detour through text, so its parts stay as the caller built them.
    RequestToFile("GET", url, path, TText(""), headers, pAnswerHeaders);
}

QString CHttpProtocol::PostRequestSyncQString(const TText& url, const TText& body,
                                              const THeaderMap& headers, THeaderMap* pAnswerHeaders)
{
    // Nothing here sets a Content-Type for the body; a caller that needs a certain one puts it in
    // headers.
    const QByteArray bytes = RequestToBuffer("POST", ToUrl(url), body, headers, pAnswerHeaders);
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

QString CHttpProtocol::PostRequestSyncQString(const WString& url, const TText& body,
                                              const THeaderMap& headers, THeaderMap* pAnswerHeaders)
{
    return PostRequestSyncQString(ToUtf8(url), body, headers, pAnswerHeaders);
}

TText CHttpProtocol::PostRequestSync(const TText& url, const TText& body, const THeaderMap& headers,
                                     THeaderMap* pAnswerHeaders)
{
    return FromBytes(RequestToBuffer("POST", ToUrl(url), body, headers, pAnswerHeaders));
}

TText CHttpProtocol::PostRequestSync(const WString& url, const TText& body,
                                     const THeaderMap& headers, THeaderMap* pAnswerHeaders)
{
    return PostRequestSync(ToUtf8(url), body, headers, pAnswerHeaders);
}

TText CHttpProtocol::PostRequestSyncUtf8(const TText& url, const TText& body,
                                         const THeaderMap& headers, THeaderMap* pAnswerHeaders)
{
    // The same step from Latin-1 to UTF-8 as in GetRequestSyncUtf8; it concerns the answer, while
    // the posted body is sent as given.
    return FromBytes(PostRequestSyncQString(url, body, headers, pAnswerHeaders).toUtf8());
}

TText CHttpProtocol::PostRequestSyncUtf8(const WString& url, const TText& body,
                                         const THeaderMap& headers, THeaderMap* pAnswerHeaders)
{
    return PostRequestSyncUtf8(ToUtf8(url), body, headers, pAnswerHeaders);
}

void CHttpProtocol::PostRequestSyncToFile(const TText& url, const CFilePath& path, const TText& body,
                                          const THeaderMap& headers, THeaderMap* pAnswerHeaders)
{
    // The body is sent from memory, and just the answer goes to the file at path.
    RequestToFile("POST", ToUrl(url), path, body, headers, pAnswerHeaders);
}

void CHttpProtocol::PostRequestSyncToFile(const WString& url, const CFilePath& path,
                                          const TText& body, const THeaderMap& headers,
                                          THeaderMap* pAnswerHeaders)
{
    PostRequestSyncToFile(ToUtf8(url), path, body, headers, pAnswerHeaders);
}

} // namespace QtExt
} // namespace Quenta
