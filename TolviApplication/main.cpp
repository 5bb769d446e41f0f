#include <TolviApplication/applicationtolvi.h>

#include <qnLibraries/qnCurlNetworkHelper/curlnetworkhelper.h>

#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>

int main(int argc, char** argv)
{
    // libcurl's process-wide start comes before any thread exists.
    Quenta::CCurlNetworkHelper::GlobalInit();
    // Before any thread, too: the stop signals' handlers remove the run's temporary files.
    Quenta::CRunTemporaryFolder::Start(L"tolvi");
    // By reference: the Qt application keeps the very variable.
    return Logic::RunTolviApplication(argc, argv);
}
