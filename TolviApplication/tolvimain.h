// The entry of the program's main library, which the executable opens for every run that is not
// a usage run: the name it is found by and its type.
#pragma once

namespace Logic {

// The library's file name, looked for in the executable's folder.
constexpr const char* kTolviMainLibrary = "libtolvi-main.so";
// An extern "C" function: int(int* argc, char** argv), the whole run's exit code.
constexpr const char* kTolviMainEntry = "TolviRunMain";
typedef int (*TTolviMainEntry)(int* argc, char** argv);

} // namespace Logic
