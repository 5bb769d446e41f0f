// One comparison of a library version with the one expected; constructing it is the check.
#pragma once

namespace Services
{

struct stVersionCheck {
    enum TenmCheckType : int {
        // The version the program was compiled with.
        CheckCompiled = 0,
        // The version of the library that was loaded.
        CheckLoaded = 1
    };

    // Throws "Invalid %s library version. %s [%s] instead [%s]" when the two texts differ.
    stVersionCheck(TenmCheckType type, const char* actual, const char* expected, const char* name);
};

} // namespace Services
