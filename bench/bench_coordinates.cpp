// One million CASS points converted to the ZHD layout (`cass` source, `zhd` target), beside `iconv`
// of the same input: the conversion should cost a small multiple of decoding the bytes.
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "jobs.h"

namespace {

using namespace velmora;

constexpr int kPoints = 1000000;

struct Points {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("points.dat"));
  qint64 bytes = bench::WriteCassPoints(path, kPoints);
};

Points& ThePoints() {
  static Points points;
  return points;
}

void BM_ConvertCassToZhd(benchmark::State& state) {
  Points& points = ThePoints();
  for (auto _ : state) {
    bench::SilentUi ui;
    bench::ConvertCassToZhd(ui, points.path, points.dir.filePath(QStringLiteral("points.ism")));
  }
  state.SetBytesProcessed(state.iterations() * points.bytes);
}
BENCHMARK(BM_ConvertCassToZhd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvSamePoints(benchmark::State& state) {
  Points& points = ThePoints();
  bench::RunIconv(state, points.path, points.bytes);
}
BENCHMARK(BM_IconvSamePoints)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
