#pragma once
// The runs the benchmarks and the whole-process runs measure, each set up as its window sets it up
// before it calls the worker: one place, so that a benchmark and a whole run do the same work.
#include <QString>

#include "app/app_state.h"
#include "coordinates/conversion_port.h"
#include "coordinates/coordinate_conversion_run.h"
#include "crosssection/cross_section_job.h"
#include "crosssection/cross_section_run.h"
#include "drawing/parallel_dxf.h"
#include "drawing/station_boxes.h"
#include "fieldcalc/excel_sections.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "geodesy/forward_projection.h"
#include "geodesy/zone_change.h"
#include "largesection/gs_job.h"
#include "largesection/gs_run.h"
#include "largesection/large_section_job.h"
#include "largesection/large_section_run.h"
#include "platform/ui_port.h"
#include "profile/profile_from_sections.h"
#include "profile/profile_job.h"
#include "profile/profile_table_file.h"
#include "profile/single_profile.h"
#include "shell/row_files.h"
#include "shell/title_block_files.h"
#include "transform/elevation_shift.h"
#include "transform/format_conversion.h"

namespace velmora::bench {

// Window stand-ins that do nothing.
class SilentConversionDialog : public ConversionPort {
 public:
  void setStatusText(const QString&) override {}
  void clearInputBox() override {}
  void focusOutputBox() override {}
  void focusStartPointBox() override {}
};

class SilentZoneDialog : public ZoneChangePort {
 public:
  void hideDialog() override {}
  void showDialog() override {}
  void clearFileBoxes() override {}
};

class SilentDialog : public ZhuanhuanPort {
 public:
  void returnToEndStation() override {}
  void showDialog() override {}
  void clearRawFileBox() override {}
  void setStatusText(const QString&) override {}
};

class SilentTransformPort : public FormatConversionPort, public ShiftPort {
 public:
  void clearSourceBox() override {}
  void showZhuanhuan() override {}
  void clearFileBoxes() override {}
};

// The levelling computation of a field book (readings in centimetres, section file out).
inline void ComputeLevelling(Ui& ui, const QString& book, const QString& out) {
  AppState app;
  const Made<LevelSectionsJob> made = MakeLevelSectionsJob({.RawFileName = book,
                                                            .SaveFileName = out,
                                                            .StartStationText = QStringLiteral("0+000"),
                                                            .EndStationText = QStringLiteral("99999+999"),
                                                            .ReadingUnitCode = ReadingUnit::Centimetre,
                                                            .OutputFormatCode = SecondFormat::Cgh});
  if (made.shownTo(ui)) ComputeLevelSections(made.job(), app, ui);
}

// A section file converted from the ccl layout to the hsy layout, the dialog's boxes so filled.
inline void ConvertCclToHsy(Ui& ui, const QString& in, const QString& out) {
  SilentTransformPort port;
  AppState s;
  const Made<ConversionJob> made = MakeConversionJob({.RawFileName = in,
                                                      .SaveFileName = out,
                                                      .StartStationText = QStringLiteral("0+000"),
                                                      .EndStationText = QStringLiteral("999+000"),
                                                      .ParameterCountText = QStringLiteral("0"),
                                                      .SourceLayoutCodeP = QStringLiteral("ccl"),
                                                      .OutputFormatCode = QStringLiteral("hsy")});
  if (made.shownTo(ui)) ConvertSectionResultFormat(made.job(), s, ui, port);
}

// CASS points converted to the ZHD layout.
inline void ConvertCassToZhd(Ui& ui, const QString& in, const QString& out) {
  AppState app;
  SilentConversionDialog dialog;
  CoordinateConversionJob job;
  job.SourceLayoutCodeP = CoordinateSource::Cass;
  job.OutputFormatCode = CoordinateTarget::Zhd;
  job.ConverterInputFileName = in;
  job.ConverterOptionText = out;
  ConvertCoordinateFile(job, app, ui, dialog);
}

// Geodetic points (name, B, L) projected about meridian 129 into CASS rows, with the report.
inline void ProjectForward(Ui& ui, const QString& in, const QString& out, const QString& report) {
  ForwardJob job;
  job.InputFileName = in;
  job.SaveFileName = out;
  job.ReportFileName = report;
  job.CentralMeridian = 129;
  job.YModeValue = YMode::Plus500km;
  job.system = ForwardSystem::Numeric54;
  job.InputLayoutCode = ForwardLayout::Bl;
  job.rows = ForwardRows::Cass;
  GaussForwardMulti(job, ui, {});
}

// CASS points changed from the six-degree zone of meridian 129 to the three-degree zone of 132, with
// the report.
inline void ChangeZone(Ui& ui, const QString& in, const QString& out, const QString& report) {
  SilentZoneDialog dialog;
  MultiZoneJob job;
  job.InputFileName = in;
  job.ConverterOptionText = out;
  job.ReportFileName = report;
  job.CentralMeridian = 129;
  job.SecondCentralMeridian = 132;
  job.FirstZoneWidth = 6;
  job.SecondZoneWidth = 3;
  job.yWith500km = true;
  job.system = ZoneSystem::Series54;
  job.InputLayoutCode = ZoneLayout::Cass;
  job.OutputLayoutCode = ZoneRows::Cass;
  ChangeZoneOfFile(job, ui, dialog);
}

// The title block as the program's first start leaves it in a fresh settings folder: every style's
// file written with its defaults, style 1 chosen and read back, the countersign block and the
// counted drawing number off.
inline void FirstStartTitleBlock(TitleBlockFields& tb) {
  for (int style = 1; style <= 3; ++style) SetStyleDefaults(style, tb);
  tb.TitleBlockStyle = 1;
  SetStyleDefaults(1, tb);
  tb.CountersignBlockFlag = false;
  tb.DrawingNoAutoFlag = false;
}

// A row file's rows as the first start writes it, loaded as the drawing windows load them, every
// named row drawn (as their OK ticks them).
inline void LoadFirstStartRows(RowFile file, ProfileRowTable& rows) {
  LoadRowTable(DefaultRowFile(file), rows);
  for (int i = 1; i <= ProfileRowTable::MaxRows; ++i) {
    rows.ProfileRowFlags[static_cast<size_t>(i)] = rows.ProfileRowNames[static_cast<size_t>(i)].isEmpty() ? 0 : 1;
  }
}

// The sheet boxes of the cross-section and GS drawings as typed: a grid of 100 rows and `columns`
// columns, 1:200 across and 1:100 up, `perSheet` sections a page centred, page 1, a plan-sketch strip
// of 20 mm, the base raised 1, with the data table.
inline SheetBoxes SectionSheetBoxes(const QString& columns, const QString& perSheet) {
  SheetBoxes s;
  s.PageRowsText = QStringLiteral("100");
  s.PageColumnsText = columns;
  s.VerticalScaleText = QStringLiteral("100");
  s.HorizontalScaleText = QStringLiteral("200");
  s.SectionsPerSheetText = perSheet;
  s.CentreOffsetText = QStringLiteral("0");
  s.PageNumberText = QStringLiteral("1");
  s.SketchStripWidthText = QStringLiteral("20");
  s.BaseRaiseText = QStringLiteral("1");
  s.printData = true;
  return s;
}

// A standard section file drawn as cross-sections with the data table, the plan-sketch strip,
// vertical lines and a title block, two sections a sheet of A3.
inline void DrawCrossSections(Ui& ui, const QString& in, const QString& dxf) {
  AppState app;
  FirstStartTitleBlock(app.titleBlock);
  CrossSectionDrawingBoxes b;
  b.SourceFileText = in;
  b.DxfFileText = dxf;
  b.SourceLayoutCode = SectionLayout::Ccl;
  b.StationKindFlag = QStringLiteral("y");
  b.StartStationText = QStringLiteral("0+000");
  b.EndStationText = QStringLiteral("999+999");
  b.autoOffset = true;
  b.sheet = SectionSheetBoxes(QStringLiteral("60"), QStringLiteral("2"));
  b.sheet.PaperName = QStringLiteral("A3");
  b.SurveyDateText = app.titleBlock.TbDate;
  b.sketchStrip = true;
  b.verticalLines = true;
  b.titleBlock = true;
  b.outerFrame = true;
  b.addedPoints = true;
  b.compare = false;
  b.coordinateLabels = false;
  b.FlowRelationCode = FlowRelationKind::WithFlow;
  b.LeftRightBasis = LeftRightBasisKind::ByTravel;
  b.SideBasisCode = SideBasisKind::Left;
  const Made<CrossSectionDrawingJob> made = MakeCrossSectionDrawingJob(b);
  if (made.shownTo(ui)) DrawCrossSectionsDxf(made.job(), app, ui);
}

// A workbook of sections (station, then distance and elevation pairs) computed into a section file
// and its cgh file, standard stations, distances accumulated.
inline void ComputeWorkbookSections(Ui& ui, const QString& in, const QString& out) {
  AppState app;
  SilentDialog dialog;
  const Made<DistanceElevationJob> made = MakeDistanceElevationJob({.InputFileName = in,
                                                                    .SaveFileName = out,
                                                                    .StartStationText = QStringLiteral("0+000"),
                                                                    .EndStationText = QStringLiteral("9999+000"),
                                                                    .MethodCode = DistanceElevationForm::Excel2007});
  if (made.shownTo(ui)) ConvertExcelSections(made.job(), app, ui, dialog);
}

// A single-profile text drawn in the grid style, A3 landscape sheets of 300 mm, horizontal scale
// 1:1000 and vertical 1:100, title block and outer frame, the page count by default, with the
// profile's default rows (as the window draws it with its settings of a first opening and those
// boxes given; see WINDOWS in scripts/speed.py), from 0+000 to `end`. It also writes the point file
// beside the input.
inline SingleProfileBoxes SetUpSingleProfile(AppState& app, const QString& in, const QString& dxf, const QString& end) {
  SingleProfileBoxes b;
  b.SourceFileText = in;
  b.DxfFileText = dxf;
  b.StartStationText = QStringLiteral("0+000");
  b.EndStationText = end;
  SheetBoxes& sheet = b.sheet;
  sheet.PaperName = QStringLiteral("A3");
  sheet.PageRowsText = QStringLiteral("50");
  sheet.PageColumnsText = QStringLiteral("10");
  sheet.PageNumberText = QStringLiteral("1");
  sheet.HorizontalScaleText = QStringLiteral("1000");
  sheet.VerticalScaleText = QStringLiteral("100");
  sheet.BaseRaiseText = QStringLiteral("2");
  b.SheetLengthText = QStringLiteral("300");
  b.outerFrame = true;
  b.VerticalLineStyle = VerticalLineKind::Grid;
  ProfileRowTable& rows = app.profileRows;
  LoadRowTable(DefaultRowFile(RowFile::SingleProfile), rows);
  for (int i = 1; i <= ProfileRowTable::MaxRows; ++i) {
    rows.ProfileRowFlags[static_cast<size_t>(i)] = rows.ProfileRowNames[static_cast<size_t>(i)].isEmpty() ? 0 : 1;
  }
  app.drawing.PaperIndex = 3;
  FirstStartTitleBlock(app.titleBlock);
  b.SurveyDateText = app.titleBlock.TbDate;
  return b;
}

// The window's job of `boxes` drawn (its refusal, none expected, shown to `ui`).
inline void DrawSingleProfileOf(const SingleProfileBoxes& boxes, AppState& app, Ui& ui) {
  const Made<SingleProfileJob> made = MakeSingleProfileJob(boxes);
  if (made.shownTo(ui)) DrawSingleProfile(made.job(), app, ui, DrawingParallelism());
}

inline void DrawSingleProfile(Ui& ui, const QString& in, const QString& dxf, const QString& end) {
  AppState app;
  DrawSingleProfileOf(SetUpSingleProfile(app, in, dxf, end), app, ui);
}

// A standard section file drawn by the GS cross-section drawing (window gzhdcad), three sections a
// page of A3 landscape in a grid of 100 rows and 40 columns, 1:200 across and 1:100 up, with the data
// table, a plan-sketch strip of 20 mm, the added sections and a title block on every page (style 1,
// without a countersign block), flow and travel alike, the water face on the left, from 0+000 to
// 999+999: the window's boxes so filled (see WINDOWS in scripts/speed.py) over the settings of its
// first opening, which `app` is given as the window's load leaves the shared records.
inline GsDrawingBoxes SetUpGsDrawing(AppState& app, const QString& in, const QString& dxf) {
  FirstStartTitleBlock(app.titleBlock);
  DrawingOptions& d = app.drawing;
  d.PaperIndex = 3;
  d.PaperName = QStringLiteral("A3");
  d.SheetOrientation = QStringLiteral("h");
  d.PaperWidth = 100;  // a custom paper's size, as the settings of a first opening hold it
  d.PaperHeight = 50;
  app.job.SheetParameterCount = 3;
  GsDrawingBoxes b;
  b.SourceFileText = in;
  b.DxfFileText = dxf;
  b.standardFile = true;
  b.StationKindFlag = QStringLiteral("y");
  b.StartStationText = QStringLiteral("0+000");
  b.EndStationText = QStringLiteral("999+999");
  b.sheet = SectionSheetBoxes(QStringLiteral("40"), QStringLiteral("3"));
  SheetBoxes& s = b.sheet;
  s.PaperWidthText = QStringLiteral("42");
  s.PaperHeightText = QStringLiteral("29.7");
  s.PaperName = d.PaperName;
  b.SurveyDateText = app.titleBlock.TbDate;
  b.sketchStrip = true;
  b.titleBlock = true;
  b.coordinateLabels = false;
  b.addedPoints = true;
  b.compare = false;
  b.TitleBlockScope = TitleBlockScopeKind::EveryPage;
  b.FlowRelationCode = FlowRelationKind::WithFlow;
  b.LeftRightBasis = LeftRightBasisKind::ByTravel;
  b.SideBasisCode = SideBasisKind::Left;
  return b;
}

inline void DrawGsSections(Ui& ui, const QString& in, const QString& dxf) {
  AppState app;
  const Made<GsDrawingJob> made = MakeGsDrawingJob(SetUpGsDrawing(app, in, dxf));
  if (made.shownTo(ui)) DrawGsCrossSections(made.job(), app, ui, DrawingParallelism());
}

// A standard file of river sections drawn by the large cross-section drawing (window dhdcad) in the
// grid style, 1:2000 across and 1:200 up, on A3 landscape pages of 300 mm, five columns, the base 2 m
// below the lowest point, a title block, flow and travel alike, left and right by the flow, with the
// table's rows and strip of the row file a first start writes, from 0+000 to 999+000: the window's
// boxes so filled (see WINDOWS in scripts/speed.py) over the settings of its first opening.
inline LargeDrawingBoxes SetUpLargeDrawing(AppState& app, const QString& in, const QString& dxf) {
  FirstStartTitleBlock(app.titleBlock);
  LoadFirstStartRows(RowFile::LargeSection, app.profileRows);
  const RowFileValues rows = DefaultRowFile(RowFile::LargeSection);
  DrawingOptions& d = app.drawing;
  d.SketchStripWidth = rows.PlanSketchRowHeight;
  d.LargeSectionOption = rows.LargeSectionOption;
  d.PaperIndex = 3;
  d.PaperName = QStringLiteral("A3");
  d.SheetOrientation = QStringLiteral("h");
  d.PaperWidth = 42;
  d.PaperHeight = 29.7f;
  d.VerticalLineStyle = VerticalLineKind::Grid;
  LargeDrawingBoxes b;
  b.SourceFileText = in;
  b.DxfFileText = dxf;
  b.StationKindFlag = QStringLiteral("y");
  b.StartStationText = QStringLiteral("0+000");
  b.EndStationText = QStringLiteral("999+000");
  b.FileFilterCode = QStringLiteral("ccl");
  SheetBoxes& s = b.sheet;
  s.PageRowsText = QStringLiteral("50");
  s.PageColumnsText = QStringLiteral("5");
  s.PageNumberText = QStringLiteral("1");
  s.HorizontalScaleText = QStringLiteral("2000");
  s.VerticalScaleText = QStringLiteral("200");
  s.ParameterCountText = QStringLiteral("3");
  s.BaseRaiseText = QStringLiteral("2");
  s.PaperWidthText = QStringLiteral("42");
  s.PaperHeightText = QStringLiteral("29.7");
  s.PaperName = d.PaperName;
  b.PageLengthText = QStringLiteral("300");
  b.coordinateLabels = false;
  b.titleBlock = true;
  b.fill = false;
  b.outerFrame = false;
  b.ownSheet = false;
  b.VerticalLineStyle = VerticalLineKind::Grid;
  b.FlowRelationCode = FlowRelationKind::WithFlow;
  b.LeftRightBasis = LeftRightBasisKind::ByFlow;
  return b;
}

inline void DrawLargeSections(Ui& ui, const QString& in, const QString& dxf) {
  AppState app;
  const Made<LargeDrawingJob> made = MakeLargeDrawingJob(SetUpLargeDrawing(app, in, dxf));
  if (made.shownTo(ui)) DrawLargeCrossSections(made.job(), app, ui, DrawingParallelism());
}

// A standard section file drawn as a longitudinal profile (window zdcad) with the rows and paper of
// the row file a first start writes (A3 landscape sheets of 300 mm), 1:1000 along and 1:100 up, ten
// sheets a row, the base read from the data, the outer frame, the grid and the added points, a title
// block, and the profile's table file beside the drawing ("纵断文本"), from 0+000 to `end`: the
// window's boxes so filled (see WINDOWS in scripts/speed.py) over the settings of its first opening.
inline ProfileDrawingBoxes SetUpProfileFromSections(AppState& app, const QString& in, const QString& dxf,
                                                    const QString& end) {
  FirstStartTitleBlock(app.titleBlock);
  LoadFirstStartRows(RowFile::Profile, app.profileRows);
  const RowFileValues rows = DefaultRowFile(RowFile::Profile);
  DrawingOptions& d = app.drawing;
  d.PaperIndex = static_cast<int16_t>(rows.PaperIndex);
  d.PaperName = ProfilePaperName(rows.PaperIndex);
  d.SheetOrientation = rows.SheetOrientation;
  d.SheetDrawLength = static_cast<float>(rows.SheetDrawLength);
  d.PaperWidth = static_cast<float>(rows.PaperWidth);
  d.PaperHeight = static_cast<float>(rows.PaperHeight);
  d.ExistingWorksFlag = 1;  // 既有工程, as a first opening ticks it
  d.DrawingStyleNumber = 50;
  ProfileDrawingBoxes b;
  b.SourceFileText = in;
  b.DxfFileText = dxf;
  b.SourceLayoutCodeP = QStringLiteral("ccl");
  b.StartStationText = QStringLiteral("0+000");
  b.EndStationText = end;
  SheetBoxes& s = b.sheet;
  s.PageRowsText = QStringLiteral("50");
  s.PageColumnsText = QStringLiteral("10");
  s.PageNumberText = QStringLiteral("1");
  s.HorizontalScaleText = QStringLiteral("1000");
  s.VerticalScaleText = QStringLiteral("100");
  s.ParameterCountText = QStringLiteral("0");
  s.BaseRaiseText = QStringLiteral("0");
  b.SurveyDateText = app.titleBlock.TbDate;
  b.ProfileRowKind = QStringLiteral("q");
  b.LeftRightBasis = QStringLiteral("s");
  b.FlowRelationCode = QStringLiteral("z");
  b.titleBlock = true;
  b.addedPoints = true;
  b.gridLines = true;
  b.outerFrame = true;
  b.singleSheet = false;
  b.baseAuto = true;
  b.reportTable = true;
  return b;
}

inline void DrawSectionProfile(Ui& ui, const QString& in, const QString& dxf, const QString& end) {
  AppState app;
  const Made<ProfileDrawingJob> made = MakeProfileDrawingJob(SetUpProfileFromSections(app, in, dxf, end));
  if (made.shownTo(ui)) DrawProfileFromSections(made.job(), app, ui, ProfileRunPort{}, DrawingParallelism());
}

}  // namespace velmora::bench
