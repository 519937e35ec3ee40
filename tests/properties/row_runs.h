#pragma once
// How the property tests run a row of the table of tools (fuzz/support/tool_table.h): the user they
// play, a run in a folder of its own with the row's outputs maybe already present, what the run
// showed and left, and the rows a property runs.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "platform/ui_port.h"
#include "support/test_files.h"
#include "support/tool_table.h"

namespace velmora::test {

// The user the properties play: goes on wherever a run offers to (Ignore, Yes, OK), so that a fault a
// run merely asks about, rather than refuses, shows as written output; keeps every message.
class RecordingUi : public Ui {
 public:
  Answer message(const QString& text, Buttons buttons, Icon, const QString& title) override;
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}

  QStringList texts, titles;
  QList<Buttons> buttons;  // the buttons of each message, in order
  QStringList questions;  // the questions about files that exist
  bool replace = true;    // the answer to them: 是, or 否 (what Esc gives)

 private:
  int count_ = 0;
};

using Files = QMap<QString, QByteArray>;

// The files in `dir` but the run's input, which a row may keep there (inputInOutputFolder).
Files FilesIn(const QString& dir, const QString& input);

// Whether a run of the row succeeded: one of its messages holds the row's success words, or, for a
// row whose input is its boxes, every result box the window shows holds a text.
bool Succeeded(const fuzz::ToolRow& row, const QStringList& messages, const QStringList& resultBoxes);

struct Outcome {
  QStringList messages;
  QStringList results;  // a row whose input is its boxes: the texts of its result boxes
  QList<Buttons> buttons;  // each message's buttons
  QStringList questions;
  Files before, after;  // the output folder before and after the run
  QString input;        // the input's path (none where the input is the window's boxes)
  bool succeeded(const fuzz::ToolRow& row) const;
  std::string shown() const { return messages.join(QStringLiteral("\n  | ")).toStdString(); }
};

// Puts the row's outputs in place in `out`, each holding bytes of its own, as a run of another day
// would have left them.
void PutEarlierOutputs(const fuzz::ToolRow& row, const QString& out);

// Runs the row on `bytes` in `dir`, as its window does: the window's own question first where it
// asks one, then the worker; `replace` answers the question about existing files.
Outcome RunRowIn(const TempDir& dir, const fuzz::ToolRow& row, const QByteArray& bytes, const QString& start = {},
                 const QString& end = {}, bool replace = true);
// Runs the row on `bytes` in a folder of its own. With `earlier` the row's outputs are put in place
// first.
Outcome RunRow(const fuzz::ToolRow& row, const QByteArray& bytes, bool earlier, const QString& start = {},
               const QString& end = {});

// Every message names its subject: no colon opens a line of nothing, no message begins with the
// separator of a subject left out (" --- code"), and none speaks of a code of five characters for a
// field that is shorter.
void ExpectSubjectsNamed(const Outcome& o, const QString& token = QString());

// The texts a message may name a station of a seed by: as written, without the serial a BEGIN header
// adds ("0+100:0001"), and a station in metres ("01250") in the standard form ("1+250").
QStringList StationNames(const QString& station);

// The lines of a file with their line ends.
QList<QByteArray> LinesOf(const QByteArray& bytes);

// What a property feeds the rows: a sound run (the seed as it is, or a row's boxes as its user types
// them; its outputs maybe already present), a sound file made of the seed (its stations prefixed), or
// faulty files (a number field gone wrong, an empty file or range, one layout's faulty files). A row
// whose input is its boxes is given no file: only the sound run; a row that reads no fields is given
// no faulty file.
enum class Input { Sound, SoundFile, Faulty };

// The rows a property runs (VELMORA_PROPERTIES_ROW=name: only the row of that name); the rows left
// out for their input are named, with their reason, on the test's output.
std::vector<const fuzz::ToolRow*> Rows(Input input = Input::Faulty);

}  // namespace velmora::test
