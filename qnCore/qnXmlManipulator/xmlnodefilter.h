// The condition of the child and sibling searches over XML elements.
#pragma once

namespace Quenta {

// The strings are UTF-8 and borrowed from the caller for one search.
struct stXmlNodeFilter
{
    bool bCheckType = false;
    int nNodeType = 1;
    bool bCaseSensitive = true;
    bool bCheckName = false;
    const char* szName = nullptr;
    bool bCheckAttribute1 = false;
    const char* szAttribute1Name = nullptr;
    const char* szAttribute1Value = nullptr;
    bool bCheckAttribute2 = false;
    const char* szAttribute2Name = nullptr;
    const char* szAttribute2Value = nullptr;
};

} // namespace Quenta
