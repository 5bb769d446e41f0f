#include <TolviApplication/applicationtolviusage.h>
#include <TolviApplication/runstart.h>
#include <TolviApplication/tolvimain.h>

#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>

#include <cstdio>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

// Read by jemalloc when the program links it (MALLOC_CONF still overrides it). Freed pages go
// back to the system on a thread of its own instead of inside the main thread's frees, and
// after a second: a run of a few seconds otherwise holds every page it freed until its end
// (500 entities: 154-160 -> 145-146 MB, 2,000: 351-359 -> 340-345 MB, the same run time).
// Sooner costs the pages faulted in again (250 ms: more system time at 5,000 entities).
extern "C" const char* malloc_conf;
const char* malloc_conf = "background_thread:true,dirty_decay_ms:1000";

namespace {

// The folder of the running executable, with its final "/"; empty when it can't be read.
std::string ExecutableFolder()
{
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", &path[0], path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return std::string();
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

// Every run but the usage text's: the rest of the program lives in the library beside the
// executable, so the usage text loads none of its libraries.
int RunMainLibrary(int& argc, char** argv)
{
    const std::string library = ExecutableFolder() + Logic::kTolviMainLibrary;
    // Bound lazily, as the linked program was: a run binds only the functions it calls.
    void* handle = ::dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "Error: Can't load the program library [%s]: %s\n", library.c_str(),
                     ::dlerror());
        return 1;
    }
    const auto entry =
        reinterpret_cast<Logic::TTolviMainEntry>(::dlsym(handle, Logic::kTolviMainEntry));
    if (entry == nullptr) {
        std::fprintf(stderr, "Error: The program library [%s] has no entry %s\n", library.c_str(),
                     Logic::kTolviMainEntry);
        return 1;
    }
    // Never closed: its objects live until the process ends.
    return entry(&argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    if (!Logic::CApplicationTolviUsage::MayTakeTheRun(argc, argv))
        return RunMainLibrary(argc, argv);
    if (!Logic::StartRunTemporaryFolder())
        return 1;
    auto* application = new Logic::CApplicationTolviUsage(argc, argv);
    if (!application->SettingsKeepTheRun()) {
        // The library makes its own application and folder.
        delete application;
        Quenta::CRunTemporaryFolder::Remove();
        return RunMainLibrary(argc, argv);
    }
    return Quenta::CApplication::ExecuteApplication(application);
}
