// Cost of the number texts every writer goes through.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include <string_view>

#include "platform/numtext.h"

namespace {

// The value changes on each pass, so every call formats a new number, and DoNotOptimize keeps the
// compiler from dropping the unused result. The value starts over after about 1350 steps of 0.37,
// which holds it between 0 and 500.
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
    // The step reaches the third decimal (80.013, 80.026), one more than the mask shows, so the
    // value has to be cut to two decimals.
    v += 0.013;
    if (v > 120) v = 80;
  }
}
BENCHMARK(BM_FormatMaskElevation);

void BM_BareNumber(benchmark::State& state) {
  double v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(velmora::BareNumber(v));
    // Multiples of 0.25 are exact in binary, so no error builds up and the fraction never needs
    // more than two digits. Nothing resets the value, so longer runs reach larger numbers.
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

// The byte forms the writers use: appended to a buffer that is emptied now and then, as the text
// writer's is.
void BM_AppendMaskSingle(benchmark::State& state) {
  QByteArray out;
  out.reserve(1 << 16);
  // Summed in float with a float step, so the values are single-precision ones, as the Precision
  // argument says.
  float v = 0;
  for (auto _ : state) {
    velmora::AppendMask(out, v, "####0.00", velmora::Precision::Single);
    v += 0.37f;
    if (v > 500) v = 0;
    // Emptying at 60000 leaves over 5000 of the 65536 reserved bytes as headroom, and resize(0)
    // keeps that storage where clear() would release it, so the loop measures formatting and not
    // allocation.
    if (out.size() > 60000) out.resize(0);
  }
}
BENCHMARK(BM_AppendMaskSingle);

void BM_AppendMaskDouble(benchmark::State& state) {
  QByteArray out;
  out.reserve(1 << 16);
  double v = 80;
  for (auto _ : state) {
    velmora::AppendMask(out, v, "####0.0#", velmora::Precision::Double);
    v += 0.013;
    if (v > 120) v = 80;
    if (out.size() > 60000) out.resize(0);
  }
}
BENCHMARK(BM_AppendMaskDouble);

void BM_NumberTextCharsManyDigits(benchmark::State& state) {
  char buf[velmora::kNumberTextChars];
  // One third has no finite binary or decimal form, and adding 0.1234567 keeps the fractions long.
  double v = 1.0 / 3.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(velmora::NumberTextChars(v, velmora::Precision::Double, buf));
    v += 0.1234567;
  }
}
BENCHMARK(BM_NumberTextCharsManyDigits);

void BM_LeadingNumberBytes(benchmark::State& state) {
  const std::string_view tokens[] = {"87.63", "-12.5", "1250", "0.045hy", "26.00"};
  size_t i = 0;
  for (auto _ : state) {
    // The divisor must equal the number of tokens; a larger one would read past the array.
    benchmark::DoNotOptimize(velmora::LeadingNumber(tokens[i++ % 5]));
  }
}
BENCHMARK(BM_LeadingNumberBytes);

}  // namespace

BENCHMARK_MAIN();
