// A standard section file of 1,000 river sections of 200 points, 1,500 m each, drawn by
// DrawLargeCrossSections as its window draws it (jobs.h: SetUpLargeDrawing), in the grid style at
// 1:2000 on A3 pages of 300 mm (three pages a section, with the row file's default rows and a title
// block); beside `cat` of the finished drawing into /dev/null and
// the floor of storing its bytes as a drawing is stored (written, synced and renamed). peak_MB: the
// peak resident size of the process while drawing.
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "jobs.h"

namespace {

using namespace velmora;

constexpr int kSections = 1000;
constexpr int kPoints = 200;

struct RiverSections {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("river.ccl"));
  QString dxf = dir.filePath(QStringLiteral("river图dhd.dxf"));

  RiverSections() { bench::WriteRiverSectionFile(path, kSections, kPoints); }

  void draw() const {
    bench::SilentUi ui;
    bench::DrawLargeSections(ui, path, dxf);
  }
};

RiverSections& TheSections() {
  static RiverSections sections;
  return sections;
}

void BM_DrawLargeCrossSections(benchmark::State& state) {
  const RiverSections& s = TheSections();
  bench::ResetPeakRss();
  for (auto _ : state) s.draw();
  state.counters["peak_MB"] = bench::PeakRssMB();
  state.counters["dxf_MB"] = static_cast<double>(QFileInfo(s.dxf).size()) / 1e6;
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(kSections) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawLargeCrossSections)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatFinishedLargeDxf(benchmark::State& state) {
  const RiverSections& s = TheSections();
  if (!QFileInfo::exists(s.dxf)) s.draw();
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("cat"), {s.dxf});
    p.waitForFinished(-1);
  }
  state.SetBytesProcessed(state.iterations() * QFileInfo(s.dxf).size());
}
BENCHMARK(BM_CatFinishedLargeDxf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteFloor(benchmark::State& state) {
  const RiverSections& s = TheSections();
  bench::RunDrawingFloor(state, s.dxf, [&] { s.draw(); });
}
BENCHMARK(BM_WriteFloor)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
