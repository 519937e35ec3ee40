#pragma once
// The processor time of every thread of this process so far (user and kernel), in milliseconds.
#include <sys/resource.h>

namespace velmora::bench {

inline double ProcessorMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace velmora::bench
