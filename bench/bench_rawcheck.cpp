// The check runs of the distance/elevation window (QWG, BEGIN and point-code files) on 100 000 sections that all lie before the start
// station: one press of OK reads through the whole file. Beside them `iconv -f GBK -t UTF-8` on the
// same file; the goal is at most five times the time iconv takes to decode it.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "rawcheck/canvas_record.h"
#include "rawcheck/elevation_check.h"
#include "app/app_state.h"

namespace {

using namespace velmora;

constexpr int kSections = 100000;
constexpr int kPoints = 15;

// A QWG field book: station, then distance/elevation pairs, the last elevation followed by "p".
struct QwgBook {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("qwg.txt"));
  qint64 bytes = 0;

  QwgBook() {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray chunk;
    for (int i = 0; i < kSections; ++i) {
      chunk += QByteArray::number(i / 1000) + '+' + QByteArray::number(i % 1000).rightJustified(3, '0');
      for (int k = 0; k < kPoints; ++k) {
        chunk += ',' + QByteArray::number((k - kPoints / 2) * 4.25, 'f', 2);
        if (k == 0) chunk += "zdm";
        chunk += ',' + QByteArray::number(80 + (k * 37 + i) % 300 / 100.0, 'f', 2);
      }
      chunk += "p\r\n";
      if (chunk.size() > (1 << 20)) {
        f.write(chunk);
        chunk.clear();
      }
    }
    f.write(chunk);
    bytes = f.size();
  }
};

// A BEGIN file: a header per section, then one "distance,elevation" line per point and "END".
struct BeginBook {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("sections.hdm"));
  qint64 bytes = 0;

  BeginBook() {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray chunk;
    for (int i = 0; i < kSections; ++i) {
      chunk += "BEGIN," + QByteArray::number(i / 1000) + '+' + QByteArray::number(i % 1000).rightJustified(3, '0') +
               ':' + QByteArray::number(i + 1).rightJustified(4, '0') + "\r\n";
      for (int k = 0; k < kPoints; ++k) {
        chunk += QByteArray::number((k - kPoints / 2) * 4.25, 'f', 2);
        if (k == kPoints / 2) chunk += "dx";
        chunk += ',' + QByteArray::number(80 + (k * 37 + i) % 300 / 100.0, 'f', 2) + "\r\n";
      }
      chunk += "END\r\n";
      if (chunk.size() > (1 << 20)) {
        f.write(chunk);
        chunk.clear();
      }
    }
    f.write(chunk);
    bytes = f.size();
  }
};

BeginBook& TheBeginBook() {
  static BeginBook book;
  return book;
}

// A point-distance-height-code list: a station line, one "name,distance,elevation,code" line per
// point, a closing line and an empty line per section.
struct PointCodeBook {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("list(点距高代).txt"));
  qint64 bytes = 0;

  PointCodeBook() {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray chunk;
    for (int i = 0; i < kSections; ++i) {
      chunk += QByteArray::number(i / 1000) + '+' + QByteArray::number(i % 1000).rightJustified(3, '0') + "\r\n";
      for (int k = 0; k < kPoints; ++k) {
        chunk += 'b' + QByteArray::number(k) + ',' + QByteArray::number((k - kPoints / 2) * 4.25, 'f', 2) + ',' +
                 QByteArray::number(80 + (k * 37 + i) % 300 / 100.0, 'f', 2) + ',' + (k == kPoints / 2 ? "dx" : "") +
                 "\r\n";
      }
      chunk += "RTK,0,0\r\n\r\n";
      if (chunk.size() > (1 << 20)) {
        f.write(chunk);
        chunk.clear();
      }
    }
    f.write(chunk);
    bytes = f.size();
  }
};

PointCodeBook& ThePointCodeBook() {
  static PointCodeBook book;
  return book;
}

QwgBook& TheQwgBook() {
  static QwgBook book;
  return book;
}

// One press of OK with the start past the last section: the run reads the whole file.
void RunCheckToTheStart(benchmark::State& state, const QString& path, qint64 bytes, const char* method) {
  for (auto _ : state) {
    AppState app;
    velmora::bench::SilentUi ui;
    velmora::QuietCheckWindow window;
    CanvasRecord canvas(9740, 4330);
    ElevationCheckBoxes boxes = ElevationCheckDefaults();
    boxes.DataFileName = path;
    boxes.MethodCode = QLatin1String(method);
    boxes.StartStationText = QStringLiteral("999+000");
    boxes.EndStationText = QStringLiteral("999+999");
    boxes.WaterDepthMode = QStringLiteral("zhijieJS");
    ElevationCheck run(app, ui, window, canvas);
    run.start(MakeElevationCheckJob(boxes).job());
    benchmark::DoNotOptimize(app.check.StationListCount);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(kSections) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_LineFormatCheckToTheStart(benchmark::State& state) {
  RunCheckToTheStart(state, TheQwgBook().path, TheQwgBook().bytes, "QWG");
}
BENCHMARK(BM_LineFormatCheckToTheStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BeginCheckToTheStart(benchmark::State& state) {
  RunCheckToTheStart(state, TheBeginBook().path, TheBeginBook().bytes, "begin");
}
BENCHMARK(BM_BeginCheckToTheStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PointCodeCheckToTheStart(benchmark::State& state) {
  RunCheckToTheStart(state, ThePointCodeBook().path, ThePointCodeBook().bytes, "RTK_JG");
}
BENCHMARK(BM_PointCodeCheckToTheStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvQwgBook(benchmark::State& state) { velmora::bench::RunIconv(state, TheQwgBook().path, TheQwgBook().bytes); }
BENCHMARK(BM_IconvQwgBook)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvBeginBook(benchmark::State& state) {
  velmora::bench::RunIconv(state, TheBeginBook().path, TheBeginBook().bytes);
}
BENCHMARK(BM_IconvBeginBook)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvPointCodeBook(benchmark::State& state) {
  velmora::bench::RunIconv(state, ThePointCodeBook().path, ThePointCodeBook().bytes);
}
BENCHMARK(BM_IconvPointCodeBook)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
