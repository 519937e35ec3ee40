// The alignment tool on 1,001 turning points over 100 km with a whole station every metre (about
// 100,000 rows in the point file, a drawing with a 1,001-row table), as a polyline and with a
// curve of radius 300 at every turning point, beside `cat` copying the point file it wrote and the
// floor of storing as many bytes as each run writes (table, point file and drawing together),
// written, synced and renamed as its files are: each run should take well under a second.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "alignment/alignment_port.h"
#include "alignment/circular_curves.h"
#include "alignment/turning_point_table.h"
#include "app/app_state.h"

namespace {

using namespace velmora;

struct NoDialog : AlignmentPort {
  void clearInputBox() override {}
};

struct Route {
  QTemporaryDir dir;
  QString input = dir.filePath(QStringLiteral("route.dat"));
  QString aux = dir.filePath(QStringLiteral("route(解算后).dat"));

  Route() {
    QFile f(input);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray text;
    for (int i = 0; i <= 1000; ++i) {  // zigzag legs of about 100 m
      text += "JD" + QByteArray::number(i) + (i % 2 ? ",r300," : ",R300,") + QByteArray::number(500000 + (i % 2) * 10.5, 'f', 3) + ',' +
              QByteArray::number(3000000 + i * 99.4, 'f', 3) + ",12.5\r\n";
    }
    f.write(text);
  }
};

Route& TheRoute() {
  static Route route;
  return route;
}

void BM_TurningPointTable(benchmark::State& state) {
  Route& r = TheRoute();
  for (auto _ : state) {
    AppState app;
    velmora::bench::SilentUi ui;
    NoDialog dialog;
    AlignmentJob job;
    job.SourceFileName = r.input;
    job.SaveFileName = r.dir.filePath(QStringLiteral("route.csv"));
    job.DxfFileName = r.dir.filePath(QStringLiteral("route.dxf"));
    job.AuxFileName = r.aux;
    job.MethodCode = velmora::AlignmentLayout::Dat;
    job.OutputFormatCode = velmora::AlignmentMode::TurningPointTable;
    job.StartStationText = QStringLiteral("0+000");
    job.StraightStationInterval = 1;
    TurningPointTable(job, app, ui, dialog);
  }
}
BENCHMARK(BM_TurningPointTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TurningPointsCurvesStations(benchmark::State& state) {
  Route& r = TheRoute();
  for (auto _ : state) {
    AppState app;
    velmora::bench::SilentUi ui;
    NoDialog dialog;
    AlignmentJob job;
    job.SourceFileName = r.input;
    job.SaveFileName = r.dir.filePath(QStringLiteral("curves.csv"));
    job.DxfFileName = r.dir.filePath(QStringLiteral("curves.dxf"));
    job.AuxFileName = r.dir.filePath(QStringLiteral("curves(解算后).dat"));
    job.MethodCode = velmora::AlignmentLayout::Dat;
    job.OutputFormatCode = velmora::AlignmentMode::TurningPointsCurvesStations;
    job.StartStationText = QStringLiteral("0+000");
    job.StraightStationInterval = 1;
    job.ArcStationInterval = 1;
    TurningPointsCurvesStations(job, app, ui, dialog);
  }
}
BENCHMARK(BM_TurningPointsCurvesStations)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatPointFile(benchmark::State& state) {
  Route& r = TheRoute();
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("cat"), {r.aux});
    p.waitForFinished(-1);
  }
}
BENCHMARK(BM_CatPointFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bytes one run of a benchmark above left in each of its three files (each stored whole, synced
// and renamed, so the floor stores three files too).
std::vector<qint64> OutputBytes(const Route& r, const char* table, const char* points, const char* drawing) {
  std::vector<qint64> files;
  for (const char* name : {table, points, drawing}) {
    files.push_back(QFileInfo(r.dir.filePath(QString::fromUtf8(name))).size());
  }
  return files;
}

void BM_WriteFloorTable(benchmark::State& state) {
  const Route& r = TheRoute();
  bench::RunStoreFloor(state, r.dir.path(), OutputBytes(r, "route.csv", "route(解算后).dat", "route.dxf"));
}
BENCHMARK(BM_WriteFloorTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteFloorCurves(benchmark::State& state) {
  const Route& r = TheRoute();
  bench::RunStoreFloor(state, r.dir.path(), OutputBytes(r, "curves.csv", "curves(解算后).dat", "curves.dxf"));
}
BENCHMARK(BM_WriteFloorCurves)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
