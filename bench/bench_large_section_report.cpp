// The large-section data report over a standard section file of 100,000 sections of 20 points
// (coded dike tops, ground, water and ditch bottom), all seven columns; beside `iconv -f GBK -t UTF-8`
// of the same input.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "largesection/large_section_report.h"

namespace {

using namespace velmora;

constexpr int kSections = 100000;
// Must not exceed the 20 entries of kCodes, which is indexed by point number.
constexpr int kPoints = 20;

struct Input {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("river.ccl"));
  QString report = dir.filePath(QStringLiteral("river(数据报告).csv"));

  // The file is closed when f goes out of scope at the end of the constructor, so its buffered
  // bytes are on disk before a run reads it.
  Input() {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    static const char* const kCodes[] = {"zdx", "", "zdm", "", "s", "", "m", "", "bm", "", "", "", "mm",
                                         "",    "", "",    "", "",  "", "ydx"};
    QByteArray chunk;
    for (int i = 0; i < kSections; ++i) {
      // Sections stand 20 apart: i = 51 gives m = 1020, written "1+020". The last one is 1999+980,
      // still below the end station set in run().
      const int m = i * 20;
      chunk += QByteArray::number(m / 1000) + '+' + QByteArray::number(m % 1000).rightJustified(3, '0');
      chunk += ',' + QByteArray::number(kPoints) + ',' + QByteArray::number(kPoints / 2);
      for (int k = 0; k < kPoints; ++k) {
        // The code follows the distance with no comma between them, so k = 2 gives "25.0zdm"; an
        // empty code leaves the bare number.
        chunk += ',' + QByteArray::number(k * 12.5, 'f', 1) + kCodes[k];
        // The remainder keeps the values between 80.00 and 88.99 and shifts them from section to
        // section: k = 1 gives 80.37 for i = 0 and 80.38 for i = 1.
        chunk += ',' + QByteArray::number(80 + ((k * 37 + i) % 900) / 100.0, 'f', 2);
      }
      chunk += ",SZY,81.50,1.35\r\n";
      // Text goes out in pieces of about 1 MiB, so the whole input is never held in memory; the
      // write after the loop stores the last partial piece.
      if (chunk.size() > (1 << 20)) {
        f.write(chunk);
        chunk.clear();
      }
    }
    f.write(chunk);
  }

  // The window's boxes so filled, its job made by its job function.
  void run() const {
    velmora::bench::SilentUi ui;
    LargeSectionReportBoxes b;
    b.SourceFileText = path;
    b.ReportFileText = report;
    b.StartStationText = QStringLiteral("0+000");
    b.EndStationText = QStringLiteral("9999+000");
    b.ParameterCountText = QStringLiteral("0");
    // The lookup's result is dereferenced directly, so every code listed here must be one that
    // ReportColumnOfCode knows.
    for (const char* c : {"ZH", "ZDX", "YDX", "ZDM", "YDM", "S", "M"}) {
      b.columns[static_cast<size_t>(*ReportColumnOfCode(QString::fromLatin1(c)))] = true;
    }
    const Made<LargeSectionReportJob> made = MakeLargeSectionReportJob(b);
    if (made.shownTo(ui)) WriteLargeSectionReport(made.job(), ui);
  }
};

// The input is built on the first call, which the benchmarks make before their timed loops, and
// its folder lasts until the process exits.
Input& TheInput() {
  static Input input;
  return input;
}

void BM_WriteLargeSectionReport(benchmark::State& state) {
  const Input& in = TheInput();
  for (auto _ : state) in.run();
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(kSections) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteLargeSectionReport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvReportInput(benchmark::State& state) {
  const Input& in = TheInput();
  bench::RunIconv(state, in.path, QFileInfo(in.path).size());
}
BENCHMARK(BM_IconvReportInput)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
