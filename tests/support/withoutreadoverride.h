// Takes away, while it lives, the capabilities that let root read any file, from this thread
// and the threads it starts: a file or folder of mode 000 is then unreadable for root too, as it
// is for every other user.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace TolviTest {

class CWithoutReadOverride
{
public:
    CWithoutReadOverride()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (::geteuid() != 0 || ::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_bLowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~CWithoutReadOverride()
    {
        if (m_bLowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    CWithoutReadOverride(const CWithoutReadOverride&) = delete;
    CWithoutReadOverride& operator=(const CWithoutReadOverride&) = delete;

    // Whether a mode of 000 keeps this process out now.
    bool Works() const { return ::geteuid() != 0 || m_bLowered; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_bLowered = false;
};

} // namespace TolviTest
