#pragma once
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// The calling thread without the right to bind ports below the system's unprivileged start, for
// as long as the object lives: CAP_NET_BIND_SERVICE leaves its effective set and comes back at
// the end. A test run as root can then see the refusal an ordinary user gets. Capabilities
// belong to a thread, so the socket must be bound on the thread that made the object.
class WithoutBindRight
{
public:
    WithoutBindRight()
    {
        if (::syscall(SYS_capget, &m_header, m_old) != 0)
            return;
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
        for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
            lowered[i] = m_old[i];
        lowered[CAP_TO_INDEX(CAP_NET_BIND_SERVICE)].effective &= ~CAP_TO_MASK(CAP_NET_BIND_SERVICE);
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutBindRight()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_old);
    }
    WithoutBindRight(const WithoutBindRight &) = delete;
    WithoutBindRight &operator=(const WithoutBindRight &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_old[_LINUX_CAPABILITY_U32S_3]{};
    bool m_lowered = false;
};
