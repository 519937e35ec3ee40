// A standard section file of 10 000 sections (20 points each, coded points, levelling trailers) drawn
// by DrawCrossSectionsDxf with the data table, the plan-sketch strip, vertical lines and a title
// block, two sections a page; beside `cat` of the finished drawing into /dev/null, the time the
// bytes alone take, and the floor of storing that many bytes in a file of the same folder (write
// only, and written, synced and renamed as a drawing is). The same file drawn as a longitudinal
// profile (DrawProfileFromSections, with its profile table file) beside them, with its own floor.
//
// The drawing reports the processor time of its reading thread split into user and kernel (user_ms,
// sys_ms); the sections are drawn on worker threads, whose time is not in it. peak_MB is
// the peak resident size of the process during the drawing; the drawing of a tenth of the sections
// (BM_DrawCrossSections/1000, with its own floor) shows that it does not grow with the input.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "inputs.h"
#include "jobs.h"

namespace {

using namespace velmora;

constexpr int kSections = 10000;
constexpr int kPoints = 20;

// The closing message is expected; any other is printed (and a question answered with Ignore).

struct Sections {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("sections.ccl"));
  QString dxf = dir.filePath(QStringLiteral("sections横断图hd.dxf"));
  int count;

  explicit Sections(int sections) : count(sections) { bench::WriteStandardSectionFile(path, count, kPoints); }

  void draw() const {
    velmora::bench::SilentUi ui;
    velmora::bench::DrawCrossSections(ui, path, dxf);
  }
};

// The profile of the same sections as its window draws it (jobs.h: SetUpProfileFromSections), to the
// file's last station, with its table file.
void DrawProfile(const Sections& s, const QString& dxf) {
  velmora::bench::SilentUi ui;
  velmora::bench::DrawSectionProfile(ui, s.path, dxf, bench::StandardSectionFileEnd(s.count));
}

Sections& TheSections(int count = kSections) {
  static Sections sections(kSections);
  if (count == kSections) return sections;
  static Sections tenth(kSections / 10);
  return tenth;
}

QString ProfileDxf(const Sections& s) { return s.dir.filePath(QStringLiteral("sections纵断图zd.dxf")); }

void ReportTimes(benchmark::State& state, const bench::ThreadTimes& before) {
  const bench::ThreadTimes after = bench::ThreadTimes::now();
  const auto n = static_cast<double>(state.iterations());
  state.counters["user_ms"] = (after.user - before.user) / n;
  state.counters["sys_ms"] = (after.sys - before.sys) / n;
}

void BM_DrawCrossSections(benchmark::State& state) {
  const Sections& s = TheSections(static_cast<int>(state.range(0)));
  const bench::ThreadTimes before = bench::ThreadTimes::now();
  bench::ResetPeakRss();
  for (auto _ : state) s.draw();
  state.counters["peak_MB"] = bench::PeakRssMB();
  ReportTimes(state, before);
  const double bytes = static_cast<double>(QFileInfo(s.dxf).size());
  state.counters["dxf_MB"] = bytes / 1e6;
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(s.count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawCrossSections)->Arg(kSections / 10)->Arg(kSections)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawProfileFromSections(benchmark::State& state) {
  const Sections& s = TheSections();
  const QString dxf = ProfileDxf(s);
  bench::ResetPeakRss();
  for (auto _ : state) DrawProfile(s, dxf);
  state.counters["peak_MB"] = bench::PeakRssMB();
  state.counters["dxf_MB"] = static_cast<double>(QFileInfo(dxf).size()) / 1e6;
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(kSections) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawProfileFromSections)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatFinishedDxf(benchmark::State& state) {
  const Sections& s = TheSections();
  if (!QFileInfo::exists(s.dxf)) s.draw();
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("cat"), {s.dxf});
    p.waitForFinished(-1);
  }
  state.SetBytesProcessed(state.iterations() * QFileInfo(s.dxf).size());
}
BENCHMARK(BM_CatFinishedDxf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the cross-section drawing (bench_support.h): with argument 1 written, synced and
// renamed as the drawing is; with 0 only written.
void BM_WriteFloor(benchmark::State& state) {
  const Sections& s = TheSections();
  bench::RunDrawingFloor(state, s.dxf, [&] { s.draw(); }, state.range(0) != 0);
}
BENCHMARK(BM_WriteFloor)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the smaller drawing (a tenth of the sections), written, synced and renamed.
void BM_WriteFloorTenth(benchmark::State& state) {
  const Sections& s = TheSections(kSections / 10);
  bench::RunDrawingFloor(state, s.dxf, [&] { s.draw(); });
}
BENCHMARK(BM_WriteFloorTenth)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the profile drawing's bytes, written, synced and renamed.
void BM_WriteFloorProfile(benchmark::State& state) {
  const Sections& s = TheSections();
  bench::RunDrawingFloor(state, ProfileDxf(s), [&] { DrawProfile(s, ProfileDxf(s)); });
}
BENCHMARK(BM_WriteFloorProfile)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
