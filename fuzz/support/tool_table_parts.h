#pragma once
// The pieces the table's rows are built from, shared by the files that declare the rows of each
// family of tools (tool_table*.cpp). The property tests see only tool_table.h; the drawing tests' table
// of station sets (tests/drawing/station_sets_test.cpp) fills its drawers' jobs with the functions here.
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "crosssection/cross_section_job.h"
#include "drawing/page_finishing.h"
#include "largesection/gs_job.h"
#include "largesection/large_section_job.h"
#include "profile/profile_job.h"
#include "geodesy/zone_change.h"
#include "rawcheck/levelling_check_job.h"
#include "rtkcheck/rtk_codelist.h"
#include "rtksections/rtk_onestep.h"
#include "support/tool_table.h"

namespace velmora::fuzz {

// The range a row's window holds unless the job names one.
void TakeRange(JobParameters& job, const ToolJob& t, const char* start, const char* end);
// Presses a stepped window's next button until the run closes; a run that outlasts `presses` no
// longer advances (fatal).
void PressThrough(const std::function<bool()>& running, const std::function<void()>& next, int presses);
// The distance/elevation check (zj_zhpic) of the layout `method`: the window's OK on its boxes, then
// its next button pressed through to the summary.
std::function<void(AppState&, Ui&, const ToolJob&)> ElevationCheckOf(const char* method);
// The distance/elevation window's declared boxes (ElevationCheckBoundedBoxes), typed into its boxes.
std::vector<BoxDomain> ElevationCheckBoxDomains();
// The result check (zjhdmsj) of the layout `layout`, made by its window's job function and pressed
// through to its summary; `parameters` values follow the points of a record (the general file's).
std::function<void(AppState&, Ui&, const ToolJob&)> ResultCheckOf(const char* layout, int parameters = 0);
// The levelling check window's boxes (form2) as the rows' user leaves them: standard stations over
// the row's range, the limits of its settings file, readings in metres, no code required.
LevellingCheckBoxes LevellingCheckRowBoxes(const ToolJob& t);
// The result check window's declared boxes: its scales and parameter count (result_check_job.h).
std::vector<BoxDomain> ResultCheckBoxDomains();
// The zone-change window as its runs see it: nothing to hide, show or empty.
class QuietZoneChange : public ZoneChangePort {
 public:
  void hideDialog() override {}
  void showDialog() override {}
  void clearFileBoxes() override {}
};

// The drawing windows' job on a section file of `layout`, the drawing out.dxf in the output folder.
void DrawingJob(AppState& s, const ToolJob& t, const char* layout);
// The drawing windows' question before their run about the files `names` in the output folder.
std::function<bool(AppState&, Ui&, const ToolJob&)> DrawingWindowAsks(std::initializer_list<const char*> names);
// The cross-section window's boxes (hdcad) as the rows' user leaves them for a section file of
// `layout`: standard stations over the row's range, A3 across, 2 x 2 pages of two sections at 1:200
// by 1:100, the data table, the plan-sketch strip, frames, title blocks and added points, the
// drawing out.dxf in the output folder.
CrossSectionDrawingBoxes CrossSectionWindowBoxes(const ToolJob& t, const char* layout);
// The window's OK in a row's run: the values typed into the declared boxes put into `boxes`, the job
// made by the window's job function (a refusal shown as the window shows it), then `worker` with it.
using CrossSectionWorker = std::function<void(const CrossSectionDrawingJob&, AppState&, Ui&)>;
void RunCrossSectionWindow(AppState& s, Ui& ui, const ToolJob& t, CrossSectionDrawingBoxes boxes,
                           const CrossSectionWorker& worker);
// The GS window's boxes (gzhdcad) as the rows' user leaves them: the cross-section window's choices, a
// title block on every sheet, a standard file unless `layout` is the general file ("zdy").
GsDrawingBoxes GsWindowBoxes(const ToolJob& t, const char* layout);
// The GS window's OK in a row's run, as RunCrossSectionWindow.
void RunGsWindow(AppState& s, Ui& ui, const ToolJob& t, GsDrawingBoxes boxes);
// The declared boxes of a window whose job function bounds its sheet (SheetBoundedBoxes), at the
// choices of `atRowChoices`: each types its value into the sheet of the window's Boxes struct; the
// total is typed with 默认图数 cleared.
template <class Boxes, class Bounded>
std::vector<BoxDomain> SheetBoxDomains(Boxes atRowChoices, Bounded boundedBoxes) {
  atRowChoices.sheet.typedTotal = true;
  std::vector<BoxDomain> domains;
  for (const BoundedBox<SheetBoxes>& b : boundedBoxes(atRowChoices)) {
    const bool total = b.text == &SheetBoxes::TotalPagesText;
    domains.push_back({b.bounds.label, b.bounds.lowest, b.bounds.highest, b.bounds.whole, {},
                       [text = b.text, total](std::any& boxes, const QString& typed) {
                         SheetBoxes& sheet = std::any_cast<Boxes*>(boxes)->sheet;
                         sheet.*text = typed;
                         if (total) sheet.typedTotal = true;
                       },
                       RangeNamed(b.bounds), false, b.bounds.mayBeEmpty});
  }
  return domains;
}
template <class Boxes>
std::vector<BoxDomain> SheetBoxDomains(Boxes atRowChoices) {
  return SheetBoxDomains(atRowChoices, [](const Boxes& b) { return SheetBoundedBoxes(b.sheet); });
}

// The row with the declared boxes of its window.
ToolRow WithBoxes(ToolRow row, std::vector<BoxDomain> boxes);
// The declared boxes of a window (its BoundedBoxes at the row's choices), each typing its text into
// the window's Boxes struct.
template <class Boxes>
std::vector<BoxDomain> DeclaredBoxDomains(const std::vector<BoundedBox<Boxes>>& declared) {
  std::vector<BoxDomain> domains;
  bool first = true;
  for (const BoundedBox<Boxes>& b : declared) {
    // A window's first station box is its start: a station before the origin there, far on elsewhere.
    QString honoured;
    if (b.bounds.station) honoured = std::exchange(first, false) ? QStringLiteral("0-050") : QStringLiteral("20+000");
    domains.push_back({b.bounds.label, b.bounds.lowest, b.bounds.highest, b.bounds.whole, {},
                       [text = b.text](std::any& boxes, const QString& typed) { std::any_cast<Boxes*>(boxes)->*text = typed; },
                       RangeNamed(b.bounds), b.bounds.station, b.bounds.mayBeEmpty, honoured, b.bounds.step,
                       b.bounds.stepsFrom, b.bounds.stepNamed});
  }
  return domains;
}

// The texts typed into the declared boxes of a row's run put into the window's boxes, as its user
// types them before OK.
template <class Boxes>
void TypeInto(const ToolJob& t, Boxes& boxes) {
  if (!t.typedBoxes) return;
  std::any typed = &boxes;
  t.typedBoxes(typed);
}

// The GS run's records filled as the GS window's job puts them (gzhdcad), on a section file of `layout`:
// for the tests that drive the run through its records (the station sets).
void GsRecords(AppState& s, const ToolJob& t, const char* layout);
// The large drawing's records (dhdcad) on a .ccl, for the tests that drive the run through its
// records (the station sets); what the run reads beside the window's boxes (the strip and the table
// rows); the window's boxes as the rows' user leaves them (A3 across, 1:1000 by 1:100, pages of
// 300 mm, the page count counted); and the window's OK in a row's run, as RunCrossSectionWindow.
void LargeDrawingRecords(AppState& s, const ToolJob& t);
void LargeDrawingTable(AppState& s);
LargeDrawingBoxes LargeWindowBoxes(const ToolJob& t);
void RunLargeWindow(AppState& s, Ui& ui, const ToolJob& t, LargeDrawingBoxes boxes);
// The profile windows' row file as the table options window leaves it (the default rows, four
// drawn; for zdcad A3 across, sheets of 300 mm), put into the shared records the windows load it into.
void ProfileRowsAndPaper(AppState& s);
// zdcad's boxes as the rows' user leaves them for a file of `layout`, and its OK in a row's run: the
// values typed into the declared boxes put into `boxes`, the job made by the window's job function
// (a refusal shown as the window shows it), then the profile drawn from sections; the profile of a
// .ccl (ProfileRun).
ProfileDrawingBoxes ProfileWindowBoxes(const ToolJob& t, const char* layout);
void RunProfileWindow(AppState& s, Ui& ui, const ToolJob& t, ProfileDrawingBoxes boxes);
void ProfileRun(AppState& s, Ui& ui, const ToolJob& t);
// The profile run's records filled as the job of ProfileWindowBoxes(t, layout) puts them: for the
// tests that drive the run through its records (the station sets).
void ProfileRecords(AppState& s, const ToolJob& t, const char* layout);
// dyzdcad's boxes as the rows' user leaves them for the drawer of `style`: standard stations ("y") or
// stations in metres ("n") over the row's range, A3 across, two sheets a row of 300 mm at 1:1000 by
// 1:100, a single sheet with its outer frame and title block, the drawing out.dxf.
SingleProfileBoxes SingleProfileWindowBoxes(const ToolJob& t, SingleProfileStyle style, const char* stationKind);
// The declared boxes of a profile window (ProfileBoundedBoxes: 图形行数, 图形列数, 当前页数, and 总图数
// typed, 默认 cleared, from the first page); each types its value into the sheet of the window's Boxes
// struct.
template <class Boxes>
std::vector<BoxDomain> ProfileBoxDomains() {
  return SheetBoxDomains(Boxes{}, [](const Boxes& b) { return ProfileBoundedBoxes(b.sheet); });
}

// The RTK windows' boxes as their rows type them (the RTK commit test changes a box of them).
RtkConversionBoxes RtkConversionRowBoxes(const ToolJob& t);
RtkOneStepBoxes RtkOneStepRowBoxes(const ToolJob& t);

// A copy of the input beside it, as the second file of a merge or a comparison.
QString SecondFileBeside(const QString& input);

// The seeds of the reclamation files (.hdm and .hd) and of the BEGIN file, and the ranges of the
// reclamation rows; the distance of a pair on a line of its own may carry a code (FirstField), as the
// reclamation points' distances do (PointLineFirstField).
ToolRow NkyRange(ToolRow row);
ToolRow NkyhdRange(ToolRow row);
bool FirstField(const FieldPlace& p);
bool PointLineFirstField(const FieldPlace& p);

// A row of the general section file ("zdy"): its one seed and range, two parameters after the points.
ToolRow GeneralFile(const char* name);

// The levelling field book (station, centre elevation, backsight, then distance and reading pairs): the
// seed of every row that reads it, and its sections as the computed outputs give them back.
QByteArray LevellingSeed();
extern const char* const kLevelledSections;

// The standard section file's seed and a row of it.
QByteArray CclSeed();
ToolRow CclRow(const char* name, std::function<void(AppState&, Ui&, const ToolJob&)> run, QStringList outputs,
               QString success, std::function<bool(AppState&, Ui&, const ToolJob&)> ask = {});
// The seed of a text form of the distance/elevation window ("waixian_sx", "BEGIN", "nky", "nkyhd"):
// every tool that reads the form is given the same file.
QByteArray DistanceElevationSeed(std::string_view form);
// The QYG book (station, centre-stake elevation, then the pairs): the seed of its check and of the raw
// swap's QYG mode.
QByteArray QygSeed();
// A row of the distance/elevation window for its input form `method` (also the row's layout), its
// outputs out.ccl and out.cgh, in the standard range with the end 0+120 between the seed's sections.
ToolRow ZhuanhuanRow(const char* name, const char* method, QByteArray seed, const char* inputName, const char* success,
                     std::function<bool(const FieldPlace&)> mayCarryCode);
// The range of the windows with standard stations ("0+000" to "10+000"), a range beyond the seeds
// ("1+000" to "2+000") and the end `cutEnd` between two of the row's sections.
ToolRow InStandardRange(ToolRow row, const char* cutEnd);
// The distance of a pair on a line of its own carries the code.
bool FirstField(const FieldPlace& p);
// The reclamation seeds: headers on lines 1 and 5, the points' distances (first field) carry a code.
bool PointLineFirstField(const FieldPlace& p);
// A reclamation row: its headers "01250" are the stations on lines 1 and 5, with the ranges of its
// seed's stations.
ToolRow ReclamationRange(ToolRow row, const char* emptyStart, const char* emptyEnd, const char* cutEnd);
// A row whose drawings are on framed sheets.
ToolRow Sheets(ToolRow row);
// A row whose run makes its job with the job function of `window` (ToolRow::window).
ToolRow OfWindow(const char* window, ToolRow row);
// The row runs the modes `modes` of its window (ToolRow::modes).
ToolRow InModes(std::vector<const char*> modes, ToolRow row);

// The read-back property's declaration of a row: the input its outputs give back (`of`, see
// ToolRow::readBackOf) and the outputs read, each by its layout.
ToolRow ReadsBack(ToolRow row, const char* of, std::vector<ReadBackOutput> outputs);
// A row that writes no file to read back, and why.
ToolRow NothingToReadBack(ToolRow row, const char* why);
// The standard section file's seed as its outputs give it back, and the outputs of the distance/
// elevation computations: the .ccl, and the .cgh, which holds no codes.
extern const char* const kCclSections;
ReadBackOutput CclOut(const char* file = "out.ccl");
ReadBackOutput CghOut(const char* file = "out.cgh");
// A drawing: its texts name every section by its station. The cross-section drawing, the profiles and
// their tables write the station without a leading "K" (`prefix` false); the large and GS drawings
// keep it. Where the drawing's tables write every point's values, `layout` says which:
// "dxf_values" (offsets and elevations), "dxf_elevations"; "dxf" the stations alone.
ReadBackOutput DxfOut(bool prefix = false, const char* layout = "dxf_values", const char* file = "out.dxf");
// The profile table beside a profile drawing: its stations, and values taken from their sections.
ReadBackOutput ProfileTableOut();
// The checks' reason: they write no file.
extern const char* const kCheckWritesNothing;
// The seeds of the vertical and BEGIN forms, and of the reclamation files, as their outputs give them back.
extern const char* const kVerticalSections;
extern const char* const kNkySections;
extern const char* const kNkyhdSections;
// A reclamation row reading back `outputs`: its stations are metres, none put in place of the first.
ToolRow ReclamationReadsBack(ToolRow row, std::vector<ReadBackOutput> outputs);

// The rows of each family, each in its own file.
std::vector<ToolRow> CheckAndRtkRows();  // tool_table_checks.cpp: raw and result checks, RTK tools
std::vector<ToolRow> CoordinateRows();   // tool_table_coordinates.cpp: coordinates, geodesy, alignment
std::vector<ToolRow> DrawingRows();      // tool_table_drawings.cpp: drawings and profiles
std::vector<ToolRow> ConversionWindowRows();  // tool_table_conversion.cpp: the format conversion's modes
std::vector<ToolRow> WorkbookRows();     // tool_table_workbooks.cpp: the tools that read a workbook
std::vector<ToolRow> FieldCheckRows();   // tool_table_fieldcheck.cpp: the field computations' and checks' modes

}  // namespace velmora::fuzz
