#include "row_runs.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <map>

#include "app/app_state.h"
#include "fieldcalc/drawing_section_reader.h"

namespace velmora::test {

Answer RecordingUi::message(const QString& text, Buttons buttons, Icon, const QString& title) {
  texts << text;
  this->buttons << buttons;
  titles << title;
  if (++count_ > 500) return buttons == Buttons::AbortRetryIgnore ? Answer::Abort : Answer::Cancel;
  // The runs' question, and the alignment window's of the same words: 是 replaces, 否 keeps.
  if (text.startsWith(QStringLiteral("文件名已经存在")) || text.startsWith(QStringLiteral("保存的文件名已经存在"))) {
    questions << text;
    return replace ? Answer::Yes : Answer::No;
  }
  // The drawing windows' question asks for another name: 是 keeps the files, 否 replaces them.
  if (text.startsWith(QStringLiteral("现保存文件如被Autocad调阅"))) {
    questions << text;
    return replace ? Answer::No : Answer::Yes;
  }
  return GoingOnAnswer(buttons);
}

// The files in `dir` but the run's input, which a row may keep there (inputInOutputFolder).
Files FilesIn(const QString& dir, const QString& input) {
  Files files;
  for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
    const QString path = dir + QLatin1Char('/') + name;
    if (path != input) files.insert(name, ReadBytes(path));
  }
  return files;
}

bool Succeeded(const fuzz::ToolRow& row, const QStringList& messages, const QStringList& resultBoxes) {
  if (row.inputIsBoxes) {
    return !resultBoxes.isEmpty() &&
           std::none_of(resultBoxes.begin(), resultBoxes.end(), [](const QString& text) { return text.isEmpty(); });
  }
  return std::any_of(messages.begin(), messages.end(), [&](const QString& m) { return m.contains(row.success); });
}

bool Outcome::succeeded(const fuzz::ToolRow& row) const { return Succeeded(row, messages, results); }

// Puts the row's outputs in place in `out`, each holding bytes of its own, as a run of another day
// would have left them.
void PutEarlierOutputs(const fuzz::ToolRow& row, const QString& out) {
  for (const QString& name : row.outputs) {
    WriteBytes(out + QLatin1Char('/') + name, "earlier " + name.toUtf8() + "\r\n");
  }
}

// Runs the row on `bytes` in `dir`, as its window does: the window's own question first where it
// asks one, then the worker; `replace` answers the question about existing files.
Outcome RunRowIn(const TempDir& dir, const fuzz::ToolRow& row, const QByteArray& bytes, const QString& start,
                 const QString& end, bool replace) {
  Outcome o;
  const QString out = dir.path(QStringLiteral("out"));
  QDir().mkpath(out);
  // A workbook row's text made the workbook its worker reads; a row whose input is its boxes reads no
  // file.
  const QByteArray input = row.inputFromSeed ? row.inputFromSeed(bytes) : bytes;
  if (!row.inputIsBoxes) {
    o.input = row.inputInOutputFolder ? out + QLatin1Char('/') + QString::fromUtf8(row.inputName)
                                      : dir.path(QString::fromUtf8(row.inputName));
    WriteBytes(o.input, input);
  }
  o.before = FilesIn(out, o.input);
  AppState state;
  RecordingUi ui;
  ui.replace = replace;
  fuzz::ToolJob job{o.input, out, start, end};
  job.resultBoxes = &o.results;
  if (!row.ask || row.ask(state, ui, job)) row.run(state, ui, job);
  o.after = FilesIn(out, o.input);
  if (!row.inputIsBoxes) {
    EXPECT_EQ(ReadBytes(o.input), input) << "the run wrote to its input";
  }
  o.messages = ui.texts;
  o.buttons = ui.buttons;
  o.questions = ui.questions;
  return o;
}

// Runs the row on `bytes` in a folder of its own. With `earlier` the row's outputs are put in place
// first.
Outcome RunRow(const fuzz::ToolRow& row, const QByteArray& bytes, bool earlier, const QString& start,
            const QString& end) {
  TempDir dir;
  if (earlier) {
    QDir().mkpath(dir.path(QStringLiteral("out")));
    PutEarlierOutputs(row, dir.path(QStringLiteral("out")));
  }
  return RunRowIn(dir, row, bytes, start, end);
}

// Every message names its subject: no colon opens a line of nothing, no message begins with the
// separator of a subject left out (" --- code"), and none speaks of a code of five characters for a
// field that is shorter.
void ExpectSubjectsNamed(const Outcome& o, const QString& token) {
  static const QRegularExpression bareColon(QStringLiteral("[：:][ \\t]*[\\r\\n]\\s*$|^\\s*---|^\\s*[：:]"));
  for (const QString& m : o.messages) {
    EXPECT_FALSE(bareColon.match(m).hasMatch()) << "a message ends on a colon: " << m.toStdString();
    if (token.size() < 5) {
      EXPECT_FALSE(m.contains(QStringLiteral("5个字符"))) << "a code of five characters for «" << token.toStdString()
                                                          << "»: " << m.toStdString();
    }
  }
}


QStringList StationNames(const QString& station) {
  QStringList names{station, station.section(QLatin1Char(':'), 0, 0)};
  bool ok = false;
  const double metres = station.toDouble(&ok);
  if (ok) {
    const int whole = static_cast<int>(metres);
    names << QStringLiteral("%1+%2").arg(whole / 1000).arg(whole % 1000, 3, 10, QLatin1Char('0'));
  }
  return names;
}

QList<QByteArray> LinesOf(const QByteArray& bytes) {
  QList<QByteArray> lines;
  qsizetype at = 0;
  while (at < bytes.size()) {
    const qsizetype lf = bytes.indexOf('\n', at);
    const qsizetype end = lf < 0 ? bytes.size() : lf + 1;
    lines << bytes.mid(at, end - at);
    at = end;
  }
  return lines;
}

// The rows a property runs (VELMORA_PROPERTIES_ROW=name: only the row of that name).
std::vector<const fuzz::ToolRow*> Rows(Input input) {
  std::vector<const fuzz::ToolRow*> rows;
  const QByteArray only = qgetenv("VELMORA_PROPERTIES_ROW");
  for (const fuzz::ToolRow& row : fuzz::ToolTable()) {
    if (!only.isEmpty() && only != row.name) continue;
    if (input != Input::Sound && row.inputIsBoxes) {
      std::printf("not given a file: %s (%s)\n", row.name, row.inputIsBoxes);
      continue;
    }
    if (input == Input::Faulty && row.readsNoFields) continue;
    rows.push_back(&row);
  }
  return rows;
}


}  // namespace velmora::test
