#pragma once
// A format conversion in a temporary folder: the source written, the job given to the run (its output
// named as the test names it), the worker run with scripted answers and a recording port.
#include <QDir>
#include <QStringList>

#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "support/transform_runs.h"
#include "transform/format_conversion.h"
#include "transform/transform_common.h"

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
  ConversionJob job;  // the run's job as given, the output named as the test names it

  ConversionRun(const QString& source, const QString& sourceText, const QString& target,
                const QString& outName = QStringLiteral("out.txt")) {
    WriteGbk(path(QStringLiteral("src.txt")), sourceText);
    job = fuzz::ConversionJobOf(path(QStringLiteral("src.txt")), path(outName), source, target);
  }
  // The range read from the job's texts as the window's job function reads them (its refusal shown as
  // the window shows it), then the run on the values.
  void run() {
    if (const std::optional<BoxRefusal> refused =
            ReadRangeBoxes(job.StartStationText, job.EndStationText, job.standardStations, QStringLiteral("数据格式转换提示"),
                           {QStringLiteral("Text1"), QStringLiteral("Text2")}, job.StartStationValue, job.EndStationValue)) {
      ui.message(refused->text, Buttons::Ok, refused->icon, refused->title);
      return;
    }
    ConvertSectionResultFormat(job, state, ui, port);
  }
  QString path(const QString& name) const { return dir.path(name); }
  QString out(const QString& name = QStringLiteral("out.txt")) const { return ReadGbk(path(name)); }
  QStringList messages() const {
    QStringList l;
    for (const RecordedMessage& m : ui.messages()) l << m.title + QLatin1Char('|') + m.text;
    return l;
  }
};

}  // namespace velmora::test
