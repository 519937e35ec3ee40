#pragma once
// A field-book run in a temporary folder: the tests of the levelling and height-difference tools
// write a field book, fill JobParameters as the dialogs do, run the worker and read the outputs.
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {

struct FieldBookRun {
  TempDir dir;
  AppState state;
  ScriptedUi ui;

  // Writes the field book "book.txt" (GBK, "\n" as CR LF) and points the job at it, with the result
  // "book.ccl" and standard stations 0+000 to 10+000, cumulative distances, unit m, format cgh.
  explicit FieldBookRun(const QString& book = QString()) {
    if (!book.isNull()) WriteGbk(path(QStringLiteral("book.txt")), book);
    JobParameters& job = state.job;
    job.RawFileName = path(QStringLiteral("book.txt"));
    job.SaveFileName = path(QStringLiteral("book.ccl"));
    job.StartStationText = QStringLiteral("0+000");
    job.EndStationText = QStringLiteral("10+000");
    job.StationKindFlag = QStringLiteral("y");
    job.DistanceModeCode = QStringLiteral("ljj");
    job.ReadingUnitCode = QStringLiteral("m");
    job.OutputFormatCode = QStringLiteral("cgh");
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

}  // namespace velmora::test
