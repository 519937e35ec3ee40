// A standard section file of 10 000 sections (20 points each, coded points, levelling trailers) drawn
// by DrawGsCrossSections three sections a page with the data table, the plan-sketch strip, the
// countersign block and a title block on every page; beside `cat` of the finished drawing into
// /dev/null, the time the bytes alone take, and the floor of storing them as a drawing is stored
// (written, synced and renamed). peak_MB: the peak resident size of the process while drawing.
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "drawing/station_boxes.h"
#include "largesection/gs_run.h"
#include "app/app_state.h"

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
    AppState app;
    bench::SilentUi ui;
    JobParameters& job = app.job;
    job.SourceFileName = path;
    job.DxfFileName = dxf;
    job.SourceLayoutCode = SectionLayout::Ccl;
    job.StationKindFlag = StationFormKind::Standard;
    job.StartStationText = QStringLiteral("0+000");
    job.EndStationText = QStringLiteral("999+999");
    DrawingOptions& o = app.drawing;
    o.PaperName = QStringLiteral("A3");
    o.SheetOrientation = QStringLiteral("h");
    o.PageRows = 100;
    o.PageColumns = 40;
    o.PageNumber = 1;
    o.PageCountMode = PageTotal::Counted;
    o.HorizontalScale = 200;
    o.VerticalScale = 100;
    o.SectionsPerSheet = 3;
    o.SketchStripWidth = 20;
    o.DrawingStyleNumber = 1;
    o.PrintDataFlag = true;
    o.SketchStripFlag = true;
    o.TitleBlockFlag = true;
    o.TitleBlockScope = TitleBlockScopeKind::EveryPage;
    o.AddedPointsFlag = true;
    o.CompareFileFlag = false;
    o.CoordinateLabelFlag = false;
    o.FlowRelationCode = FlowRelationKind::WithFlow;
    o.LeftRightBasis = LeftRightBasisKind::ByTravel;
    o.SideBasisCode = SideBasisKind::Left;
    app.titleBlock.TitleBlockStyle = 1;
    app.titleBlock.CountersignBlockFlag = true;
    app.titleBlock.TbElevationSystem = QStringLiteral("1985国家高程基准");
    if (ReadRecordsRange(app.job, ui, GsStationReading(app.job.StationKindFlag), QStringLiteral("绘制横断图"))) {
      DrawGsCrossSections(app, ui);
    }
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
