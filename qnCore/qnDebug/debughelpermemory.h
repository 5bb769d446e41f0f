// Traces a memory block as rows of characters over rows of hex bytes.
#pragma once

namespace Quenta {

class CDebugHelperMemory
{
public:
    // 40 bytes a row pair, to the main log.
    static void TraceMemoryBlock(const void* data, unsigned int size);
};

} // namespace Quenta
