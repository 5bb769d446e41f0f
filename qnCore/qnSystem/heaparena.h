// The C heap's arenas, where the allocator keeps them apart (jemalloc).
#pragma once

namespace Quenta {

class CHeapArena
{
public:
    // Hands the pages that every arena holds freed back to the system now, rather than when
    // they have decayed; false where the allocator can't.
    static bool ReleaseFreedPages();
};

} // namespace Quenta
