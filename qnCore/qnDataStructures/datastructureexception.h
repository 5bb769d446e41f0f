#pragma once

#include <qnCore/qnCommon/exception.h>

#include <typeinfo>

namespace Quenta {

// Builds the exception of a data-structure failure: a title and a printf-style narrow (UTF-8)
// message. Kept out of line so that the container templates stay small; the throw site adds
// its own signature, file and line through QN_THROW.
Quenta::exception MakeDataStructureException(const wchar_t* title, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The demangled name of a type, for the messages of the containers.
std::string DataStructureTypeName(const std::type_info& type);

} // namespace Quenta
