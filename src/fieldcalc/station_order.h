#pragma once
// The order of the stations a run reads, and the end of the range it works on: one rule for every
// tool that reads sections from a start station to an end station.
#include <QString>

namespace velmora {

// The end of a station range. A section whose station equals the end belongs to the run, each of them
// where the station was measured twice (0+000, 0+050, 0+050, 0+100 with the end 0+050 takes both
// 0+050); the first record after them, or the first whose station lies past the end, ends the run
// without being written or checked. An end typed between two sections (0+075 in 0+000, 0+050,
// 0+100) so ends the run after the last section before it.
class RangeEnd {
 public:
  explicit RangeEnd(double end) : end_(end) {}
  // True when a record of the station `value` ends the run (it is not the run's); false takes it.
  bool endsAt(double value) {
    if (value > end_ || pastEndSections(value)) return true;
    take(value);
    return false;
  }
  // The end itself was met: the run ends with the next record of another station.
  bool reached() const { return reached_; }
  // The end was met and `value` is another station: the run has ended, whatever `value` is.
  bool pastEndSections(double value) const { return reached_ && value != end_; }
  // A run that asks about a station past the end (rather than ending there) notes each section it
  // took with this.
  void take(double value) {
    if (value == end_) reached_ = true;
  }

 private:
  double end_;
  bool reached_ = false;
};

// The refusal of a file whose stations step back: `station` comes after `before` and is lower, so
// that a run from the start to the end would pass over sections of its range. Named with `file`;
// `cannot` says what the tool cannot do with such a file (a drawing "不能绘图").
QString StationStepsBackMessage(const QString& before, const QString& station, const QString& file,
                                const QString& cannot = QStringLiteral("不能绘图"));

}  // namespace velmora
