// The one line that a console shows of a failure the system names.
#pragma once

#include <string>

namespace Quenta {

struct exception;

// The exception's message as UTF-8, the lines of a longer one joined by "; ", with its trace
// (a library's own report) joined after it when asked; empty when it has no message.
std::string ExceptionLine(const exception& e, bool bWithTrace = false);

} // namespace Quenta
