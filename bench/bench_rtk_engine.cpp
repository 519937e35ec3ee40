// 100 000 RTK sections of 20 points through ProcessRtkSection with a writer stage that writes
// nothing (the arrays filled as a reader fills them), beside `cat` and `iconv -f GBK -t UTF-8` of
// the same points as a CASS coordinate file (what merely reading them costs). The engine is given one set of buffers for the run, as the one-step
// run gives it.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string_view>

#include "bench_support.h"

#include "platform/gbk.h"
#include "platform/numtext.h"
#include "rtksections/rtk_engine.h"
#include "rtksections/rtk_onestep_port.h"
#include "app/app_state.h"

namespace {

using namespace velmora;

constexpr int kSections = 100000;
constexpr int kPoints = 20;

class NullStage : public RtkWriterStage {
 public:
  bool writeSection(RtkSectionsState, const RtkSection&) override { return true; }
};

class SilentPort : public RtkOneStepPort {
 public:
  void setStatusText(const QString&) override {}
  void clearInputBox() override {}
  void unloadWindow() override {}
};

// A number as the coordinate file holds it ("0.000"), decoded into the storage of the text it replaces.
void SetNumber(QString& text, double value) {
  char chars[MaskCharsBound(5)];
  const char* end = MaskChars(value, "0.000", Precision::Double, chars);
  DecodeGbkInto(std::string_view(chars, static_cast<size_t>(end - chars)), text);
}

// One section: the header, hz, 16 plain points, dx and hy along a line with small offsets. The
// arrays are filled as the runs' readers fill them: each field decoded from its bytes into the
// storage of the text it replaces (no text is allocated once the first section has been read).
void FillSection(AppState& app, int s) {
  RtkPointArrays& p = app.rtkPoints;
  if (p.capacity() < kPoints) p.resize(kPoints);
  char digits[kNumberTextChars];
  for (int k = 1; k <= kPoints; ++k) {
    const double along = (k - 1) * 2.5;
    const char* end = IntegerChars(k, digits);
    DecodeGbkInto(std::string_view(digits, static_cast<size_t>(end - digits)), p.RtkNames[k]);
    SetNumber(p.RtkNorthings[k], 5222600.0 + s * 0.01 + along * 0.6 + (k % 3) * 0.05);
    SetNumber(p.RtkEastings[k], 594100.0 + along * 0.8);
    QString* h = std::get_if<QString>(&p.RtkElevations[k]);
    if (!h) h = &p.RtkElevations[k].emplace<QString>();
    SetNumber(*h, 100 + (k * 37 + s) % 300 / 10.0);
    DecodeGbkInto(k == 1 ? "hz" : k == kPoints ? "hy" : k == kPoints / 2 ? "dx" : "", p.RtkCodes[k]);
  }
  app.current.PointCount = kPoints;
  DecodeGbkInto("0+100", app.current.CurrentStationText);
}

void BM_ProcessRtkSection(benchmark::State& state) {
  for (auto _ : state) {
    AppState app;
    app.rtk.RtkDirectionMode = RtkDirection::LeftStraight;
    app.rtk.RtkOffsetCorrection = true;
    app.rtk.RtkOffsetLimit = 1;
    app.rtk.DepthMode = 10;
    app.rtk.WaterDepthMode = WaterDepthHandling::Ignored;
    bench::SilentUi ui;
    SilentPort port;
    NullStage stage;
    RtkEngineBuffers buffers;
    for (int s = 0; s < kSections; ++s) {
      FillSection(app, s);
      ProcessRtkSection(app, ui, port, nullptr, stage, &buffers);
    }
  }
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(kSections) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProcessRtkSection)->Unit(benchmark::kMillisecond)->UseRealTime();

struct PointsFile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("points.dat"));
  qint64 bytes = 0;
  PointsFile() {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray chunk;
    for (int s = 0; s < kSections; ++s) {
      for (int k = 1; k <= kPoints; ++k) {
        chunk += QByteArray::number(k) + ",," + QByteArray::number(594100.0 + k * 2, 'f', 3) + ',' +
                 QByteArray::number(5222600.0 + s * 0.01, 'f', 3) + ',' + QByteArray::number(100.0 + k, 'f', 3) + "\r\n";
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

PointsFile& ThePoints() {
  static PointsFile file;
  return file;
}

void BM_CatSamePoints(benchmark::State& state) {
  bench::RunCat(state, ThePoints().path);
}
BENCHMARK(BM_CatSamePoints)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvSamePoints(benchmark::State& state) {
  const PointsFile& file = ThePoints();
  bench::RunIconv(state, file.path, file.bytes);
}
BENCHMARK(BM_IconvSamePoints)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
