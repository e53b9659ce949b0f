#include "PermissionBits.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned overridingCapabilities = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Sets or clears the two capabilities in the effective set of the calling thread; they
// stay in its permitted set, so they can be taken back.
bool setEffective(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    if (on)
        data[0].effective |= data[0].permitted & overridingCapabilities;
    else
        data[0].effective &= ~overridingCapabilities;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

PermissionBits::PermissionBits()
{
    if (::geteuid() != 0)
        return;
    m_dropped = setEffective(false);
    m_enforced = m_dropped;
}

PermissionBits::~PermissionBits()
{
    if (m_dropped)
        setEffective(true);
}
