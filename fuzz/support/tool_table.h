#pragma once
// The one table of tools for the tests: every worker a window starts, declared once by one row with a
// small valid input, the job its window fills (fixed options), the files it writes and the words of
// its success. The property tests (tests/properties) run every row the same ways; a tool joins all of
// them by its row. docs/ARCHITECTURE.md ("The table of tools") tells how a row is declared.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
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
};

// A place in a row's seed: line and comma field, both counted from 1. A layout whose fields are
// separated by blanks counts its blank-separated fields.
struct FieldPlace {
  int line;
  int field;
  bool operator==(const FieldPlace&) const = default;
};

struct ToolRow {
  const char* name{};
  // The layout the row reads (its code, "QWG", "ccl", "nky"...): rows of one layout are given the same
  // faulty files and must give the same verdict.
  const char* layout{};
  QByteArray seed{};        // a small valid input, GBK with CR LF (a few sections or points)
  const char* inputName{};  // the input's file name as the user would have it
  // Fills the job as the row's window does (fixed options) for job.input, its outputs in job.outDir
  // and the range job.start..job.end, then runs the worker to its end, pressing the next button of a
  // stepped window until the run closes.
  std::function<void(AppState&, Ui&, const ToolJob&)> run{};
  QStringList outputs{};  // the files a clean run writes, relative to the output folder
  // Words of the message that says the run succeeded ("计算结束", "无错误"); the run's messages hold them
  // after a clean run and never after a refused one.
  QString success{};
  // The row's range: the start and end texts its window is given (empty: the row takes no range); a
  // range beyond the seed's sections, in which the run finds nothing; an end between two sections,
  // which ends the run early.
  QString start{}, end{};
  QString emptyStart{}, emptyEnd{};
  QString cutEnd{};
  // Fields the layout lets be empty: emptied, the run goes on and writes them empty, never 0.
  std::vector<FieldPlace> mayBeEmpty{};
  // Fields that look like numbers but are not number fields of the layout (names, point numbers,
  // section ordinals), and stations not written with "+" (the nky headers "01250"): the tokeniser
  // finds the others (tests/properties/seed_fields.h).
  std::vector<FieldPlace> notNumbers{};
  std::vector<FieldPlace> stations{};
  // Blank-separated fields (the cgl and nky point lines) rather than comma-separated.
  bool blankSeparated = false;
  // A large finite value ("1e300") overflows this row's results (elevations kept in single
  // precision, sums of them): it must be refused like the other faults.
  bool refusesHuge = true;
  // Not run yet, with the reason: a property of this row fails in a family mended elsewhere. The
  // properties name every pending row in their output and skip it.
  const char* pending = nullptr;
};

// Every row, built once.
const std::vector<ToolRow>& ToolTable();

}  // namespace fuzz
}  // namespace velmora
