// A horizontal distance/elevation file of 100 000 sections (15 points each, a few coded) through
// ConvertDistElevText with the second format cgh; the same sections in the BEGIN layout beside it.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "fieldcalc/dist_elev_text.h"
#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "platform/ui_port.h"
#include "app/app_state.h"

namespace {

using namespace velmora;

// Times the conversion of the same generated sections from two text layouts, one line per section
// and a BEGIN block per section, into a standard section file. RawFile generates a layout on disk,
// Raw keeps one of each for the whole process, and Convert builds a job on it and runs it once per
// iteration. The iconv runs read the same two files, so their byte rates can be set beside the
// conversions'.
constexpr int kSections = 100000;
constexpr int kPoints = 15;



struct RawFile {
  QTemporaryDir dir;
  QString path;
  qint64 bytes = 0;

  // dir is declared before path and so is constructed first, which this initializer depends on. If
  // the file can't be opened, bytes stays 0.
  explicit RawFile(bool begin) : path(dir.filePath(begin ? QStringLiteral("raw.hdm") : QStringLiteral("raw.txt"))) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray chunk;
    for (int i = 0; i < kSections; ++i) {
      const QByteArray station = QByteArray::number(i / 1000) + '+' + QByteArray::number(i % 1000).rightJustified(3, '0');
      // Section 5 opens with the line "BEGIN,0+005:6" in one layout, the number after the colon
      // counting from one, and with a bare "0+005" in the other, where its points follow on the
      // same line.
      chunk += begin ? "BEGIN," + station + ":" + QByteArray::number(i + 1) + "\r\n" : station;
      for (int k = 0; k < kPoints; ++k) {
        // For i = 5 the first point is -7 * 350 + 5 = -2445, written -24.45, the centre is 0.00
        // and the next point 3.55. The offset is at most 8 cm against steps of 350, so distances
        // keep rising and left points stay negative.
        const int cm = (k - kPoints / 2) * 350 + (k == kPoints / 2 ? 0 : i % 9);  // left points negative
        QByteArray d = QByteArray::number(cm / 100.0, 'f', 2);
        if (k == 0) d += "zdm";
        if (k == kPoints / 2) d += "dx";
        if (k == kPoints - 1) d += "ydm";
        const QByteArray e = QByteArray::number(80 + ((k * 37 + i) % 300) / 100.0, 'f', 2);
        chunk += begin ? d + ',' + e + ",\r\n" : ',' + d + ',' + e;
      }
      if (!begin) chunk += "\r\n";
      // Writing in blocks of about a megabyte keeps memory small; the last partial block is
      // written after the loop.
      if (chunk.size() > (1 << 20)) {
        f.write(chunk);
        chunk.clear();
      }
    }
    f.write(chunk);
    bytes = f.size();
  }
};

void Convert(benchmark::State& state, const QString& method, RawFile& raw) {
  for (auto _ : state) {
    // A new state for each pass keeps one conversion's results from carrying over into the next.
    AppState app;
    velmora::bench::SilentUi ui;
    velmora::bench::SilentDialog dialog;
    // The method must be a name FindInputForm knows, since its result is dereferenced at once. The
    // last station generated is 99+999, so the range given takes in the whole file.
    const Made<DistanceElevationJob> made = MakeDistanceElevationJob({.InputFileName = raw.path,
                                                                      .SaveFileName = raw.dir.filePath(QStringLiteral("out.ccl")),
                                                                      .StartStationText = QStringLiteral("0+000"),
                                                                      .EndStationText = QStringLiteral("999+999"),
                                                                      .MethodCode = FindInputForm(method)->form});
    if (made.shownTo(ui)) ConvertDistElevText(made.job(), app, ui, dialog);
  }
  state.SetBytesProcessed(state.iterations() * raw.bytes);
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(kSections) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

RawFile& Raw(bool begin) {
  // The first call builds both files, whichever is asked for. Callers get theirs before the timed
  // loop, so generation isn't measured.
  static RawFile horizontal(false);
  static RawFile beginFile(true);
  return begin ? beginFile : horizontal;
}

void BM_HorizontalSections(benchmark::State& state) { Convert(state, QStringLiteral("waixian"), Raw(false)); }
BENCHMARK(BM_HorizontalSections)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BeginSections(benchmark::State& state) { Convert(state, QStringLiteral("BEGIN"), Raw(true)); }
BENCHMARK(BM_BeginSections)->Unit(benchmark::kMillisecond)->UseRealTime();

// iconv of each input, the floor both conversions are held against.
void BM_IconvHorizontal(benchmark::State& state) {
  bench::RunIconv(state, Raw(false).path, QFile(Raw(false).path).size());
}
BENCHMARK(BM_IconvHorizontal)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvBegin(benchmark::State& state) { bench::RunIconv(state, Raw(true).path, QFile(Raw(true).path).size()); }
BENCHMARK(BM_IconvBegin)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
