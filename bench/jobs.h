#pragma once
// The runs the benchmarks and the whole-process runs measure, each set up as its window sets it up
// before it calls the worker: one place, so that a benchmark and a whole run do the same work.
#include <QString>

#include "app/app_state.h"
#include "coordinates/conversion_port.h"
#include "coordinates/coordinate_conversion_run.h"
#include "crosssection/cross_section_run.h"
#include "fieldcalc/level_sections.h"
#include "geodesy/forward_projection.h"
#include "geodesy/zone_change.h"
#include "platform/ui_port.h"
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

class SilentTransformPort : public FormatConversionPort, public ShiftPort {
 public:
  void clearSourceBox() override {}
  void showZhuanhuan() override {}
  void clearFileBoxes() override {}
};

// The levelling computation of a field book (readings in centimetres, section file out).
inline void ComputeLevelling(Ui& ui, const QString& book, const QString& out) {
  AppState app;
  app.job.RawFileName = book;
  app.job.SaveFileName = out;
  app.job.StartStationText = QStringLiteral("0+000");
  app.job.EndStationText = QStringLiteral("99999+999");
  app.job.StationKindFlag = QStringLiteral("y");
  app.job.DistanceModeCode = QStringLiteral("ljj");
  app.job.ReadingUnitCode = QStringLiteral("cm");
  app.job.OutputFormatCode = QStringLiteral("cgh");
  ComputeLevelSections(app, ui);
}

// A section file converted from the ccl layout to the hsy layout.
inline void ConvertCclToHsy(Ui& ui, const QString& in, const QString& out) {
  SilentTransformPort port;
  AppState s;
  s.job.RawFileName = in;
  s.job.SaveFileName = out;
  s.job.StationKindFlag = QStringLiteral("y");
  s.job.SourceLayoutCodeP = QStringLiteral("ccl");
  s.job.OutputFormatCode = QStringLiteral("hsy");
  s.job.StartStationText = QStringLiteral("0+000");
  s.job.EndStationText = QStringLiteral("999+000");
  ConvertSectionResultFormat(s, ui, port);
}

// CASS points converted to the ZHD layout.
inline void ConvertCassToZhd(Ui& ui, const QString& in, const QString& out) {
  AppState app;
  SilentConversionDialog dialog;
  app.job.SourceLayoutCodeP = QStringLiteral("CASS");
  app.job.OutputFormatCode = QStringLiteral("zhd");
  app.conversion.InputPathAsTyped = in;
  app.conversion.ConverterInputFileName = in.toLower();
  app.conversion.OutputPathAsTyped = out;
  app.conversion.ConverterOptionText = out.toLower();
  ConvertCoordinateFile(app, ui, dialog);
}

// Geodetic points (name, B, L) projected about meridian 129 into CASS rows, with the report.
inline void ProjectForward(Ui& ui, const QString& in, const QString& out, const QString& report) {
  AppState app;
  app.job.InputFileName = in;
  app.job.SecondFileName = out;
  app.job.AuxFileName = report;
  app.job.OutputFormatCode = QStringLiteral("cass");
  app.geodesy.CentralMeridian = 129;
  app.geodesy.YModeValue = 500;
  app.geodesy.InputLayoutCode = QStringLiteral("pm");
  app.geodesy.AngleUnitCode = QStringLiteral("jwd");
  app.geodesy.ReportFlag = QStringLiteral("y");
  GaussForwardMulti54(app, ui, {});
}

// CASS points changed from the six-degree zone of meridian 129 to the three-degree zone of 132, with
// the report.
inline void ChangeZone(Ui& ui, const QString& in, const QString& out, const QString& report) {
  AppState app;
  SilentZoneDialog dialog;
  app.job.DataFileName = in;
  app.job.ConverterOptionText = out;
  GeodesyPointBlock& g = app.geodesy;
  g.CentralMeridian = 129;
  g.SecondCentralMeridian = 132;
  g.FirstZoneWidth = 6;
  g.SecondZoneWidth = 3;
  g.YModeText = QStringLiteral("500");
  g.InputLayoutCode = QStringLiteral("CASS");
  g.OutputLayoutCode = QStringLiteral("CASS");
  g.ReportFlag = QStringLiteral("y");
  g.ReportFileName = report;
  ZoneChangeMultiSeries54(app, ui, dialog);
}

// A standard section file drawn as cross-sections with the data table, the plan-sketch strip,
// vertical lines and a title block, two sections a sheet of A3.
inline void DrawCrossSections(Ui& ui, const QString& in, const QString& dxf) {
  AppState app;
  JobParameters& job = app.job;
  job.SourceFileName = in;
  job.DxfFileName = dxf;
  job.SourceLayoutCode = QStringLiteral("ccl");
  job.StationKindFlag = QStringLiteral("y");
  job.StartStationText = QStringLiteral("0+000");
  job.EndStationText = QStringLiteral("999+999");
  job.ArrangementFlag = QStringLiteral("y");
  DrawingOptions& o = app.drawing;
  o.PaperName = QStringLiteral("A3");
  o.SheetOrientation = QStringLiteral("h");
  o.PageRows = 100;
  o.PageColumns = 60;
  o.PageNumber = 1;
  o.PageCountMode = QStringLiteral("moren");
  o.HorizontalScale = 200;
  o.VerticalScale = 100;
  o.SectionsPerSheet = 2;
  o.SketchStripWidth = 20;
  o.DrawingStyleNumber = 1;
  o.PrintDataFlag = QStringLiteral("y");
  o.SketchStripFlag = QStringLiteral("y");
  o.VerticalLineStyle = QStringLiteral("shuxian");
  o.TitleBlockFlag = QStringLiteral("y");
  o.OuterFrameFlag = QStringLiteral("y");
  o.AddedPointsFlag = QStringLiteral("y");
  o.CompareFileFlag = QStringLiteral("n");
  o.CoordinateLabelFlag = QStringLiteral("n");
  o.FlowRelationCode = QStringLiteral("ss");
  o.LeftRightBasis = QStringLiteral("以前进方向分左右");
  o.SideBasisCode = QStringLiteral("z");
  app.titleBlock.TitleBlockStyle = 1;
  app.titleBlock.TbElevationSystem = QStringLiteral("1985国家高程基准");
  DrawCrossSectionsDxf(app, ui);
}

}  // namespace velmora::bench
