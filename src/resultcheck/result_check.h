#pragma once
// The result check run: a section result file opened once and read one section per press of the
// check window's next button. Each step reads records up to the first section at or beyond the
// run's start, tests it (syntax, limits, duplicate distances, required feature codes, the centre
// stake of reclamation files), lists it in the window's log and draws it in the preview; at the end
// of the file it shows the run's summary.
//
// The run owns its file, its error count, its section counter and its station list between presses,
// so nothing another tool does between two steps changes them. It reaches the window only through
// ResultCheckView; the shared records receive the section in hand as the other tools expect.
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>
#include "resultcheck/preview_canvas.h"
#include "resultcheck/result_check_job.h"
#include "resultcheck/resultcheck_state.h"

namespace velmora {

class ResultPreviewCanvas;
struct LayoutReaders;
enum class ReadFault;
struct RecordTokens;
class TextReader;
class Ui;

// How the check reads and tests a layout, from the layout's descriptor: by its centre rule, the
// standard file (its records close with a trailer) apart. The records of the first three and the
// reclamation file are read by the descriptor's reader entries; the road file by the check's own.
enum class ResultReading {
  Standard,        // stored centre, codes and trailer: the codes are tested, the trailer logged
  Design,          // stored centre, the window's parameter count after the points
  CentreRelative,  // distances from the centre, no parameters
  Reclamation,     // the header's centre elevation; the centre found by the one rule
  Road,            // station and centre elevation, then a line of points each side
};
// The reading of the check's word (LayoutTool::ResultCheck in the layout registry); nullopt for a
// word the check has not, or a layout it has no reader for.
std::optional<ResultReading> ResultReadingOf(const QString& code);
// The reading of a layout; nullopt for a layout the check has no reader for.
std::optional<ResultReading> ResultReadingOf(SectionLayout layout);

// What a run may do to its window.
class ResultCheckView {
 public:
  virtual ~ResultCheckView() = default;
  virtual void clearLog() = 0;                        // Text1
  virtual void appendLog(const QString& text) = 0;    // Text1; lines end with CR LF
  virtual void setCurrentStation(const QString& text) = 0;  // Text4
  virtual void setStatus(const QString& text) = 0;    // the status bar
  virtual void setScales(long vertical, long horizontal) = 0;  // Text2, Text3 after auto scale
  virtual ResultPreviewCanvas& canvas() = 0;
  // The run's file was closed by an error box: stepping on needs a new start.
  virtual void runClosed() = 0;
  // The summary was shown: back to the idle state, Text4 showing `startText`.
  virtual void showIdle(const QString& startText) = 0;
  virtual void unload() = 0;
};

// A check window without a screen, its canvas its own: what a run shows is dropped (tests, fuzzing).
class QuietResultCheckView : public ResultCheckView, public ResultPreviewCanvas {
 public:
  void clearLog() override {}
  void appendLog(const QString&) override {}
  void setCurrentStation(const QString&) override {}
  void setStatus(const QString&) override {}
  void setScales(long, long) override {}
  ResultPreviewCanvas& canvas() override { return *this; }
  void runClosed() override {}
  void showIdle(const QString&) override {}
  void unload() override {}
  void resetSurface(double) override {}
  void setScrollRange(int) override {}
  void setScrollEnabled(bool) override {}
  void line(double, double, double, double) override {}
  void text(double, double, const QString&) override {}
};

class ResultCheckRun {
 public:
  ResultCheckRun(ResultCheckState state, Ui& ui, ResultCheckView& view);
  ~ResultCheckRun();

  // StartResultCheck: the job its window made (MakeResultCheckJob); opens the file and shows the
  // first section at or beyond the start. A reversed range or a file that cannot be opened is named
  // in a message.
  void StartResultCheck(const ResultCheckJob& job);
  // The next button: the summary once the end has been shown, else one step. Does nothing when no
  // file is open.
  void next();
  void close();
  bool isOpen() const;

  int errorCount() const { return errors_ + earlierErrors_; }
  int sectionCounter() const { return counter_; }
  // The station of the section record read before the current one ("" when there is none): where
  // the previous button starts again with standard stations.
  QString previousStation() const;
  double startValue() const { return startValue_; }
  double endValue() const { return endValue_; }
  const QString& startText() const { return options_.StartStationText; }
  const QString& endText() const { return options_.EndStationText; }
  long scaleV() const { return options_.scaleV; }
  long scaleH() const { return options_.scaleH; }

 private:
  enum class Outcome { Preview, NextRecord, Stop };
  struct Section;

  void CheckSectionResultFile();
  Outcome readCcl(Section& s);
  Outcome readDesign(Section& s, bool centreRelative);
  Outcome readReclamation(Section& s);
  Outcome readRoad(Section& s);
  void preview(const Section& s);
  void ShowCheckSummary();

  // Steps the readers share; false when the step has ended (files closed).
  bool stationForm(const QString& station);
  bool stationCode(QString& station);
  bool stationValued();
  bool pointCodes(Section& s);
  bool distance(Section& s, int h, const QString& token, bool signedCentre, bool ccl);
  bool elevation(Section& s, int h, const QString& token);
  // The message of a record the reader refused: a station where a point's distance or elevation
  // belongs keeps the message that says the file lost step; anything else is `readerText`.
  QString stationInPointPlace(const RecordTokens& tk, bool ccl, const QString& readerText) const;
  QString stationInDistanceText(int h, const QString& token, bool ccl) const;
  // Stops the check naming the section, the point and the field that is no number; false.
  bool pointNotNumber(int h, const QString& field, const QString& token);
  // The record just valued lies past the end: the summary is shown and true.
  bool endOfRange();
  bool duplicates(const Section& s);
  void requiredCodes(const Section& s);
  // Sorts the points by distance and measures them from the first; with a stored K (the standard
  // file) the centre is taken by the one rule on the sorted distances first.
  void sortAndRebase(Section& s, int storedCentre = 0);
  bool centreFits(const Section& s);
  bool dataErrorBox(const QString& text, const QString& title, bool countOnIgnore);
  void fatal(const QString& text, const QString& title);
  void countSection(const QString& station);
  QString readStop(ReadFault fault, const QString& readerError, const QString& station);
  void log(const QString& text);
  void stopAll();
  bool atStart() const;

  ResultCheckState state_;
  Ui& ui_;
  ResultCheckView& view_;
  ResultCheckJob options_;
  ResultReading reading_ = ResultReading::Standard;
  const LayoutReaders* readers_ = nullptr;  // the layout's reader entries (none for the road file)
  std::unique_ptr<TextReader> in_;
  double startValue_ = 0;
  double endValue_ = 0;
  double value_ = 0;       // CurrentStationValue
  QString station_;        // CurrentStationText
  QString stationToken_;   // TokenSuffixText: the station as read before its code was cut
  QString lastRead_;       // the station token of the record read last (named when the next fails)
  QString previousRead_;   // the one before it
  int errors_ = 0;
  int checked_ = 0;  // sections in the range shown
  int ignored_ = 0;  // code questions answered Ignore: uncounted, named by the summary
  // Every section shown since the check was started from its first section, by station value, with
  // its errors: a start one section back (上一个) keeps those before it in the summary.
  std::map<double, int> shown_;
  int earlierErrors_ = 0;
  int earlierChecked_ = 0;
  void countError();
  int counter_ = 0;
  QStringList stations_;   // by counter; entry 0 is never a section
  bool unloaded_ = false;
};

}  // namespace velmora
