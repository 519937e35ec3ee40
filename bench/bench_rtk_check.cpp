// The RTK check started at section 50 000 of a file of 50 000 sections of 20 points: the sections
// before it are passed over in one press. Beside `iconv -f GBK -t UTF-8` on the same file.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "rtkcheck/rtk_check.h"
#include "app/app_state.h"

namespace {

using namespace velmora;

// Sets both the size of the file and the job's StartStationValue, so changing it moves the two
// together.
constexpr int kSections = 50000;

// Empty overrides keep window work out of the measured time.
class SilentPort : public RtkCheckPort {
 public:
  void setStartSectionText(const QString&) override {}
  void setStatusText(const QString&) override {}
  void disableStepping() override {}
  void clearInputBox() override {}
  void clearCanvas() override {}
  void plotSection() override {}
  void closeWindow() override {}
};

// The folder must be declared before the path, whose initializer uses it. If the file cannot be
// opened, bytes stays 0.
struct CoordinateFile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("check.dat"));
  qint64 bytes = 0;
  CoordinateFile() {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray chunk;
    for (int s = 0; s < kSections; ++s) {
      // Section 12345 gives "12+345" and section 7 gives "0+007". The header's 594025.000 equals
      // the value of point 10 (594000 + 10 * 2.5), the middle of the row, which suits
      // headerIsCentre below.
      chunk += QByteArray::number(s / 1000) + '+' + QByteArray::number(s % 1000).rightJustified(3, '0') +
               ",n,594025.000,5222600.000,100.000\r\n";
      for (int k = 1; k < 20; ++k) {
        // The header counts as the first of the 20 points, so 19 follow: point 1 carries hz at
        // 594002.500 and point 19 carries hy at 594047.500.
        chunk += QByteArray::number(k) + (k == 1 ? ",hz," : k == 19 ? ",hy," : ",,") + QByteArray::number(594000 + k * 2.5, 'f', 3) +
                 ",5222600.000,101.250\r\n";
      }
      // Writing in pieces of about 1 MiB bounds the memory used; the write after the loop stores
      // the remainder.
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

void BM_RtkCheckStartAtLastSection(benchmark::State& state) {
  // The first call writes the file, so it has to stay ahead of the timed loop.
  CoordinateFile& file = TheFile();
  for (auto _ : state) {
    AppState app;
    bench::SilentUi ui;
    SilentPort port;
    RtkCheckJob job;
    job.DataFileName = file.path;
    job.StartStationValue = kSections;
    job.direction = RtkDirection::Mid;
    job.headerMode = true;
    job.headerIsCentre = true;
    job.DepthTolerance = 10;
    RtkCheckRun run(app, ui, port);
    run.StartRtkCheck(job);
  }
  state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK(BM_RtkCheckStartAtLastSection)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_IconvSameFile(benchmark::State& state) {
  CoordinateFile& file = TheFile();
  bench::RunIconv(state, file.path, file.bytes);
}
BENCHMARK(BM_IconvSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
