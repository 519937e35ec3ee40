// A single-profile text of 100 000 stations (every 10 m, three elevation series, a plan-sketch entry
// every 50 stations) drawn in the grid style and with vertical lines, A3 sheets of 300 mm, ten
// sheets a row, title block, the point file; beside `cat` of the finished drawing into /dev/null,
// the time the bytes alone take, and the floor of storing each drawing's bytes as a drawing is stored
// (written, synced and renamed). peak_MB: the peak resident size of the process while drawing.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "inputs.h"

#include "drawing/parallel_dxf.h"
#include "profile/single_profile.h"
#include "app/app_state.h"

namespace {

using namespace velmora;

constexpr int kStations = 100000;

struct Profile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("line.txt"));
  QString dxf = dir.filePath(QStringLiteral("line图dyzd.dxf"));
  // Each style's drawing is kept under a name of its own for its floor.
  QString kept(SingleProfileStyle style) const {
    return dir.filePath(style == SingleProfileStyle::Grid ? QStringLiteral("grid.dxf") : QStringLiteral("lines.dxf"));
  }
  Profile() { bench::WriteSingleProfile(path, kStations, 3); }
  void draw(SingleProfileStyle style) const {
    AppState app;
    velmora::bench::SilentUi ui;
    SingleProfileBoxes boxes = bench::SetUpSingleProfile(app, path, dxf, QStringLiteral("999+990"));
    boxes.VerticalLineStyle = style == SingleProfileStyle::Grid ? VerticalLineKind::Grid : VerticalLineKind::Lines;
    // Five rows, the design and water elevations among them, every one drawn.
    ProfileRowTable& r = app.profileRows;
    r.ProfileRowCount = 5;
    r.ProfileRowNames[4] = QStringLiteral("设计高程");
    r.ProfileRowCodes[4] = QStringLiteral("2");
    r.ProfileRowNames[5] = QStringLiteral("水面高程");
    r.ProfileRowCodes[5] = QStringLiteral("3");
    for (int i = 1; i <= ProfileRowTable::MaxRows; ++i) r.ProfileRowFlags[static_cast<size_t>(i)] = 1;
    app.drawing.TotalPages = 1;
    app.drawing.ProfileFlowRelation = FlowRelationKind::WithFlow;
    app.drawing.ProfileRowKind = velmora::ProfileSidesKind::AlongTravel;
    bench::DrawSingleProfileOf(boxes, app, ui);
  }
};

Profile& TheProfile() {
  static Profile p;
  return p;
}

void Run(benchmark::State& state, SingleProfileStyle style) {
  const Profile& p = TheProfile();
  bench::ResetPeakRss();
  for (auto _ : state) p.draw(style);
  state.counters["peak_MB"] = bench::PeakRssMB();
  state.counters["dxf_MB"] = static_cast<double>(QFileInfo(p.dxf).size()) / 1e6;
  QFile::remove(p.kept(style));
  QFile::rename(p.dxf, p.kept(style));
  state.counters["stations/s"] =
      benchmark::Counter(static_cast<double>(kStations) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_DrawSingleProfileGrid(benchmark::State& state) { Run(state, SingleProfileStyle::Grid); }
BENCHMARK(BM_DrawSingleProfileGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawSingleProfileLines(benchmark::State& state) { Run(state, SingleProfileStyle::Lines); }
BENCHMARK(BM_DrawSingleProfileLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drawing of `style`, kept under its own name (drawn first when it is not there yet).
QString Kept(SingleProfileStyle style) {
  const Profile& p = TheProfile();
  const QString kept = p.kept(style);
  if (!QFileInfo::exists(kept)) {
    p.draw(style);
    QFile::rename(p.dxf, kept);
  }
  return kept;
}

void BM_CatSingleProfileDxf(benchmark::State& state) {
  const QString dxf = Kept(SingleProfileStyle::Grid);
  for (auto _ : state) {
    QProcess c;
    c.setStandardOutputFile(QProcess::nullDevice());
    c.start(QStringLiteral("cat"), {dxf});
    c.waitForFinished(-1);
  }
  state.SetBytesProcessed(state.iterations() * QFileInfo(dxf).size());
}
BENCHMARK(BM_CatSingleProfileDxf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteFloorGrid(benchmark::State& state) {
  const QString dxf = Kept(SingleProfileStyle::Grid);
  bench::RunDrawingFloor(state, dxf, [] {});
}
BENCHMARK(BM_WriteFloorGrid)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteFloorLines(benchmark::State& state) {
  const QString dxf = Kept(SingleProfileStyle::Lines);
  bench::RunDrawingFloor(state, dxf, [] {});
}
BENCHMARK(BM_WriteFloorLines)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
