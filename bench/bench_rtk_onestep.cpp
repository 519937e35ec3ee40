// A CASS coordinate file of 100 000 sections of 20 points (header mode) through RunRtkOneStep, target
// ccl in rows with category ssy, beside `iconv -f GBK -t UTF-8` on the same file. The run reports the
// peak resident size of the process; with VELMORA_BENCH_LARGE=1 a run over a file ten times as large
// (about 750 MB, in the temporary folder, removed afterwards) reports its own, in a process of its own:
//   VELMORA_BENCH_LARGE=1 bench_rtk_onestep --benchmark_filter=PeakMemory
// The run streams, so the two peaks are about the same.
#include <sys/resource.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "fieldcalc/section_layouts.h"
#include "rtksections/rtk_onestep.h"
#include "rtksections/rtk_onestep_port.h"
#include "app/app_state.h"

namespace {

using namespace velmora;

constexpr int kSections = 100000;
constexpr int kPoints = 20;

class SilentPort : public RtkOneStepPort {
 public:
  void setStatusText(const QString&) override {}
  void clearInputBox() override {}
  void unloadWindow() override {}
};

struct CoordinateFile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("points.dat"));
  qint64 bytes = 0;
  explicit CoordinateFile(int sections = kSections) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray chunk;
    for (int s = 0; s < sections; ++s) {
      const double north = 5222600.0 + s * 0.5;
      const QByteArray station = QByteArray::number(s / 1000) + '+' + QByteArray::number(s % 1000).rightJustified(3, '0');
      chunk += station + ",n,594025.000," + QByteArray::number(north, 'f', 3) + ",100.000\r\n";
      for (int k = 1; k < kPoints; ++k) {
        const char* code = k == 1 ? "hz" : k == kPoints - 1 ? "hy" : "";
        chunk += QByteArray::number(k) + ',' + code + ',' + QByteArray::number(594000.0 + k * 2.63, 'f', 3) + ',' +
                 QByteArray::number(north + (k % 3) * 0.01, 'f', 3) + ',' + QByteArray::number(100 + (k * 37 + s) % 300 / 100.0, 'f', 3) +
                 "\r\n";
      }
      if (chunk.size() > (1 << 20)) {
        f.write(chunk);
        chunk.clear();
      }
    }
    f.write(chunk);
    bytes = f.size();
  }
};

CoordinateFile& TheFile() {
  static CoordinateFile file;
  return file;
}

void Run(const CoordinateFile& file) {
  bench::SilentUi ui;
  SilentPort port;
  RtkOneStepJob job;
  job.DataFileName = file.path;
  job.SourceFileName = file.dir.filePath(QStringLiteral("out.ccl"));
  job.SourceLayoutCode = RtkTarget::Ccl;
  job.direction = RtkDirection::Mid;
  job.RtkOffsetCorrection = true;
  job.RtkArrangement = RtkArrangementForm::Heng;
  job.RtkCategoryCode = FindLayout(LayoutTool::RtkOneStep, u"ssy");
  job.headerMode = true;
  job.headerIsCentre = true;
  job.RtkOffsetLimit = 1;
  job.DepthTolerance = 10;
  job.WaterDepthMode = WaterDepthHandling::Ignored;
  job.RtkNameText = file.dir.filePath(QStringLiteral("points(非定义代码).txt"));
  RunRtkOneStep(job, ui, port);
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_RunRtkOneStep(benchmark::State& state) {
  CoordinateFile& file = TheFile();
  for (auto _ : state) Run(file);
  state.SetBytesProcessed(state.iterations() * file.bytes);
  state.counters["input_MB"] = static_cast<double>(file.bytes) / 1e6;
  state.counters["peak_RSS_MB"] = PeakResidentMegabytes();
  state.counters["sections/s"] =
      benchmark::Counter(double(kSections) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunRtkOneStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_IconvSameFile(benchmark::State& state) {
  CoordinateFile& file = TheFile();
  bench::RunIconv(state, file.path, file.bytes);
}
BENCHMARK(BM_IconvSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeakMemoryLarge(benchmark::State& state) {
  const CoordinateFile file(10 * kSections);
  for (auto _ : state) Run(file);
  state.counters["input_MB"] = static_cast<double>(file.bytes) / 1e6;
  state.counters["peak_RSS_MB"] = PeakResidentMegabytes();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIntValue("VELMORA_BENCH_LARGE") == 1) {
    benchmark::RegisterBenchmark("BM_PeakMemoryLarge", BM_PeakMemoryLarge)->Unit(benchmark::kSecond)->Iterations(1);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
