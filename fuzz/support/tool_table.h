#pragma once
// The one table of tools for the tests: every worker a window starts, declared once by one row with a
// small valid input, the job its window fills (fixed options), the files it writes and the words of
// its success. The property tests (tests/properties) run every row the same ways; a tool joins all of
// them by its row. docs/ARCHITECTURE.md ("The table of tools") tells how a row is declared.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui_port.h"

namespace velmora {

struct AppState;

namespace fuzz {

// What a row's run is given: the input file, the folder its outputs go to, and the range the user
// typed (empty texts: the row's own range).
struct ToolJob {
  QString input;
  QString outDir;
  QString start;
  QString end;
  // ---- The values typed into the row's declared boxes (ToolRow::boxes) ----
  // Puts them into the job as the window's OK does, after the row has filled its job (empty: the
  // row's own values).
  std::function<void(AppState&)> typed{};
  // The same for a row whose window makes its job (ToolRow::window): types the values into the
  // window's Boxes struct, which the row's run hands over as a pointer (`boxes` holds a Boxes*).
  std::function<void(std::any& boxes)> typedBoxes{};
  // Where a row whose input is its boxes (ToolRow::inputIsBoxes) puts what its window shows after OK:
  // the texts of its result boxes in the window's order, an empty text for a box left empty (a
  // refused run leaves them all empty). Null: the caller does not look.
  QStringList* resultBoxes = nullptr;
};

// A box of a row's window, declared once with its domain: the words the window and its refusals name
// it by, the values it takes (a number from lowest to highest, whole where `whole`, or a station), and
// how OK puts a value into the job. A value outside is refused at OK, naming the box and its range
// (`range`, as the refusal words it; empty: "lowest到highest"), quoting the text as typed, with nothing
// written; the bounds themselves are honoured, and an empty box where `mayBeEmpty`. A row whose window
// makes its job takes the domain from its job function's declaration (the window's BoundedBoxes) and
// types the text into the window's Boxes struct (`type`); the others put a value into the job by hand
// (`put`).
struct BoxDomain {
  QString label{};
  double lowest = 0;
  double highest = 0;
  bool whole = true;
  std::function<void(AppState&, double)> put{};
  std::function<void(std::any& boxes, const QString& typed)> type{};
  QString range{};
  bool station = false;
  bool mayBeEmpty = false;
  // A station box: a station of its domain the run honours ("0-050" in a start box, before the origin).
  QString honoured{};
  // A zone's meridian box whose zone number the run writes (BoxBounds::step): of the range only the
  // values step·k + stepsFrom; one between two is refused naming the box and `stepNamed`, and the
  // bounds honoured are the outermost steps within the range.
  double step = 0;
  double stepsFrom = 0;
  QString stepNamed{};
  // A value between two steps near the row's own, as typed ("130.50"), where the run would compute
  // and write what no zone has: the property types it as well.
  QString between{};
};

// A place in a row's seed: line and comma field, both counted from 1. A layout whose fields are
// separated by blanks counts its blank-separated fields.
struct FieldPlace {
  int line;
  int field;
  bool operator==(const FieldPlace&) const = default;
};

// One output of a row as the read-back property reads it: its file, the layout it is written in (the
// reader that reads it back), the rounding that layout declares and how it writes what it cannot hold.
struct ReadBackOutput {
  const char* file{};    // relative to the output folder
  const char* layout{};  // "ccl", "cgh", "hsy", "qwg", "vertical", "nrl", "points", "dxf"... (tests/properties/readback.h)
  // Half the last unit the layout writes a distance (or coordinate) and an elevation in: 0.005 for
  // two decimals; the read value lies within it of the input's.
  double distance = 0.005;
  double elevation = 0.005;
  // A missing elevation: left empty (nullptr), or the sentinel the layout writes instead ("9999.999").
  const char* missing = nullptr;
  bool codes = true;   // the layout holds the points' codes
  bool prefix = true;  // the layout holds a station's prefix ("K0+050")
  // Points: the order of the fields ("name,code,E,N,H", "name,N,E,H", ...); a field named "-" is
  // passed over, "*" is a value the tool transforms (compared by no one here).
  const char* fields = nullptr;
  // Points of the input the output leaves out by its layout, names separated by '|': a curve's
  // intersection point lies off the route, whose point file lists the curve's main points instead.
  const char* offRoute = nullptr;
};

struct ToolRow {
  const char* name{};
  // The window whose OK starts the row's worker (its registered name, "zh"); the row's run makes the
  // job with that window's job function. Empty while the row still fills its job by hand.
  const char* window{};
  // The modes of its window the row runs (WindowMode::name of the window's declaration,
  // platform/window_modes.h): every declared mode is run by a row that names it.
  std::vector<const char*> modes{};
  // The layout the row reads (its code, "QWG", "ccl", "nky"...): rows of one layout are given the same
  // faulty files and must give the same verdict.
  const char* layout{};
  QByteArray seed{};        // a small valid input, GBK with CR LF (a few sections or points)
  const char* inputName{};  // the input's file name as the user would have it
  // A row without a seed, whose input is its window's boxes (a calculator: the point or the readings
  // are typed in), with the reason. Its `run` types them into the window's Boxes struct as a user
  // does, makes the job with the window's job function, runs the worker and puts the texts the window
  // then shows into ToolJob::resultBoxes. Such a run succeeded when every result box holds a text
  // (`success` is not read), and a clean one shows `shows`. The properties that feed a row a file
  // (its number fields gone wrong, prefixed stations, an empty file, the shapes and orders, one verdict
  // a layout) skip it by this reason; those over a run (a clean run and its outputs, outputs already
  // present, the declared boxes, the read-back of its outputs, the registry's rows) run it.
  const char* inputIsBoxes = nullptr;
  QStringList shows{};
  // A workbook row: its seed, and every file the properties make of it, is the text of the sheet, a
  // line a row, its cells separated by commas; this turns such a text into the workbook the worker
  // reads, which the properties write as the input. Empty: the input is the text itself.
  std::function<QByteArray(const QByteArray& sheet)> inputFromSeed{};
  // Fills the job as the row's window does (fixed options) for job.input, its outputs in job.outDir
  // and the range job.start..job.end, then runs the worker to its end, pressing the next button of a
  // stepped window until the run closes.
  std::function<void(AppState&, Ui&, const ToolJob&)> run{};
  // The question the row's window asks itself before it starts the worker, where the window rather
  // than the worker asks whether to replace the outputs: the same function the window calls; false
  // keeps the files and the worker is not started. Empty where the worker asks.
  std::function<bool(AppState&, Ui&, const ToolJob&)> ask{};
  QStringList outputs{};  // the files a clean run writes, relative to the output folder
  // Words of the message that says the run succeeded ("计算结束", "无错误"); the run's messages hold them
  // after a clean run and never after a refused one.
  QString success{};
  // The row's range: the start and end texts its window is given (empty: the row takes no range); a
  // range beyond the seed's sections, in which the run finds nothing; an end between two sections,
  // which ends the run early.
  QString start{}, end{};
  // A range of points by name (the coordinate conversion's ranges), the first and last names its run
  // types where the job's range is empty: a prefixed name is another name, so the prefix property types
  // them prefixed as it prefixes the points. Such a row has no range of stations (`start` empty).
  QStringList pointRange{};
  QString emptyStart{}, emptyEnd{};
  QString cutEnd{};
  // Fields the layout lets be empty: emptied, the run goes on and writes them empty, never 0.
  std::vector<FieldPlace> mayBeEmpty{};
  // Fields that look like numbers but are not number fields of the layout (names, point numbers,
  // section ordinals), and stations not written with "+" (the nky headers "01250"): the tokeniser
  // finds the others (tests/properties/seed_fields.h).
  std::vector<FieldPlace> notNumbers{};
  std::vector<FieldPlace> stations{};
  // The fields that may carry a code of the vocabulary after their number ("5.0x" is 5.0 coded X):
  // in them the properties write "5.0x9" for a number followed by letters.
  std::function<bool(const FieldPlace&)> mayCarryCode{};
  // Blank-separated fields (the cgl and nky point lines) rather than comma-separated.
  bool blankSeparated = false;
  // The row's .dxf outputs are drawn on sheets with frames: after a clean run every entity lies
  // inside or on exactly one sheet's frame, segment by segment, and every sheet is in the view the
  // drawing opens with.
  bool drawsSheets = false;
  // The run writes files beside its input (the drawing of a workbook converts it into "<name>bak.ccl"
  // and "<name>bak.cgh" there): the properties put the input into the output folder, where those
  // files are outputs like the others, and leave the input out of what they compare there.
  bool inputInOutputFolder = false;
  // The run adds to its outputs rather than replacing them (the append of section files): asked about
  // existing outputs, 是 keeps their bytes and adds the run's after them.
  bool appendsToOutputs = false;
  // An appending row whose window adds to the files without a question, with the reason: the property
  // of outputs already present expects no question and the run's bytes added after theirs.
  const char* addsWithoutAsking = nullptr;
  // A large finite value ("1e300") overflows this row's results (elevations kept in single
  // precision, sums of them): it must be refused like the other faults.
  bool refusesHuge = true;
  // The tool copies its input's lines as they stand and reads none of their fields (the append of
  // section files), with the reason: the properties that feed faulty fields and ask for one verdict
  // do not apply to it; those over sound files run it.
  const char* readsNoFields = nullptr;

  // The read-back property (tests/properties/readback_test.cpp): after a clean run on the seed, each
  // output of `readBack` read by its layout's reader gives back `readBackOf`, the row's input as its
  // outputs must hold it: sections a line, "station: offset elevation [code]; ..." with offsets from
  // the centre stake, or points a line in the fields of ReadBackOutput::fields ("" a missing value).
  // `readBackNone` says why a row has nothing to read back (a check writes no file).
  std::vector<ReadBackOutput> readBack{};
  QString readBackOf{};
  const char* readBackNone = nullptr;
  // The stations the property puts in place of the seed's first station, the outputs giving them back
  // in its place (where the layout holds them: none for a layout of stations in metres).
  QStringList readBackStations{QStringLiteral("K0+050"), QStringLiteral("0+012.5")};
  // Metres the tool adds to every station (the renumbering).
  double readBackStationShift = 0;

  // ---- The boxes of the row's window, each declared once with its domain (at the window's options
  // the row's job holds) ----
  std::vector<BoxDomain> boxes{};
  // Controls of the row's window (fuzz/support/window_controls.h) that this row's input cannot show,
  // each with why ("Check6": the seed holds no added point): the property that every box matters
  // (tests/properties/box_controls_test.cpp) passes over them in this row.
  std::vector<std::pair<const char*, const char*>> unseenControls{};

  // The order properties (tests/properties/order_properties_test.cpp).
  // Words of the end message of a run that ended at its end station, where they differ from
  // `success` (the distance/elevation computation says "数据计算结束" there, "已无数据可读" or
  // "当前已计算数据桩号为" at the end of its file). Empty: `success` says both.
  QString endSuccess{};
};

// Fields from `from` on whose number has the parity of `from` (the distances of "distance,elevation"
// pairs after a station: EveryOtherField(2)).
std::function<bool(const FieldPlace&)> EveryOtherField(int from);

// Every row, built once.
const std::vector<ToolRow>& ToolTable();

}  // namespace fuzz
}  // namespace velmora
