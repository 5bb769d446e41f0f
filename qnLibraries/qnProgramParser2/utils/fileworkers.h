// The worker threads that share out a list of files between them.
#pragma once

#include <cstddef>
#include <functional>

namespace ProgramParser2
{

// How many workers read the files: the requested count (0: the cores), never more than eight nor
// more than there are files.
unsigned FileWorkerCount(unsigned requested, std::size_t files);

// Runs the workers 0 .. count - 1 and returns once all have finished: a single one on this thread
// (work), the others each on a thread of its own (threadWork). Where no further thread can be
// had, this thread runs the next worker with work, so the workers take their files from a counter
// they share rather than from a share fixed in advance.
void RunFileWorkers(unsigned count, const std::function<void(unsigned)>& work,
                    const std::function<void(unsigned)>& threadWork);

} // namespace ProgramParser2
