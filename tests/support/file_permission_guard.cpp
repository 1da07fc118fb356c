/*
 * Drops the capabilities that bypass file permissions from the calling thread's effective set and
 * puts them back on destruction. The permitted set is left alone, which is what allows raising
 * them again, so the guard must be destroyed on the thread that created it.
 */
#include "support/file_permission_guard.hpp"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

namespace {

constexpr unsigned kOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Version 3 of the kernel interface splits the sets over two 32-bit entries, hence the array of
// two; pid 0 means the calling thread.
bool Capabilities(__user_cap_data_struct (&data)[2], bool set) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

}  // namespace

FilePermissionGuard::FilePermissionGuard() {
  __user_cap_data_struct data[2]{};
  if (!Capabilities(data, false)) return;
  effective_[0] = data[0].effective;
  effective_[1] = data[1].effective;
  // Nothing to lower: permissions already bind, and lowered_ stays false so the destructor changes
  // nothing.
  if ((data[0].effective & kOverrides) == 0) {
    active_ = true;
    return;
  }
  data[0].effective &= ~kOverrides;
  lowered_ = Capabilities(data, true);
  active_ = lowered_;
}

FilePermissionGuard::~FilePermissionGuard() {
  if (!lowered_) return;
  __user_cap_data_struct data[2]{};
  if (!Capabilities(data, false)) return;
  data[0].effective = effective_[0];
  data[1].effective = effective_[1];
  Capabilities(data, true);
}

}  // namespace testing_support
