// Makes writes stop part-way, as on a full disk: the largest file this process may write is
// capped for the scope, so the kernel takes a write only up to the cap and refuses the rest.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace testing_support {

class FileSizeLimit {
 public:
  // Files may grow to `bytes` and no further (the signal the kernel sends past it is ignored,
  // so the write fails with EFBIG instead of ending the test).
  explicit FileSizeLimit(std::uintmax_t bytes) {
    m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldSignal);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_old{};
  void (*m_oldSignal)(int) = SIG_DFL;
};

}  // namespace testing_support
