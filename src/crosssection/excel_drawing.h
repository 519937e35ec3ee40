#pragma once
// Cross-sections from an Excel section workbook: one section per row of the first worksheet (the
// station, then distance/elevation pairs in any order, left of the centre negative), written into a
// standard section file "<base>bak.ccl" and a design section file "<base>bak.cgh" beside the
// workbook, and the standard section file then drawn by the conventional run.
#include <QString>

#include <functional>
#include "crosssection/cross_section_job.h"
#include "crosssection/crosssection_state.h"

namespace velmora {

class Ui;

// Where the run writes its reading and stop texts (the status bar of the drawing window).
using CrossSectionStatus = std::function<void(const QString&)>;

// The names of the two files: the workbook's path without a last ".bak", ".txt", ".csv", ".ccl",
// ".hdm", ".xls" or ".xlsx" (letter case ignored; a path ending in none of them is kept whole),
// followed by "bak.ccl" and "bak.cgh", trimmed.
struct ExcelDrawingNames {
  QString ccl;
  QString cgh;
};
ExcelDrawingNames ExcelDrawingFileNames(const QString& workbook);

// Reads JobParameters::SourceFileName (the workbook), StartStationText, EndStationText,
// StationKindFlag and the range's values StartStationValue, EndStationValue as the window's job
// function read them; writes SecondOutputFileName (the .ccl),
// CurrentStationText, the ExcelSession while it reads, and, before the drawing, SourceLayoutCode
// "ccl" and SourceFileName (the .ccl). Rows:
//   - a row whose first cell is empty ends the data: the files are closed and drawn;
//   - a row of fewer than four cells is no section: reading stops and the sections before it are
//     drawn;
//   - a row with a cell left empty among its values or whose values do not pair up (EmptyCellOfRow,
//     naming the station and the cell), a value that is no number (ExcelCellValue), a station whose
//     number part is no number, a station without a sign (standard stations; Abort or Retry),
//     repeated distances (Abort or Retry), a row beyond 32767 or with more than 1000 cells end the
//     run without a drawing and without either file;
//   - sections below the start station are written to neither file; the first section at or beyond
//     the end station is written, and reading stops after it.
// Stations and the range are valued as the drawing values them (a first "k" cut, the "+" and "-"
// forms), so that the files hold exactly the sections the drawing will look for.
//
// The drawing reads the converted .ccl where it is staged beside its name, and both files go in place
// with the drawing, in one commit once it is whole: a run refused, stopped or killed before leaves the
// earlier files and drawing as they were.
// A run that ends without a drawing hands its stop text to `stopped` (to `status` when none is given).
// A workbook without a section ("文件中没有数据：" and the workbook's name) writes neither file.
// Repeated distances are asked about here only, not again by the drawing.
void DrawFromExcelWorkbook(CrossSectionState state, Ui& ui, const CrossSectionStatus& status,
                           const CrossSectionStatus& stopped = {});
// The worker hdcad's OK starts for a workbook: the run with its own copy of the records, the job's
// values put in (RecordsOfJob).
void DrawFromExcelWorkbook(const CrossSectionDrawingJob& job, CrossSectionState state, Ui& ui,
                           const CrossSectionStatus& status, const CrossSectionStatus& stopped = {});

}  // namespace velmora
