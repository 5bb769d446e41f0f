// One generated source file of a framework imported as the console imports an application: the
// folder scan, the framework's import scripts and stylesheets, and the load of the project
// document they write. Built once per reader (see CMakeLists.txt): TOLVI_FUZZ_IMPORT_FILE is
// where the file lies below the application, with its ORM and MVC framework; where the file
// is read only beside others (a configuration, a schema), TOLVI_FUZZ_IMPORT_BESIDE names a
// fixture application that the file joins, in the place of its own file of that name.
#include "importsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TolviFuzz::Road(TOLVI_FUZZ_IMPORT_ORM, TOLVI_FUZZ_IMPORT_MVC);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TolviFuzz::CImportRoad* road = &TolviFuzz::Road(TOLVI_FUZZ_IMPORT_ORM, TOLVI_FUZZ_IMPORT_MVC);
    const std::string folder = TolviFuzz::FreshFolder("app");
#ifdef TOLVI_FUZZ_IMPORT_BESIDE
    TolviFuzz::CopyFixtureBelow(TOLVI_FUZZ_IMPORT_BESIDE, folder, TOLVI_FUZZ_IMPORT_FILE);
#endif
    TolviFuzz::WriteFileBelow(folder, TOLVI_FUZZ_IMPORT_FILE, data, size);
    road->Import(folder, TOLVI_FUZZ_IMPORT_ORM, TOLVI_FUZZ_IMPORT_MVC);
    return 0;
}
