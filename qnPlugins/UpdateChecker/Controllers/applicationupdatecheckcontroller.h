// Carries the update options of the command line and asks the release service for a newer
// version. This build has no release client: the update options fail with a clear line and the
// version check makes no request.
#pragma once

#include <qnApplication/qnControllers/qncontrollerbase.h>

#include <qnCore/qnString/smartstring.h>

#include <QtCore/QObject>

#include <memory>

namespace Quenta
{
class ICommandLineParser;
class IVersionCheckerConfiguration;
class CVersionChecker;
} // namespace Quenta

namespace Services
{

class CApplicationUpdateCheckController : public QObject, public CQnControllerBase
{
    Q_OBJECT
public:
    // The configuration is not owned and must outlive the controller.
    explicit CApplicationUpdateCheckController(Quenta::IVersionCheckerConfiguration& configuration);
    ~CApplicationUpdateCheckController() override;

    // 2147483646 when the run goes on, else the exit code.
    int ProceedCommandLine(const Quenta::ICommandLineParser& parser);
    // True when a newer version exists and the update flow was started; one check a run.
    bool StartVersionCheck();

    // The release service's address: "cfg/system/updaterAddress" when set, else the
    // configuration's.
    String::CSmartString<wchar_t> GetServiceAddress();
    // The check mode from the settings (2 with beta versions, else 1); hands the address
    // settings to the checker.
    int GetVersionCheckerConfiguration();
    Quenta::CVersionChecker& GetVersionChecker() { return *m_pChecker; }

Q_SIGNALS:
    void onNewVersionAvailable();
    void onNewVersionChecked();

public Q_SLOTS:
    void OnWebVersionDownloaded();

private:
    Quenta::IVersionCheckerConfiguration& m_configuration;
    std::unique_ptr<Quenta::CVersionChecker> m_pChecker;
};

} // namespace Services
