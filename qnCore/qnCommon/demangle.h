#pragma once

#include <string>
#include <typeinfo>

namespace Quenta {

// Readable C++ type names for messages; the mangled text itself when it cannot be demangled.
std::string DemangleTypeName(const std::type_info& type);
std::string DemangleTypeName(const char* mangled);

} // namespace Quenta
