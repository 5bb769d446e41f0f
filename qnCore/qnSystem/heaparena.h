// The C heap's arena of a thread, where the allocator keeps them apart (jemalloc): a worker
// whose memory another thread frees and reuses draws from that thread's arena, so that what it
// leaves behind is reused there instead of held apart until the allocator decays it.
#pragma once

namespace Quenta {

class CHeapArena
{
public:
    // The calling thread's arena, or -1 where the allocator names none.
    static int GetCurrent();
    // The calling thread allocates from arena (GetCurrent of another thread) from now on; false
    // where the allocator can't, and then nothing changes.
    static bool Use(int arena);
    // Hands the pages that every arena holds freed back to the system now, rather than when
    // they have decayed; false where the allocator can't.
    static bool ReleaseFreedPages();
};

} // namespace Quenta
