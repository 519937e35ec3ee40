#pragma once
// What one step of every checker of the distance/elevation window shares: the run's records, the
// outcomes of the answers to its boxes, the echo into the text box, and the display of the section.
#include <QString>

#include <optional>

#include "platform/ui_port.h"
#include "rawcheck/check_ports.h"
#include "fieldcalc/check_records.h"
#include "rawcheck/elevation_check.h"
#include "rawcheck/rawcheck_state.h"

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
  // An OK-only stop box; with stop the run ends, otherwise the call returns with the file open. A
  // step that tells where its lines begin (atLineOf) has the line named after a text that names
  // none, with the file, as the computation's refusals name them.
  void halt(const QString& text, const QString& title, bool stop);
  // The line `in` reads next is the one a refusal names (its place, counted when a refusal needs it).
  void atLineOf(TextReader& in);
  // The box of a feature code P after a distance, which cannot be ignored: Abort ends the run and
  // closes the window, Retry ends it, Ignore shows why and ends it.
  void terminatorAfterDistance(const QString& text, const QString& title);
  void append(const QString& text) { window_.appendRawText(text); }

  // The checks the layouts share, each with the outcomes of its Abort and Retry answers; false when
  // the answer ended the run.
  // A distance (less its feature code) or an elevation (less a closing "p") read whole, as a single
  // holds it: a field that is no number ("10O.5", "76.3x9", "1e400") ends the run with
  // "断面 <station> 的距离“10O.5”不是数字，检查停止。" under `title`, never read as its leading digits;
  // an empty field (or an elevation of only its "p"): "断面 <station> 的高程为空，检查停止。". Every
  // field of a section on show is read so before the "高程字符非法定义" box could ask about it.
  std::optional<double> fieldNumber(const QString& field, bool distance, const QString& title);
  // "间距超限": a distance outside the job's DistanceLimit/DistanceLowerLimit; `asRead` is the field named.
  bool distanceWithinLimits(double d, const QString& asRead, Outcome onAbort, Outcome onRetry);
  // "高程超限": an elevation outside the job's ElevationUpperLimit/ElevationLowerLimit; without `lowerToo` only
  // above the upper limit (for heights above the centre stake, which a lower limit does not bound).
  bool elevationWithinLimits(double e, Outcome onAbort, Outcome onRetry, bool lowerToo = true);
  // "高程字符非法定义": the last character of an elevation, upper-cased, is neither a digit nor "P".
  bool elevationCharacterValid(const QString& elevation);
  // The section's value beyond EndStationValue ends the check with its summary: a section outside
  // the range is neither shown nor counted as an error. False then.
  bool withinEnd();
  // "距离输入重复": every pair i < j of equal distances; counted on Ignore (or whatever the answer).
  bool distancesDistinct(const ShownSection& section, Outcome onAbort, Outcome onRetry, bool countAlways = false);
  // A station whose value has no station text (StationMetresFitText) ends the run with
  // StationTooLargeMessage naming it as read, under `title` (stationTooLarge); false then. No value
  // fits.
  bool stationFits(const QString& asRead, std::optional<double> value, const QString& title);
  void stationTooLarge(const QString& asRead, const QString& title);
  // Cuts the feature code off a copy of a token (left in `number`) and looks it up; the code, or
  // "shuzi" for a plain number. `undefined` tells whether the vocabulary lacks it.
  QString splitCode(const QString& token, QString& number, bool& undefined);

  // Keeps the section as the one on show: Shown, the point arrays, PointCount and the run's preview
  // (with the station and the DX mark); counts it as shown. The number of points.
  int store(ShownSection& section);
  // Stores the section and draws it when it has points.
  void display(ShownSection& section, bool (*draw)(RawCheckState, Ui&, PreviewCanvas&, const PreviewState&));
  PreviewState& preview() { return run_.preview_; }
  void report(const QString& note = QString()) { run_.ReportElevationCheckResult(note); }
  // Errors a preview counted in ProcessedCount since it stood at `before` (its own question): the
  // shown section's in the summary.
  void countedSince(int before);
  void clearCanvas() { run_.canvas_.clear(); }
  PreviewCanvas& canvas() { return run_.canvas_; }
  TextReader& input();

  ElevationCheck& run_;
  RawCheckState state_;
  const ElevationCheckJob& job_;
  CurrentSection& cur_;
  CheckRunState& check_;
  Ui& ui_;
  CheckWindowPort& window_;

 private:
  TextReader* lineReader_ = nullptr;
  qint64 lineOffset_ = -1;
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
