// The trace type of the warnings and failures a user must see whatever the options: the
// message source of this name, which goes to standard error (and to the main log while there
// is one).
#pragma once

namespace Quenta {
namespace Debug {

constexpr int TraceTypeError = 3;
constexpr const wchar_t* kErrorSourceName = L"error";

} // namespace Debug
} // namespace Quenta
