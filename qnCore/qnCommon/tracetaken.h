// Whether a trace would reach any output, for callers whose trace text costs work to make.
#pragma once

namespace Quenta {
namespace Debug {

// False when a trace of that type (and source name, for type 2) would reach no output, so a
// caller may skip making its text. An unknown type throws, as tracing it would.
bool IsTraceTaken(int type, const wchar_t* sourceName = nullptr);

} // namespace Debug
} // namespace Quenta
