#pragma once
// The runs the benchmarks and the whole-process runs measure, each set up as its window sets it up
// before it calls the worker: one place, so that a benchmark and a whole run do the same work.
#include <QString>

#include "app/app_state.h"
#include "coordinates/conversion_port.h"
#include "coordinates/coordinate_conversion_run.h"
#include "crosssection/cross_section_run.h"
#include "drawing/parallel_dxf.h"
#include "drawing/station_boxes.h"
#include "fieldcalc/excel_sections.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "geodesy/forward_projection.h"
#include "geodesy/zone_change.h"
#include "platform/ui_port.h"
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

// A section file converted from the ccl layout to the hsy layout.
inline void ConvertCclToHsy(Ui& ui, const QString& in, const QString& out) {
  SilentTransformPort port;
  AppState s;
  ConversionJob job;
  job.RawFileName = in;
  job.SaveFileName = out;
  job.source = SectionLayout::Ccl;
  job.target = SectionLayout::Hsy;
  job.StartStationText = QStringLiteral("0+000");
  job.EndStationText = QStringLiteral("999+000");
  job.StartStationValue = 0;
  job.EndStationValue = 999000;
  ConvertSectionResultFormat(job, s, ui, port);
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

// A standard section file drawn as cross-sections with the data table, the plan-sketch strip,
// vertical lines and a title block, two sections a sheet of A3.
inline void DrawCrossSections(Ui& ui, const QString& in, const QString& dxf) {
  AppState app;
  JobParameters& job = app.job;
  job.SourceFileName = in;
  job.DxfFileName = dxf;
  job.SourceLayoutCode = SectionLayout::Ccl;
  job.StationKindFlag = StationFormKind::Standard;
  job.StartStationText = QStringLiteral("0+000");
  job.EndStationText = QStringLiteral("999+999");
  job.ArrangementFlag = true;
  DrawingOptions& o = app.drawing;
  o.PaperName = QStringLiteral("A3");
  o.SheetOrientation = QStringLiteral("h");
  o.PageRows = 100;
  o.PageColumns = 60;
  o.PageNumber = 1;
  o.PageCountMode = PageTotal::Counted;
  o.HorizontalScale = 200;
  o.VerticalScale = 100;
  o.SectionsPerSheet = 2;
  o.SketchStripWidth = 20;
  o.DrawingStyleNumber = 1;
  o.PrintDataFlag = true;
  o.SketchStripFlag = true;
  o.VerticalLineStyle = VerticalLineKind::Lines;
  o.TitleBlockFlag = true;
  o.OuterFrameFlag = true;
  o.AddedPointsFlag = true;
  o.CompareFileFlag = false;
  o.CoordinateLabelFlag = false;
  o.FlowRelationCode = FlowRelationKind::WithFlow;
  o.LeftRightBasis = LeftRightBasisKind::ByTravel;
  o.SideBasisCode = SideBasisKind::Left;
  app.titleBlock.TitleBlockStyle = 1;
  app.titleBlock.TbElevationSystem = QStringLiteral("1985国家高程基准");
  // The range as the window's job function reads its boxes.
  if (ReadRecordsRange(app.job, ui, CrossSectionStationReading(app.job.StationKindFlag), QStringLiteral("绘制横断图"))) {
    DrawCrossSectionsDxf(app, ui);
  }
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
  // Title block style 1 with its default texts, as a settings folder of a first opening holds them.
  app.titleBlock.TitleBlockStyle = 1;
  SetStyleDefaults(1, app.titleBlock);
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

}  // namespace velmora::bench
