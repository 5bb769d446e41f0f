// One generated source file of a framework imported as the console imports an application: the
// folder scan, the framework's import scripts and stylesheets, and the load of the project
// document they write. Built once per reader (see CMakeLists.txt): TOLVI_FUZZ_IMPORT_FILE is
// where the file lies below the application, with its ORM and MVC framework; where the file
// is read only beside others (a configuration, a schema), TOLVI_FUZZ_IMPORT_BESIDE names a
// fixture application that the file joins, in the place of its own file of that name.
#include "importsupport.h"

namespace {

// The application folder, made once with the fixture beside the input's place; each input only
// rewrites its own file, as the import reads the folder and writes nothing into it.
const std::string& ApplicationFolder()
{
    static const std::string folder = [] {
        const std::string made = TolviFuzz::FreshFolder("app");
#ifdef TOLVI_FUZZ_IMPORT_BESIDE
        TolviFuzz::CopyFixtureBelow(TOLVI_FUZZ_IMPORT_BESIDE, made, TOLVI_FUZZ_IMPORT_FILE);
#endif
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TolviFuzz::Road({{TOLVI_FUZZ_IMPORT_ORM, TOLVI_FUZZ_IMPORT_MVC}});
    ApplicationFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TolviFuzz::WriteFileBelow(ApplicationFolder(), TOLVI_FUZZ_IMPORT_FILE, data, size);
    TolviFuzz::Road().Import(ApplicationFolder(), TOLVI_FUZZ_IMPORT_ORM, TOLVI_FUZZ_IMPORT_MVC);
    return 0;
}
