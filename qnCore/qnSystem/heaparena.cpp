#include <qnCore/qnSystem/heaparena.h>

#include <dlfcn.h>

#include <cstddef>

namespace Quenta {

namespace {

typedef int (*TMallctl)(const char* name, void* oldValue, std::size_t* oldLength, void* newValue,
                        std::size_t newLength);

// Looked up at run time: the program links jemalloc, the libraries and tests need not.
TMallctl Mallctl()
{
    static const TMallctl function =
        reinterpret_cast<TMallctl>(dlsym(RTLD_DEFAULT, "mallctl"));
    return function;
}

} // namespace

bool CHeapArena::ReleaseFreedPages()
{
    const TMallctl mallctl = Mallctl();
    // "arena.<i>.purge" for every arena at once (MALLCTL_ARENAS_ALL).
    return mallctl != nullptr && mallctl("arena.4096.purge", nullptr, nullptr, nullptr, 0) == 0;
}

} // namespace Quenta
