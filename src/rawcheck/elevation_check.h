#pragma once
// The check runs of the distance/elevation window `zj_zhpic`: one object the window holds, which
// starts the run of its job (MakeElevationCheckJob: the window's OK, previous and redraw) in the
// job's layout, makes its steps (the next button) and ends it with ReportElevationCheckResult. The
// data file stays open in CheckRunState::Input between two presses.
#include <QString>

#include <map>
#include <memory>
#include <set>

#include "fieldcalc/check_records.h"
#include "rawcheck/elevation_check_job.h"
#include "rawcheck/rawcheck_state.h"

namespace velmora {

class CheckInput;
class CheckWindowPort;
class PreviewCanvas;
class Ui;

// The families of layouts, each with its start procedure and section checker.
enum class ElevationFamily { LineFormat, BlankSeparated, HorizontalPairs, Begin, BeginComma, Nky, Excel, PointCode, None };
// The family of a layout (None: no layout).
ElevationFamily FamilyOfLayout(std::optional<ElevationLayout> layout);
// Whether a section of the layout holds the centre-stake elevation after its station (QYG).
bool LayoutHasCentreElevation(std::optional<ElevationLayout> layout);
// The caption of a layout's option in the window ("距离高程p" for QWG), empty for no layout.
QString LayoutCaption(std::optional<ElevationLayout> layout);

class ElevationCheck {
 public:
  ElevationCheck(RawCheckState state, Ui& ui, CheckWindowPort& window, PreviewCanvas& canvas);

  // The start procedure of the job's layout: resets the run, opens the data file and makes the first
  // step. A file that cannot be opened is named in a message and no run starts; a layout without a
  // checker starts none. A job going back (上一个, 重 画) keeps the sections shown before its start,
  // with their errors, in the summary. OK tests the order of the stations from its first step, 上一个
  // not until the next button is pressed, 重 画 as the run it restarts did.
  void start(const ElevationCheckJob& job);
  // The job of the run started last.
  const ElevationCheckJob& job() const { return job_; }
  // One step of the layout's checker. Does nothing when this window's run has ended.
  void step();
  // The next button: the order of the stations is tested from here on.
  void steppingForward() { orderTested_ = true; }
  bool orderTested() const { return orderTested_; }
  // The end of the run: the summary and the window reset.
  // The summary; `note` follows it (the rows a blank workbook row left unread).
  void ReportElevationCheckResult(const QString& note = QString());

  bool running() const;
  void end();
  // An error passed (Ignore, OK): counted in ProcessedCount and with the section being read.
  void countError();
  // The errors and sections of the summary: those of this run and, after a start going back, those
  // shown before its start.
  int errorsCounted() const;
  int sectionsCounted() const { return static_cast<int>(shownAt_.size()); }
  // The window's own preview: its scales (the job's at the start) and the section on show.
  PreviewState& preview() { return preview_; }
  // Whether a line of the layout's own form has been read in this run (a file whose first lines
  // are of another form holds no section of it).
  bool layoutSeen() const { return layoutSeen_; }
  void markLayoutSeen() { layoutSeen_ = true; }

  // The line-format family (QWG, QYG).
  void StartLineFormatCheck();
  void CheckLineFormatSections();
  // The blank-separated sections (KSS).
  void StartKssCheck();
  void CheckKssSections();
  // The horizontal pairs without terminator (waixian).
  void StartHorizontalPairsCheck();
  void CheckHorizontalPairsSections();
  // The BEGIN files and vertical pairs (begin, waixian_sx) and BEGIN files with a comma after each
  // elevation (begindouhao).
  void StartBeginFormatCheck();
  void CheckBeginFormatSections();
  void StartBeginCommaFormatCheck();
  void CheckBeginCommaFormatSections();
  // The reclamation section files (nky, nkyhd).
  void StartNkyFormatCheck();
  void CheckNkyFormatSections();
  // The Excel section workbooks (Excel2003, Excel2007).
  void StartExcelSectionCheck();
  void CheckExcelSections();
  // The point-distance-height-code lists (RTK_JG).
  void StartPointCodeCheck();
  void CheckPointCodeSections();

  // What the checkers' steps share (rawcheck/elevation_step.h).
  class Step;

 private:
  // Opens the job's data file as this run's input; false (after a message naming it) when it cannot be.
  bool openInput();
  // Resets the run's counters (CurrentStationValue to firstValue) and opens the data file; false when
  // the run cannot start.
  bool openRun(double firstValue);
  // Drops the sections from the start value on from the summary: the run shows them again.
  void forgetFromStart();

  RawCheckState state_;
  ElevationCheckJob job_;
  Ui& ui_;
  CheckWindowPort& window_;
  PreviewCanvas& canvas_;
  std::shared_ptr<CheckInput> input_;
  PreviewState preview_;
  bool layoutSeen_ = false;
  // By the station value (the number of a numbered section) of the section shown or being read,
  // since the check was started from its OK: the sections shown and the errors counted. A start
  // going back keeps those before its start value and shows the rest again.
  std::set<double> shownAt_;
  std::map<double, int> errorsAt_;
  bool goingBack_ = false;
  // Whether a standard station not after the one before is asked about (the BEGIN layouts).
  bool orderTested_ = true;
};

// The titles of the line-format checker's boxes.
QString LineFormatCheckTitle();

}  // namespace velmora
