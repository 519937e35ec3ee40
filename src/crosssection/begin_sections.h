#pragma once
// BEGIN section files as the BEGIN cross-section drawing reads them: the program's one BEGIN reader
// (fieldcalc/begin_reader.h, made by the BEGIN layout's `vertical` reader entry) with the drawing's
// rules (an "END" line closes its section, a header "BEGIN" alone stands for that word), at most 300
// points a section, the numbers of the texts, and the station value of every section. The drawing run and its page pre-count read through this, so
// both see the same sections under the same values.
//
// Station values: with standard stations (StationKindFlag Standard) each station line of the section
// (a header stands for its station) sets the value by its "+" or "-" form after a first "k" is cut
// (DrawingStationValue); a line with neither sign leaves the value of the line before, or of the
// section before. With numbered sections ("n") every section counts one up, in file order. With any
// other flag the value stays.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "fieldcalc/begin_reader.h"
#include "crosssection/crosssection_state.h"

namespace velmora {

class TextReader;
class Ui;

// The most points of a section the BEGIN drawing holds.
constexpr int kBeginDrawingPointBound = 300;

struct BeginDrawingSection {
  VerticalSection read;  // the station lines and the point texts as the reader found them
  QString station;       // the station the section is read under (its last station line)
  double value = 0;      // its station value
  // The numbers of the texts, centre-relative as read (each text one number, see fieldFault).
  std::vector<double> distances;
  std::vector<double> elevations;
  int negatives = 0;  // points left of the centre (distance below 0)
  // Set, and next() false, when reading stopped at a station too large for a station text
  // (StationMetresFitText): a header's chainage, or with standard stations a station line's value.
  // It holds the station as read; ShowBeginStationTooLarge names it.
  QString tooLargeStation;
  // Set, and next() false, when a distance or an elevation is not one number as a whole ("10O.5",
  // "1e400"): the message naming the section and the token, never drawn at its leading digits.
  QString fieldFault;
};

// The stop box of the BEGIN drawing and its pre-count for a station too large for its text.
void ShowBeginStationTooLarge(Ui& ui, ConstCrossSectionState state, const QString& station);
// The stop box of a section that next() refused (a station too large, a field that is no number,
// under `title`); false when next() ended at the end of the file instead.
bool ShowBeginReadStop(Ui& ui, ConstCrossSectionState state, const BeginDrawingSection& s, const QString& title);

class BeginDrawingReader {
 public:
  // `in` is open on the BEGIN file; `startValue` is the station value before the first section
  // (the runs start from 0). Reads JobParameters::StationKindFlag.
  BeginDrawingReader(TextReader& in, ConstCrossSectionState state, double startValue = 0);

  // The next section with at least one point; false at the end of the file (station lines without
  // points after the last section end the file as well) and at a station too large for its text
  // (out.tooLargeStation), and at a line past the reader's bound (out.fieldFault, OverlongLineMessage:
  // the section it cut short is not drawn).
  bool next(BeginDrawingSection& out);

 private:
  TextReader& in_;
  BeginSectionReader reader_;
  StationFormKind kind_;
  QString fileName_;  // named by a station in an elevation's place
  double value_;
};

}  // namespace velmora
