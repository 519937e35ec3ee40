#pragma once
// A format conversion in a temporary folder: the source written, the job filled as ssygs fills it,
// the worker run with scripted answers and a recording port.
#include <QDir>
#include <QStringList>

#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "transform/format_conversion.h"

namespace velmora::test {

struct RecordingPort : FormatConversionPort {
  int cleared = 0;
  int zhuanhuan = 0;
  void clearSourceBox() override { ++cleared; }
  void showZhuanhuan() override { ++zhuanhuan; }
};

struct ConversionRun {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  RecordingPort port;

  ConversionRun(const QString& source, const QString& sourceText, const QString& target,
                const QString& outName = QStringLiteral("out.txt")) {
    WriteGbk(path(QStringLiteral("src.txt")), sourceText);
    JobParameters& job = state.job;
    job.RawFileName = path(QStringLiteral("src.txt"));
    job.SaveFileName = path(outName);
    job.StationKindFlag = QStringLiteral("y");
    job.SourceLayoutCodeP = source;
    job.OutputFormatCode = target;
    job.StartStationText = QStringLiteral("0+000");
    job.EndStationText = QStringLiteral("30+000");
    state.current.CentreElevation = 0;
  }
  void run() { ConvertSectionResultFormat(state, ui, port); }
  QString path(const QString& name) const { return dir.path(name); }
  QString out(const QString& name = QStringLiteral("out.txt")) const { return ReadGbk(path(name)); }
  QStringList messages() const {
    QStringList l;
    for (const RecordedMessage& m : ui.messages()) l << m.title + QLatin1Char('|') + m.text;
    return l;
  }
};

}  // namespace velmora::test
