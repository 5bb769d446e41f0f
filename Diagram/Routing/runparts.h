#pragma once

#include <cstddef>
#include <functional>

namespace Diagram
{

// Runs part(i) for each i from 0 to count - 1, side by side where it can, and returns when all
// have ended: how the route search engine's structures fill, clear and hand back their parts on
// the threads of whoever uses them.
using TRunParts = std::function<void(size_t count, const std::function<void(size_t)>& part)>;

} // namespace Diagram
