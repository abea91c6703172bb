// Takes the calling thread's power to read and write files past their permissions (what root has
// through CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH) for one scope, so a test run as root meets a
// file without read permission as any user does. The capabilities stay permitted and come back
// at the end of the scope.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

class WithoutFileAccessOverride {
 public:
  WithoutFileAccessOverride() {
    if (::syscall(SYS_capget, &m_header, m_saved) != 0) return;
    __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    m_active = ::syscall(SYS_capset, &m_header, reduced) == 0;
  }
  ~WithoutFileAccessOverride() {
    if (m_active) ::syscall(SYS_capset, &m_header, m_saved);
  }
  WithoutFileAccessOverride(const WithoutFileAccessOverride&) = delete;
  WithoutFileAccessOverride& operator=(const WithoutFileAccessOverride&) = delete;

  // False when the capabilities could not be changed (the test then says so and skips its case).
  bool active() const { return m_active; }

 private:
  __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct m_saved[2] = {};
  bool m_active = false;
};

}  // namespace testing_support
