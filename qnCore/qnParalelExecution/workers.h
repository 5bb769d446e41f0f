// Worker threads that share out a list of items (files, parts of a job) between them.
#pragma once

#include <cstddef>
#include <functional>

namespace Quenta
{

// The processors work is shared out for: the whole number from 1 to 256 in the environment's
// "TOLVI_PROCESSORS" where it is set, so a run can be repeated at another count; else machine.
unsigned Processors(unsigned machine);

// How many workers share the items: the requested count (0: the cores), never more than eight
// nor more than there are items.
unsigned WorkerCount(unsigned requested, std::size_t items);

// Runs the workers 0 .. count - 1 and returns once all have finished: a single one on this thread
// (work), the others each on a thread of its own (threadWork). Where no further thread can be
// had, this thread runs the next worker with work, so the workers take their items from a counter
// they share rather than from a share fixed in advance.
void RunWorkers(unsigned count, const std::function<void(unsigned)>& work,
                const std::function<void(unsigned)>& threadWork);

} // namespace Quenta
