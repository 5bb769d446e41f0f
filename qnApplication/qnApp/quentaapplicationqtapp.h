// The process's Qt application: guarded event delivery, the settings store, recent files and the
// program's translations.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>

#include <boost/shared_ptr.hpp>

class QSettings;

namespace Quenta {

class CApplication;
class CQuentaApplicationQtTranslations;

class CQuentaApplicationQtApp : public QGuiApplication
{
    Q_OBJECT
public:
    // Qt keeps a reference to argc: it must outlive this object. Selects the "offscreen"
    // platform when QT_QPA_PLATFORM is unset, so that text can be measured without a display.
    CQuentaApplicationQtApp(CApplication* owner, int& argc, char** argv);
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

    bool notify(QObject* receiver, QEvent* event) override;

Q_SIGNALS:
    void updateRecentFileActions(QStringList files);
    void openProjectFromOs();

protected:
    bool event(QEvent* event) override;

private:
    bool ReportEventException(QObject* receiver, QEvent* event);

    CApplication* m_pOwner;
    CQuentaApplicationQtTranslations* m_pTranslations;
    QSet<QString> m_filesToOpen;
    Quenta::CFilePath m_recentUsedPath;
};

} // namespace Quenta
