#pragma once
// The vertical distance/elevation layouts, read one section at a time.
//
// Vertical pairs (input form "waixian_sx"): a station line, which holds no comma, then one point line
// "distance,elevation" per point; the next station line or the end of the file closes the section.
// Lines that are empty or hold only blanks are skipped. A point line with a second comma closes its
// section after that point, and the lines that follow form a further section under the same station.
//
// BEGIN section file (input form "BEGIN", usually .hdm): the same, with these differences:
//   - a header line "BEGIN", "BEGIN,station", "BEGIN,station:serial" or "BEGIN,metres:serial"
//     (letters in either case, blanks before it allowed) stands for its station (BeginHeaderStation);
//   - a line that begins with "END" (after its blanks, either case) is skipped;
//   - a point line may end in a further comma and any text after it, which is ignored, so the
//     elevation is the text between the first and the second comma; a second comma closes nothing.
//
// The BEGIN drawing reads the same files with two differences (BeginReadingRules): an "END" line
// closes the section it follows, and a header "BEGIN" without a comma stands for the word itself.
//
// The reader only finds the lines: the station lines exactly as written (blanks included) and the
// distance and elevation texts of each point, trimmed. Checking them (station signs, feature codes,
// numbers) is the caller's business, so the computation, the raw-data check and the BEGIN drawing
// read the files alike.
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class TextReader;

enum class VerticalLayout { Pairs, Begin };

// A point as its line gives it: the distance text (a feature code may follow the number) and the
// elevation text, both with the blanks around them removed.
struct PointTexts {
  QString distance;
  QString elevation;
};

// The same texts as GBK bytes, not decoded (views into storage the reader keeps).
struct PointBytes {
  std::string_view distance;
  std::string_view elevation;
};

// True for a header line: its first five characters after the blanks, upper-cased, are "BEGIN".
bool IsBeginHeader(QStringView line);
// True for an end line: its first three characters after the blanks, upper-cased, are "END".
bool IsBeginEndLine(QStringView line);
// The same two on a line's GBK bytes (no GBK character folds to an ASCII letter, and a line's first
// byte always begins a character).
bool IsBeginHeader(std::string_view line);
bool IsBeginEndLine(std::string_view line);

// The station a BEGIN header stands for:
//   "BEGIN" without a comma: the file's name without its folder and without ".txt", ".csv", ".ccl",
//   ".cgh" or ".hdm" ("D:\data\K12.hdm" -> "K12");
//   "BEGIN,station": the text after the first comma, up to a further comma when there is one;
//   "BEGIN,station:serial": the text between the first comma and the ":", without its leading blanks.
// A station that is a plain number of metres v becomes one blank, the kilometres, "+" and the metres
// with "000.000": "150" -> " 0+150.000", "1250" -> " 1+250.000". Any other text is kept as written.
// A station of metres too large for that text (StationMetresFitText) is kept as written;
// BeginHeaderStationFits tells so, and the reader stops there (VerticalSection::tooLargeStation).
QString BeginHeaderStation(const QString& line, const QString& fileName);
bool BeginHeaderStationFits(const QString& line);

// One section of a vertical file.
struct VerticalSection {
  // The station lines of the section in the order they were met. The first is carried over from the
  // section before when `carried` is set: the station line that closed it or, after a point line with
  // a second comma, that section's own station (`continued`). Further lines met before the first
  // point replace it. Empty only when point lines come before any station line.
  QStringList stations;
  bool carried = false;
  bool continued = false;
  std::vector<PointTexts> points;  // at most the reader's bound; left empty by nextBytes
  int pointsBeyondBound = 0;       // point lines of the section that the bound left out
  // Set (the header's station as written) when reading stopped at a header whose metres are too
  // large for a station text; next() then returns false and nothing after that header is read.
  QString tooLargeStation;
  // BEGIN: the first point line of the section whose text after its second comma is all digits
  // ("0dx,82,45": an elevation written with a decimal comma, which the layout would read as 82 and
  // an ignored note); empty when none. Every tool of the layout refuses it (DecimalCommaMessage).
  QString decimalCommaLine;

  // The station the section is read under: the last station line.
  QString station() const { return stations.isEmpty() ? QString() : stations.back(); }

  // The points as their GBK bytes, whichever of next and nextBytes read the section: the trimmed
  // distance and elevation of every point, one after the other.
  size_t pointTotal() const { return pointSpans_.size(); }
  PointBytes pointBytes(size_t i) const {
    const Span& s = pointSpans_[i];
    const std::string_view all(pointBytes_);
    return {all.substr(s.distanceFrom, s.distanceSize), all.substr(s.elevationFrom, s.elevationSize)};
  }

 private:
  friend class BeginSectionReader;
  struct Span {
    size_t distanceFrom, distanceSize, elevationFrom, elevationSize;
  };
  std::string pointBytes_;  // reused from section to section
  std::vector<Span> pointSpans_;
};

// Where the BEGIN drawing reads a BEGIN file otherwise than the field-data computation. The defaults
// are the computation's.
struct BeginReadingRules {
  // An "END" line after a point closes that section and becomes the next section's first station
  // line (carried), which a header or station line before the next point replaces; an "END" line
  // with no point before it is skipped. Without this rule every "END" line is skipped.
  bool endLineCloses = false;
  // A header "BEGIN" without a comma stands for the station text "BEGIN" instead of the file's name.
  bool bareHeaderIsWord = false;
};

class BeginSectionReader {
 public:
  // `in` is open on the file; `fileName` is the name a "BEGIN" header without a station stands for.
  BeginSectionReader(TextReader& in, VerticalLayout layout, QString fileName, int pointBound = 500,
                     BeginReadingRules rules = {});

  // The next section: true when it holds at least one point. False at the end of the file; `out`
  // then holds the station lines met after the last section (a trailing station line), without
  // points; a section's own station continued at the end of the file is not repeated.
  bool next(VerticalSection& out);
  // The same without decoding the points (out.points stays empty): read them with pointBytes.
  bool nextBytes(VerticalSection& out);

 private:
  TextReader& in_;
  VerticalLayout layout_;
  QString fileName_;
  int bound_;
  BeginReadingRules rules_;
  // The pending line: the line that ended the last section, kept as the next one's first station
  // text while it is held, and whether it is that section's own station continued.
  struct PendingLine {
    QString DirectionModeCode;
    bool held = false;
    bool continues = false;
  } pending_;
  QString tooLarge_;  // a too-large header met after a section's points, reported by the next call
  QString line_;     // a header or station line, decoded
};

// The order of a vertical or BEGIN file's stations, looked at before a run writes anything: every
// section `reader` gives, to the end of its file, by its stations only. The refusal of the first
// section at or after `start` whose station lies below the highest before it (StationStepsBackMessage,
// naming both as the file writes them, `file` and what the run `cannot` do); empty when none steps
// back. A station line with neither sign keeps the value before it, as the computation values it; the
// look ends quietly at a station whose number part is no number, which the run refuses itself.
QString VerticalStationsStepBack(BeginSectionReader& reader, double start, const QString& file, const QString& cannot);

// A vertical or BEGIN file whose last line holds no comma and no point follows it: a station without
// points ("0+150", or the text "notes" after END), or a point whose elevation is missing ("-5" after
// the points of `previousStation`). Every reader of the layouts refuses it with this message, naming
// the line as read, then `closing` ("计算停止，没有写入任何文件。", "检查终止。") and, on a line of its
// own, the file read and the line it ends on (FileEndsMessage).
QString VerticalEndMessage(const QString& line, const QString& previousStation, const QString& closing,
                           const QString& fileName);

// A BEGIN point line whose text after the second comma is all digits (VerticalSection::decimalCommaLine):
// "桩号 <station> 的测点行“0dx,82,45”第二个逗号后是数字：高程可能用逗号写了小数点（应为 82.45），<closing>"
// and the file read on a line of its own. Any other text after the second comma stays an ignored note.
QString DecimalCommaMessage(const QString& station, const QString& line, const QString& closing, const QString& fileName);
// Whether the text after a BEGIN point line's second comma (`afterSecondComma`) is all digits.
bool IsDecimalCommaTail(std::string_view afterSecondComma);

}  // namespace velmora
