#pragma once
#include <optional>

#include "fieldcalc/distance_elevation_job.h"
#include "fieldcalc/fieldcalc_state.h"
// Excel section workbooks into section results: one section per row of the first worksheet (station,
// then distance/elevation pairs from the leftmost point), written as the standard section file and
// the second format chosen in the dialog `zhuanhuan`.
namespace velmora {

class Ui;
class Workbook;
class ZhuanhuanPort;

// Rows the run reads at most: the row counter of the Excel readers is a 16-bit number.
constexpr int kExcelMaxRows = 32767;
// Cells of a row at most (the station and 499 pairs of values).
constexpr int kExcelMaxColumns = 1000;

// A point's cell read whole: a number cell by its 15 significant digits, a text cell when it is one
// number as a whole; nullopt for any other cell ("10O.5", "5.0x", a boolean, an error value, a cell
// shown as a date or a time) and for a value beyond a single (1e300). The one reading of a
// workbook's values by every tool.
std::optional<double> ExcelCellValue(const Workbook& book, int row, int column);

// The refusal of a point's cell shown as a date or a time (Workbook::isDate): the spreadsheet shows
// "2024/1/3" where the cell holds the day count 45296, which no reader takes for an elevation. Names
// the row, the station and the point, closed by `stop` ("计算停止", "检查停止", "无法绘图").
QString DateCellRefusal(int row, const QString& station, int point, bool distance, const QString& stop);

// A cell left empty among a section row's values: before a value further right (a hole), or the
// elevation of the last point, missing after its distance. `firstEmpty` is the row's first empty
// column after the station; nullopt when the values before it pair up and nothing follows it. Every
// reader of a section workbook refuses such a row naming the station and the cell, rather than
// ending its data there or shifting the values after the hole into the wrong fields.
// A row of fewer than three values is no section and is left to the reader (it ends the data).
struct ExcelEmptyCell {
  int point;      // from 1
  bool distance;  // the point's distance cell, else its elevation cell
  bool unpaired;  // no hole: the values do not pair up ("距离与高程数据不对应")
};
std::optional<ExcelEmptyCell> EmptyCellOfRow(const Workbook& book, int row, int firstEmpty);
// The refusal of such a row, naming the station and the cell, closed by `stop` ("计算停止").
QString EmptyCellRefusal(const QString& station, const ExcelEmptyCell& gap, const QString& stop);

// A row whose station cell is empty ends a section workbook's data. Where that row holds data in
// its other cells, or rows holding data follow it, the end of every reader says so: "第 3 行没有桩号
// （第一格为空），该行及其后的行没有读取", "第 3 行为空，其后的行没有读取" (empty when neither).
QString RowsLeftUnreadNote(const Workbook& book, int emptyRow);
// A first row whose first cell is no station (nor a number) and whose other cells hold no number is a
// heading row ("桩号, 距离, 高程"): every reader refuses the workbook naming row 1, where it was read as a
// section of no station and the run said it found no section in its range. Empty for a data row.
QString HeadingRowRefusal(const Workbook& book, const QString& file);

// The order of a section workbook's stations, looked at before a run writes or shows anything: the
// station cells of column 1 from the first row to the end of the data (the first empty station cell,
// or a row of fewer than three values), valued as the computation and the check value them (a station
// with neither sign keeps the value before it). The refusal of the first row at or after `start`
// whose station lies below the highest before it (StationStepsBackMessage, naming both as the cells
// write them, `file` and what the run `cannot` do); empty when none steps back. The look ends quietly
// at a station whose number part is no number, which the run refuses itself.
QString WorkbookStationsStepBack(const Workbook& book, double start, const QString& file, const QString& cannot);

// Runs the job its window made (MakeDistanceElevationJob, a workbook form): writes the .ccl (not for
// "shuHDM") and the second file.
void ConvertExcelSections(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog);

}  // namespace velmora
