#pragma once
// What one step of every checker of the distance/elevation window shares: the run's records, the
// outcomes of the answers to its boxes, the echo into the text box, and the display of the section.
#include <QString>

#include "platform/ui_port.h"
#include "rawcheck/check_ports.h"
#include "rawcheck/check_records.h"
#include "rawcheck/elevation_check.h"
#include "shell/app_state.h"

namespace velmora {

class TextReader;

class ElevationCheck::Step {
 public:
  explicit Step(ElevationCheck& run);

 protected:
  // What an answer does: end the run and close the window, end the run, or count the error.
  enum class Outcome { StopAndClose, Stop, Count };

  // A box with Abort, Retry and Ignore: Ignore counts the error (true); the other answers end the
  // run as the check says.
  bool ask(const QString& text, const QString& title, Icon icon, Outcome onAbort, Outcome onRetry);
  void apply(Outcome o);
  // An OK-only stop box; with stop the run ends, otherwise the call returns with the file open.
  void halt(const QString& text, const QString& title, bool stop);
  // The box of a feature code P after a distance, which cannot be ignored: Abort ends the run and
  // closes the window, Retry ends it, Ignore shows why and ends it.
  void terminatorAfterDistance(const QString& text, const QString& title);
  void append(const QString& text) { window_.appendRawText(text); }
  // Shows the section: Shown, the point arrays, PointCount, and the preview.
  void display(ShownSection& section, bool (*draw)(AppState&, Ui&, PreviewCanvas&));
  void report() { run_.ReportElevationCheckResult(); }
  void clearCanvas() { run_.canvas_.clear(); }
  PreviewCanvas& canvas() { return run_.canvas_; }
  TextReader& input();

  ElevationCheck& run_;
  AppState& state_;
  JobParameters& job_;
  CurrentSection& cur_;
  CheckRunState& check_;
  Ui& ui_;
  CheckWindowPort& window_;
};

// Texts and bounds shared by the distance/elevation checkers.
inline const QString& CrLf() {
  static const QString s = QStringLiteral("\r\n");
  return s;
}
inline QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }
// The most points one section of the distance/elevation layouts may hold.
constexpr int kElevationPointBound = 500;
// The stop box of a section of more points than the bound, naming its station.
QString TooManyCheckPointsMessage(const QString& station);

}  // namespace velmora
