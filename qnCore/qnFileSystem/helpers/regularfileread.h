#pragma once

#include <string>

namespace Quenta {

// The regular file of the native path read with read(), at most count bytes (all when count is
// negative): mapping a small file costs more than copying it, and unmapping stalls every thread
// of the process. False, with nothing read, where a mapping is to answer (and report any
// failure) as it always has.
bool ReadRegularFile(const std::string& native, int count, std::string& bytes);

} // namespace Quenta
