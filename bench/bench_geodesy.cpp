// 100 000 geodetic points (name, B, L in ddd.mmss) projected by GaussForwardMulti (1954 numeric) into CASS rows
// with the .zsb report, and 100 000 CASS points changed from 129 to 132 by ChangeZoneOfFile (1954 series)
// with the .hdb report; each beside `iconv` of its own input, the time the bytes alone take.
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "jobs.h"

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
  qint64 bytes = bench::WriteGeodeticPoints(path, kPoints);
};

Points& ThePoints() {
  static Points points;
  return points;
}

void BM_GaussForwardMulti54(benchmark::State& state) {
  Points& points = ThePoints();
  const double before = ProcessMs();
  for (auto _ : state) {
    bench::SilentUi ui;
    bench::ProjectForward(ui, points.path, points.dir.filePath(QStringLiteral("points.dat")),
                          points.dir.filePath(QStringLiteral("points(正算报告).zsb")));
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
  qint64 bytes = bench::WriteZonePoints(path, kPoints);
};

CassPoints& TheCassPoints() {
  static CassPoints points;
  return points;
}

void BM_ZoneChangeMultiSeries54(benchmark::State& state) {
  CassPoints& points = TheCassPoints();
  const double before = ProcessMs();
  for (auto _ : state) {
    bench::SilentUi ui;
    bench::ChangeZone(ui, points.path, points.dir.filePath(QStringLiteral("cass(132).dat")),
                      points.dir.filePath(QStringLiteral("cass(多点换带报告).hdb")));
  }
  state.counters["process_cpu_ms"] = (ProcessMs() - before) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * points.bytes);
}
BENCHMARK(BM_ZoneChangeMultiSeries54)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvSameFile(benchmark::State& state) { bench::RunIconv(state, ThePoints().path, ThePoints().bytes); }
BENCHMARK(BM_IconvSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The zone change reads its own (CASS) file: its floor is iconv of that file.
void BM_IconvCassFile(benchmark::State& state) { bench::RunIconv(state, TheCassPoints().path, TheCassPoints().bytes); }
BENCHMARK(BM_IconvCassFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
