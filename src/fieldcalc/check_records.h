#pragma once
// State of a raw-data check run: the options and limits the check windows copy from their controls,
// the stations visited, the error count, the values a checker hands to its preview, and the input
// the run keeps open between two presses of the next button.
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace velmora {

class TextReader;
class Workbook;

// The input of a check run: a text file, or a workbook. One run at a time owns it: a window that starts a run replaces the one
// held in CheckRunState, which closes the other window's run (its next button then finds its input
// gone and does nothing).
class CheckInput {
 public:
  CheckInput();
  ~CheckInput();
  CheckInput(const CheckInput&) = delete;
  CheckInput& operator=(const CheckInput&) = delete;

  TextReader& text() { return *text_; }
  Workbook& workbook();
  bool isOpen() const;
  void close();

 private:
  std::unique_ptr<TextReader> text_;
  std::unique_ptr<Workbook> workbook_;
};

// A number of the section on show, and whether it passed through single precision (the exchange
// sort moves values through a single): its texts print 7 digits then, 15 otherwise.
struct CheckNumber {
  double value = 0;
  bool single = false;
};

// The section a checker shows and its preview (and the redraw button) draws again.
struct ShownSection {
  std::vector<CheckNumber> distances;  // from index 0: point 1; from the leftmost point once sorted
  std::vector<CheckNumber> values;     // readings (levelling, metres) or elevations
  std::vector<QString> codes;          // feature code of each point ("" for none)
  int centreIndex = 1;                 // 1-based
};

// What one check window's preview draws from: the window's own scales (the run takes them from
// PreviewScaleH/V when it starts; form2's scale boxes change them at once), and a copy of the
// section last shown with the values its drawing needs, so that the redraw button and the next
// drawing of one window never see another window's section or scales.
struct PreviewState {
  int scaleH = 0;  // scale denominators (1:N)
  int scaleV = 0;
  ShownSection shown;
  float centreStakeElevation = 0;  // the levelling preview's centre stake and backsight reading
  float instrumentReading = 0;
  int dxMark = 10000;  // 1-based point under the red mark (10000: none)
  QString station;     // the station label
};

// The eight required-code switches, in the order of the record.
enum RequiredCode {
  ReqDitchBottom,
  ReqLeftDikeTop,
  ReqRightDikeTop,
  ReqLeftGround,
  ReqRightGround,
  ReqLeftSlopeToe,
  ReqRightSlopeToe,
  ReqWaterSurface,
  kRequiredCodeCount
};

struct CheckRunState {
  // --- Options and limits (written by the windows before a run or a restart) ---
  // The RTK check window keeps its 沟底符 and 自定义2 boxes here (the checkers take theirs from their jobs).
  std::array<bool, kRequiredCodeCount> RequiredCodes{};
  int PreviewScaleH = 0;  // scale denominators of the preview (1:N)
  int PreviewScaleV = 0;
  bool CheckOptionFlag = false;  // "图形填充" of the distance/elevation window; the RTK plots: fit to the section
  // The RTK check's further required boxes: left end hz, right end hy, centre stake dx.
  bool ReqLeftEnd = false;
  bool ReqRightEnd = false;
  bool ReqCentreStake = false;

  // The result check's preview divisors (vertical and horizontal).
  float HeightLimit = 0;
  float OffsetLimit = 0;
  int SectionCounter = 0;  // section records the result check has read

  // Borrowed by the transformations.
  float DepthValue = 0;         // first value of an SZY, SZY_GL or SJJGC trailer
  QString LastStationText;      // new start station of the chainage renumbering
  float ElevationLimit = 0;     // scratch of the chainage renumbering

  // --- Run state ---
  std::vector<QString> StationList = std::vector<QString>(1);  // index 0 set by the window's load
  int StationListCount = 0;
  // The program-wide counter of the run in progress: the check runs' errors passed with Ignore,
  // the RTK one-step run's section ordinal, the code-list conversion's warnings, the merge's
  // sections; the large-section dialog's paper warning and its run's ignored data errors; the GS
  // dialog's reminder.
  int32_t ProcessedCount = 0;
  double PreviousStationValue = 0;
  QString SectionNameText;
  QString PreviousSectionName;
  float CentreStakeElevation = 0;
  float InstrumentReading = 0;
  int DxMarkIndex = 0;
  float HorizontalScaleFactor = 0;  // metres of ground per 100 mm of preview
  float VerticalScaleFactor = 0;

  // The BEGIN and point-code checkers' run state: the end of the data file has been met (the last
  // section, when in range, is on show and the next press gives the summary). Cleared as a run starts.
  bool DataFileEndMet = false;
  // The point-code checker's count of station lines since the last point.
  int StationLinesSincePoint = 0;
  // The point-code check: the station line that ended the section on show, which opens the next one.
  QString PendingStationLine;

  ShownSection Shown;

  // The open input of the run in progress (none between runs).
  std::shared_ptr<CheckInput> Input;

  // Stores a station at StationListCount + 1 (the list grows as needed).
  void pushStation(const QString& station) {
    ++StationListCount;
    if (static_cast<int>(StationList.size()) <= StationListCount) StationList.resize(StationListCount + 1);
    StationList[StationListCount] = station;
  }
  // The entry at an index, empty beyond the list.
  QString stationAt(int index) const {
    return index >= 0 && index < static_cast<int>(StationList.size()) ? StationList[index] : QString();
  }
};

}  // namespace velmora
