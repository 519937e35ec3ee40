// Tokenizing throughput of the text reader on a generated GBK field book of about 50 MB.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "bench_support.h"

#include "platform/gbk.h"
#include "platform/text_reader.h"

namespace {

// Measures how fast TextReader splits a large GBK file into tokens, with iconv on the same file
// for comparison. The file is generated on first use under a fixed name in the system's temporary
// folder and stays there, so later runs reuse it.
QString BenchFile() {
  static const QString path = [] {
    const QString p = QDir::tempPath() + QStringLiteral("/velmora_bench_textio.txt");
    // A missing file has size 0 and is generated. A non-empty one is taken as it is, so a change
    // to the generator below takes effect only once the old file is deleted.
    if (QFile(p).size() > 0) return p;
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly)) return p;
    const QByteArray code = velmora::EncodeGbk(u"黄海高程");
    QByteArray chunk;
    int station = 0;
    // Counts what is written plus what still waits in chunk, so the size limit doesn't depend on
    // when blocks are flushed.
    while (f.size() + chunk.size() < 50ll * 1000 * 1000) {
      chunk += QByteArray::number(station / 1000) + "+" + QByteArray::number(station % 1000).rightJustified(3, '0');
      chunk += ", 12 , 6 ";
      for (int i = 0; i < 12; ++i) {
        chunk += "," + QByteArray::number(i * 4.25) + "," + QByteArray::number(87.5 + i * 0.13);
        if (i == 6) chunk += "dx";
      }
      chunk += ",SZY, 88.88, 1.35," + code + "\r\n";
      ++station;
      if (chunk.size() > (1 << 20)) {
        f.write(chunk);
        chunk.clear();
      }
    }
    f.write(chunk);
    return p;
  }();
  return path;
}

void BM_TokenizeGbkFile(benchmark::State& state) {
  const QString path = BenchFile();
  const qint64 bytes = QFile(path).size();
  for (auto _ : state) {
    velmora::TextReader r;
    r.open(path);
    QString t;
    qint64 n = 0;
    while (r.readToken(t)) n += t.size();
    // Keeps the compiler from dropping the token lengths, and with them the work being timed, as
    // unused.
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_TokenizeGbkFile)->Unit(benchmark::kMillisecond);

// iconv of the same file, the floor the tokenizing is held against.
void BM_IconvSameFile(benchmark::State& state) {
  velmora::bench::RunIconv(state, BenchFile(), QFile(BenchFile()).size());
}
BENCHMARK(BM_IconvSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
