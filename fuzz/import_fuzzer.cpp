// One generated source file of a framework imported as the console imports an application: the
// folder scan, the framework's import scripts and stylesheets, and the load of the project
// document they write. Built once per reader (see CMakeLists.txt): TOLVI_FUZZ_IMPORT_FILE is
// where the file lies below the application, with its ORM and MVC framework.
#include "importsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TolviFuzz::CImportRoad* road = new TolviFuzz::CImportRoad;
    const std::string folder = TolviFuzz::FreshFolder("app");
    TolviFuzz::WriteFileBelow(folder, TOLVI_FUZZ_IMPORT_FILE, data, size);
    road->Import(folder, TOLVI_FUZZ_IMPORT_ORM, TOLVI_FUZZ_IMPORT_MVC);
    return 0;
}
