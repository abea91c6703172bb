// The benchmarks' reading of the process's resident memory.
#pragma once

#include <unistd.h>

#include <fstream>

namespace bench {

// The resident size of this process in kB, from /proc/self/statm.
inline long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace bench
