#pragma once
// A field-book run in a temporary folder: the tests of the levelling and height-difference tools
// write a field book, fill the window's boxes, make the job with the window's job function, run the
// worker on it and read the outputs.
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <optional>

#include "app/app_state.h"
#include "fieldcalc/height_diff.h"
#include "fieldcalc/level_job.h"
#include "fieldcalc/level_sections.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {

struct FieldBookRun {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  // The levelling window's boxes; the height-difference window's are made of the same texts.
  LevelSectionsBoxes boxes;
  // The job the last run was made of (nothing when its window refused the boxes).
  std::optional<LevelSectionsJob> job;
  std::optional<HeightDiffJob> heightDiffJob;

  // Writes the field book "book.txt" (GBK, "\n" as CR LF) and points the boxes at it, with the
  // result "book.ccl" and standard stations 0+000 to 10+000, cumulative distances, unit m, format cgh.
  explicit FieldBookRun(const QString& book = QString()) {
    if (!book.isNull()) WriteGbk(path(QStringLiteral("book.txt")), book);
    boxes.RawFileName = path(QStringLiteral("book.txt"));
    boxes.SaveFileName = path(QStringLiteral("book.ccl"));
    boxes.StartStationText = QStringLiteral("0+000");
    boxes.EndStationText = QStringLiteral("10+000");
    boxes.StationKindCode = StationKind::Standard;
    boxes.DistanceModeCode = DistanceMode::Cumulative;
    boxes.ReadingUnitCode = ReadingUnit::Metre;
    boxes.OutputFormatCode = SecondFormat::Cgh;
  }

  QString path(const QString& name) const { return dir.path(name); }
  QString out(const QString& name) const { return ReadGbk(path(name)); }
  bool exists(const QString& name) const { return QFileInfo::exists(path(name)); }

  // Messages shown, as "title|text".
  QStringList messages() const {
    QStringList l;
    for (const RecordedMessage& m : ui.messages()) l << m.title + QLatin1Char('|') + m.text;
    return l;
  }
};

// The levelling window's OK on the run's boxes: the job made by its job function (a refusal shown as
// the window shows it), then the computation.
inline void Compute(FieldBookRun& run, const Parallelism& parallelism = {}) {
  const Made<LevelSectionsJob> made = MakeLevelSectionsJob(run.boxes);
  run.job.reset();
  if (!made.shownTo(run.ui)) return;
  run.job = made.job();
  ComputeLevelSections(made.job(), run.state, run.ui, parallelism);
}

// The height-difference window's OK on the same texts (its save name the levelling box's).
inline void ConvertHeightDiff(FieldBookRun& run) {
  const HeightDiffBoxes boxes{.RawFileName = run.boxes.RawFileName,
                              .SaveFileName = run.boxes.SaveFileName,
                              .StartStationText = run.boxes.StartStationText,
                              .EndStationText = run.boxes.EndStationText,
                              .ReadingUnitCode = run.boxes.ReadingUnitCode};
  const Made<HeightDiffJob> made = MakeHeightDiffJob(boxes);
  run.heightDiffJob.reset();
  if (!made.shownTo(run.ui)) return;
  run.heightDiffJob = made.job();
  ConvertHeightDiffToElevation(made.job(), run.state, run.ui);
}

}  // namespace velmora::test
