#include <qnLibraries/qnRemoteService/protocol/protocolhttppost.h>

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/transportqthttpmediaaccessor.h>
#include <qnLibraries/qnRemoteService/utils/remotesettings.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnString/stringconversions.h>

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkProxyFactory>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <memory>

namespace Quenta {
namespace RemoteService {

const wchar_t* const CProtocolHttpPost::kUseSystemProxySetting =
    L"cfg/remoteService/useSystemProxy";
const wchar_t* const CProtocolHttpPost::kMaxReplySizeSetting = L"cfg/remoteService/maxReplySize";

namespace {

typedef String::CSmartString<char> TNarrow;

QByteArray ToBytes(const TNarrow& text)
{
    return QByteArray(text.c_str(), text.GetLength());
}

TNarrow FromBytes(const QByteArray& bytes)
{
    return TNarrow(bytes.constData(), bytes.size());
}

[[noreturn]] void ThrowDownloadError(const QString& reason)
{
    const String::CSmartString<wchar_t> text = String::FromQString(reason);
    QN_TRACEW(Quenta::Debug::TraceTypeLog, L"#ERROR: Can't download http data: %ts\n",
              text.c_str());
    QN_THROW(Quenta::exception(false)
             << Quenta::MakeErrorMessage(L"Can't download HTTP data. Error: %ts", text.c_str()));
}

[[noreturn]] void ThrowAddressError(const wchar_t* format, const QString& address)
{
    const String::CSmartString<wchar_t> text = String::FromQString(address);
    QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(format, text.c_str()));
}

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

struct stReplyDeleter
{
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// One POST on the calling thread, waiting in a local event loop; the whole reply body comes
// back, up to the cap.
QByteArray PostAndWait(const QUrl& url, const QByteArray& body, const THttpHeaderMap& headers,
                       int timeoutMs, qint64 maxReplyBytes, THttpHeaderMap& replyHeaders)
{
    if (!QCoreApplication::instance())
        ThrowDownloadError(QStringLiteral("no Qt application object for the network layer"));
    QNetworkAccessManager manager;
    if (ReadRemoteSetting(CProtocolHttpPost::kUseSystemProxySetting, false))
        QNetworkProxyFactory::setUseSystemConfiguration(true);
    else
        manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));

    QNetworkRequest request(url);
    for (const THttpHeaderMap::value_type& entry : headers)
        request.setRawHeader(ToBytes(entry.first), ToBytes(entry.second));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply, stReplyDeleter> reply(manager.post(request, body));
    QByteArray replyBody;
    bool bTimedOut = false;
    bool bTooLarge = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QNetworkReply* pReply = reply.get();
    QObject::connect(pReply, &QNetworkReply::metaDataChanged, [&]() {
        const QVariant length = pReply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxReplyBytes) {
            bTooLarge = true;
            pReply->abort();
        }
    });
    QObject::connect(pReply, &QNetworkReply::readyRead, [&]() {
        replyBody += pReply->readAll();
        if (replyBody.size() > maxReplyBytes) {
            bTooLarge = true;
            pReply->abort();
        }
    });
    QObject::connect(pReply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        bTimedOut = true;
        pReply->abort();
    });
    if (timeoutMs > 0)
        timer.start(timeoutMs);
    if (!pReply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    if (!bTooLarge)
        replyBody += pReply->readAll();

    if (bTimedOut)
        ThrowDownloadError(QStringLiteral("Timeout [%1 ms]").arg(timeoutMs));
    if (bTooLarge || replyBody.size() > maxReplyBytes)
        ThrowDownloadError(QStringLiteral("Reply larger than %1 bytes").arg(maxReplyBytes));
    if (pReply->error() != QNetworkReply::NoError)
        ThrowDownloadError(pReply->errorString());

    for (const QNetworkReply::RawHeaderPair& pair : pReply->rawHeaderPairs())
        replyHeaders[FromBytes(pair.first)] = FromBytes(pair.second);
    return replyBody;
}

} // namespace

CProtocolHttpPost::CProtocolHttpPost(IHttpExceptionFilter* pExceptionFilter)
    : CProtocolHttpBase(pExceptionFilter)
{
}

CProtocolHttpPost::~CProtocolHttpPost() {}

QUrl CProtocolHttpPost::BuildServiceUrl(const String::CSmartString<wchar_t>& host,
                                        std::int32_t port)
{
    const QString text = String::ToQStringLenient(host).trimmed();
    QUrl url;
    if (text.contains(QLatin1String("://"))) {
        url = QUrl(text, QUrl::StrictMode);
    } else {
        url.setScheme(QStringLiteral("https"));
        url.setHost(text, QUrl::StrictMode);
    }
    if (!url.isValid() || url.host().isEmpty())
        ThrowAddressError(L"Invalid service address [%ts]", text);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        ThrowAddressError(L"Unsupported scheme of the service address [%ts]", text);
    if (port > 0 && port <= 65535)
        url.setPort(port);
    if (scheme == QLatin1String("http") && !IsLoopbackHost(url.host()))
        ThrowAddressError(L"Plain http is allowed only to a loopback host [%ts]", text);
    return url;
}

String::CSmartString<char> CProtocolHttpPost::BuildRequestBody(const stRequestStruct& request) const
{
    THttpHeaderMap httpHeaders;
    THttpHeaderMap bodyHeaders;
    WriteRequestHeaders(request, httpHeaders, bodyHeaders);
    TNarrow body = SerializeHeaderLines(bodyHeaders);
    if (!request.strUnformatedData.IsNullOrEmpty()) {
        body.Append("\r\n", 2);
        body.Append(request.strUnformatedData);
    }
    return body;
}

void CProtocolHttpPost::SendRequest(CTransportMediaAccessorBase& accessor,
                                    stRequestStruct& request, stResponseStruct& response)
{
    CTransportQtHttpMediaAccessor* pHttpAccessor =
        dynamic_cast<CTransportQtHttpMediaAccessor*>(&accessor);
    if (!pHttpAccessor)
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"Invalid media accessor"));

    const QUrl url = BuildServiceUrl(pHttpAccessor->GetHost(), pHttpAccessor->GetPort());
    THttpHeaderMap httpHeaders;
    httpHeaders[TNarrow("QN-Http-Protocol")] = TNarrow("1.0");
    httpHeaders[TNarrow("Content-Type")] = TNarrow("application/octet-stream");
    const TNarrow body = BuildRequestBody(request);

    const int maxReplyBytes = ReadRemoteSetting(kMaxReplySizeSetting, kDefaultMaxReplySize);
    THttpHeaderMap replyHeaders;
    const QByteArray reply = PostAndWait(url, ToBytes(body), httpHeaders,
                                         pHttpAccessor->GetTimeout(), maxReplyBytes, replyHeaders);
    ValidateHttpHeaderParamsForProtocolVersion(replyHeaders);

    TNarrow replyText = FromBytes(reply);
    SplitHeadersAndBody(replyText, response.strUnformatedData);
    THttpHeaderMap bodyHeaders;
    ReadBodyHeaders(replyHeaders, replyText, bodyHeaders);
    ReadResponseHeaders(replyHeaders, bodyHeaders, response);
    const int shownPort = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    response.strSender = String::ConvertToNarrowLenient(
        String::FromQString(url.host() + QLatin1Char(':') + QString::number(shownPort)));
}

void CProtocolHttpPost::ReceiveRequest(CTransportMediaAccessorBase&, IProtocolEventHandler*)
{
    QN_THROW(Quenta::exception(true)
             << Quenta::MakeErrorMessage(L"Invalid usage. HTTP post can't retreive data"));
}

} // namespace RemoteService
} // namespace Quenta
