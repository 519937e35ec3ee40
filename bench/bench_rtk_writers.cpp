// The RTK writer stage: 100 000 sections of 20 points in every text category of the one-step run,
// and 30 000 sections into the two-row workbook as .xls and as .xlsx, beside `cat` and `iconv -f GBK
// -t UTF-8` of a text file of 20 MB, and the workbooks beside the floor of storing their own bytes;
// the .xlsx also beside deflating its own XML parts at zlib's default level and storing the result.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <unzip.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"

#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_records.h"
#include "platform/text_writer.h"
#include "platform/workbook_writer.h"
#include "rtksections/rtk_writers.h"

namespace {

using namespace velmora;

constexpr int kPoints = 20;

struct Section {
  std::vector<RtkElevation> h;
  std::vector<QString> codes, names, north, east;
  RtkWriterSection s;
  Section() {
    h.assign(kPoints + 1, QString());
    codes.assign(kPoints + 1, QString());
    names.assign(kPoints + 1, QString());
    north.assign(kPoints + 1, QString("5222637.426"));
    east.assign(kPoints + 1, QString("594126.383"));
    s.n = kPoints;
    s.k = kPoints / 2;
    s.d.assign(kPoints + 1, 0);
    s.labels.assign(kPoints + 1, QString());
    for (int i = 1; i <= kPoints; ++i) {
      s.d[i] = (i - 1) * 2.35;
      s.labels[i] = QString::number(s.d[i]);
      h[i] = QString::number(100 + i * 0.137, 'f', 3);
      names[i] = QString::number(i);
    }
    codes[1] = "hz";
    codes[s.k] = "dx";
    codes[kPoints] = "hy";
    s.h = &h;
    s.codes = &codes;
    s.names = &names;
    s.northings = &north;
    s.eastings = &east;
  }
};

const char* const kCategories[] = {"jsy", "dhd", "ssy", "TYXHD", "bjy", "nky", "nkyhd", "NKL", "begin",
                                   "hezeshizheng", "KSS", "dny", "JBYY-Kfuhao", "yancheng", "weidi", "gzzy"};

void BM_RtkTextCategory(benchmark::State& state) {
  const int sections = 100000;
  const char* category = kCategories[state.range(0)];
  QTemporaryDir dir;
  for (auto _ : state) {
    TextWriter main, cat, companion, large;
    main.open(dir.filePath("main.ccl"));
    cat.open(dir.filePath("cat.txt"));
    companion.open(dir.filePath("companion.txt"));
    large.open(dir.filePath("large.dat"));
    RtkChannels channels{&main, &cat, &companion, &large, nullptr};
    RtkWriterJob job;
    job.target = RtkTarget::Ccl;
    job.arrangement = RtkArrangementForm::Heng;
    job.category = FindLayout(LayoutTool::RtkOneStep, QString::fromLatin1(category));
    CurrentSection current;
    Section sec;
    bench::SilentUi ui;
    for (int i = 0; i < sections; ++i) {
      current.CurrentStationText = QString::number(i / 1000) + '+' + QString::number(i % 1000).rightJustified(3, '0');
      sec.s.ordinal = i + 1;
      WriteRtkSection(job, current, sec.s, channels, ui);
    }
  }
  state.SetLabel(category);
  state.counters["sections/s"] = benchmark::Counter(double(sections) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RtkTextCategory)->DenseRange(0, 15)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// 30 000 sections into the two-row workbook, saved as `path`.
void WriteWorkbook(bool xls, const QString& path) {
  const int sections = 30000;
  const QTemporaryDir dir;
  WorkbookWriter book(xls ? WorkbookWriter::Format::Xls : WorkbookWriter::Format::Xlsx);
  RtkSheet sheet;
  sheet.book = &book;
  TextWriter companion;
  companion.open(dir.filePath("zd.txt"));
  RtkChannels channels{nullptr, nullptr, &companion, nullptr, &sheet};
  RtkWriterJob job;
  job.target = RtkTarget::Ccl;
  job.category = FindLayout(LayoutTool::RtkOneStep, xls ? u"yancheng-lianghang-xls" : u"yancheng-lianghang-xlsx");
  CurrentSection current;
  Section sec;
  bench::SilentUi ui;
  for (int i = 0; i < sections; ++i) {
    current.CurrentStationText = QString::number(i / 1000) + '+' + QString::number(i % 1000).rightJustified(3, '0');
    WriteRtkSection(job, current, sec.s, channels, ui);
  }
  book.save(path);
}

void BM_RtkWorkbook(benchmark::State& state) {
  const bool xls = state.range(0) == 0;
  QTemporaryDir dir;
  for (auto _ : state) WriteWorkbook(xls, dir.filePath(xls ? "book.xls" : "book.xlsx"));
  state.SetLabel(xls ? "xls" : "xlsx");
}
BENCHMARK(BM_RtkWorkbook)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The floor of storing the workbook's own bytes as a workbook is stored (written, synced, renamed
// over the earlier file), in the same folder. A workbook is a whole-file output like a drawing; the
// .xlsx is deflated XML, so its bytes are far fewer than its cells' texts, and most of its time is
// the library's (numbers printed, XML deflated), not the writers'.
void BM_RtkWorkbookStoreFloor(benchmark::State& state) {
  const bool xls = state.range(0) == 0;
  QTemporaryDir dir;
  const QString path = dir.filePath(xls ? "book.xls" : "book.xlsx");
  bench::RunDrawingFloor(state, path, [&] { WriteWorkbook(xls, path); });
  state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
  state.SetLabel(xls ? "xls" : "xlsx");
}
BENCHMARK(BM_RtkWorkbookStoreFloor)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The uncompressed members of a zip file, in their order.
std::vector<std::string> ZipMembers(const QString& path) {
  std::vector<std::string> members;
  unzFile zip = unzOpen(QFile::encodeName(path).constData());
  if (!zip) return members;
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) break;
    std::string& bytes = members.emplace_back();
    char block[1 << 16];
    for (int n; (n = unzReadCurrentFile(zip, block, sizeof block)) > 0;) bytes.append(block, static_cast<size_t>(n));
    unzCloseCurrentFile(zip);
  }
  unzClose(zip);
  return members;
}

// The floor of the .xlsx: what no writer of the format can avoid, given the workbook's own XML parts
// (taken from a workbook made outside the timing). Each part is deflated at zlib's default level, as
// the library does (raw deflate and its CRC, as a zip member holds it), and the compressed bytes are
// stored as the workbook is: written beside the target and renamed over it (the save does not sync).
void BM_RtkWorkbookDeflateStoreFloor(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("book.xlsx");
  WriteWorkbook(false, path);
  const std::vector<std::string> parts = ZipMembers(path);
  if (parts.empty()) {
    state.SkipWithError("cannot read the workbook's parts");
    return;
  }
  const QByteArray target = QFile::encodeName(dir.filePath("floor.xlsx"));
  const QByteArray temp = target + ".tmp";
  std::vector<unsigned char> out;
  qint64 xml = 0, stored = 0;
  for (const std::string& part : parts) xml += static_cast<qint64>(part.size());
  for (auto _ : state) {
    std::FILE* file = std::fopen(temp.constData(), "wb");
    if (!file) {
      state.SkipWithError("cannot create the file");
      return;
    }
    stored = 0;
    for (const std::string& part : parts) {
      z_stream z{};
      deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
      out.resize(deflateBound(&z, static_cast<uLong>(part.size())));
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
      z.avail_in = static_cast<uInt>(part.size());
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, Z_FINISH);
      const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(part.data()), static_cast<uInt>(part.size()));
      benchmark::DoNotOptimize(crc);
      std::fwrite(out.data(), 1, z.total_out, file);
      stored += static_cast<qint64>(z.total_out);
      deflateEnd(&z);
    }
    std::fclose(file);
    std::rename(temp.constData(), target.constData());
  }
  state.counters["xml_MB"] = static_cast<double>(xml) / 1e6;
  state.counters["MB"] = static_cast<double>(stored) / 1e6;
  state.SetLabel("xlsx");
}
BENCHMARK(BM_RtkWorkbookDeflateStoreFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

struct TwentyMegabytes {
  QTemporaryDir dir;
  QString path = dir.filePath("big.txt");
  qint64 bytes = 0;
  TwentyMegabytes() {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    const QByteArray line(199, 'x');
    for (int i = 0; i < 100000; ++i) f.write(line + '\n');
    bytes = f.size();
  }
};

TwentyMegabytes& TheFile() {
  static TwentyMegabytes file;
  return file;
}

void BM_CatTwentyMegabytes(benchmark::State& state) {
  bench::RunCat(state, TheFile().path);
}
BENCHMARK(BM_CatTwentyMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvTwentyMegabytes(benchmark::State& state) {
  const TwentyMegabytes& file = TheFile();
  bench::RunIconv(state, file.path, file.bytes);
}
BENCHMARK(BM_IconvTwentyMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
