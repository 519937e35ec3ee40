// The table's rows of the tools that read a section workbook (one section a row of the first
// worksheet: the station, then distance/elevation pairs): the computation's two workbook forms, the
// check of the distance/elevation window and the cross-section drawing. They share one sheet, given
// as text and made a workbook by WorkbookOfText, so that the properties change its cells as they
// change any text field and the four readers give one verdict on one faulty sheet.
#include "support/tool_table_parts.h"

#include <utility>

#include "crosssection/excel_drawing.h"
#include "support/worker_cases.h"

namespace velmora::fuzz {
namespace {

// The sheet: two sections, the distances from the centre, no codes (a cell is a number as a whole).
// The sheet as the outputs give it back.
constexpr const char* kSheetSections = "0+100: -20.5 80.10; 0 81.00; 15.2 80.60\n0+150: -3 80; 0 81; 4.5 80.5";

QByteArray SheetSeed() { return Gbk("0+100,-20.5,80.10,0,81.00,15.2,80.60\n0+150,-3,80,0,81,4.5,80.5\n"); }

// A row reading the sheet as the workbook `inputName` (.xls or .xlsx) made of it.
ToolRow OnSheet(ToolRow row, const char* inputName) {
  const bool xls = !QByteArray(inputName).endsWith(".xlsx");
  row.layout = "Excel";
  row.seed = SheetSeed();
  row.inputName = inputName;
  row.inputFromSeed = [xls](const QByteArray& sheet) { return WorkbookOfText(sheet, xls); };
  return InStandardRange(std::move(row), "0+120");
}

// The computation of a workbook form ("Excel2003": .xls, "Excel2007": .xlsx).
ToolRow Computation(const char* name, const char* method, const char* inputName) {
  ToolRow row = ReadsBack(OnSheet(ZhuanhuanRow(name, method, {}, inputName, "计算结束，终点桩号", {}), inputName),
                         kSheetSections, {CclOut(), CghOut()});
  row.endSuccess = QString();  // the workbook form ends alike at its end station and at its data's end
  return row;
}

// The check of the distance/elevation window on a workbook form.
ToolRow Check(const char* name, const char* method, const char* inputName) {
  return OnSheet({.name = name,
                  .window = "zj_zhpic",
                  .modes = {method},
                  .run = ElevationCheckOf(method),
                  .success = QStringLiteral("无错误"),
                  .readBackNone = kCheckWritesNothing,
                  .boxes = ElevationCheckBoxDomains()},
                 inputName);
}

}  // namespace

std::vector<ToolRow> WorkbookRows() {
  return {
      Computation("zhuanhuan_excel2003", "Excel2003", "in.xls"),
      Computation("zhuanhuan_excel2007", "Excel2007", "in.xlsx"),
      // The check of the distance/elevation window on a workbook, in both its workbook forms.
      Check("zj_zhpic_excel2003", "Excel2003", "in.xls"),
      Check("zj_zhpic_excel", "Excel2007", "in.xlsx"),
      // The cross-section drawing of a workbook: it converts the sheet into inbak.ccl and inbak.cgh beside
      // the workbook, then draws them; the window asks about all three files before the run.
      Sheets(OnSheet({.name = "hdcad_excel",
                      .window = "hdcad",
                      .modes = {"tyxhd"},
                      .run =
                          [](AppState& s, Ui& ui, const ToolJob& t) {
                            RunCrossSectionWindow(s, ui, t, CrossSectionWindowBoxes(t, "tyxhd"),
                                                  [](const CrossSectionDrawingJob& job, AppState& s, Ui& ui) {
                                                    DrawFromExcelWorkbook(job, s, ui, [](const QString&) {});
                                                  });
                          },
                      .ask = DrawingWindowAsks({"out.dxf", "inbak.ccl", "inbak.cgh"}),
                      .outputs = {QStringLiteral("out.dxf"), QStringLiteral("inbak.ccl"), QStringLiteral("inbak.cgh")},
                      .success = QStringLiteral("横断 *.dxf 已形成"),
                      .inputInOutputFolder = true,
                      .readBack = {DxfOut(), CclOut("inbak.ccl"), CghOut("inbak.cgh")},
                      .readBackOf = QString::fromUtf8(kSheetSections)},
                     "in.xlsx")),
  };
}

}  // namespace velmora::fuzz
