// The product's application object for the runs that print the usage text or refuse an option:
// they read no archive, make no application context and need none of the controllers, so the
// executable carries them without the libraries of the rest of the program.
#pragma once

#include <TolviApplication/applicationtolvibase.h>

namespace Logic {

class CApplicationTolviUsage : public CApplicationTolviBase
{
public:
    CApplicationTolviUsage(int& argc, char** argv);

    // From the arguments alone (IsUsageRun).
    static bool MayTakeTheRun(int argc, char** argv);
    // False when the settings make the whole road do more than this run does: file logging is
    // configured, or a release service for the version check. Reads the settings file without
    // changing it.
    bool SettingsKeepTheRun();

    Quenta::CApplicationContextBase* GetApplicationContext() override;

protected:
    // The archive must be there, as on the whole road; the usage text reads nothing from it.
    void LoadApplicationData() override;
    int ProceedXslt() override;
    int ProceedUpdateCommandLine() override;
    bool StartVersionCheck() override;
    void LoadConfigurations() override;
    bool RunSelfCheck() override;
    int ProceedCommandLine() override;

private:
    // The steps that the arguments of a usage run never reach.
    [[noreturn]] static void ThrowNotOnThisRoad(const wchar_t* step);
};

} // namespace Logic
