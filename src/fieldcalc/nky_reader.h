#pragma once
// The two section layouts of the land-reclamation design institute, read one section at a time.
//
// Reclamation section file ("nky", .hdm): a stream of tokens separated by commas or line ends, blanks
// around them dropped. A section is a header of three tokens, station, centre-stake elevation and the
// point count N ("0+000, 194.33, 6"), then N pairs of distance and elevation ("-51.29, 195.55"),
// normally one pair a line. No terminator: the next header follows.
//
// Reclamation hd section file ("nkyhd", .hd): the header is read as three tokens like the nky header
// ("00000,62.454,8"); then exactly N point lines, each read whole: distance, a comma, the elevation
// and normally a closing comma, after which a code may follow and is ignored ("-5,62.3,").
//
// Distances are measured from the centre stake, negative to the left (or are the gaps between
// neighbouring points). The layouts carry no feature codes. Blank tokens between sections are passed
// over.
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velmora {

class TextReader;

enum class ReclamationLayout { Nky, NkyHd };

// The station text of a header's station token with standard stations: the token's number part
// (SplitStation: a prefix such as "K", "ZK" or a place name before it, a code after its last digit)
// is read by value up to its first "." (the signed-or-number rule: metres "00100", or a station written
// with "+" or "-": "0+020", "0-050") and written as kilometres, "+", the metres with three digits,
// then "." and the fraction as written (trimmed) when the token has a non-empty one; the prefix and
// the code stay as written: "00000" -> "0+000", "01250.500" -> "1+250.500", "0+020" -> "0+020",
// "K0+050" -> "K0+050", "ZK00050" -> "ZK0+050". A value before the origin ("-00050", "0-050") is
// written in the "-" form, "0-050".
// A token whose number part is no number ("0+1O0") or whose metres are too large for that text
// (StationMetresFitText) is returned as read; readers check ReclamationStationFits first and stop.
QString ReclamationStationText(const QString& token);
bool ReclamationStationFits(const QString& token);
// The metres of a header's station token, its fraction included ("01250.5" is 1250.5 m); nullopt when
// its number part is no number ("0+1O0", "01260.1O"), which every reader refuses naming the section.
std::optional<double> ReclamationStationValue(const QString& token);

struct ReclamationPoint {
  float distance = 0;   // as read: from the centre stake, or the gap to the neighbour
  float elevation = 0;
  // The fields as the file writes them (a distance may carry a feature code: "-1.59dx"); an hd
  // line's elevation field ends at its second comma.
  QString distanceToken;
  QString elevationToken;
  QString codeToken;  // an hd line's text after its second comma (a feature code), trimmed
};

struct ReclamationSection {
  // The first point (1-based; 0 when none) whose distance (less its code) or elevation is not one
  // number a single holds ("10O.5", "1e400"), which field it is and its text: a reader that hands
  // the section on names it instead of taking the leading digits the point holds.
  int faultyPoint = 0;
  bool faultyElevation = false;
  QString faultyToken;
  // The distances that hold a control byte after their number ("-51.29\x01"), each its point (from 1)
  // and its field as read: a reader that takes the section asks about each (StrayCodeQuestion), with
  // or without the points' texts.
  std::vector<std::pair<int, QString>> strayDistances;
  QString stationToken;     // as read
  QString centreElevation;  // the header's centre-stake elevation token, as read
  QString countToken;       // the header's point count token, as read
  std::vector<ReclamationPoint> points;
};

class ReclamationSectionReader {
 public:
  enum class Result {
    Section,    // a complete section
    End,        // the end of the file before a header, or a value past the reader's bound anywhere
                // (TextReader::overlong, which the caller looks at)
    CutShort,   // the file ends inside a section (header or points)
    BadCount,   // the point count is not a whole number from 1 to the bound
    NoComma,    // an hd point line without a comma (the file has lost step)
  };

  // `in` is open on the file.
  ReclamationSectionReader(TextReader& in, ReclamationLayout layout, int pointBound = 500);

  // The next section. Whatever the result, out.stationToken holds the station of the section being
  // read (empty at End).
  Result next(ReclamationSection& out);

  // With point texts off the points' distanceToken, elevationToken and codeToken stay empty: the points are read
  // as bytes and nothing of them is decoded (for callers that need only the numbers).
  void setPointTexts(bool keep) { pointTexts_ = keep; }

 private:
  TextReader& in_;
  ReclamationLayout layout_;
  int bound_;
  bool pointTexts_ = true;
};

}  // namespace velmora
