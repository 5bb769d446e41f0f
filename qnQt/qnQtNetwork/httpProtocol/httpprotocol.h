// The framework's HTTP client over Qt's network access: one GET or POST at a time into memory or
// a file, waiting in a local event loop, with progress signals, abort and errors as exceptions.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstring.h>

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslError>

#include <map>
#include <memory>

class QIODevice;

namespace Quenta
{
namespace QtExt
{

class CHttpProtocolPrivate;

class CHttpProtocol : public QObject
{
    Q_OBJECT
public:
    typedef String::CSmartString<char> TText;
    typedef std::map<TText, TText> THeaderMap;

    explicit CHttpProtocol(QObject* parent = nullptr);
    ~CHttpProtocol() override;

    // Process-wide: take the operating system's proxy configuration.
    static void UseSystemProxyConfiguration(bool bUse);

    // Runs one request into the device (owned from here on) and returns when it has finished;
    // the outcome is in the last error. Throws "Missing output device" and
    // "Unknown request type [%s]" before anything is sent.
    void WebRequestToDevice(QIODevice* pDevice, TText method, QUrl url, const THeaderMap& headers,
                            const TText& body, THeaderMap* pAnswerHeaders);
    // Destroys the device; throws "Can't download HTTP data. Error: %ts" after a failed request
    // when bThrowOnError.
    void FreeOutputDevice();
    void Abort();
    bool IsContentNotFound() const;
    String::CSmartString<wchar_t> GetLastErrorText() const;
    int GetLastErrorCode() const;
    static String::CSmartString<wchar_t> DecodeUrl(String::CSmartString<wchar_t> url);

    // The answers come back whole, NUL bytes included.
    QString GetRequestSyncQString(const TText& url, const THeaderMap& headers,
                                  THeaderMap* pAnswerHeaders);
    QString GetRequestSyncQString(const String::CSmartString<wchar_t>& url,
                                  const THeaderMap& headers, THeaderMap* pAnswerHeaders);
    TText GetRequestSync(const TText& url, const THeaderMap& headers, THeaderMap* pAnswerHeaders);
    TText GetRequestSync(const String::CSmartString<wchar_t>& url, const THeaderMap& headers,
                         THeaderMap* pAnswerHeaders);
    TText GetRequestSyncUtf8(const TText& url, const THeaderMap& headers,
                             THeaderMap* pAnswerHeaders);
    TText GetRequestSyncUtf8(const String::CSmartString<wchar_t>& url, const THeaderMap& headers,
                             THeaderMap* pAnswerHeaders);
    void GetRequestSyncToFile(const TText& url, const CFilePath& path, const THeaderMap& headers,
                              THeaderMap* pAnswerHeaders);
    void GetRequestSyncToFile(const String::CSmartString<wchar_t>& url, const CFilePath& path,
                              const THeaderMap& headers, THeaderMap* pAnswerHeaders);
    void GetRequestSyncToFile(const QUrl& url, const CFilePath& path, const THeaderMap& headers,
                              THeaderMap* pAnswerHeaders);
    QString PostRequestSyncQString(const TText& url, const TText& body, const THeaderMap& headers,
                                   THeaderMap* pAnswerHeaders);
    QString PostRequestSyncQString(const String::CSmartString<wchar_t>& url, const TText& body,
                                   const THeaderMap& headers, THeaderMap* pAnswerHeaders);
    TText PostRequestSync(const TText& url, const TText& body, const THeaderMap& headers,
                          THeaderMap* pAnswerHeaders);
    TText PostRequestSync(const String::CSmartString<wchar_t>& url, const TText& body,
                          const THeaderMap& headers, THeaderMap* pAnswerHeaders);
    TText PostRequestSyncUtf8(const TText& url, const TText& body, const THeaderMap& headers,
                              THeaderMap* pAnswerHeaders);
    TText PostRequestSyncUtf8(const String::CSmartString<wchar_t>& url, const TText& body,
                              const THeaderMap& headers, THeaderMap* pAnswerHeaders);
    void PostRequestSyncToFile(const TText& url, const CFilePath& path, const TText& body,
                               const THeaderMap& headers, THeaderMap* pAnswerHeaders);
    void PostRequestSyncToFile(const String::CSmartString<wchar_t>& url, const CFilePath& path,
                               const TText& body, const THeaderMap& headers,
                               THeaderMap* pAnswerHeaders);

    // The whole request must end within this many milliseconds.
    void SetTimeout(int nMilliseconds);
    // A download beyond this many bytes stops and fails; the default is the setting
    // "cfg/system/httpMaxDownloadSize" (512 MiB unless set).
    void SetMaxDownloadSize(qint64 nBytes);
    static qint64 GetDefaultMaxDownloadSize();

    bool bThrowOnError;
    bool bProcessUserInput;

Q_SIGNALS:
    void onHttpDownload(qint64 nCurrent, qint64 nSize);
    void onHttpDownloadComplete();
    void onHttpDownloadAborted();

protected Q_SLOTS:
    void onDownloadProgress(qint64 received, qint64 total);
    void onUploadProgress(qint64 sent, qint64 total);
    void onFinished(QNetworkReply* pReply);
    void onReadyRead();
    void onSslErrorHandler(QNetworkReply* qnr, QList<QSslError> errlist);

private:
    QByteArray RequestToBuffer(const char* method, const QUrl& url, const TText& body,
                               const THeaderMap& headers, THeaderMap* pAnswerHeaders);
    void RequestToFile(const char* method, const QUrl& url, const CFilePath& path,
                       const TText& body, const THeaderMap& headers, THeaderMap* pAnswerHeaders);
    void FailCurrent(const QString& reason);
    // Ends the wait for the current reply with this outcome and stops the reply.
    void EndCurrent(int nCode, const QString& reason);

    std::unique_ptr<CHttpProtocolPrivate> m_pImpl;
};

} // namespace QtExt
} // namespace Quenta
