// Throughput of the DXF writer: a drawing of about 100 MB of entities (lines, texts, number texts,
// polylines; single and double coordinates; Chinese layers and texts), written whole to a
// temporary file and renamed into place, beside the floor of storing as many bytes (written, synced
// and renamed). The finished file stays in the temporary folder (velmora_bench_dxf.dxf) so that
// `time cat` of it can be set beside the writer's time.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "bench_support.h"
#include "drawing/drawing_records.h"
#include "drawing/dxf_writer.h"

namespace {

QString BenchPath() { return QDir::tempPath() + QStringLiteral("/velmora_bench_dxf.dxf"); }

// One section's worth of entities.
void DrawSection(velmora::DxfWriter& dxf, int n) {
  using velmora::DxfValue;
  const QString ground = QStringLiteral("DM1");
  const QString table = QStringLiteral("0");
  const QString names = QStringLiteral("文件名");
  const DxfValue x0 = static_cast<float>(75.5 + (n % 4) * 137.25);
  const DxfValue y0 = 20.0 + (n / 4 % 3) * 95.125;
  dxf.WriteDxfPolylineHeader(ground, 0, 0);
  for (int i = 0; i < 12; ++i) {
    dxf.WriteDxfVertex(ground, x0 + static_cast<float>(i * 4.25f), y0 + (87.5 + i * 0.13 + n * 1e-4), 0, 0);
  }
  dxf.WriteDxfSeqend(ground);
  for (int i = 0; i < 12; ++i) {
    const DxfValue x = x0 + static_cast<float>(i * 4.25f);
    dxf.WriteDxfLine(table, x, y0, x, y0 + 15);
    dxf.WriteDxfNumberText(table, x, y0 + 2, 1.9, 87.5 + i * 0.13, QStringLiteral("ZDZ"), 90, 0);
  }
  dxf.WriteDxfTextNarrow(names, x0, y0 - 6, 3.5, QStringLiteral("K%1+%2").arg(n / 1000).arg(n % 1000),
                         QStringLiteral("Hztxt"), 0, 1);
  dxf.WriteDxfText(names, x0 + 20, y0 - 6, 3, QStringLiteral("黄海高程"), QStringLiteral("Hztxt"), 0, 0);
  dxf.WriteDxfCircle(table, x0 + 25, y0 + 40.5, 0.75);
}

// The whole drawing; false when it could not be opened or stored.
const char* WriteDrawing(const QString& path) {
  velmora::DrawingRunState run;
  run.ViewCenterX = 297.5;
  run.ViewCenterY = 210;
  run.ViewHeight = 420;
  velmora::DxfWriter dxf;
  if (!dxf.open(path)) return "cannot open the drawing";
  dxf.WriteDxfHeader();
  dxf.WriteDxfTablesWithView(run);
  dxf.BeginDxfEntities();
  // About 3.1 KB a section: 100 MB.
  for (int n = 0; n < 32000; ++n) DrawSection(dxf, n);
  return dxf.EndDxfFile() ? nullptr : "cannot write the drawing";
}

void BM_WriteDxf100MB(benchmark::State& state) {
  const QString path = BenchPath();
  velmora::bench::ResetPeakRss();
  for (auto _ : state) {
    if (const char* error = WriteDrawing(path)) {
      state.SkipWithError(error);
      return;
    }
  }
  state.counters["peak_MB"] = velmora::bench::PeakRssMB();
  const qint64 bytes = QFile(path).size();
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_WriteDxf100MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The floor: the drawing's bytes written, synced and renamed in the same folder (bench_support.h).
void BM_WriteFloor(benchmark::State& state) {
  velmora::bench::RunDrawingFloor(state, BenchPath(), [] { WriteDrawing(BenchPath()); });
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
