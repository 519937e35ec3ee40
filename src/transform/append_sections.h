#pragma once
// Appending section files into one: each call adds one source file's lines to the end of the output
// (blank lines dropped). Mode "changgui" copies the lines; mode "gobegin" writes the file's base name
// as the section's station line first and drops bare "begin" lines.
//
// Its job (AppendJob) is made from the boxes of the dialog duoduanmianhb by MakeAppendJob; the
// dialog keeps the series (AppendSeries) from call to call.
#include <QString>

#include <optional>

#include "platform/window_job.h"

namespace velmora {

class Ui;

class AppendPort {
 public:
  virtual ~AppendPort() = default;
  virtual void clearSourceBox() = 0;
  virtual void setStatus(const QString& text) = 0;
};

// The section name of the begin mode: the file name less ".txt", ".csv", ".ccl", ".cgh", ".dxf",
// ".dat" or ".hdm" (letter case ignored).
QString AppendSectionName(const QString& source);

// How a source's lines are added (the dialog's data forms; "changgui" and "gobegin" in its words).
enum class AppendForm {
  Lines,        // the lines copied
  BeginBlocks,  // the file's base name as the section's station line first, bare "begin" lines dropped
};

// The dialog's boxes as the user left them.
struct AppendBoxes {
  QString InputFileName;  // Text1: the source
  QString SaveFileName;   // Text2: the output, the same for the whole series
  std::optional<AppendForm> form = AppendForm::Lines;  // none: a placeholder form ("名称待定") chosen
};

struct AppendJob {
  QString InputFileName;
  QString SaveFileName;
  AppendForm form = AppendForm::Lines;
};

// The series the dialog carries from call to call: the section (or file) added last, how many were
// added, and the status that told it.
struct AppendSeries {
  QString PreviousSectionName;
  int SectionCounter = 0;
  QString WorkText;
};

// Refuses, in the dialog's order and words: no source, no output, the output naming the source, a
// placeholder form.
Made<AppendJob> MakeAppendJob(const AppendBoxes& boxes);

// Adds the job's source to its output and, when it did, to `series`.
void AppendSectionFile(const AppendJob& job, AppendSeries& series, Ui& ui, AppendPort& port);

}  // namespace velmora
