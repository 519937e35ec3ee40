// Writes and reads back 100 000 sections of 20 points through the standard section file's writer and
// reader: the path every worker's results take.
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/section_reader.h"
#include "platform/text_reader.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"

namespace {

using namespace velmora;

// Times three things on one generated section file: writing it record by record, reading it back
// until the reader stops, and passing it through iconv. WriteFile makes the file for each of them,
// so the reader and iconv work on the same content whose writing is timed. The read and iconv runs
// write theirs before the timed loop starts.
constexpr int kSections = 100000;
constexpr int kPoints = 20;


SectionRecord MakeSection(int i) {
  SectionRecord r;
  r.station = QStringLiteral("%1+%2").arg(i / 1000).arg(i % 1000, 3, 10, QLatin1Char('0'));
  r.centreIndex = kPoints / 2;
  r.points.resize(kPoints);
  for (int k = 0; k < kPoints; ++k) {
    r.points[k].distance = 2.35f * static_cast<float>(k);
    // For i = 0 and k = 4 this is 28 % 23 = 5, so 80.65; elevations stay between 80.00 and 82.86.
    r.points[k].elevation = 80.0f + 0.13f * static_cast<float>((k * 7 + i) % 23);
    if (k == 0) r.points[k].code = QStringLiteral("HZ");
    // With 20 points centreIndex is 10 and DX lands on element 9, the one just before it.
    if (k == kPoints / 2 - 1) r.points[k].code = QStringLiteral("DX");
  }
  r.trailer = {QStringLiteral("SZY"), {QStringLiteral("88.88"), QStringLiteral("1.35")}};
  return r;
}

void WriteFile(const QString& path) {
  TextWriter w;
  w.open(path);
  // Only the station changes in the loop, so the cost of building points is paid once per file and
  // the sections share the elevations of i = 0.
  SectionRecord r = MakeSection(0);
  for (int i = 0; i < kSections; ++i) {
    r.station = QStringLiteral("%1+%2").arg(i / 1000).arg(i % 1000, 3, 10, QLatin1Char('0'));
    WriteCclRecord(w, r);
  }
  w.commit();
}

void BM_WriteCcl(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.ccl"));
  for (auto _ : state) WriteFile(path);
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(kSections) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteCcl)->Unit(benchmark::kMillisecond);

void BM_ReadCcl(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.ccl"));
  WriteFile(path);
  for (auto _ : state) {
    TextReader in;
    in.open(path);
    SectionRecordReader reader = SectionRecordReader::ForCcl(in, StandardTrailerKeywords(), 300);
    SectionRecord r;
    int n = 0;
    while (reader.read(r) == ReadStatus::Record) ++n;
    // Any status but Record ends the loop above, so without this check a read that stopped early
    // would pass for a fast one.
    if (n != kSections) state.SkipWithError("not every section was read back");
    benchmark::DoNotOptimize(r);
  }
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(kSections) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadCcl)->Unit(benchmark::kMillisecond);

// iconv of the same file, the floor the reading is held against.
void BM_IconvCcl(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.ccl"));
  WriteFile(path);
  velmora::bench::RunIconv(state, path, QFile(path).size());
}
BENCHMARK(BM_IconvCcl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
