#pragma once
// A GS drawing as the dialog starts it, for the run's tests.
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "drawing/dxf_test_util.h"
#include "drawing/station_boxes.h"
#include "largesection/gs_run.h"
#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {

// n sections of three points (0, 10, 20 m; the centre stake in the middle) from station `first`
// on, `step` metres apart.
inline QString GsSections(int n, int first = 0, int step = 50) {
  QString text;
  for (int i = 0; i < n; ++i) {
    const int m = first + i * step;
    text += QStringLiteral("%1+%2, 3 , 2 ,0,95.3,10,99.8,20,97.3,SZY, 98.5, 1.35\n")
                .arg(m / 1000)
                .arg(m % 1000, 3, 10, QLatin1Char('0'));
  }
  return text;
}

// A3 landscape, print data "n", 3 sections a page, strip 20, base raise 2, 1:200 / 1:200, title
// block scope "single" with the title block off, a grid of 10 rows and 2 columns, default page count,
// stations 0+000 to 10+000, no comparison.
struct GsJob {
  TempDir dir;
  AppState state;
  ScriptedUi ui;

  explicit GsJob(const QString& sections, const QString& name = QStringLiteral("断面.ccl")) {
    WriteGbk(dir.path(name), sections);
    JobParameters& job = state.job;
    job.SourceFileName = dir.path(name);
    job.DxfFileName = dir.path(QStringLiteral("断面横断图hd.dxf"));
    job.SourceLayoutCode = SectionLayout::Ccl;
    job.StationKindFlag = StationFormKind::Standard;
    job.StartStationText = QStringLiteral("0+000");
    job.EndStationText = QStringLiteral("10+000");
    job.MergeSideCode = false;
    DrawingOptions& o = state.drawing;
    o.PaperName = QStringLiteral("A3");
    o.SheetOrientation = QStringLiteral("h");
    o.PageRows = 10;
    o.PageColumns = 2;
    o.PageNumber = 1;
    o.PageCountMode = PageTotal::Counted;
    o.HorizontalScale = 200;
    o.VerticalScale = 200;
    o.SectionsPerSheet = 3;
    o.SketchStripWidth = 20;
    o.DrawingStyleNumber = 2;
    o.TitleBlockScope = TitleBlockScopeKind::LastPage;
    for (bool* flag : {&o.PrintDataFlag, &o.SketchStripFlag, &o.CompareFileFlag, &o.TitleBlockFlag}) *flag = false;
    o.FlowRelationCode = FlowRelationKind::NotJudged;
    o.LeftRightBasis = LeftRightBasisKind::NotJudged;
    o.SideBasisCode = SideBasisKind::NotJudged;
    o.CoordinateLabelFlag = false;
    o.AddedPointsFlag = true;
    o.CompareCclFlag = true;
    state.titleBlock.TitleBlockStyle = 1;
    state.titleBlock.TbElevationSystem = QStringLiteral("1985国家高程基准");
    state.titleBlock.CountersignBlockFlag = false;
    state.titleBlock.DrawingNoAutoFlag = false;
  }

  QString dxf() const { return state.job.DxfFileName; }
  bool written() const { return QFileInfo::exists(dxf()); }
  // Runs the drawing; the entities of the drawing written (empty when none was).
  QStringList draw(const Parallelism& how = {}) {
    finished = range() && DrawGsCrossSections(state, ui, how) == RunEnd::Written;
    return written() ? EntityTextsOfFile(dxf()) : QStringList();
  }
  // The range of the records' texts as gzhdcad's job function reads its boxes (a refusal shown as
  // the window shows it): false when refused.
  bool range() { return ReadRecordsRange(state.job, ui, GsStationReading(state.job.StationKindFlag), QStringLiteral("绘制横断图")); }
  QStringList messages() const {
    QStringList l;
    for (const RecordedMessage& m : ui.messages()) l << m.title + QLatin1Char('|') + m.text;
    return l;
  }
  QString lastMessage() const { return ui.messages().empty() ? QString() : messages().back(); }

  bool finished = false;
};

inline QStringList Only(const QStringList& entities, const QString& prefix) {
  QStringList out;
  for (const QString& e : entities) {
    if (e.startsWith(prefix)) out << e;
  }
  return out;
}

inline QStringList Containing(const QStringList& entities, const QString& part) {
  QStringList out;
  for (const QString& e : entities) {
    if (e.contains(part)) out << e;
  }
  return out;
}

}  // namespace velmora::test
