// The process-wide application as the lower layers see it; the application object implements it.
#pragma once

namespace Quenta {

class CApplicationContextBase;

class IApplicationAccess
{
public:
    virtual ~IApplicationAccess();

    // The application context, created on first use.
    virtual CApplicationContextBase* GetApplicationContext() = 0;

    // The registered application; fails with "Quenta Application isn't initialized" when none is.
    static IApplicationAccess& Instance();
    static bool HasInstance();
    // Registers (or, with null, withdraws) the process-wide application.
    static void SetInstance(IApplicationAccess* application);
};

} // namespace Quenta
