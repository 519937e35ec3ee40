#pragma once
// A run of an alignment worker in its own folder: the input written as GBK, the shared fields set as
// the dialog sets them, the dialog's input box recorded.
#include <QFile>
#include <QString>

#include "alignment/alignment_port.h"
#include "alignment/alignment_run.h"
#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {

struct InputBoxDouble : AlignmentPort {
  int cleared = 0;
  void clearInputBox() override { ++cleared; }
};

struct AlignmentRun {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  InputBoxDouble port;
  AlignmentJob job;

  // Input "in.dat" with the given text; outputs base "out": out.csv, out.dxf, out(解算后).dat.
  AlignmentRun(const QString& input, const char* layout, const char* mode = "zhixian_csv", int interval = 0,
               const QString& start = QStringLiteral("0+000"), int arcInterval = 0) {
    WriteGbk(dir.path(QStringLiteral("in.dat")), input);
    AlignmentJob& j = job;
    j.SourceFileName = dir.path(QStringLiteral("in.dat"));
    j.SaveFileName = dir.path(QStringLiteral("out.csv"));
    j.DxfFileName = dir.path(QStringLiteral("out.dxf"));
    j.AuxFileName = dir.path(QStringLiteral("out(解算后).dat"));
    // The words as the dialog's boxes hold them, typed as its job function types them.
    j.MethodCode = AlignmentLayoutOf(QString::fromLatin1(layout));
    if (!j.MethodCode) j.UnknownMethodWord = QString::fromLatin1(layout);
    j.OutputFormatCode = AlignmentModeOf(QString::fromLatin1(mode));
    j.StartStationText = start;
    j.StraightStationInterval = interval;
    j.ArcStationInterval = arcInterval;
  }
  QString table() const { return ReadGbk(job.SaveFileName); }
  QString points() const { return ReadGbk(job.AuxFileName); }
  QString dxf() const { return job.DxfFileName; }
  bool hasDxf() const { return QFile::exists(job.DxfFileName); }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : ui.messages()) out << m.title + QLatin1Char('|') + m.text;
    return out;
  }
};

}  // namespace velmora::test
