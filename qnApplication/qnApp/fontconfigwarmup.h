// Loads the font configuration and the font caches on a thread of its own, so that the first
// text a drawing measures finds them ready instead of loading them first.
#pragma once

#include <thread>

namespace Quenta
{

class CFontConfigWarmUp
{
public:
    CFontConfigWarmUp();
    // Waits for the loading: a process must not end while the thread reads the caches.
    ~CFontConfigWarmUp();
    CFontConfigWarmUp(const CFontConfigWarmUp&) = delete;
    CFontConfigWarmUp& operator=(const CFontConfigWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace Quenta
