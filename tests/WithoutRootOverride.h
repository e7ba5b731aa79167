#pragma once
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root reads and writes every file whatever its mode. A test of a file its
// user may not read drops the two capabilities that allow it for as long as
// this lives (other users have nothing to drop).
class WithoutRootOverride {
public:
    WithoutRootOverride() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutRootOverride() {
        if (active_) ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutRootOverride(const WithoutRootOverride&) = delete;
    WithoutRootOverride& operator=(const WithoutRootOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};
