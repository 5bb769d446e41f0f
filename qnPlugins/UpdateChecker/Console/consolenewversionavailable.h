// The console update: announces the newer version, downloads the release's portable archive
// with its signature, verifies both, unpacks, backs up and lets the controller apply it,
// restoring the old files when a step fails.
#pragma once

#include <qnQt/qnQtNetwork/httpProtocol/httpprotocol.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnString/smartstring.h>

#include <QtCore/QObject>

namespace Quenta
{
class CVersionChecker;
} // namespace Quenta

namespace Services
{

class CApplicationUpdateCheckController;

class CConsoleNewVersionAvailable : public QObject
{
    Q_OBJECT
public:
    typedef String::CSmartString<wchar_t> TString;

    // Creates the update folder and removes a leftover archive. The controller is not owned.
    CConsoleNewVersionAvailable(CApplicationUpdateCheckController& controller,
                                const Quenta::CFilePath& applicationFolder,
                                const Quenta::CFilePath& updateFolder);
    ~CConsoleNewVersionAvailable() override;

    // "restart-app" "true" when the application was updated, else "false"; empty without a
    // newer version.
    Quenta::Services::CDataCommandResultHolder exec();
    bool DownloadUpdate();
    bool UpdateApplication();

    Quenta::CFilePath GetArchivePath() const { return m_archivePath; }
    // The separator, the version line and the change log.
    static void PrintAnnouncement(Quenta::CVersionChecker& checker);

public Q_SLOTS:
    void onHttpDownload(qint64 bytesRead, qint64 bytesTotal);
    void onHttpDownloadComplete();
    void onHttpDownloadAborted();

private:
    void DeleteArchive();

    Quenta::QtExt::CHttpProtocol m_http;
    Quenta::CFilePath m_applicationFolder;
    Quenta::CFilePath m_updateFolder;
    Quenta::CFilePath m_archivePath;
    int m_nProgress;
    CApplicationUpdateCheckController& m_controller;
    Quenta::CVersionChecker* m_pChecker;
    Quenta::Services::CDataCommandResultHolder m_result;
};

} // namespace Services
