#include "support/dirty_avx.h"

#include <thread>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <cpuid.h>
#include <immintrin.h>
#define VELMORA_TEST_DIRTY_AVX 1
#endif

namespace velmora::test {

#if defined(VELMORA_TEST_DIRTY_AVX)
namespace {

// Compiled wholly for AVX; the compiler's pass that clears the upper halves at a wide function's
// edges is left out here (it belongs to the expensive optimisations), so the thread keeps them in use.
__attribute__((target("avx"), optimize("no-expensive-optimizations"), noinline)) void FillUpperHalf(double* out) {
  __m256d v = _mm256_set1_pd(*out);
  v = _mm256_add_pd(v, v);
  _mm256_storeu_pd(out, v);
}

// Whether the processor can say which register states are in use (XGETBV with ECX = 1).
bool CanReportInUse() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE)) return false;
  if (__get_cpuid_max(0, nullptr) < 0xD) return false;
  __cpuid_count(0xD, 1, a, b, c, d);
  return (a & (1u << 2)) != 0;
}

// Bit 2 of the in-use states: the upper halves of the AVX registers.
__attribute__((target("xsave"), noinline)) bool UpperHalvesInUse() { return (_xgetbv(1) & 4) != 0; }

}  // namespace
#endif

DirtyAvx RunFromDirtyAvxThread(const std::function<void()>& work) {
#if defined(VELMORA_TEST_DIRTY_AVX)
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("avx")) return DirtyAvx::NoAvx;
  DirtyAvx result = DirtyAvx::RanUnseen;
  std::thread thread([&] {
    alignas(32) double values[4] = {1.5, 0, 0, 0};
    FillUpperHalf(values);
    if (CanReportInUse()) {
      if (!UpperHalvesInUse()) {
        result = DirtyAvx::NotDirtied;
        return;
      }
      result = DirtyAvx::Ran;
    }
    work();
  });
  thread.join();
  return result;
#else
  (void)work;
  return DirtyAvx::NoAvx;
#endif
}

}  // namespace velmora::test
