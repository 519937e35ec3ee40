// A levelling field book of 100 000 sections (12 points each, a few coded) through
// ComputeLevelSections and through the levelling check with its start past the last section, beside
// `iconv -f GBK -t UTF-8` on the same file: the goal is at most five times the time iconv takes to
// decode it.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "jobs.h"

#include "rawcheck/canvas_record.h"
#include "rawcheck/levelling_check.h"
#include "platform/ui_port.h"
#include "app/app_state.h"

namespace {

using namespace velmora;

constexpr int kSections = 100000;


struct Book {
  QTemporaryDir dir;  // removed with the book
  QString path = dir.filePath(QStringLiteral("book.txt"));
  qint64 bytes = 0;

  explicit Book(int sections = kSections) : bytes(velmora::bench::WriteLevellingBook(path, sections)) {}
};

Book& TheBook() {
  static Book book;
  return book;
}

void Run(const Book& book) {
  velmora::bench::SilentUi ui;
  velmora::bench::ComputeLevelling(ui, book.path, book.dir.filePath(QStringLiteral("book.ccl")));
}

void BM_ComputeLevelSections(benchmark::State& state) {
  Book& book = TheBook();
  for (auto _ : state) Run(book);
  state.SetBytesProcessed(state.iterations() * book.bytes);
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(kSections) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeLevelSections)->Unit(benchmark::kMillisecond)->UseRealTime();

// The levelling check with its start past the last section: one press of OK reads the whole book.
void BM_LevellingCheckToTheStart(benchmark::State& state) {
  Book& book = TheBook();
  for (auto _ : state) {
    AppState app;
    velmora::bench::SilentUi ui;
    velmora::QuietCheckWindow window;
    CanvasRecord canvas(8250, 4200);
    // The sections all lie before the start: none is shown, so the limits play no part.
    velmora::LevellingCheckBoxes boxes = velmora::LevellingCheckDefaults();
    boxes.DataFileName = book.path;
    boxes.StartStationText = QStringLiteral("999+000");
    boxes.EndStationText = QStringLiteral("999+999");
    boxes.ReadingUnitCode = velmora::ReadingUnit::Centimetre;
    LevellingCheck run(app, ui, window, canvas);
    run.StartLevellingCheck(velmora::MakeLevellingCheckJob(boxes).job());
    benchmark::DoNotOptimize(app.check.StationListCount);
  }
  state.SetBytesProcessed(state.iterations() * book.bytes);
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(kSections) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevellingCheckToTheStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvSameFile(benchmark::State& state) {
  Book& book = TheBook();
  velmora::bench::RunIconv(state, book.path, book.bytes);
}
BENCHMARK(BM_IconvSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak memory of a run over a field book of about 1 GB (7 million sections, written to the temporary
// folder and removed afterwards): the run streams, so the peak resident size stays far below the
// book. Only with VELMORA_BENCH_1GB=1, in a process of its own, so that the peak is this run's:
//   VELMORA_BENCH_1GB=1 bench_levelling --benchmark_filter=PeakMemory
void BM_PeakMemory1GB(benchmark::State& state) {
  const Book book(7000000);
  for (auto _ : state) Run(book);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["book_MB"] = static_cast<double>(book.bytes) / 1e6;
  state.counters["peak_RSS_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIntValue("VELMORA_BENCH_1GB") == 1) {
    benchmark::RegisterBenchmark("BM_PeakMemory1GB", BM_PeakMemory1GB)->Unit(benchmark::kSecond)->Iterations(1);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
