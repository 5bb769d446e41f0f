#include <qnLibraries/qnRemoteService/protocol/protocolhttppost.h>

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/transportqthttpmediaaccessor.h>
#include <qnLibraries/qnRemoteService/utils/remotesettings.h>

#include <qnQt/qnQtNetwork/httpProtocol/httpprotocol.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtNetwork/QHostAddress>

namespace Quenta {
namespace RemoteService {

const wchar_t* const CProtocolHttpPost::kUseSystemProxySetting =
    L"cfg/remoteService/useSystemProxy";
const wchar_t* const CProtocolHttpPost::kMaxReplySizeSetting = L"cfg/remoteService/maxReplySize";

namespace {

typedef String::CSmartString<char> TNarrow;

TNarrow FromBytes(const QByteArray& bytes)
{
    return TNarrow(bytes.constData(), bytes.size());
}

[[noreturn]] void ThrowDownloadError(const QString& reason)
{
    const String::CSmartString<wchar_t> text = String::FromQString(reason);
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

// One POST through the framework's HTTP client, waiting on the calling thread; the whole
// reply body comes back, up to the cap.
TNarrow PostAndWait(const QUrl& url, const TNarrow& body, const THttpHeaderMap& headers,
                    int timeoutMs, qint64 maxReplyBytes, THttpHeaderMap& replyHeaders)
{
    if (!QCoreApplication::instance())
        ThrowDownloadError(QStringLiteral("no Qt application object for the network layer"));
    if (ReadRemoteSetting(CProtocolHttpPost::kUseSystemProxySetting, false))
        QtExt::CHttpProtocol::UseSystemProxyConfiguration(true);

    QtExt::CHttpProtocol http(nullptr);
    // Failures are reported here, as the network failures they are, not as crashes.
    http.bThrowOnError = false;
    if (timeoutMs > 0)
        http.SetTimeout(timeoutMs);
    http.SetMaxDownloadSize(maxReplyBytes);
    QtExt::CHttpProtocol::THeaderMap requestHeaders;
    for (const THttpHeaderMap::value_type& entry : headers)
        requestHeaders[entry.first] = entry.second;
    QtExt::CHttpProtocol::THeaderMap answerHeaders;
    const TNarrow reply = http.PostRequestSync(
        FromBytes(url.toString(QUrl::FullyEncoded).toUtf8()), body, requestHeaders,
        &answerHeaders);
    const String::CSmartString<wchar_t> error = http.GetLastErrorText();
    if (!error.IsNullOrEmpty())
        ThrowDownloadError(String::ToQStringLenient(error));
    for (const QtExt::CHttpProtocol::THeaderMap::value_type& entry : answerHeaders)
        replyHeaders[entry.first] = entry.second;
    return reply;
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
    TNarrow replyText = PostAndWait(url, body, httpHeaders, pHttpAccessor->GetTimeout(),
                                    maxReplyBytes, replyHeaders);
    ValidateHttpHeaderParamsForProtocolVersion(replyHeaders);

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
