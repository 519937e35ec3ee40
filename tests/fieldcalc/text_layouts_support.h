#pragma once
// One run of a distance/elevation worker on a raw file written into a temporary folder, with the
// messages it showed and what it asked of its dialog.
#include <QString>
#include <QStringList>

#include <initializer_list>

#include <gtest/gtest.h>

#include "fieldcalc/distance_elevation_run.h"
#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "zhuanhuan_port_double.h"

namespace velmora::test {

struct LayoutRun {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  RecordingZhuanhuanPort port;

  // `file` is the raw file's name in the folder; the result is "out.ccl" beside it.
  LayoutRun(const QString& method, const QString& text, const QString& file = QStringLiteral("raw.txt")) {
    WriteGbk(dir.path(file), text);
    SetDistanceElevationJob(state.job, dir.path(file), dir.path("out.ccl"), method);
  }
  LayoutRun& range(const QString& start, const QString& end) {
    state.job.StartStationText = start;
    state.job.EndStationText = end;
    return *this;
  }
  LayoutRun& format(const QString& code) {
    state.job.OutputFormatCode = code;
    return *this;
  }
  LayoutRun& distances(const QString& mode) {
    state.job.DistanceModeCode = mode;
    return *this;
  }
  LayoutRun& nonStandard() {
    state.job.StationKindCode = "fz_h";
    return *this;
  }
  LayoutRun& answers(std::initializer_list<Answer> list) {
    for (Answer a : list) ui.answer(a);
    return *this;
  }
  // Runs the dialog's dispatch, as the OK button does.
  LayoutRun& go() {
    RunDistanceElevationWorker(state, ui, port);
    EXPECT_EQ(ui.pendingAnswers(), 0u) << "answers left over";
    return *this;
  }
  QString ccl() const { return ReadGbk(state.job.SaveFileName); }
  QString second() const { return ReadGbk(state.job.SecondOutputFileName); }
  QString raw() const { return state.job.InputFileName; }
  // "title|text" of every message shown, in order; the raw file's name reads "%RAW%".
  QStringList messages() const {
    QStringList out;
    for (const auto& m : ui.messages()) {
      QString line = m.title + QLatin1Char('|') + m.text;
      out << line.replace(raw(), QStringLiteral("%RAW%"));
    }
    return out;
  }
};

}  // namespace velmora::test
