#include <qnApplication/qnApp/quentaapplicationqtapp.h>

#include <qnApplication/qnApp/iapplicationexceptionhandler.h>
#include <qnApplication/qnApp/quentaapplication.h>
#include <qnApplication/qnApp/quentaapplicationqttranslations.h>
#include <qnQt/qnQtSystem/qtfilehelper.h>

#include <qnCore/qnCommon/demangle.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QVariant>

#include <boost/exception/diagnostic_information.hpp>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace Quenta {

namespace {

const int kMaxRecentFiles = 9;
const char* const kRecentFileListKey = "recentFileList";
const char* const kRecentUsedPathKey = "recentUsedPath";

QString NormalisedRecentPath(const QString& path)
{
    return Quenta::CFilePath(path).ToQString();
}

struct stEventNames
{
    std::string eventClass;
    std::string objectName;
    std::string receiverClass;
};

stEventNames DescribeEvent(QObject* receiver, QEvent* event)
{
    stEventNames names;
    names.eventClass = event ? Quenta::DemangleTypeName(typeid(*event)) : std::string("(null)");
    if (receiver) {
        names.objectName = receiver->objectName().toLocal8Bit().toStdString();
        names.receiverClass = Quenta::DemangleTypeName(typeid(*receiver));
    } else {
        names.receiverClass = "(null)";
    }
    return names;
}

void TraceText(const std::string& text)
{
    QN_TRACEA(Quenta::Debug::TraceTypeError, "%s", text.c_str());
}

void TraceBoostEventLine(const stEventNames& names)
{
    QN_TRACEA(Quenta::Debug::TraceTypeError, "Error <boost::exception> sending event %s to object %s (%s)\n",
              names.eventClass.c_str(), names.objectName.c_str(), names.receiverClass.c_str());
}

} // namespace

// The application objects hand every event to the guarded delivery of their owner.
class CGuardedCoreApplication : public QCoreApplication
{
public:
    CGuardedCoreApplication(CQuentaApplicationQtApp& owner, int& argc, char** argv)
        : QCoreApplication(argc, argv), m_owner(owner)
    {
    }
    bool notify(QObject* receiver, QEvent* event) override
    {
        return m_owner.Notify(receiver, event,
                              [&] { return QCoreApplication::notify(receiver, event); });
    }

private:
    CQuentaApplicationQtApp& m_owner;
};

CQuentaApplicationQtApp::CQuentaApplicationQtApp(CApplication* owner, int& argc, char** argv,
                                                 TGuiApplicationFactory gui)
    : m_pOwner(owner)
{
    if (gui != nullptr)
        m_pApplication.reset(gui(*this, argc, argv));
    else
        m_pApplication.reset(new CGuardedCoreApplication(*this, argc, argv));
    m_pTranslations = new CQuentaApplicationQtTranslations();
}

CQuentaApplicationQtApp::~CQuentaApplicationQtApp()
{
    if (m_bLeftToProcessEnd) {
        (void)m_pApplication.release();
        return;
    }
    delete m_pTranslations;
    m_pApplication.reset();
}

boost::shared_ptr<QSettings> CQuentaApplicationQtApp::CreateSettings()
{
    boost::shared_ptr<QSettings> settings;
    if (m_pOwner != nullptr && m_pOwner->GetUseIniSettings() != 0) {
        const Quenta::CFilePath ini = m_pOwner->GetSettingsIniPath();
        const QString path = ini.ToQString();
        QDir().mkpath(QFileInfo(path).absolutePath());
        settings.reset(new QSettings(path, QSettings::IniFormat));
    } else {
        settings.reset(new QSettings(QCoreApplication::organizationName(),
                                     QCoreApplication::applicationName()));
    }
    if (settings->status() != QSettings::NoError) {
        QN_TRACEW(Quenta::Debug::TraceTypeUser, L"Warning: settings file [%ls] can't be read\n",
                  String::FromQString(settings->fileName()).c_str());
    }
    return settings;
}

QStringList CQuentaApplicationQtApp::GetRecentFileList()
{
    return CreateSettings()->value(QLatin1String(kRecentFileListKey)).toStringList();
}

void CQuentaApplicationQtApp::RemoveRecentFile(const QString& path)
{
    // Path identity is case-sensitive: "/P/a" and "/p/a" are two files.
    const Quenta::CFilePath removed(path);
    boost::shared_ptr<QSettings> settings = CreateSettings();
    QStringList files = settings->value(QLatin1String(kRecentFileListKey)).toStringList();
    for (int i = files.size() - 1; i >= 0; --i) {
        if (Quenta::CFilePath(files.at(i)) == removed)
            files.removeAt(i);
    }
    settings->setValue(QLatin1String(kRecentFileListKey), files);
    Q_EMIT updateRecentFileActions(files);
}

void CQuentaApplicationQtApp::AddRecentFile(const QString& path)
{
    RemoveRecentFile(path);
    boost::shared_ptr<QSettings> settings = CreateSettings();
    QStringList files = settings->value(QLatin1String(kRecentFileListKey)).toStringList();
    files.prepend(NormalisedRecentPath(path));
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    settings->setValue(QLatin1String(kRecentFileListKey), files);
    Q_EMIT updateRecentFileActions(files);
}

void CQuentaApplicationQtApp::EmitRecentFileList()
{
    Q_EMIT updateRecentFileActions(GetRecentFileList());
}

Quenta::CFilePath CQuentaApplicationQtApp::GetRecentUsedPath(const Quenta::CFilePath& defaultPath)
{
    Quenta::CFilePath result = m_recentUsedPath;
    if (result.IsEmpty()) {
        if (defaultPath.IsEmpty())
            result = Quenta::CFilePath(
                CreateSettings()->value(QLatin1String(kRecentUsedPathKey)).toString());
        else
            result = defaultPath;
    }
    if (result.IsEmpty())
        result = QtExt::CQtFileHelper::GetDocumentsLocation();
    return result;
}

void CQuentaApplicationQtApp::SetRecentUsedPath(const Quenta::CFilePath& path)
{
    m_recentUsedPath = path;
    CreateSettings()->setValue(QLatin1String(kRecentUsedPathKey), path.ToQString());
}

QString CQuentaApplicationQtApp::TakeFileToOpen()
{
    if (m_filesToOpen.isEmpty())
        return QString();
    QSet<QString>::iterator it = m_filesToOpen.begin();
    const QString file = *it;
    m_filesToOpen.erase(it);
    return file;
}

bool CQuentaApplicationQtApp::TakeEventException(QObject* receiver, QEvent* event)
{
    if (ReportEventException(receiver, event))
        CApplication::Instance().OnUnhandledEventException();
    else
        QCoreApplication::exit(0);
    return false;
}

// Called inside the catch clause of notify: rethrows to tell the kinds apart. Answers whether the
// top handler took the failure.
bool CQuentaApplicationQtApp::ReportEventException(QObject* receiver, QEvent* event)
{
    const stEventNames names = DescribeEvent(receiver, event);
    try {
        throw;
    } catch (const Services::CValidatorResultHolder& result) {
        TraceText("*********************************\n");
        TraceText("*** Unhandled Validator Exception\n");
        const String::CSmartString<wchar_t> message =
            result.IsEmpty() ? String::CSmartString<wchar_t>(L"") : result->GetText(false);
        QN_TRACEW(Quenta::Debug::TraceTypeError, L"%ls\n\n", message.c_str());
        TraceText("*** Qt information:\n");
        TraceBoostEventLine(names);
        TraceText("*** Exception information:\n");
        TraceText("Unknown exception.");
        TraceText("\n\n");
        return CApplication::Instance().GetTopExceptionHandler().HandleValidatorResult(
            result, receiver, event);
    } catch (const Quenta::exception& e) {
        TraceText("******************************\n");
        TraceText("*** Unhandled Quenta exception\n");
        TraceText("*** Qt information:\n");
        TraceBoostEventLine(names);
        TraceText("*** Exception information:\n");
        TraceText(boost::diagnostic_information(e, true));
        TraceText("\n\n");
        return CApplication::Instance().GetTopExceptionHandler().HandleQuentaException(
            e, receiver, event);
    } catch (const boost::exception& e) {
        TraceText("*****************************\n");
        TraceText("*** Unhandled boost exception\n");
        TraceText("*** Qt information:\n");
        TraceBoostEventLine(names);
        TraceText("*** Exception information:\n");
        TraceText(boost::diagnostic_information(e, true));
        TraceText("\n\n");
        return CApplication::Instance().GetTopExceptionHandler().HandleBoostException(
            e, receiver, event);
    } catch (const std::exception& e) {
        TraceText("*****************************\n");
        TraceText("*** Unhandled std exception\n");
        TraceText("*** Qt information:\n");
        QN_TRACEA(Quenta::Debug::TraceTypeError, "Error %s sending event %s to object %s (%s)\n",
                  e.what(), names.eventClass.c_str(), names.objectName.c_str(),
                  names.receiverClass.c_str());
        TraceText("*** Exception information:\n");
        TraceText(e.what());
        TraceText("\n\n");
        return CApplication::Instance().GetTopExceptionHandler().HandleStdException(e, receiver,
                                                                                    event);
    } catch (...) {
        TraceText("*** Qt information:\n");
        QN_TRACEA(Quenta::Debug::TraceTypeError, "Error <unknown> sending event %s to object %s (%s)\n",
                  names.eventClass.c_str(), names.objectName.c_str(), names.receiverClass.c_str());
        TraceText("UNKNOWN unhandled exception\n\n");
        return CApplication::Instance().GetTopExceptionHandler().HandleUnknownException(receiver,
                                                                                        event);
    }
}

} // namespace Quenta
