// 100 000 geodetic points (name, B, L in ddd.mmss) projected by GaussForwardMulti54 into CASS rows
// with the .zsb report, and 100 000 CASS points changed from 129 to 132 by ZoneChangeMultiSeries54
// with the .hdb report; each beside `iconv` of its own input, the time the bytes alone take.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "geodesy/forward_projection.h"
#include "geodesy/zone_change.h"
#include "app/app_state.h"

namespace {

using namespace velmora;

constexpr int kPoints = 100000;

// Processor time of the whole process (every thread), in milliseconds: the work the points took
// beside the time the run waited for.
double ProcessMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

struct Points {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("points.txt"));
  qint64 bytes = 0;

  Points() {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray chunk;
    // Every point valid, so that the run does the whole work for each: B 45°..48°, L 127°..130° about
    // the meridian 129°, minutes and seconds below 60 (ddd.mmssff).
    const auto mmssff = [](qint64 k) {
      const auto two = [](qint64 v) { return QByteArray::number(v).rightJustified(2, '0'); };
      return two(k % 60) + two(k / 60 % 60) + two(k / 3600 % 100);
    };
    for (int i = 0; i < kPoints; ++i) {
      chunk += "P" + QByteArray::number(i) + "," + QByteArray::number(45 + i % 4) + "." +
               mmssff(static_cast<qint64>(i) * 7919) + "," + QByteArray::number(127 + i % 4) + "." +
               mmssff(static_cast<qint64>(i) * 104729) + "\r\n";
      if (chunk.size() > (1 << 20)) {
        f.write(chunk);
        chunk.clear();
      }
    }
    f.write(chunk);
    bytes = f.size();
  }
};

Points& ThePoints() {
  static Points points;
  return points;
}

void BM_GaussForwardMulti54(benchmark::State& state) {
  Points& points = ThePoints();
  const double before = ProcessMs();
  for (auto _ : state) {
    AppState app;
    bench::SilentUi ui;
    app.job.InputFileName = points.path;
    app.job.SecondFileName = points.dir.filePath(QStringLiteral("points.dat"));
    app.job.AuxFileName = points.dir.filePath(QStringLiteral("points(正算报告).zsb"));
    app.job.OutputFormatCode = QStringLiteral("cass");
    app.geodesy.CentralMeridian = 129;
    app.geodesy.YModeValue = 500;
    app.geodesy.InputLayoutCode = QStringLiteral("pm");
    app.geodesy.AngleUnitCode = QStringLiteral("jwd");
    app.geodesy.ReportFlag = QStringLiteral("y");
    GaussForwardMulti54(app, ui, {});
  }
  state.counters["process_cpu_ms"] = (ProcessMs() - before) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * points.bytes);
  state.counters["points/s"] = benchmark::Counter(static_cast<double>(kPoints) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GaussForwardMulti54)->Unit(benchmark::kMillisecond)->UseRealTime();

struct CassPoints {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("cass.dat"));
  qint64 bytes = 0;

  CassPoints() {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray chunk;
    for (int i = 0; i < kPoints; ++i) {
      chunk += "P" + QByteArray::number(i) + ",dx," + QByteArray::number(600000 + (static_cast<qint64>(i) * 7919) % 200000) + "." +
               QByteArray::number(100 + i % 900) + ",5" + QByteArray::number(100000 + (static_cast<qint64>(i) * 104729) % 400000) +
               ".25,96.6\r\n";
      if (chunk.size() > (1 << 20)) {
        f.write(chunk);
        chunk.clear();
      }
    }
    f.write(chunk);
    bytes = f.size();
  }
};

class SilentZoneDialog : public ZoneChangePort {
 public:
  void hideDialog() override {}
  void showDialog() override {}
  void clearFileBoxes() override {}
};

CassPoints& TheCassPoints() {
  static CassPoints points;
  return points;
}

void BM_ZoneChangeMultiSeries54(benchmark::State& state) {
  CassPoints& points = TheCassPoints();
  const double before = ProcessMs();
  for (auto _ : state) {
    AppState app;
    bench::SilentUi ui;
    SilentZoneDialog dialog;
    app.job.DataFileName = points.path;
    app.job.ConverterOptionText = points.dir.filePath(QStringLiteral("cass(132).dat"));
    GeodesyPointBlock& g = app.geodesy;
    g.CentralMeridian = 129;
    g.SecondCentralMeridian = 132;
    g.FirstZoneWidth = 6;
    g.SecondZoneWidth = 3;
    g.YModeText = QStringLiteral("500");
    g.InputLayoutCode = QStringLiteral("CASS");
    g.OutputLayoutCode = QStringLiteral("CASS");
    g.ReportFlag = QStringLiteral("y");
    g.ReportFileName = points.dir.filePath(QStringLiteral("cass(多点换带报告).hdb"));
    ZoneChangeMultiSeries54(app, ui, dialog);
  }
  state.counters["process_cpu_ms"] = (ProcessMs() - before) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * points.bytes);
}
BENCHMARK(BM_ZoneChangeMultiSeries54)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvSameFile(benchmark::State& state) {
  Points& points = ThePoints();
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("GBK"), QStringLiteral("-t"),
                                      QStringLiteral("UTF-8"), points.path});
    p.waitForFinished(-1);
  }
  state.SetBytesProcessed(state.iterations() * points.bytes);
}
BENCHMARK(BM_IconvSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The zone change reads its own (CASS) file: its floor is iconv of that file.
void BM_IconvCassFile(benchmark::State& state) { bench::RunIconv(state, TheCassPoints().path, TheCassPoints().bytes); }
BENCHMARK(BM_IconvCassFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
