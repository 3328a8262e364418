#pragma once

// Lets file modes stop this thread's writes even when the tests run as root. Root writes through
// any mode by its CAP_DAC_OVERRIDE capability; while a WithoutWriteOverride lives, the calling
// thread runs without it (capabilities are per thread on Linux), so a folder made 0555 or a file
// made 0444 really refuses its writes, as it would for a player. For other users it changes
// nothing: the modes hold for them anyway.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qm_test {

class WithoutWriteOverride {
public:
    WithoutWriteOverride() {
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutWriteOverride() {
        if (lowered_) {
            syscall(SYS_capset, &header_, saved_);
        }
    }
    WithoutWriteOverride(const WithoutWriteOverride&) = delete;
    WithoutWriteOverride& operator=(const WithoutWriteOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

}  // namespace qm_test
