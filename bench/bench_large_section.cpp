// A standard section file of 1,000 river sections of 200 points, 1,500 m each, drawn by
// DrawLargeCrossSections in the grid style at 1:2000 on A3 pages of 300 mm (three pages a section,
// with the default rows and a title block); beside `cat` of the finished drawing into /dev/null and
// the floor of storing its bytes as a drawing is stored (written, synced and renamed). peak_MB: the
// peak resident size of the process while drawing.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "largesection/large_section_job.h"
#include "largesection/large_section_run.h"
#include "app/app_state.h"

namespace {

using namespace velmora;

constexpr int kSections = 1000;
constexpr int kPoints = 200;

struct RiverSections {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("river.ccl"));
  QString dxf = dir.filePath(QStringLiteral("river图dhd.dxf"));

  RiverSections() {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    static const char* const kCodes[] = {"", "", "SW", "", "ZZ", "", "GL", "", "MM", "", "YY", ""};
    QByteArray chunk;
    for (int i = 0; i < kSections; ++i) {
      const int m = i * 100;
      chunk += QByteArray::number(m / 1000) + '+' + QByteArray::number(m % 1000).rightJustified(3, '0');
      chunk += ',' + QByteArray::number(kPoints) + ',' + QByteArray::number(kPoints / 2);
      for (int k = 0; k < kPoints; ++k) {
        chunk += ',' + QByteArray::number(k * 1500.0 / (kPoints - 1), 'f', 2);
        chunk += k == kPoints / 2 - 1 ? "DX" : kCodes[(k + i) % 12];
        chunk += ',' + QByteArray::number(80 + ((k * 37 + i) % 900) / 100.0, 'f', 2);
      }
      chunk += ",SZY,81.50,1.35\r\n";
      if (chunk.size() > (1 << 20)) {
        f.write(chunk);
        chunk.clear();
      }
    }
    f.write(chunk);
  }

  void draw() const {
    AppState app;
    velmora::bench::SilentUi ui;
    JobParameters& job = app.job;
    job.SourceFileName = path;
    job.DxfFileName = dxf;
    job.FileFilterCode = SectionLayout::Ccl;
    job.StationKindFlag = StationFormKind::Standard;
    job.StartStationText = QStringLiteral("0+000");
    job.EndStationText = QStringLiteral("999+000");
    DrawingOptions& o = app.drawing;
    o.PaperName = QStringLiteral("A3");
    o.SheetOrientation = QStringLiteral("h");
    o.PageColumns = 5;
    o.PageNumber = 1;
    o.PageCountMode = PageTotal::Counted;
    o.PreviewScaleH = 2000;
    o.PreviewScaleV = 200;
    o.SheetDrawLength = 300;
    o.ProfileOptionValue = 2;
    o.SketchStripWidth = 39;
    o.TitleBlockFlag = true;
    o.CheckOptionFlag = false;
    o.ProfileFlag = false;
    o.VerticalLineStyle = VerticalLineKind::Grid;
    o.FlowRelationCode = FlowRelationKind::WithFlow;
    o.LeftRightBasis = LeftRightBasisKind::ByFlow;
    ProfileRowTable& t = app.profileRows;
    t.ProfileRowCount = 3;
    t.ProfileRowHeight = 13;
    t.ProfileRowOption = 2;
    const char* codes[] = {"ZH", "PMLT", "1"};
    for (int i = 1; i <= 3; ++i) {
      t.ProfileRowCodes[i] = QString::fromLatin1(codes[i - 1]);
      t.ProfileRowNames[i] = t.ProfileRowCodes[i];
      t.ProfileRowFlags[i] = 1;
    }
    app.titleBlock.TitleBlockStyle = 1;
    app.titleBlock.TbElevationSystem = QStringLiteral("1985国家高程基准");
    if (ReadRecordsRange(app.job, ui, LargeDrawingStationReading(app.job.StationKindFlag),
                         QStringLiteral("绘制大横断图参数提示"))) {
      DrawLargeCrossSections(app, ui);
    }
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
