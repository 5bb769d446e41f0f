// The product's application object on the whole road: the data archive and the XSLT modules at
// start-up, the application context with the controllers, and the command paths they carry out.
#pragma once

#include <TolviApplication/applicationtolvibase.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
class CGfsLoader;
namespace Orm {
class IOrmEntityManager;
}
} // namespace Quenta

namespace Logic {

class CApplicationTolvi : public CApplicationTolviBase
{
public:
    struct stApplicationTolviImpl;

    CApplicationTolvi(int& argc, char** argv);
    ~CApplicationTolvi() override;

    void OnUnhandledEventException() override;
    int Run() override;
    Quenta::CApplicationContextBase* GetApplicationContext() override;
    int ProceedCrashHandler() override;

    Quenta::CGfsLoader& GetGfsLoader();
    // The application context's; the context is created first when needed.
    Quenta::Orm::IOrmEntityManager& GetEntityManager();

protected:
    void LoadApplicationData() override;
    int ProceedXslt() override;
    int ProceedUpdateCommandLine() override;
    bool StartVersionCheck() override;
    void LoadConfigurations() override;
    bool RunSelfCheck() override;
    int ProceedCommandLine() override;

private:
    boost::shared_ptr<stApplicationTolviImpl> m_pImpl;
};

// The whole run of the program, which ends the process with the run's code (an instrumented
// build returns it); the application object is the framework's from the start.
int RunTolviApplication(int& argc, char** argv);

} // namespace Logic
