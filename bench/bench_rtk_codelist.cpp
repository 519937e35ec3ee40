// The RTK second step and the merge: a point-distance-height-code list of 100 000 sections of 20
// points converted (category hsy), and two files of 100 000 half-sections merged; each beside `iconv`
// of its own input (the list; the two files).
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench_support.h"

#include "fieldcalc/section_layouts.h"
#include "rtkcheck/rtk_codelist.h"
#include "rtkcheck/rtk_merge.h"
#include "app/app_state.h"

namespace {

using namespace velmora;

constexpr int kSections = 100000;

// Deriving from both ports lets one silent object serve the conversion and the merge alike.
class SilentPorts : public RtkConversionPort, public RtkMergePort {
 public:
  void setStatusText(const QString&) override {}
  void clearInputBox() override {}
  void clearOutputBox() override {}
  void unloadWindow() override {}
  void clearInputBoxes() override {}
};

// Kilometres, a plus sign and three padded digits: 7 becomes "0+007", 12345 becomes "12+345".
QByteArray Station(int s) { return QByteArray::number(s / 1000) + '+' + QByteArray::number(s % 1000).rightJustified(3, '0'); }

// Holds the inputs of all four benchmarks, and its temporary folder also takes the runs' outputs.
// If any of the three files fails to open, nothing is written and both byte counts stay 0.
struct Files {
  QTemporaryDir dir;
  QString list = dir.filePath(QStringLiteral("list(点距高代).txt"));
  QString left = dir.filePath(QStringLiteral("left.dat"));
  QString right = dir.filePath(QStringLiteral("right.dat"));
  qint64 listBytes = 0;
  qint64 mergeBytes = 0;
  Files() {
    QFile l(list), a(left), b(right);
    if (!l.open(QIODevice::WriteOnly) || !a.open(QIODevice::WriteOnly) || !b.open(QIODevice::WriteOnly)) return;
    QByteArray cl, ca, cb;
    for (int s = 0; s < kSections; ++s) {
      cl += Station(s) + "\r\n";
      for (int k = 0; k < 20; ++k) {
        // Distances run from -25.00 at k = 0 to 22.50 at k = 19, with dx at 0.00. The remainder is
        // taken before the division, so elevations stay between 100.00 and 104.90: k = 3 in
        // section 40 gives 61 % 50 = 11, hence 101.10.
        cl += QByteArray::number(k) + ',' + QByteArray::number((k - 10) * 2.5, 'f', 2) + ',' +
              QByteArray::number(100 + (k * 7 + s) % 50 / 10.0, 'f', 2) + ',' + (k == 0 ? "hz" : k == 10 ? "dx" : k == 19 ? "hy" : "") + "\r\n";
      }
      cl += "RTK,5222637.426,594126.383\r\n\r\n";
      // Both halves repeat the same station and header for a section, and their points differ only
      // in the third field: 594000 in one and 594050 in the other, 25 either side of the header's
      // 594025.
      ca += Station(s) + ",n,594025.000,5222600.000,100.000\r\n";
      cb += Station(s) + ",n,594025.000,5222600.000,100.000\r\n";
      for (int k = 1; k < 10; ++k) {
        ca += QByteArray::number(k) + ",,594000.000,5222600.000,101.250\r\n";
        cb += QByteArray::number(k) + ",,594050.000,5222600.000,101.250\r\n";
      }
      // Testing the list's buffer alone is enough, because the other two gain slightly fewer bytes
      // per section and are flushed with it.
      if (cl.size() > (1 << 20)) {
        l.write(cl);
        a.write(ca);
        b.write(cb);
        cl.clear();
        ca.clear();
        cb.clear();
      }
    }
    l.write(cl);
    a.write(ca);
    b.write(cb);
    listBytes = l.size();
    mergeBytes = a.size() + b.size();
  }
};

// Built on the first call and shared afterwards; each benchmark calls it before its loop so that
// writing the inputs is not timed.
Files& TheFiles() {
  static Files files;
  return files;
}

// CPU time of every thread of the process so far, in ms (the run's reading thread is the benchmark's
// own cpu column; this adds the workers, the sink and the writers' threads).
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Seconds and microseconds are joined into milliseconds: 2 s and 500000 us give 2500.
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void BM_ConvertList(benchmark::State& state) {
  Files& f = TheFiles();
  // The reset and the first CPU reading come after TheFiles(), or the cost of generating the
  // inputs would count towards the conversion.
  bench::ResetPeakRss();
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    AppState app;
    bench::SilentUi ui;
    SilentPorts port;
    RtkConversionJob job;
    job.DataFileName = f.list;
    job.SourceFileName = f.dir.filePath(QStringLiteral("out.ccl"));
    job.saving = RtkListSaving::Single;
    job.category = FindLayout(LayoutTool::RtkConversion, u"hsy");
    job.WaterDepthMode = WaterDepthHandling::Ignored;
    job.DepthTolerance = 10;
    job.RtkNameText = f.dir.filePath(QStringLiteral("report.txt"));
    WritePointDistanceCodeFormats(job, app, ui, port);
  }
  // Threads that run at the same time add up here, so this figure can exceed the elapsed time.
  state.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
  state.counters["peak_RSS_MB"] = bench::PeakRssMB();
  state.SetBytesProcessed(state.iterations() * f.listBytes);
}
BENCHMARK(BM_ConvertList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_MergeTwoFiles(benchmark::State& state) {
  Files& f = TheFiles();
  for (auto _ : state) {
    AppState app;
    bench::SilentUi ui;
    SilentPorts port;
    RtkMergeJob job;
    job.InputFileName = f.left;
    job.SecondFileName = f.right;
    job.DataFileName = f.dir.filePath(QStringLiteral("merged.dat"));
    MergeTwoRtkCoordinateFiles(job, app, ui, port);
  }
  // The rate counts input bytes only, not the merged output, the same total that
  // BM_IconvMergeInputs is given.
  state.SetBytesProcessed(state.iterations() * f.mergeBytes);
}
BENCHMARK(BM_MergeTwoFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_IconvList(benchmark::State& state) {
  Files& f = TheFiles();
  bench::RunIconv(state, f.list, f.listBytes);
}
BENCHMARK(BM_IconvList)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvMergeInputs(benchmark::State& state) {
  Files& f = TheFiles();
  // Both halves are passed, since mergeBytes is the sum of their sizes.
  bench::RunIconvOnFiles(state, {f.left, f.right}, f.mergeBytes);
}
BENCHMARK(BM_IconvMergeInputs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
