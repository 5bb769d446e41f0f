/*
 * Turns mangled type names into readable ones through the demangler of the C++ ABI.
 */
#include <qnCore/qnCommon/demangle.h>

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace Quenta {

std::string DemangleTypeName(const std::type_info& type)
{
    return DemangleTypeName(type.name());
}

std::string DemangleTypeName(const char* mangled)
{
    if (mangled == nullptr)
        return std::string();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner must release it with
    // std::free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled)
        return std::string(mangled);
    return std::string(demangled.get());
}

} // namespace Quenta
