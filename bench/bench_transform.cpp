// The result transformations (format conversion, left/right swap, elevation shift) on a standard section file of 100 000 sections of 20 points (coded
// points, levelling trailers), beside `iconv -f GBK -t UTF-8` on the same file.
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "jobs.h"

#include "app/app_state.h"
#include "transform/elevation_shift.h"
#include "transform/result_swap.h"

namespace {

using namespace velmora;

// Times three transformations of one section file, conversion to hsy, left/right swap and
// elevation shift, with iconv on the same file beside them. Source generates the file once and the
// benchmarks share it, so their byte rates rest on the same input size. The outputs go to other
// names in the same folder, which leaves the source unchanged for the next pass and the next
// benchmark.
constexpr int kSections = 100000;
constexpr int kPoints = 20;

using SilentPort = bench::SilentTransformPort;

struct SourceFile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("bench.ccl"));
  // The members depend on each other in declaration order: the folder must exist before path is
  // formed, and path before the file is written.
  qint64 bytes = bench::WriteCclFile(path, kSections, kPoints);
};

SourceFile& Source() {
  // Built on the first call, which each benchmark makes before its timed loop, and kept until the
  // process ends, when the temporary folder is removed.
  static SourceFile file;
  return file;
}

void BM_ConvertCclToHsy(benchmark::State& state) {
  SourceFile& src = Source();
  bench::SilentUi ui;
  for (auto _ : state) bench::ConvertCclToHsy(ui, src.path, src.dir.filePath(QStringLiteral("out.hsy")));
  state.SetBytesProcessed(state.iterations() * src.bytes);
}
BENCHMARK(BM_ConvertCclToHsy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SwapLeftRight(benchmark::State& state) {
  SourceFile& src = Source();
  bench::SilentUi ui;
  for (auto _ : state) {
    AppState s;
    ResultSwapJob job;
    job.InputFileName = src.path;
    job.SaveFileName = src.dir.filePath(QStringLiteral("swapped.ccl"));
    job.StartStationText = QStringLiteral("0+000");
    job.EndStationText = QStringLiteral("999+000");
    // The end station is given as text and as a number, and the two must agree: 999+000 is 999 *
    // 1000 + 0 = 999000. The file's last station, 99+999, lies well below it, so no section falls
    // past the end.
    job.EndStationValue = 999000;
    SwapResultFileLeftRight(job, s, ui);
  }
  state.SetBytesProcessed(state.iterations() * src.bytes);
}
BENCHMARK(BM_SwapLeftRight)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShiftElevations(benchmark::State& state) {
  SourceFile& src = Source();
  bench::SilentUi ui;
  SilentPort port;
  for (auto _ : state) {
    AppState s;
    ElevationShiftJob job;
    job.InputFileName = src.path;
    job.SaveFileName = src.dir.filePath(QStringLiteral("shifted.ccl"));
    job.ElevationShiftValue = -1.22;
    job.StartStationText = QStringLiteral("0+000");
    job.EndStationText = QStringLiteral("999+000");
    job.EndStationValue = 999000;
    ShiftSectionElevations(job, s, ui, port);
  }
  state.SetBytesProcessed(state.iterations() * src.bytes);
}
BENCHMARK(BM_ShiftElevations)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvSameFile(benchmark::State& state) {
  SourceFile& src = Source();
  bench::RunIconv(state, src.path, src.bytes);
}
// The work happens in a child process, whose time this thread's processor clock doesn't include,
// so wall time is what counts.
BENCHMARK(BM_IconvSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
