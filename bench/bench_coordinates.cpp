// One million CASS points converted to the ZHD layout (`cass` source, `zhd` target), beside `iconv`
// of the same input: the conversion should cost a small multiple of decoding the bytes.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "coordinates/conversion_port.h"
#include "coordinates/coordinate_conversion_run.h"
#include "app/app_state.h"

namespace {

using namespace velmora;

constexpr int kPoints = 1000000;

class SilentConversionDialog : public ConversionPort {
 public:
  void setStatusText(const QString&) override {}
  void clearInputBox() override {}
  void focusOutputBox() override {}
  void focusStartPointBox() override {}
};

struct Points {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("points.dat"));
  qint64 bytes = 0;

  Points() {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray chunk;
    for (int i = 0; i < kPoints; ++i) {
      chunk += "P" + QByteArray::number(i) + (i % 7 == 0 ? ",n," : ",dx,") +
               QByteArray::number(500000.0 + i * 0.125, 'f', 3) + ',' + QByteArray::number(3000000.0 + i * 0.25, 'f', 3) +
               ',' + QByteArray::number(40.0 + (i % 100) * 0.01, 'f', 2) + "\r\n";
      if (chunk.size() > (1 << 20)) {
        f.write(chunk);
        chunk.clear();
      }
    }
    f.write(chunk);
    bytes = f.size();
  }
};

Points& ThePoints() {
  static Points points;
  return points;
}

void BM_ConvertCassToZhd(benchmark::State& state) {
  Points& points = ThePoints();
  for (auto _ : state) {
    AppState app;
    velmora::bench::SilentUi ui;
    SilentConversionDialog dialog;
    app.job.SourceLayoutCodeP = QStringLiteral("CASS");
    app.job.OutputFormatCode = QStringLiteral("zhd");
    app.conversion.InputPathAsTyped = points.path;
    app.conversion.ConverterInputFileName = points.path.toLower();
    app.conversion.OutputPathAsTyped = points.dir.filePath(QStringLiteral("points.ism"));
    app.conversion.ConverterOptionText = app.conversion.OutputPathAsTyped.toLower();
    ConvertCoordinateFile(app, ui, dialog);
  }
  state.SetBytesProcessed(state.iterations() * points.bytes);
}
BENCHMARK(BM_ConvertCassToZhd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvSamePoints(benchmark::State& state) {
  Points& points = ThePoints();
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("GBK"), QStringLiteral("-t"),
                                      QStringLiteral("UTF-8"), points.path});
    p.waitForFinished(-1);
  }
  state.SetBytesProcessed(state.iterations() * points.bytes);
}
BENCHMARK(BM_IconvSamePoints)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
