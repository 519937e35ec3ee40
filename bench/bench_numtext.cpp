// Cost of the number texts every writer goes through.
#include <benchmark/benchmark.h>

#include "platform/numtext.h"

namespace {

void BM_FormatMaskDistance(benchmark::State& state) {
  double v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(velmora::FormatMask(v, u"####0.0#", velmora::Precision::Single));
    v += 0.37;
    if (v > 500) v = 0;
  }
}
BENCHMARK(BM_FormatMaskDistance);

void BM_FormatMaskElevation(benchmark::State& state) {
  double v = 80;
  for (auto _ : state) {
    benchmark::DoNotOptimize(velmora::FormatMask(v, u"####0.00", velmora::Precision::Double));
    v += 0.013;
    if (v > 120) v = 80;
  }
}
BENCHMARK(BM_FormatMaskElevation);

void BM_BareNumber(benchmark::State& state) {
  double v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(velmora::BareNumber(v));
    v += 0.25;
  }
}
BENCHMARK(BM_BareNumber);

void BM_RoundHalfAwayFromZero(benchmark::State& state) {
  double v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(velmora::RoundHalfAwayFromZero(v, 2, velmora::Precision::Single));
    v += 0.137;
  }
}
BENCHMARK(BM_RoundHalfAwayFromZero);

}  // namespace

BENCHMARK_MAIN();
