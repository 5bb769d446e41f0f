#include <TolviApplication/applicationtolvi.h>

#include <qnLibraries/qnCurlNetworkHelper/curlnetworkhelper.h>

int main(int argc, char** argv)
{
    // libcurl's process-wide start comes before any thread exists.
    Quenta::CCurlNetworkHelper::GlobalInit();
    // By reference: the Qt application keeps the very variable.
    return Logic::RunTolviApplication(argc, argv);
}
