#pragma once
// The levelling check run: a levelling field book (station, centre-stake elevation, backsight reading,
// then pairs of distance and staff reading, the last reading ending in "p") checked one section per
// step against the limits and required codes of its job (MakeLevellingCheckJob). The window `form2`
// holds one run object; the field book stays open in CheckRunState::Input between two presses of its
// next button.
#include <QString>

#include <map>
#include <memory>

#include "fieldcalc/check_records.h"
#include "rawcheck/levelling_check_job.h"
#include "rawcheck/rawcheck_state.h"

namespace velmora {

class CheckInput;
class CheckWindowPort;
class PreviewCanvas;
class Ui;

class LevellingCheck {
 public:
  LevellingCheck(RawCheckState state, Ui& ui, CheckWindowPort& window, PreviewCanvas& canvas);

  // Resets the run to the job its window made, opens the field book and makes the first step. A
  // reversed range or a field book that cannot be opened is named in a message and no run starts.
  void StartLevellingCheck(const LevellingCheckJob& job);
  // The job of the run started last.
  const LevellingCheckJob& job() const { return job_; }
  // One step: reads on to the next section at or after the start, checks it, shows it and draws it,
  // or ends the run. Does nothing when this window's run has ended.
  void CheckLevellingSections(double orderBound = 0);
  // The end of the run: the summary and the window reset.
  void ReportLevellingCheckResult();
  // Draws the section on show again (the redraw button); the canvas has been cleared.
  void redraw();

  // True while the run holds the open field book.
  bool running() const;
  // The window's own preview: its scales (taken from PreviewScaleH/V at the start, changed by the
  // window's scale boxes) and the section on show, which the redraw draws again.
  PreviewState& preview() { return preview_; }
  // True when the redraw has a section to draw.
  bool canRedraw() const { return !preview_.shown.distances.empty(); }
  // Ends the run, closing the field book.
  void end();

 private:
  enum class Ending { Close, Reset };
  class Step;

  RawCheckState state_;
  LevellingCheckJob job_;
  Ui& ui_;
  CheckWindowPort& window_;
  PreviewCanvas& canvas_;
  std::shared_ptr<CheckInput> input_;
  PreviewState preview_;
  // By the station value (the number of a numbered section) of each section shown since the check
  // was started from its OK, the errors passed with Ignore there.
  std::map<double, int> errorsAt_;
};

// The titles of the levelling check's boxes.
QString LevellingCheckTitle();

}  // namespace velmora
