#pragma once
// The peak resident size of this process's own memory since the last ResetPeakRss(), in MB (Linux:
// VmHWM, reset through clear_refs; elsewhere, and where the reset is refused, the peak since the
// start). Not getrusage's maximum alone: a process started by vfork and exec counts the peak of its
// parent's memory as its own from before the exec.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace velmora::bench {

inline void ResetPeakRss() {
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

inline double PeakRssMB() {
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
      if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    }
    std::fclose(f);
    if (kb >= 0) return static_cast<double>(kb) / 1024.0;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace velmora::bench
