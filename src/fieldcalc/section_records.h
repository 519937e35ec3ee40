#pragma once
// Records owned by the field-data computation: one cross-section as every section file holds it, the
// job a dialog hands to its worker, the section being processed and its point arrays, and the open
// workbook of the Excel readers.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "fieldcalc/section_layouts.h"

namespace velmora {

// The name of a cross-section as the surveyor wrote it: "0+000", "17+600", "0-050", "K0+000", or any
// other name with non-standard stations. Its value is taken by the rules of station_value.h.
using StationText = QString;

// One measured point of a section.
struct SectionPoint {
  float distance = 0;  // metres from the section's leftmost point (the first point has 0)
  float elevation = 0;  // metres
  QString code;         // feature code, one to four upper-case characters; empty for a plain point
};

// The keyword that closes a record of a standard section file and its values. The values are kept as
// the texts of their tokens (blanks around them dropped), so a value that a writer takes over "as
// read" survives unchanged; TrailerNumber gives the number of one.
struct MethodTrailer {
  QString keyword;  // upper-cased by the readers
  QStringList values;
};

// What a record stands for: a measured section, or one of the two marker records that hold only the
// station and a marker token ("P" class: an added point; "PP" class: a structure).
enum class RecordKind { Measured, AddedPoint, Structure };

// One cross-section: one record of a section file.
struct SectionRecord {
  StationText station;                // exactly as the record gives it, a code suffix included
  RecordKind kind = RecordKind::Measured;
  QString markerToken;                // marker records: the token in the place of N, as read
  int centreIndex = 1;                // K: 1-based position of the centre stake among the points
  std::vector<SectionPoint> points;   // N points, left to right
  MethodTrailer trailer;              // standard section file
  QStringList parameters;             // general section file: the M parameter values as read

  int pointCount() const { return static_cast<int>(points.size()); }
  bool isMarker() const { return kind != RecordKind::Measured; }
};

// 桩号形式 of the runs that take a station range (the drawings, the profile, the large-section
// report): standard stations ("0+100", valued in metres), the large drawing's standard stations written
// with a leading K ("K0+100"), numbered sections (counted 1, 2, 3 in file order), or a form a window's
// settings file names with a word of none of these (a spare form keeps that word; each run takes it
// as its own rule says, most as numbered sections).
enum class StationFormKind { Standard, StandardK, Numbered, Other };

// A side of the section a drawing window names: 迎水面位置 of the cross-section drawings (where the
// upstream face is), 地面点位置 of the profile (which ground point gives the profile's ground; not
// judged: the centre stake), or Other for a word of neither ("any other value").
enum class SideBasisKind { Left, Right, NotJudged, Other };

// A column of the large-section report, in the order of its window's boxes (dhdxx's Check1 to Check8):
// the station, the dike tops and the grounds left and right, the water surface, the river bottom
// (with its drop) and the spare column, which has neither title nor field. Their codes ("ZH", "ZDX",
// ...) are kReportColumnCodes (largesection/large_section_report.h).
enum class ReportColumn { Station, LeftDikeTop, RightDikeTop, LeftGround, RightGround, WaterSurface, RiverBottom, Spare };

// Filled by a dialog before it calls its worker; a worker reads only the fields of its tool.
struct JobParameters {
  QString SaveFileName;          // the result file written
  QString SecondOutputFileName;  // the second result file (second section format)
  QString SourceFileName;
  QString DxfFileName;           // the drawing written
  QString ReportFileName;        // the large-section report (a .csv or .txt, never a drawing)
  QString StartStationText;      // the start and end boxes as typed
  QString EndStationText;
  double StartStationValue = 0;  // their values where a tool keeps them here
  double EndStationValue = 0;
  StationFormKind StationKindFlag = StationFormKind::Other;
  // The method word of the section being read or drawn, which the data table picks its variant by and
  // the centre mark its coordinates by: the record's trailer keyword upper-cased (a general section
  // file's "ZDY"), or, for a source layout without a keyword, the word the data table puts in its
  // place ("hsy", "cgh", "begin", "nky"...); "n" at the start of a drawing run. A word read from the
  // file, so any keyword a file holds.
  QString MethodCode;
  // Source layout of the drawing tools (a DrawingLayout): the layout of the drawing window's
  // 源数据格式, chosen there once; its word ("ccl", "zdy", "begin", "tyxhd"...) is the registry's
  // (LayoutTool::Drawing, DrawingLayoutWord), kept by the settings files and named by messages.
  SectionLayout SourceLayoutCode = SectionLayout::Ccl;
  // Source layout of the profiles: the layout of the profile window's word 数据格式 ("ccl",
  // "tongyongtxt", "nkyhd", ...; ProfileSourceLayout).
  SectionLayout SourceLayoutCodeP = SectionLayout::Ccl;
  // The cross-section drawings.
  bool ArrangementFlag = false;  // the centre stake's x follows each section's own proportions
  QString SecondFileName;        // the comparison file drawn over the source (comparison-file window)
  bool MergeSideCode = false;    // each comparison section ends with a centre-correction distance
  // The large-section drawing and report.
  // 数据类型 of the large-section drawing: Ccl a standard section file ("ccl"), General a general
  // section file ("txt"); the job function refuses any other word of its window.
  SectionLayout FileFilterCode = SectionLayout::Ccl;
  double ParameterCount = 0;     // values after the last elevation of a general section file
  // The same count as the cross-section and profile drawings take it from their box 参数个数= (a
  // number, not necessarily whole: the drawing readers floor it, the profile reader rounds it). Kept
  // apart from ParameterCount, which the large-section windows load from their own settings.
  float SheetParameterCount = 0;
  bool StandardFormatFlag = true;  // report: a standard section file (false: general)
  // The report dialog's eight column boxes, true ticked (its settings file keeps "y"/"n").
  bool ReqStation = false;
  bool ReqLeftDikeTop = false;
  bool ReqRightDikeTop = false;
  bool ReqLeftGround = false;
  bool ReqRightGround = false;
  bool ReqWaterSurface = false;
  bool ReqDitchBottom = false;
  bool ReqSpare = false;
};

// The section being read. The fields live as long as the program and keep their values between runs.
struct CurrentSection {
  QString CurrentStationText;      // station of the record being read (code cut off for standard stations)
  double CurrentStationValue = 0;
  int PointCount = 0;              // points read so far; N when the record is complete (whole values)
  int CentreIndex = 0;             // K
  QString TokenText;               // token being classified at a number position
  QString StationWorkText;         // distance token examined by the field-book readers
  QString TokenClass;              // the splitter's class of the last token split
  bool TokenSuffixFlag = false;    // the splitter's added-section flag (OneCharacterCodeFlag)
  QString TokenSuffixText;         // a token or station held as read before its code was split off
  int SectionPointTotal = 0;       // result of the feature-code lookup (1, 0 or 88888)
  QString FeatureCodeValue;        // Chinese feature name from the lookup
  // The two trailer values after the method keyword, as text: the first is MethodKeywordB, the
  // second MethodKeywordA (the large-section drawing's TrailerFirstValue and TrailerSecondValue; of
  // a QJG section the true and the false elevation of the centre stake).
  QString MethodKeywordA;
  QString MethodKeywordB;
  float CentreElevation = 0;       // centre-stake elevation of the reclamation layouts
  QString WorkText;                // scratch text
};

// Point arrays of the distance/elevation conversions and the checkers: index 0 to 500, points stored
// from index 1. 500 is the bound of those tools only.
struct SectionPointArrays {
  static constexpr int kSize = 501;
  std::array<float, kSize> PointDistances{};
  std::array<float, kSize> PointElevations{};
};

class Workbook;

// The workbook an Excel reader holds while its run lasts. The program reads workbooks itself (no
// spreadsheet application), so one open Workbook stands for the application, the workbook and its
// first worksheet: ExcelWorkbook points at it while a run lasts and is cleared when the run ends.
struct ExcelSession {
  Workbook* ExcelWorkbook = nullptr;
  // The worksheet row being read, from 1 (the Excel section drawing's ExcelRowIndex, the Excel
  // section check's ExcelCurrentRow); keeps its last value after a run.
  int ExcelRow = 0;
};

}  // namespace velmora
