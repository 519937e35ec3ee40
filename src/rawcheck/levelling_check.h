#pragma once
// The levelling check run: a levelling field book (station, centre-stake elevation, backsight reading,
// then pairs of distance and staff reading, the last reading ending in "p") checked one section per
// step against the limits and required codes of CheckRunState. The window `form2` holds one run
// object; the field book stays open in CheckRunState::Input between two presses of its next button.
#include <QString>

#include <memory>

#include "fieldcalc/check_records.h"
#include "rawcheck/rawcheck_state.h"

namespace velmora {

class CheckInput;
class CheckWindowPort;
class PreviewCanvas;
class Ui;

class LevellingCheck {
 public:
  LevellingCheck(RawCheckState state, Ui& ui, CheckWindowPort& window, PreviewCanvas& canvas);

  // Values the start and end texts, resets the run, opens DataFileName and makes the first step.
  // A standard text without "+" or a field book that cannot be opened is named in a message and no
  // run starts.
  void StartLevellingCheck();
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
  Ui& ui_;
  CheckWindowPort& window_;
  PreviewCanvas& canvas_;
  std::shared_ptr<CheckInput> input_;
  PreviewState preview_;
  int sectionsShown_ = 0;
};

// The titles of the levelling check's boxes.
QString LevellingCheckTitle();

}  // namespace velmora
