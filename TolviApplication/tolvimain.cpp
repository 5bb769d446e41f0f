#include <TolviApplication/tolvimain.h>

#include <TolviApplication/applicationtolvi.h>

#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>

// The only symbol the library exports; everything else binds inside it.
extern "C" __attribute__((visibility("default"))) int TolviRunMain(int* argc, char** argv)
{
    // Before any thread: the stop signals' handlers remove the run's temporary files.
    Quenta::CRunTemporaryFolder::Start(L"tolvi");
    // By reference: the Qt application keeps the very variable.
    return Logic::RunTolviApplication(*argc, argv);
}
