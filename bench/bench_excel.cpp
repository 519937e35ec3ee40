// A workbook of 20,000 section rows through the Excel section computation, beside the floor of
// reading it: inflating its sheet and shared strings (`unzip -p`) in the same run.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <xlsxwriter.h>

#include "fieldcalc/excel_sections.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "platform/ui_port.h"
#include "app/app_state.h"

namespace {



// At 20 rows to the kilometre these rows run from station 0+000 to 999+950, inside the 0+000 to
// 9999+000 range that the job asks for.
constexpr int kRows = 20000;

// The static initializer runs once per process, and a workbook already in the temporary folder is
// reused by later runs. After changing kRows or the cell values, delete that file, or the old rows
// are measured.
QString Workbook() {
  static const QString path = [] {
    const QString p = QDir::tempPath() + QStringLiteral("/velmora_bench_excel.xlsx");
    if (QFile::exists(p)) return p;
    lxw_workbook* wb = workbook_new(QFile::encodeName(p).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (int r = 0; r < kRows; ++r) {
      // Rows lie 50 apart along the line: r = 23 gives 23 / 20 = 1 and 3 * 50 = 150, so "1+150".
      // The padding keeps three digits, as in "1+000".
      const QByteArray station = QByteArray::number(r / 20) + "+" + QByteArray::number((r % 20) * 50).rightJustified(3, '0');
      worksheet_write_string(ws, static_cast<lxw_row_t>(r), 0, station.constData(), nullptr);
      for (int i = 0; i < 15; ++i) {
        // Fifteen pairs fill columns 1 to 30: the first number goes from -22.75 to 22.75 and is 0
        // at i = 7, the second from 80 to 81.54.
        worksheet_write_number(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(1 + 2 * i), (i - 7) * 3.25, nullptr);
        worksheet_write_number(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(2 + 2 * i), 80 + i * 0.11, nullptr);
      }
    }
    // Closing is what assembles and writes the .xlsx file; until then the cells exist only in the
    // library's own storage.
    workbook_close(wb);
    return p;
  }();
  return path;
}

void BM_ConvertExcelSections(benchmark::State& state) {
  const QString input = Workbook();
  for (auto _ : state) {
    velmora::AppState app;
    velmora::bench::SilentUi ui;
    velmora::bench::SilentDialog port;
    // Making the job is inside the timed loop. The workbook's name ends in .xlsx, so the Excel2007
    // form is chosen here.
    const auto made = velmora::MakeDistanceElevationJob(
        {.InputFileName = input,
         .SaveFileName = QDir::tempPath() + QStringLiteral("/velmora_bench_excel_out.ccl"),
         .StartStationText = QStringLiteral("0+000"),
         .EndStationText = QStringLiteral("9999+000"),
         .MethodCode = input.endsWith(QLatin1String(".xlsx")) ? velmora::DistanceElevationForm::Excel2007
                                                              : velmora::DistanceElevationForm::Excel2003});
    if (made.shownTo(ui)) velmora::ConvertExcelSections(made.job(), app, ui, port);
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConvertExcelSections)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the sheet's XML and the shared strings inflated to the null device, as a process of
// its own (as iconv is for the text layouts).
void BM_InflateSheet(benchmark::State& state) {
  const QString input = Workbook();
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), input, QStringLiteral("xl/worksheets/sheet1.xml"),
                                      QStringLiteral("xl/sharedStrings.xml")});
    // -1 turns off the default 30-second limit, so the whole inflation is waited for.
    p.waitForFinished(-1);
  }
  // This counts the compressed size of the whole workbook, so the reported rate is not that of the
  // inflated XML.
  state.SetBytesProcessed(state.iterations() * QFile(input).size());
}
BENCHMARK(BM_InflateSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
