// Throughput of the DXF writer: a drawing of about 100 MB of entities (lines, texts, number texts,
// polylines; single and double coordinates; Chinese layers and texts), written whole to a
// temporary file and renamed into place, beside the floor of storing as many bytes (written, synced
// and renamed). The finished file stays in the temporary folder (velmora_bench_dxf.dxf) so that
// `time cat` of it can be set beside the writer's time. The same for a drawing whose numbers vary.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "bench_support.h"

namespace {

QString BenchPath() { return QDir::tempPath() + QStringLiteral("/velmora_bench_dxf.dxf"); }

// About 100 MB.
const char* WriteDrawing(const QString& path) { return velmora::bench::WriteDxfDrawing(path, 32000); }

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

// A drawing of about 100 MB whose numbers vary as a survey's do (random stations, distances and
// elevations with their decimals), beside the floor of its own bytes.
QString SurveyPath() { return QDir::tempPath() + QStringLiteral("/velmora_bench_dxf_survey.dxf"); }
const char* WriteSurvey(const QString& path) {
  return velmora::bench::WriteSurveyDxfDrawing(path, 100 * velmora::bench::kSurveyDxfSectionsPerMB);
}

void BM_WriteSurveyDxf100MB(benchmark::State& state) {
  const QString path = SurveyPath();
  for (auto _ : state) {
    if (const char* error = WriteSurvey(path)) {
      state.SkipWithError(error);
      return;
    }
  }
  const qint64 bytes = QFile(path).size();
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_WriteSurveyDxf100MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_WriteFloorSurvey(benchmark::State& state) {
  velmora::bench::RunDrawingFloor(state, SurveyPath(), [] { WriteSurvey(SurveyPath()); });
}
BENCHMARK(BM_WriteFloorSurvey)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The floor: the drawing's bytes written, synced and renamed in the same folder (bench_support.h).
void BM_WriteFloor(benchmark::State& state) {
  velmora::bench::RunDrawingFloor(state, BenchPath(), [] { WriteDrawing(BenchPath()); });
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
