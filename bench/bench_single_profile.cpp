// A single-profile text of 100 000 stations (every 10 m, three elevation series, a plan-sketch entry
// every 50 stations) drawn in the grid style and with vertical lines, A3 sheets of 300 mm, ten
// sheets a row, title block, the point file; beside `cat` of the finished drawing into /dev/null,
// the time the bytes alone take, and the floor of storing each drawing's bytes as a drawing is stored
// (written, synced and renamed). peak_MB: the peak resident size of the process while drawing.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "drawing/parallel_dxf.h"
#include "platform/numtext.h"
#include "platform/text_writer.h"
#include "profile/single_profile.h"
#include "app/app_state.h"
#include "shell/row_files.h"

namespace {

using namespace velmora;

constexpr int kStations = 100000;

struct Profile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("line.txt"));
  QString dxf = dir.filePath(QStringLiteral("line图dyzd.dxf"));
  // Each style's drawing is kept under a name of its own for its floor.
  QString kept(SingleProfileDrawer drawer) const {
    return dir.filePath(drawer == DrawSingleProfileGrid ? QStringLiteral("grid.dxf") : QStringLiteral("lines.dxf"));
  }
  Profile() {
    TextWriter w;
    w.open(path);
    for (int i = 0; i < kStations; ++i) {
      const double v = 10.0 * i;
      const long long km = static_cast<long long>(v / 1000);
      w.writeInteger(km);
      w.writeAscii("+");
      w.writeMask(v - 1000.0 * static_cast<double>(km), "000");
      const double e = 100 + 3 * std::sin(i / 40.0);
      for (double s : {e, e - 1.2, e + 0.8}) {
        w.writeAscii(",");
        w.writeMask(s, "0.00");
      }
      w.endLine();
      if (i % 50 == 25) {
        w.writeInteger(km);
        w.writeAscii("+");
        w.writeMask(v + 5 - 1000.0 * static_cast<double>(km), "000");
        w.writeLine(u"dj,地类界p");
      }
    }
    w.commit();
  }
  void draw(SingleProfileDrawer drawer) const {
    AppState app;
    velmora::bench::SilentUi ui;
    app.job.SourceFileName = path;
    app.job.DxfFileName = dxf;
    app.job.StartStationText = QStringLiteral("0+000");
    app.job.EndStationText = QStringLiteral("999+990");
    app.job.StationKindFlag = QStringLiteral("y");
    LoadRowTable(DefaultRowFile(RowFile::SingleProfile), app.profileRows);
    ProfileRowTable& r = app.profileRows;
    r.ProfileRowCount = 5;
    r.ProfileRowNames[4] = QStringLiteral("设计高程");
    r.ProfileRowCodes[4] = QStringLiteral("2");
    r.ProfileRowNames[5] = QStringLiteral("水面高程");
    r.ProfileRowCodes[5] = QStringLiteral("3");
    for (int i = 1; i <= ProfileRowTable::MaxRows; ++i) r.ProfileRowFlags[static_cast<size_t>(i)] = 1;
    DrawingOptions& o = app.drawing;
    o.PaperName = QStringLiteral("A3");
    o.SheetOrientation = QStringLiteral("h");
    o.SheetDrawLength = 300;
    o.PageColumns = 10;
    o.PageNumber = 1;
    o.TotalPages = 1;
    o.PageCountMode = QStringLiteral("moren");
    o.TitleBlockFlag = QStringLiteral("y");
    o.OuterFrameFlag = QStringLiteral("y");
    o.ProfileFlag = QStringLiteral("n");
    o.VerticalLineStyle = QStringLiteral("y");
    o.ProfileOptionValue = 2;
    o.LeftRightBasis = QStringLiteral("s");
    o.ProfileRowKind = QStringLiteral("q");
    app.check.PreviewScaleH = 1000;
    app.check.PreviewScaleV = 100;
    app.titleBlock.TitleBlockStyle = 1;
    drawer(app, ui, DrawingParallelism());
  }
};

Profile& TheProfile() {
  static Profile p;
  return p;
}

void Run(benchmark::State& state, SingleProfileDrawer drawer) {
  const Profile& p = TheProfile();
  bench::ResetPeakRss();
  for (auto _ : state) p.draw(drawer);
  state.counters["peak_MB"] = bench::PeakRssMB();
  state.counters["dxf_MB"] = static_cast<double>(QFileInfo(p.dxf).size()) / 1e6;
  QFile::remove(p.kept(drawer));
  QFile::rename(p.dxf, p.kept(drawer));
  state.counters["stations/s"] =
      benchmark::Counter(static_cast<double>(kStations) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_DrawSingleProfileGrid(benchmark::State& state) { Run(state, DrawSingleProfileGrid); }
BENCHMARK(BM_DrawSingleProfileGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawSingleProfileLines(benchmark::State& state) { Run(state, DrawSingleProfileLines); }
BENCHMARK(BM_DrawSingleProfileLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drawing of `drawer`, kept under its own name (drawn first when it is not there yet).
QString Kept(SingleProfileDrawer drawer) {
  const Profile& p = TheProfile();
  const QString kept = p.kept(drawer);
  if (!QFileInfo::exists(kept)) {
    p.draw(drawer);
    QFile::rename(p.dxf, kept);
  }
  return kept;
}

void BM_CatSingleProfileDxf(benchmark::State& state) {
  const QString dxf = Kept(DrawSingleProfileGrid);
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
  const QString dxf = Kept(DrawSingleProfileGrid);
  bench::RunDrawingFloor(state, dxf, [] {});
}
BENCHMARK(BM_WriteFloorGrid)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteFloorLines(benchmark::State& state) {
  const QString dxf = Kept(DrawSingleProfileLines);
  bench::RunDrawingFloor(state, dxf, [] {});
}
BENCHMARK(BM_WriteFloorLines)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
