#pragma once
// The section readers of the cross-section drawing: one section at a time from a section file in one
// of six layouts, then the preparation of its distances (re-based from the leftmost point, sorted
// where the layout needs it) and their checks. The drawing run and its page pre-count read through
// the same functions, so that both skip and count the same sections.
//
// Layouts (JobParameters::SourceLayoutCode, named here by their drawing words): "ccl" standard
// section file, "zdy" general section file, "cgh" design section file (station, N, K, N pairs; the
// three differ only in what follows the pairs), "hsy" centre-relative section file (no codes), "nky"
// reclamation section file (first line station, centre-stake elevation, N; then one line per point)
// and "nkyhd" (the same with point lines "distance,elevation,code").
//
// The readers keep the shared working fields of the current section as they go: CurrentStationText,
// CurrentStationValue, PointCount, CentreIndex, TokenText, TokenClass, TokenSuffixFlag (the
// added-section mark), MethodKeywordA/B, the lookup slots SectionPointTotal and FeatureCodeValue,
// and JobParameters::MethodCode (the upper-cased trailer keyword). The station value carries over
// from section to section: numbered sections count up from it, and a standard station without "+"
// or "-" keeps it.
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <string_view>
#include <vector>

#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_reader_state.h"
#include "fieldcalc/section_records.h"
#include "platform/ui_port.h"

namespace velmora {

class TextReader;

// The drawing reads the layouts of its words in the registry (LayoutTool::Drawing) that have a
// drawing reader (LayoutReaders::drawing): Ccl, General, Cgh, Hsy, Nky and NkyHd. Its other words
// (BEGIN files, the workbook) start runs of their own.
using DrawingLayout = SectionLayout;
// The layout of a drawing word ("ccl", "zdy", "cgh", "hsy", "nky", "nkyhd", exactly) that has a
// drawing reader; nullopt for any other code.
std::optional<DrawingLayout> DrawingLayoutFromCode(const QString& code);
// True when the drawing reads `layout` itself (a drawing reader): the conventional run's sources.
bool HasDrawingReader(DrawingLayout layout);
// The drawing's word of a layout (its LayoutTool::Drawing row: "ccl", "zdy", ... "begin", "tyxhd"),
// as the drawing windows' settings files store it and the runs' messages name it; empty for a layout
// the drawing does not name.
QString DrawingLayoutWord(DrawingLayout layout);

// Who reads. The page pre-count reads every record as the run does and skips the same sections; it
// words the station question and the point-count faults its own way, refuses a standard-file keyword
// it does not know (the run reads no values for one), and neither splits the distance fields nor
// looks their codes up (nor splits the point lines of "nkyhd").
enum class SectionReaderUse { DrawingRun, PageCount };

// The point-count field of a "ccl", "zdy" or "cgh" record by its last two characters: a number (its
// digits read whole by the caller), a number followed by "P" (an added point; "P" alone too), a "PP"
// (a structure, whatever stands before it), or a fault: a number followed by another character, or
// anything else (an empty field among them). The drawings of those files (cross-sections, large and
// GS) classify it alike, so that one field gets one verdict.
enum class CountField { Ordinary, AddedPoint, Structure, BadAfterDigit, Bad };
CountField ClassifyCountField(const QString& field);

// A point's distance (its code cut off, as the readers cut it: at most four characters after its last
// digit) or elevation as the drawing readers of the section files take it: the field read whole, and
// within a single (1e300 is a number, but none of a section's values); nullopt otherwise. The
// large-section report reads its points by it, so that one field gets one verdict in the drawings
// and the report.
std::optional<double> SectionPointNumber(QStringView field, bool elevation);
std::optional<double> SectionPointNumber(std::string_view field, bool elevation);

// The section held for one pass. The caller keeps one object for the whole run: the trailer values
// carry over to sections that do not set them.
struct DrawingSection {
  QString rawStation;                      // the station field as read ("ccl", "zdy", "cgh")
  RecordKind kind = RecordKind::Measured;  // a P record (added point) or a PP record (structure)
  QString markerToken;                     // the point-count field of a marker record
  std::vector<SectionPoint> points;        // distance (after preparation: from the leftmost point),
                                           // elevation, code (upper case, empty for a plain point)
  std::vector<QString> distanceTexts;      // the distance fields as read, in file order ("ccl", "zdy",
                                           // "cgh", the drawing run's reading only; the sort leaves
                                           // them in file order)
  bool negative = false;                   // a "ccl"/"zdy"/"cgh" distance was negative
  // Sources whose reader holds distances and elevations at double precision (the BEGIN files) keep
  // them here, element i for point i + 1, in the order of `points` (whose singles are then their
  // copies); empty for the section files, which are drawn from the points' singles.
  std::vector<double> exactDistances;
  std::vector<double> exactElevations;
  // Trailer values of the standard section file, each group kept until a trailer of its keywords
  // is read again: SZY, SZY_GL, SJJGC (centre-stake elevation, instrument reading); RTK, RTK_GL (N and
  // E of the centre stake); DHD (N and E of the left end, then of the right end).
  std::array<double, 2> levellingValues{};
  std::array<double, 2> centreCoordinates{};
  std::array<double, 4> endCoordinates{};

  bool exact() const { return !exactDistances.empty(); }
  // The distance of the last point, at the precision the section holds it.
  double lastDistance() const {
    if (exact()) return exactDistances.back();
    return points.empty() ? 0.0 : static_cast<double>(points.back().distance);
  }
};

enum class SectionRead {
  Section,  // a measured section is held
  Marker,   // a P or PP record: nothing to draw; its station value decides whether the run goes on
  End,      // the end of the file between records
  Stop,     // a message ended the reading (Abort or Retry, or a fault that allows no other answer)
};

// Where a run reads the section files otherwise than the conventional drawing (the defaults).
struct DrawingReaderRules {
  // Title of the question about an undefined feature code after a distance.
  QString distanceCodeTitle = QStringLiteral("桩号后字符是否合理判断");
  // A standard station without "+" or "-" is asked about; false takes it without a question (its
  // value is then the previous section's).
  bool askUnsignedStation = true;
};
// The GS drawing: distance codes asked under "间距后字符是否合理判断", no station question.
DrawingReaderRules GsReadingRules();

class DrawingSectionReader {
 public:
  // `pointBound` is the most points a section may have for the caller (300 for the drawing run); a
  // longer section is refused with a message naming the station. Reads JobParameters'
  // SourceFileName (named in messages) and StationKindFlag (standard stations valued), the drawing option
  // AddedPointsFlag and JobParameters::SheetParameterCount (the parameter count of a "zdy" file).
  DrawingSectionReader(TextReader& in, Ui& ui, SectionReaderState state, SectionReaderUse use, int pointBound,
                       DrawingReaderRules rules = {});

  // The next section through the layout's drawing reader (End for a layout without one).
  SectionRead read(DrawingLayout layout, DrawingSection& section);
  // The reading of each layout, named by the layouts' descriptors.
  SectionRead readCcl(DrawingSection& section);
  SectionRead readGeneral(DrawingSection& section);
  SectionRead readCgh(DrawingSection& section);
  SectionRead readHsy(DrawingSection& section);
  SectionRead readNky(DrawingSection& section);
  SectionRead readNkyHd(DrawingSection& section);

 private:
  enum class Tail { Keyword, Parameters, None };
  SectionRead readCodedSection(DrawingSection& section, Tail tail);
  SectionRead readReclamationSection(DrawingSection& section, bool pointLines);
  bool beginRecord(DrawingSection& section);
  bool stationAccepted(bool hsyWording);
  SectionRead checkedCountAndCentre(const QString& station, int& n);
  // A distance and an elevation, the distance point `point` of its section (counted from 1).
  SectionRead readNumberPair(SectionPoint& p, int point);
  // A point's distance (its code cut off) or elevation read strictly into `into`; false, after the
  // message naming the section and the field, when it is no number or beyond a single.
  bool pointNumber(QStringView field, bool elevation, float& into);
  bool pointNumber(std::string_view field, bool elevation, float& into);
  bool standardStations() const;
  bool nextStation(QString& token);
  bool next(QString& token);
  bool askStandardStation(const QString& station, bool hsyWording);
  bool askUndefinedCode(const QString& shown, const QString& code, const QString& title, int point = 0);
  // A distance of a layout that keeps no codes, point `point` of its section: a stray control byte
  // after its number asked about (StrayCodeQuestion) by the drawing run; false when the answer ends
  // the reading. What goes on reads the number alone: the points of these layouts hold no code.
  bool strayCodeLetThrough(const QString& distance, int point);
  SectionRead readCountField(DrawingSection& section);
  SectionRead checkedCount(const QString& station, int& n);
  SectionRead checkedCentre(const QString& station, int n);
  SectionRead readTrailer(DrawingSection& section);
  SectionRead fail(const QString& text);
  SectionRead endedInside();
  // A value or a line past the reader's bound (TextReader::overlong) ended the reading: refused
  // with OverlongLineMessage.
  SectionRead overlong();
  // The section's value from its station's (`value`, nullopt for a station without a sign, which
  // keeps the previous value); false, after the message naming the station, when the number part is
  // no number ("0+1O0", "0+200=0+150") or beyond a station text.
  bool takeStationValue(const QString& station, std::optional<double> value);

  TextReader& in_;
  Ui& ui_;
  SectionReaderState state_;
  SectionReaderUse use_;
  int pointBound_;
  DrawingReaderRules rules_;
  QString token_;
  std::vector<QString> textRoom_;  // the distance texts' strings between two sections
};

// The order of a section file's stations, looked at before a drawing or a report writes anything: the
// whole of `in` is read with the drawing readers of `layout`, with no word to the user (a question is
// answered as going on, and a refusal ends the look: the run meets it itself). The refusal of the
// first station at or after `start` that is lower than the highest station before it
// (StationStepsBackMessage, naming both and the file JobParameters::SourceFileName): a run in file
// order would draw it behind that one, or stop before it at the end station and leave it out. A
// station stepping back below the start is passed over as every section before the start is. Empty
// when no station of the range steps back; equal stations (one measured twice) are in order.
// `parameterCount` is the number of values after the points of a general file ("zdy"). The records
// of `state` are read, not changed.
QString StationStepsBackIn(TextReader& in, DrawingLayout layout, ConstSectionReaderState state, double start,
                           int pointBound, const DrawingReaderRules& rules = {}, double parameterCount = 0);
// The same, telling `going` of every section it reads (its station's value and text as read): a look
// that `going` stops (false) gives nothing, so that a run can show the look in its progress window and
// stop it from there.
using StationLookGoing = std::function<bool(double value, const QString& station)>;
std::optional<QString> StationStepsBackIn(TextReader& in, DrawingLayout layout, ConstSectionReaderState state,
                                          double start, int pointBound, const DrawingReaderRules& rules,
                                          double parameterCount, const StationLookGoing& going);
// The same on the file JobParameters::SourceFileName; empty when it cannot be opened. `cannot` says
// what the tool cannot do with such a file (a report "无法形成报告").
QString StationStepsBackIn(DrawingLayout layout, ConstSectionReaderState state, double start, int pointBound,
                           const DrawingReaderRules& rules = {}, double parameterCount = 0,
                           const QString& cannot = QStringLiteral("不能绘图"));
// The same on the file `file` for a run that keeps its job itself (the large-section report): its
// stations valued as `form` values them (numbered sections are counted and never step back), added
// sections read as any other.
QString StationStepsBackIn(const QString& file, DrawingLayout layout, StationFormKind form, double start,
                           int pointBound, double parameterCount, const QString& cannot);
// The same look for a tool that takes the sections of the file `file` (of `layout`, standard stations)
// in file order from `start` on and writes or checks them (the transformations, the result check):
// stations stepping back would leave sections of its range behind its end, or take them out of order,
// so it refuses such a file before it writes anything, as the drawings do, naming both stations and
// `file`, with what it cannot do (`cannot`). Empty when no station of the range steps back, the layout
// has no drawing reader or the file cannot be opened (the run meets that itself).
QString SectionFileStepsBack(const QString& file, DrawingLayout layout, ConstSectionReaderState state, double start,
                             int pointBound, double parameterCount, const QString& cannot);
// The same for a tool that holds no drawing records (the field computations and the raw checks) on a
// layout whose records close with no counted values ("nky", "nkyhd", ...): its stations read as the
// drawing reads them, added sections as any other.
QString SectionFileStepsBack(const QString& file, DrawingLayout layout, double start, int pointBound,
                             const QString& cannot);
// The answer of a user who goes on wherever a message offers to: OK, Yes, Ignore (Cancel where only
// Retry and Cancel are offered). The order look answers so, and the tests' users that go on.
Answer GoingOnAnswer(Buttons buttons);

// The rule on stations one after another: the refusal when `station` (of `value`) at or after
// `start` lies below the highest station before it, which `highest` keeps; empty otherwise.
class StationOrderLook {
 public:
  StationOrderLook(double start, QString file, QString cannot = QStringLiteral("不能绘图"))
      : start_(start), file_(std::move(file)), cannot_(std::move(cannot)) {}
  QString next(double value, const QString& station);

 private:
  double start_;
  QString file_;
  QString cannot_;
  std::optional<double> highest_;
  QString highestText_;
};

// The text without a first "k" or "K".
QString WithoutLeadingK(const QString& text);

// The value of a station line of a file whose stations the reader does not cut (BEGIN files, Excel
// workbooks), taken as the drawing takes the stations of the section files: blanks around it
// dropped, a first "k" or "K" cut, then the "+" form or the "-" form (negated). nullopt for a text
// with neither sign: the previous section's value stands.
std::optional<double> DrawingStationValue(const QString& station);

// True when the section just read is an added section (station code J) that is not to be drawn: the
// added-section switch is "n" and the station's split set the mark.
bool IsSkippedAddedSection(ConstSectionReaderState state);

// Re-bases and sorts the distances by the layout's centre rule: distances from the centre ("hsy",
// CentreRule::Offsets) have the first distance as read subtracted from every distance; the
// reclamation layouts ("nky", "nkyhd", CentreRule::Header), and "ccl"/"zdy"/"cgh" (the stored K) with
// a negative distance, sort the points by distance
// (exchange sort: for i < j, points i and j change places when distance(i) > distance(j)) and then
// take |distance - d1|, d1 the first distance after the sort. Other sections stay as read. Single
// precision, as the distances are held. `centre` comes in as the file stores it ("ccl", "zdy", "cgh",
// "hsy") and leaves as SectionCentreIndex gives it on the points in their final order; it may then lie
// outside 1..N (the caller names the section).
void PrepareDistances(DrawingLayout layout, DrawingSection& section, int& centre);

// Asks about repeated distances (every equal pair; not when askRepeats is false: they were asked about
// already), reversed distances (every pair out of order) and a missing zero point, in that order
// (Abort, Retry, Ignore; "横断绘图提示"). False when an answer ends the run. The distances are the
// exact ones where the section holds them. The numbers in the questions are written as number texts
// with their sign place (" 5"), or in their shortest form ("5") where the drawing prints them so.
enum class DistanceNumbers { SignPlace, Shortest };
bool CheckDistances(Ui& ui, const QString& station, const DrawingSection& section, bool askRepeats = true,
                    DistanceNumbers numbers = DistanceNumbers::SignPlace);

// A run's station range, as the drawers' job functions read it from the boxes (station_boxes.h).
struct CrossSectionRange {
  double start = 0;
  double end = 0;
};
// The station boxes of a drawing read as stations or numbers (a leading K dropped): why one cannot be
// read so, naming it; empty when both can.
QString StationBoxesRefusal(const QString& start, const QString& end);

}  // namespace velmora
