#include <qnApplication/qnApp/guardedguiapplication.h>

#include <qnApplication/qnApp/quentaapplicationqtapp.h>

#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>
#include <qnCore/qnString/stringconversions.h>

#include <QtGui/QGuiApplication>

#include <cstdlib>

#include <sys/stat.h>

namespace Quenta {

namespace {

int& SelectPlatform(int& argc)
{
    // Must happen before QGuiApplication picks its platform plugin.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || *platform == 0)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Without a run-time folder (root in a container, CI, one named that is no folder) Qt warns
    // and makes one in the temporary folder, though nothing of the program uses it: this
    // process takes its run's private folder.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info;
    const bool usable = runtime != nullptr && *runtime != 0 && ::stat(runtime, &info) == 0 &&
                        S_ISDIR(info.st_mode);
    const CFilePath own = CRunTemporaryFolder::GetFolder();
    if (!usable && !own.IsEmpty())
        setenv("XDG_RUNTIME_DIR", String::ConvertToStdString(own.c_str()).c_str(), 1);
    return argc;
}

// The application objects hand every event to the guarded delivery of their owner.
class CGuardedGuiApplication : public QGuiApplication
{
public:
    CGuardedGuiApplication(CQuentaApplicationQtApp& owner, int& argc, char** argv)
        : QGuiApplication(SelectPlatform(argc), argv), m_owner(owner)
    {
    }
    bool notify(QObject* receiver, QEvent* event) override
    {
        return m_owner.Notify(receiver, event,
                              [&] { return QGuiApplication::notify(receiver, event); });
    }

private:
    CQuentaApplicationQtApp& m_owner;
};

} // namespace

QCoreApplication* CreateGuardedGuiApplication(CQuentaApplicationQtApp& owner, int& argc,
                                              char** argv)
{
    return new CGuardedGuiApplication(owner, argc, argv);
}

} // namespace Quenta
