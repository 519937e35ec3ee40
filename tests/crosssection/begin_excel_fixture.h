#pragma once
// What the BEGIN and Excel drawing tests share: the options of a plain run as the dialog starts it,
// and looks into the drawing written and the messages shown.
#include <QString>
#include <QStringList>

#include "app/app_state.h"
#include "drawing/station_boxes.h"
#include "support/scripted_ui.h"

namespace velmora::test {

// A3 landscape, 1:200 both ways (the caller may change them), two sections a page, a grid of 10 rows
// and 2 columns, default page count, standard stations 0+000 to 10+000, no data table, no sketch
// strip, no title block (style 1 when one is asked for), every switch "n".
inline void SetPlainRun(AppState& state) {
  JobParameters& job = state.job;
  job.StationKindFlag = StationFormKind::Standard;
  job.StartStationText = QStringLiteral("0+000");
  job.EndStationText = QStringLiteral("10+000");
  job.ArrangementFlag = false;
  DrawingOptions& o = state.drawing;
  o.PaperName = QStringLiteral("A3");
  o.SheetOrientation = QStringLiteral("h");
  o.PageRows = 10;
  o.PageColumns = 2;
  o.PageNumber = 1;
  o.PageCountMode = PageTotal::Counted;
  o.HorizontalScale = 200;
  o.VerticalScale = 200;
  o.SectionsPerSheet = 2;
  o.SketchStripWidth = 20;
  o.DrawingStyleNumber = 1;
  for (bool* flag : {&o.PrintDataFlag, &o.SketchStripFlag, &o.CompareFileFlag, &o.CoordinateLabelFlag, &o.OuterFrameFlag,
                     &o.TitleBlockFlag, &o.AddedPointsFlag}) {
    *flag = false;
  }
  o.VerticalLineStyle = VerticalLineKind::Plain;
  o.FlowRelationCode = FlowRelationKind::NotJudged;
  o.LeftRightBasis = LeftRightBasisKind::NotJudged;
  o.SideBasisCode = SideBasisKind::NotJudged;
  state.titleBlock.TitleBlockStyle = 1;
  state.titleBlock.TbElevationSystem = QStringLiteral("1985国家高程基准");
}

// The range of a run driven through its records, read from the records' texts as hdcad's job function
// reads its boxes (a refusal shown as the window shows it): false when refused.
inline bool ReadCrossSectionRange(AppState& state, Ui& ui) {
  return ReadRecordsRange(state.job, ui, CrossSectionStationReading(state.job.StationKindFlag), QStringLiteral("绘制横断图"));
}

// "title|text" of every message shown.
inline QStringList Messages(const ScriptedUi& ui) {
  QStringList l;
  for (const RecordedMessage& m : ui.messages()) l << m.title + QLatin1Char('|') + m.text;
  return l;
}

inline QStringList Only(const QStringList& entities, const QString& prefix) {
  QStringList out;
  for (const QString& e : entities) {
    if (e.startsWith(prefix)) out << e;
  }
  return out;
}

// The value of group `code` in an entity text ("20" -> "101.5").
inline QString Group(const QString& entity, const QString& code) {
  const QString key = QLatin1Char(' ') + code + QLatin1Char('=');
  const qsizetype a = entity.indexOf(key);
  if (a < 0) return QString();
  const qsizetype from = a + key.size();
  const qsizetype to = entity.indexOf(QLatin1Char(' '), from);
  return entity.mid(from, to < 0 ? -1 : to - from);
}

// The stations drawn: the texts above the sections (layer "0", height 2.5), trimmed.
inline QStringList Stations(const QStringList& entities) {
  QStringList out;
  for (const QString& e : Only(entities, QStringLiteral("TEXT 8=0 "))) {
    if (!e.contains(QStringLiteral(" 40=2.5 ")) || !e.endsWith(u" 72=0")) continue;
    const qsizetype a = e.indexOf(QStringLiteral(" 1=")) + 3;
    out << e.mid(a, e.indexOf(QStringLiteral(" 41="), a) - a);
  }
  return out;
}

// Page-number circles, one per finished page.
inline int FinishedPages(const QStringList& entities) {
  int n = 0;
  for (const QString& e : entities) n += e.startsWith(QStringLiteral("CIRCLE 8=0 ")) && e.endsWith(u" 40=8");
  return n;
}

}  // namespace velmora::test
