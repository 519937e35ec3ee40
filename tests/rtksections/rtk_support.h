#pragma once
// Helpers of the RTK tests: a section put into the shared point arrays, a recording writer stage and
// a recording stand-in for the one-step window.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "rtksections/rtk_engine.h"
#include "rtksections/rtk_extract.h"
#include "rtksections/rtk_onestep.h"
#include "rtksections/rtk_onestep_port.h"
#include "rtksections/rtk_reader.h"
#include "app/app_state.h"
#include "fieldcalc/section_layouts.h"
#include "platform/ordered_run.h"
#include "rtksections/rtk_writers.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {

struct RtkPoint {
  const char* name;
  const char* code;
  double northing;
  double easting;
  const char* elevation;
};

// The category rows of the runs' words, as their job functions find them ("n", "zdy1" or any word
// the run has no layout of: null).
inline const LayoutUse* OneStepCategory(const QString& word) { return FindLayout(LayoutTool::RtkOneStep, word); }
inline const LayoutUse* ExtractCategory(const QString& word) { return FindLayout(LayoutTool::RtkExtract, word); }

// The one-step job the tests start from: header points "n", sections from the centre ("mid"), the
// standard file (ccl) in the heng arrangement, offsets beyond 1 m named, water depths not taken, the
// report beside the input.
inline RtkOneStepJob OneStepJob(const QString& input, const QString& output, const QString& category) {
  RtkOneStepJob job;
  job.DataFileName = input;
  job.SourceFileName = output;
  job.SourceLayoutCode = RtkTarget::Ccl;
  job.direction = RtkDirection::Mid;
  job.RtkOffsetCorrection = true;
  job.StartStationText = "0+000";
  job.RtkArrangement = RtkArrangementForm::Heng;
  job.RtkCategoryCode = OneStepCategory(category);
  job.headerMode = true;
  job.headerIsCentre = true;
  job.RtkOffsetLimit = 1;
  job.WaterDepthMode = WaterDepthHandling::Ignored;
  job.DepthTolerance = 10;
  job.RtkNameText = RtkReportName(input);
  return job;
}

// The extraction job the tests start from: the section of `input` read (CASS points, hz to hy on a
// straight line), the standard file (ccl) in the heng arrangement, saved anew each time.
inline RtkExtractJob ExtractJob(AppState& s, Ui& ui, const QString& input, const QString& output, const QString& category) {
  RtkExtractJob job;
  job.DataFileName = input;
  job.SourceFileName = output;
  job.SourceLayoutCode = RtkTarget::Ccl;
  job.RtkCategoryCode = ExtractCategory(category);
  job.RtkArrangement = RtkArrangementForm::Heng;
  job.layout = RtkCoordinateLayout::Cass;
  job.direction = RtkDirection::LeftStraight;
  job.RtkOffsetLimit = 5;
  job.RtkSaveMode = RtkSaving::FilePerSection;
  EXPECT_TRUE(ReadRtkCoordinateFile(input, job.layout, job.direction, s, ui));
  return job;
}

// Puts the points into state.rtkPoints[1..n] as a reader would (coordinates as texts).
inline void SetRtkSection(AppState& state, const QString& station, std::initializer_list<RtkPoint> points) {
  state.current.CurrentStationText = station;
  state.rtkPoints.resize(static_cast<int>(points.size()));
  int i = 0;
  for (const RtkPoint& p : points) {
    ++i;
    state.rtkPoints.RtkNames[i] = QString::fromUtf8(p.name);
    state.rtkPoints.RtkCodes[i] = QString::fromUtf8(p.code);
    state.rtkPoints.RtkNorthings[i] = QString::number(p.northing, 'f', 3);
    state.rtkPoints.RtkEastings[i] = QString::number(p.easting, 'f', 3);
    state.rtkPoints.RtkElevations[i] = QString::fromUtf8(p.elevation);
  }
  state.current.PointCount = i;
}

class RecordingRtkPort : public RtkOneStepPort {
 public:
  void setStatusText(const QString& text) override { calls << QStringLiteral("status:") + text; }
  void clearInputBox() override { calls << QStringLiteral("clearInputBox"); }
  void unloadWindow() override { calls << QStringLiteral("unloadWindow"); }
  QStringList calls;
};

// Records each section as "station|N|K|label,elevation;..." with codes after a slash.
class RecordingStage : public RtkWriterStage {
 public:
  bool writeSection(RtkSectionsState state, const RtkSection& section) override {
    Written w;
    w.station = state.current.CurrentStationText;
    w.n = state.current.PointCount;
    w.k = state.current.CentreIndex;
    for (int i = 1; i <= w.n; ++i) {
      w.labels << section.SectionLabels[i];
      w.codes << state.rtkPoints.RtkCodes[i];
      w.names << state.rtkPoints.RtkNames[i];
      w.elevations.push_back(RtkElevationValue(state.rtkPoints.RtkElevations[i]));
    }
    sections.push_back(w);
    return accept;
  }
  struct Written {
    QString station;
    int n = 0;
    int k = 0;
    QStringList labels, codes, names;
    std::vector<double> elevations;
  };
  std::vector<Written> sections;
  bool accept = true;
};

// What a run left, to compare one input run on one thread and on workers: every file of its folder
// (removed once read, all but the input), its messages and end, and the records it leaves.
struct RtkRunTrace {
  std::map<QString, QByteArray> files;
  QStringList messages;
  int end = 0;
  int processed = 0;
  float undefined = 0;
  QString station;
  double stationValue = 0;
};

inline RtkRunTrace TraceRtkRun(const QString& folder, const QString& input, int end, const ScriptedUi& ui,
                               const AppState& state) {
  RtkRunTrace t;
  for (const QString& name : QDir(folder).entryList(QDir::Files)) {
    const QString path = QDir(folder).filePath(name);
    t.files[name] = ReadBytes(path);
    if (path != input) QFile::remove(path);
  }
  for (const RecordedMessage& m : ui.messages()) t.messages << m.text;
  t.end = end;
  t.processed = state.check.ProcessedCount;
  t.undefined = state.rtk.UndefinedCodeCount;
  t.station = state.current.CurrentStationText;
  t.stationValue = state.current.CurrentStationValue;
  return t;
}

// The same for a one-step run, which leaves nothing in the records: what it returned.
inline RtkRunTrace TraceRtkRun(const QString& folder, const QString& input, const RtkOneStepResult& result,
                               const ScriptedUi& ui) {
  AppState left;
  left.check.ProcessedCount = result.ProcessedCount;
  left.rtk.UndefinedCodeCount = result.UndefinedCodeCount;
  left.current.CurrentStationText = result.CurrentStationText;
  left.current.CurrentStationValue = result.CurrentStationValue;
  return TraceRtkRun(folder, input, static_cast<int>(result.end), ui, left);
}

inline void ExpectSameRun(const RtkRunTrace& got, const RtkRunTrace& want, const std::string& where) {
  EXPECT_EQ(got.end, want.end) << where;
  EXPECT_TRUE(got.files == want.files) << where;
  EXPECT_EQ(got.messages, want.messages) << where;
  EXPECT_EQ(got.processed, want.processed) << where;
  EXPECT_EQ(got.undefined, want.undefined) << where;
  EXPECT_EQ(got.station, want.station) << where;
  EXPECT_EQ(got.stationValue, want.stationValue) << where;
}

// Answers the `at`-th box that offers a choice (1 for the first; 0: none) with the answer that does
// not go on (Cancel of OK/Cancel, Yes of Yes/No "end the run?"), every other with the one that does
// (OK, No), and records every message as ScriptedUi does.
class AnswerAtUi : public ScriptedUi {
 public:
  explicit AnswerAtUi(int at) : at_(at) {}
  Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override {
    const bool choice = buttons != Buttons::Ok;
    const bool other = choice && ++asked_ == at_;
    if (buttons == Buttons::YesNo) {
      answer(other ? Answer::Yes : Answer::No);
    } else {
      answer(other ? Answer::Cancel : Answer::Ok);
    }
    return ScriptedUi::message(text, buttons, icon, title);
  }
  int asked() const { return asked_; }

 private:
  int at_;
  int asked_ = 0;
};

// The ways a test runs one input: on one thread first, then on two and three workers taking
// sections one or two at a time (many batches even for a small file).
inline const Parallelism kRtkThreadWays[] = {Parallelism{0, 64, 0, true}, Parallelism{2, 1}, Parallelism{3, 2}};

}  // namespace velmora::test
