#pragma once
// The point-distance-height-code file ("(点距高代).txt", code words djgd and RTK_JG): sections of a
// station line (no comma) followed by point lines "name,distance,elevation,code", optionally a
// closing line "RTK,northing,easting" or "DHD,n1,e1,n2,e2", and empty lines anywhere. The code may
// carry a water depth after a "+" or "-" ("n-0.39", "+1.55"). This splitter says what a line is and
// what it holds; the point-code check and the code-list conversion read the file with it.
#include <QString>

#include <string_view>

namespace velmora {

struct PointCodeLine {
  enum class Kind {
    Empty,        // nothing but blanks
    Station,      // no comma: a station line (or, read where a point belongs, a point lacking its comma)
    Closing,      // first field "RTK" or "DHD" (any case): passes the section's position on, not split
    Point,        // three commas and no fourth
    NoSecondComma,
    NoThirdComma,
    FourthComma,  // a point whose fields are read, with a comma after its code
  };
  Kind kind = Kind::Empty;
  QString name;      // the first field trimmed (upper-cased for the closing test only)
  double distance = 0;  // the second field's number (0 when it is none)
  double elevation = 0; // the third field's number (0 when it is none)
  // False when the field is not one number as a whole ("10O.5", "", "1e400"): such a point is
  // named and refused, never read as its leading digits.
  bool distanceRead = true;
  bool elevationRead = true;
  QString code;      // everything after the third comma, leading blanks removed
};

PointCodeLine SplitPointCodeLine(const QString& line);

// The same split on the bytes of an ASCII line, the fields left as views into it: the check reads its
// common lines this way without building a text per field. A line with other bytes is split as text.
struct PointCodeBytes {
  PointCodeLine::Kind kind = PointCodeLine::Kind::Empty;
  std::string_view name;
  double distance = 0;
  double elevation = 0;
  bool distanceRead = true;
  bool elevationRead = true;
  std::string_view code;
};

PointCodeBytes SplitPointCodeBytes(std::string_view line);

// The text without its leading and trailing blanks, as a view (no copy).
QStringView TrimmedView(QStringView text);

// A water depth written in a code: the code is cut at its first "+", the text after it being a depth
// to add; then (as left) at its first "-", the text after it being a depth to subtract.
struct WaterDepth {
  QString code;          // the code without the depth
  double depth = 0;      // the signed depth, read whole (0 when none, or when its text is malformed)
  bool present = false;  // a "+" or "-" was found
  QString plusText;      // the text after the "+" (when there was one)
  QString minusText;     // the text after the "-" (when there was one)
  bool plusMalformed = false;   // the text after the "+" is no number as a whole
  bool minusMalformed = false;  // the text after the "-" is no number as a whole
};

WaterDepth SplitWaterDepth(const QString& code);

// The same cut on an ASCII code's bytes.
struct WaterDepthBytes {
  std::string_view code;
  double depth = 0;
  bool present = false;
  std::string_view plusText;
  std::string_view minusText;
  bool plusMalformed = false;
  bool minusMalformed = false;
};

WaterDepthBytes SplitWaterDepthBytes(std::string_view code);

class TextReader;

// The order of a point-code file's stations, looked at before the check reads it for a run from a
// start station on: one pass over its lines, the station of each section valued once its point lines
// are read. The refusal of the first station at or after `start` that lies below the highest before
// it (StationStepsBackMessage naming both and `file`, with what the tool cannot do, `cannot`); empty
// when none steps back. The look gives no verdict (empty) where the check stops first: a point line
// short of a comma or with a fourth one, a distance or an elevation that is no number, a station line
// after a section of one point, a file that ends on a station line no point follows, more than
// `pointBound` points, a station whose number part is no number or too large, a reading stopped by the
// reader's bound or a DOS end byte; the check meets those itself. A station line right after another
// replaces it (the check names it and goes on); a station with neither sign keeps the value before
// it. For standard stations only (numbered sections count up).
QString PointCodeStationsStepBack(TextReader& in, double start, int pointBound, const QString& file,
                                  const QString& cannot);
// The same on the file `file`; empty when it cannot be opened (the run says so itself).
QString PointCodeStationsStepBack(const QString& file, double start, int pointBound, const QString& cannot);

}  // namespace velmora
