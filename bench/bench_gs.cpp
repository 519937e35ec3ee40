// A standard section file of 10 000 sections (20 points each, coded points, levelling trailers) drawn
// by DrawGsCrossSections as its window draws it (jobs.h: SetUpGsDrawing), three sections a page with
// the data table, the plan-sketch strip and a title block on every page; beside `cat` of the finished drawing into
// /dev/null, the time the bytes alone take, and the floor of storing them as a drawing is stored
// (written, synced and renamed). peak_MB: the peak resident size of the process while drawing.
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "jobs.h"

namespace {

using namespace velmora;

constexpr int kSections = 10000;
constexpr int kPoints = 20;

struct GsSections {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("sections.ccl"));
  QString dxf = dir.filePath(QStringLiteral("sections横断图hd.dxf"));

  GsSections() { bench::WriteStandardSectionFile(path, kSections, kPoints); }

  void draw() const {
    bench::SilentUi ui;
    bench::DrawGsSections(ui, path, dxf);
  }
};

GsSections& TheSections() {
  static GsSections sections;
  return sections;
}

void BM_DrawGsCrossSections(benchmark::State& state) {
  const GsSections& s = TheSections();
  bench::ResetPeakRss();
  for (auto _ : state) s.draw();
  state.counters["peak_MB"] = bench::PeakRssMB();
  state.counters["dxf_MB"] = static_cast<double>(QFileInfo(s.dxf).size()) / 1e6;
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(kSections) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawGsCrossSections)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatFinishedGsDxf(benchmark::State& state) {
  const GsSections& s = TheSections();
  if (!QFileInfo::exists(s.dxf)) s.draw();
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("cat"), {s.dxf});
    p.waitForFinished(-1);
  }
  state.SetBytesProcessed(state.iterations() * QFileInfo(s.dxf).size());
}
BENCHMARK(BM_CatFinishedGsDxf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteFloor(benchmark::State& state) {
  const GsSections& s = TheSections();
  bench::RunDrawingFloor(state, s.dxf, [&] { s.draw(); });
}
BENCHMARK(BM_WriteFloor)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
