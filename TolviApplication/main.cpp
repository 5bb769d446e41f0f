#include <TolviApplication/applicationtolvi.h>

int main(int argc, char** argv)
{
    // By reference: the Qt application keeps the very variable.
    return Logic::RunTolviApplication(argc, argv);
}
