#pragma once
// One run of a distance/elevation worker on a raw file written into a temporary folder, with the
// messages it showed and what it asked of its dialog.
#include <QString>
#include <QStringList>

#include <initializer_list>

#include <gtest/gtest.h>

#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/second_formats.h"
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
  DistanceElevationBoxes boxes;              // the dialog's boxes
  std::optional<DistanceElevationJob> job;  // the job the last run was made of

  // `file` is the raw file's name in the folder; the result is "out.ccl" beside it.
  LayoutRun(const QString& method, const QString& text, const QString& file = QStringLiteral("raw.txt")) {
    WriteGbk(dir.path(file), text);
    SetDistanceElevationBoxes(boxes, dir.path(file), dir.path("out.ccl"), method);
  }
  LayoutRun& range(const QString& start, const QString& end) {
    boxes.StartStationText = start;
    boxes.EndStationText = end;
    return *this;
  }
  LayoutRun& format(const QString& code) {
    boxes.OutputFormatCode = *SecondFormatForCode(code);
    return *this;
  }
  LayoutRun& distances(const QString& mode) {
    boxes.DistanceModeCode = *DistanceModeOfWord(mode);
    return *this;
  }
  LayoutRun& nonStandard() {
    boxes.StationKindCode = StationKind::Numbered;
    return *this;
  }
  LayoutRun& answers(std::initializer_list<Answer> list) {
    for (Answer a : list) ui.answer(a);
    return *this;
  }
  // Makes the job with the dialog's job function and runs the dialog's dispatch, as the OK button
  // does.
  LayoutRun& go(const Parallelism& parallelism = {}) {
    job = MakeAndRun(boxes, ui, [&](const DistanceElevationJob& j) { RunDistanceElevationWorker(j, state, ui, port, parallelism); });
    EXPECT_EQ(ui.pendingAnswers(), 0u) << "answers left over";
    return *this;
  }
  QString ccl() const { return ReadGbk(job ? job->SaveFileName : boxes.SaveFileName); }
  QString second() const { return job ? ReadGbk(job->outputs.second) : QString(); }
  QString raw() const { return boxes.InputFileName; }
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
