// The process's Qt application (the GUI one, or a core one for a run that measures and draws
// nothing): guarded event delivery, the settings store, recent files and the program's
// translations.
#pragma once

#include <qnApplication/qnApp/guardedguiapplication.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <boost/shared_ptr.hpp>

#include <memory>

class QCoreApplication;
class QEvent;
class QSettings;

namespace Quenta {

class CApplication;
class CQuentaApplicationQtTranslations;

class CQuentaApplicationQtApp : public QObject
{
    Q_OBJECT
public:
    typedef QCoreApplication* (*TGuiApplicationFactory)(CQuentaApplicationQtApp& owner, int& argc,
                                                        char** argv);

    // Qt keeps a reference to argc: it must outlive this object. With bGui a GUI application,
    // on the "offscreen" platform when QT_QPA_PLATFORM is unset, so that text can be measured
    // without a display; without, a core application, which loads no platform plugin.
    CQuentaApplicationQtApp(CApplication* owner, int& argc, char** argv, bool bGui = true)
        : CQuentaApplicationQtApp(owner, argc, argv, bGui ? &CreateGuardedGuiApplication : nullptr)
    {
    }
    // The GUI application that gui makes, or a core one without: only the callers that pass
    // a factory link Qt's GUI layer.
    CQuentaApplicationQtApp(CApplication* owner, int& argc, char** argv,
                            TGuiApplicationFactory gui);
    ~CQuentaApplicationQtApp() override;

    // A new store on every call: the ini file of the owner when it asks for one, else the
    // platform's native store of the organization and application.
    boost::shared_ptr<QSettings> CreateSettings();

    QStringList GetRecentFileList();
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);
    void EmitRecentFileList();
    Quenta::CFilePath GetRecentUsedPath(const Quenta::CFilePath& defaultPath);
    void SetRecentUsedPath(const Quenta::CFilePath& path);
    QString TakeFileToOpen();
    CQuentaApplicationQtTranslations& GetTranslations() { return *m_pTranslations; }
    // For a run that ends with the process: the destructor leaves the Qt application and its
    // translations to the end of the process, so that the threads of Qt's global pool are not
    // joined one by one.
    void LeaveToProcessEnd() { m_bLeftToProcessEnd = true; }

    // The application object's delivery of every event: a failure in a handler goes to the
    // top exception handler instead of through Qt.
    template <class TDeliver>
    bool Notify(QObject* receiver, QEvent* event, TDeliver deliver)
    {
        try {
            return deliver();
        } catch (...) {
            return TakeEventException(receiver, event);
        }
    }

Q_SIGNALS:
    void updateRecentFileActions(QStringList files);
    void openProjectFromOs();

private:
    // Called inside a catch clause.
    bool TakeEventException(QObject* receiver, QEvent* event);
    bool ReportEventException(QObject* receiver, QEvent* event);

    CApplication* m_pOwner;
    std::unique_ptr<QCoreApplication> m_pApplication;
    CQuentaApplicationQtTranslations* m_pTranslations;
    QSet<QString> m_filesToOpen;
    Quenta::CFilePath m_recentUsedPath;
    bool m_bLeftToProcessEnd = false;
};

} // namespace Quenta
