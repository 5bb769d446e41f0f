#include <TolviApplication/tolvimain.h>

#include <TolviApplication/applicationtolvi.h>
#include <TolviApplication/runstart.h>

// The only symbol the library exports; everything else binds inside it.
extern "C" __attribute__((visibility("default"))) int TolviRunMain(int* argc, char** argv)
{
    if (!Logic::StartRunTemporaryFolder())
        return 1;
    // By reference: the Qt application keeps the very variable.
    return Logic::RunTolviApplication(*argc, argv);
}
