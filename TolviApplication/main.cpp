#include <TolviApplication/applicationtolvi.h>

#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>

int main(int argc, char** argv)
{
    // Before any thread: the stop signals' handlers remove the run's temporary files.
    Quenta::CRunTemporaryFolder::Start(L"tolvi");
    // By reference: the Qt application keeps the very variable.
    return Logic::RunTolviApplication(argc, argv);
}
