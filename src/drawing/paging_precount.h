#pragma once
// The page pre-count of a cross-section drawing: one scan of the section file, before anything is
// drawn, that counts the sections the drawing will hold between the start and the end station.
#include <QMultiHash>
#include <QString>

#include <optional>

#include "drawing/drawing_state.h"
#include "fieldcalc/drawing_section_reader.h"
#include "platform/ui_port.h"

namespace velmora {

// Scans JobParameters::SourceFileName in the layout of SourceLayoutCode with the drawing readers
// (fieldcalc/drawing_section_reader.h) and counts the sections from the first at or above `startValue`; the scan ends
// after the sections at `endValue` (every one: a station measured twice), or after the first section
// beyond it where none stands at it (which is counted), or at the end of the file. P and
// PP records and added sections that the drawing skips are not counted. On a normal end `result` is
// the count divided by DrawingOptions::SectionsPerSheet and the answer is true. It is false, with
// `result` untouched, when a message stopped the scan, when the file cannot be opened (the run
// reports that itself), for a layout code outside the six, and for a sections-per-page value below 1.
// `pointBound` is the most points of a section the caller holds (300 for the conventional drawing);
// `rules` are the caller's reader rules, so that the scan asks what the run asks.
// CurrentStationValue is the starting value (the callers give 0: numbered sections count from 1)
// and holds the last station read afterwards.
bool CountSectionsForPaging(DrawingState state, Ui& ui, double startValue, double endValue, int pointBound,
                            float& result, const DrawingReaderRules& rules = {});
// The same scan of the file at `path`, which SourceFileName still names in every message (a source
// staged beside its name until the run puts it in place with its drawing).
bool CountSectionsForPaging(const QString& path, DrawingState state, Ui& ui, double startValue, double endValue,
                            int pointBound, float& result, const DrawingReaderRules& rules = {});

// The count itself, on a reader the caller opened: the sections from the first at or above
// `startValue` to those at `endValue`, P and PP records and skipped added sections not counted; the
// first section beyond `endValue` ends the scan uncounted, as the drawings do not draw it. Nothing
// when a message stopped the scan.
std::optional<long long> CountSectionsInRange(TextReader& in, DrawingLayout layout, DrawingState state, Ui& ui,
                                              double startValue, double endValue, int pointBound,
                                              const DrawingReaderRules& rules);

// The page pre-count reads the file the drawing then reads again, and meets the same questions and
// notices on the way. Each is shown once: passed to the pre-count, this Ui shows every message and
// remembers its answer; after replay(), the same messages, as often as they were shown, get their
// answer again without being shown. A pre-count stopped by a message ends the run, so what is
// replayed is only what let the scan go on (a notice, a question answered "忽略"). Everything else
// goes to the Ui it wraps.
class PreCountQuestions : public Ui {
 public:
  explicit PreCountQuestions(Ui& ui) : ui_(ui) {}
  void replay() { replaying_ = true; }
  // Messages shown through this Ui so far.
  int shown() const { return shown_; }

  Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
  void progressOpen(const QString& window, int maximum) override { ui_.progressOpen(window, maximum); }
  void progressUpdate(const QString& window, int value, const QString& label) override {
    ui_.progressUpdate(window, value, label);
  }
  void progressClose(const QString& window) override { ui_.progressClose(window); }
  void progressHeading(const QString& window, const QString& text) override { ui_.progressHeading(window, text); }
  void progressStatus(const QString& window, const QString& text) override { ui_.progressStatus(window, text); }
  bool progressStopped(const QString& window) override { return ui_.progressStopped(window); }

 private:
  Ui& ui_;
  bool replaying_ = false;
  int shown_ = 0;
  QMultiHash<QString, Answer> answered_;  // message key -> its answer, one entry per showing
};

}  // namespace velmora
