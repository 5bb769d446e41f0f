// The process-wide instance of a memory manager: made on first use, destroyed at exit, and made
// again when something still uses it after that (the late one is not registered again).
#pragma once

#include <cstdlib>

namespace Quenta
{
namespace SmartObject3
{

template <class TManager> struct stRevivableInstance {
    TManager* pInstance = nullptr;
    bool bDestroyed = false;
    bool bRevived = false;

    // create makes the manager where its constructor is reachable; destroy is what atexit calls.
    template <class TCreate> TManager* Get(TCreate create, void (*destroy)())
    {
        if (pInstance != nullptr)
            return pInstance;
        if (bDestroyed) {
            bDestroyed = false;
            bRevived = true;
        }
        pInstance = create();
        if (!bRevived)
            std::atexit(destroy);
        return pInstance;
    }

    // The instance stays reachable while it is deleted.
    void Destroy()
    {
        if (pInstance != nullptr)
            delete pInstance;
        bDestroyed = true;
        pInstance = nullptr;
    }
};

} // namespace SmartObject3
} // namespace Quenta
