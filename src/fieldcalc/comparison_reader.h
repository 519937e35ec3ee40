#pragma once
// The reader of the comparison drawing's second section file (the cross-section and the GS drawings,
// drawing/comparison.h): after every source section the run keeps, the next section of the second
// file, matched with the source's station. How the file ends its sections comes from the
// comparison-file window: DrawingOptions::CompareCclFlag (on: a standard trailer, keyword and its
// values; off: CompareParameterCount values) and JobParameters::MergeSideCode (true: one more value,
// the centre correction in metres).
#include <QString>

#include <cstdint>
#include <vector>

#include "fieldcalc/section_records.h"
#include "platform/text_reader.h"

namespace velmora {

class Ui;

// What the reader uses of the shared records: the job (SecondFileName, MergeSideCode) and the two
// comparison-file options of the drawing options. Made from any state that has `job` and `drawing`.
struct ComparisonReaderState {
  const JobParameters& job;
  const bool& CompareCclFlag;
  const int16_t& CompareParameterCount;

  template <class S>
    requires requires(S& s) { s.drawing; }
  ComparisonReaderState(S& s)  // converts on purpose: a caller passes its own state
      : job(s.job), CompareCclFlag(s.drawing.CompareCclFlag), CompareParameterCount(s.drawing.CompareParameterCount) {}
};

// Most points of a comparison section.
constexpr int kComparisonPointBound = 200;

// One section of the second file, held for one pass.
struct ComparisonSection {
  QString station;       // the station field as read (the match compares it)
  QString stationShown;  // the same without a leading "k" or "K" (the listing's head)
  int centreIndex = 1;   // K2, 1-based
  std::vector<QString> distanceTexts;  // the distance fields as read
  std::vector<double> distances;       // their leading numbers
  std::vector<double> elevations;
  float correction = 0;                // c, with MergeSideCode; 0 otherwise
  // Page-relative sheet positions, set by TransformComparisonSection.
  std::vector<double> x;
  std::vector<double> y;

  int pointCount() const { return static_cast<int>(distances.size()); }
};

class ComparisonReader {
 public:
  // Reads SecondFileName by CompareCclFlag, CompareParameterCount and MergeSideCode as they stand
  // when open() is called.
  ComparisonReader(Ui& ui, ComparisonReaderState state);

  // Opens the second file. False, after a message naming it, when no file is named or it cannot be
  // opened; the run then ends before its drawing is created.
  bool open();
  // Reads the next section of the second file (marker records "P"/"PP" and empty fields passed over)
  // and matches its station with the source's station field as read, both trimmed. False when the
  // run is to end, after a message: the stations differ, the file has no further section, a section
  // is cut short, or its point count or centre index is out of bounds.
  bool read(const QString& sourceStation, ComparisonSection& section);
  // Without the match (the BEGIN drawing pairs the two files by order only), read() takes the next
  // section whatever its station, and its listing shows the station as read, a leading "k" included.
  void setMatchStations(bool match) { matchStations_ = match; }
  // The GS drawing only warns about a differing station ("两桩号不对应，可导致断面绘制不正确。") and
  // draws both sections; the default refuses the pair and ends the run.
  void setWarnOnMismatch(bool warn) { warnOnMismatch_ = warn; }
  // Most points of a comparison section (kComparisonPointBound unless set).
  void setPointBound(int bound) { pointBound_ = bound < 1 ? 1 : bound; }

 private:
  bool next(QString& token);
  bool fail(const QString& text);
  bool endedInside(const QString& station);
  bool overlong();

  Ui& ui_;
  ComparisonReaderState state_;
  QString fileName_;
  bool cclTrailer_ = true;
  int parameterCount_ = 0;
  bool corrected_ = false;
  bool matchStations_ = true;
  bool warnOnMismatch_ = false;
  int pointBound_ = kComparisonPointBound;
  TextReader in_;
  QString token_;
};

}  // namespace velmora
