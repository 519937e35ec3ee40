// The properties every tool of the table holds (fuzz/support/tool_table.h), one table-driven test each:
// a clean run succeeds and writes its declared files; a number field gone wrong is refused naming the
// station and the token, with nothing written; stations with a prefix give the same values and the
// same range; an empty file and an empty range say so in one message; the readers of one layout give
// one verdict on one faulty file. Every message a run shows names its subject.
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/app_state.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "seed_fields.h"
#include "support/test_files.h"
#include "support/tool_table.h"

namespace velmora {
namespace {

using fuzz::ToolJob;
using fuzz::ToolRow;
using fuzz::ToolTable;

// The user the properties play: goes on wherever a run offers to (Ignore, Yes, OK), so that a fault a
// run merely asks about, rather than refuses, shows as written output; keeps every message.
class RecordingUi : public Ui {
 public:
  Answer message(const QString& text, Buttons buttons, Icon, const QString& title) override {
    texts << text;
    titles << title;
    if (++count_ > 500) return buttons == Buttons::AbortRetryIgnore ? Answer::Abort : Answer::Cancel;
    switch (buttons) {
      case Buttons::Ok:
      case Buttons::OkCancel: return Answer::Ok;
      case Buttons::YesNo:
      case Buttons::YesNoCancel: return Answer::Yes;
      case Buttons::RetryCancel: return Answer::Cancel;
      case Buttons::AbortRetryIgnore: return Answer::Ignore;
    }
    return Answer::Ok;
  }
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}

  QStringList texts, titles;

 private:
  int count_ = 0;
};

using Files = QMap<QString, QByteArray>;

Files FilesIn(const QString& dir) {
  Files files;
  for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
    files.insert(name, test::ReadBytes(dir + QLatin1Char('/') + name));
  }
  return files;
}

struct Outcome {
  QStringList messages;
  Files before, after;  // the output folder before and after the run
  QString input;        // the input's path
  bool succeeded(const ToolRow& row) const {
    return std::any_of(messages.begin(), messages.end(), [&](const QString& m) { return m.contains(row.success); });
  }
  std::string shown() const { return messages.join(QStringLiteral("\n  | ")).toStdString(); }
};

// Runs the row on `bytes`. With `earlier` the row's outputs are put in place first, each holding
// bytes of its own, as a run of another day would have left them.
Outcome RunRow(const ToolRow& row, const QByteArray& bytes, bool earlier, const QString& start = {},
            const QString& end = {}) {
  test::TempDir dir;
  Outcome o;
  o.input = dir.path(QString::fromUtf8(row.inputName));
  test::WriteBytes(o.input, bytes);
  const QString out = dir.path(QStringLiteral("out"));
  QDir().mkpath(out);
  if (earlier) {
    for (const QString& name : row.outputs) {
      test::WriteBytes(out + QLatin1Char('/') + name, "earlier " + name.toUtf8() + "\r\n");
    }
  }
  o.before = FilesIn(out);
  AppState state;
  RecordingUi ui;
  row.run(state, ui, ToolJob{o.input, out, start, end});
  o.after = FilesIn(out);
  o.messages = ui.texts;
  return o;
}

// Every message names its subject: none ends on a colon with nothing after it, and none speaks of a
// code of five characters for a field that is shorter.
void ExpectSubjectsNamed(const Outcome& o, const QString& token = QString()) {
  static const QRegularExpression bareColon(QStringLiteral("[：:]\\s*$"));
  for (const QString& m : o.messages) {
    EXPECT_FALSE(bareColon.match(m).hasMatch()) << "a message ends on a colon: " << m.toStdString();
    if (token.size() < 5) {
      EXPECT_FALSE(m.contains(QStringLiteral("5个字符"))) << "a code of five characters for «" << token.toStdString()
                                                          << "»: " << m.toStdString();
    }
  }
}

// The rows the properties run; the pending ones are named once.
std::vector<const ToolRow*> Rows() {
  std::vector<const ToolRow*> rows;
  for (const ToolRow& row : ToolTable()) {
    if (row.pending) {
      static std::map<std::string, bool> named;
      if (!named[row.name]) {
        named[row.name] = true;
        std::printf("pending row %s: %s\n", row.name, row.pending);
      }
      continue;
    }
    rows.push_back(&row);
  }
  return rows;
}

// The faults put into a number field, one at a time.
const char* const kFaults[] = {"10O.5", "5.0x", "", "1e400", "1e300", "nan", "-", "abc"};

TEST(ToolProperties, CleanSeedSucceedsAndWritesItsOutputs) {
  for (const ToolRow* row : Rows()) {
    SCOPED_TRACE(row->name);
    const Outcome o = RunRow(*row, row->seed, true);
    EXPECT_TRUE(o.succeeded(*row)) << o.shown();
    QStringList names = row->outputs;
    names.sort();
    EXPECT_EQ(o.after.keys(), names) << o.shown();
    for (const QString& name : row->outputs) {
      EXPECT_NE(o.after.value(name), o.before.value(name)) << name.toStdString() << " was not written";
    }
    ExpectSubjectsNamed(o);
  }
}

TEST(ToolProperties, EachNumberFieldGoneWrongIsRefused) {
  for (const ToolRow* row : Rows()) {
    const test::SeedFields seed(*row);
    ASSERT_FALSE(seed.numbers().empty()) << row->name;
    for (const test::SeedField* field : seed.numbers()) {
      for (const char* fault : kFaults) {
        const QString token = QString::fromLatin1(fault);
        if (token == u"1e300" && !row->refusesHuge) continue;
        SCOPED_TRACE(std::string(row->name) + ": line " + std::to_string(field->place.line) + " field " +
                     std::to_string(field->place.field) + " «" + field->text.toStdString() + "» as «" + fault + "»");
        const Outcome o = RunRow(*row, seed.with(field->place, token), true);
        if (token.isEmpty() && field->mayBeEmpty) {
          EXPECT_TRUE(o.succeeded(*row)) << o.shown();
          continue;
        }
        EXPECT_FALSE(o.succeeded(*row)) << o.shown();
        EXPECT_EQ(o.after, o.before) << "outputs written or changed: " << o.shown();
        const bool named = std::any_of(o.messages.begin(), o.messages.end(), [&](const QString& m) {
          return m.contains(field->station) &&
                 (token.isEmpty() ? m.contains(QStringLiteral("空")) : m.contains(token));
        });
        EXPECT_TRUE(named) << "no message names " << field->station.toStdString() << " and the token: " << o.shown();
        ExpectSubjectsNamed(o, token);
      }
    }
  }
}

// The outputs of a run with each station written `prefix` + station, the prefix taken out again.
QString WithoutPrefix(const QByteArray& bytes, const QString& prefix) {
  QString text = DecodeGbk(bytes);
  text.replace(QRegularExpression(QRegularExpression::escape(prefix) + QStringLiteral("(?=\\d)")), QString());
  return text;
}

TEST(ToolProperties, PrefixedStationsGiveTheSameValuesAndRange) {
  for (const ToolRow* row : Rows()) {
    const test::SeedFields seed(*row);
    ASSERT_FALSE(seed.stations().empty()) << row->name;
    std::vector<std::pair<QString, QString>> ranges = {{QString(), QString()}};
    if (!row->cutEnd.isEmpty()) ranges.emplace_back(row->start, row->cutEnd);
    for (const auto& [start, end] : ranges) {
      const Outcome plain = RunRow(*row, row->seed, false, start, end);
      for (const char* p : {"K", "ZK", "东线"}) {
        const QString prefix = QString::fromUtf8(p);
        SCOPED_TRACE(std::string(row->name) + " prefix " + p + " range " + start.toStdString() + ".." +
                     end.toStdString());
        const Outcome o = RunRow(*row, seed.withStations([&](const QString& s) { return prefix + s; }), false, start, end);
        EXPECT_EQ(o.succeeded(*row), plain.succeeded(*row)) << o.shown();
        EXPECT_EQ(o.after.keys(), plain.after.keys()) << o.shown();
        for (const QString& name : plain.after.keys()) {
          EXPECT_EQ(WithoutPrefix(o.after.value(name), prefix), DecodeGbk(plain.after.value(name))) << name.toStdString();
        }
        ExpectSubjectsNamed(o);
      }
    }
  }
}

TEST(ToolProperties, EmptyFileAndEmptyRangeSayNothingToDo) {
  for (const ToolRow* row : Rows()) {
    SCOPED_TRACE(row->name);
    const Outcome empty = RunRow(*row, QByteArray(), true);
    // The file holds nothing at all, in the range or out of it: either form names it.
    EXPECT_TRUE(empty.messages.contains(NothingToDoMessage(empty.input)) ||
                empty.messages.contains(NothingToDoMessage(empty.input, row->start, row->end)))
        << empty.shown();
    EXPECT_FALSE(empty.succeeded(*row)) << empty.shown();
    EXPECT_EQ(empty.after, empty.before);
    if (row->emptyStart.isEmpty()) continue;
    const Outcome none = RunRow(*row, row->seed, true, row->emptyStart, row->emptyEnd);
    EXPECT_TRUE(none.messages.contains(NothingToDoMessage(none.input, row->emptyStart, row->emptyEnd))) << none.shown();
    EXPECT_FALSE(none.succeeded(*row)) << none.shown();
    EXPECT_EQ(none.after, none.before);
  }
}

// Faults that are not a number field's: a station with a letter in its digits, a chain equation, a
// station with a code of no meaning.
std::vector<QByteArray> StationFaults(const test::SeedFields& seed) {
  std::vector<QByteArray> files;
  const std::vector<const test::SeedField*> stations = seed.stations();
  for (const char* fault : {"0+1O0", "0+200=0+150", "0+1x00"}) {
    const QString bad = QString::fromLatin1(fault);
    const QString first = stations.front()->text;
    files.push_back(seed.withStations([&](const QString& s) { return s == first ? bad : s; }));
  }
  return files;
}

TEST(ToolProperties, ReadersOfOneLayoutGiveOneVerdict) {
  std::map<std::string, std::vector<const ToolRow*>> layouts;
  for (const ToolRow* row : Rows()) layouts[row->layout].push_back(row);
  for (const auto& [layout, rows] : layouts) {
    if (rows.size() < 2) continue;
    const test::SeedFields seed(*rows.front());
    std::vector<QByteArray> files = StationFaults(seed);
    for (const test::SeedField* field : seed.numbers()) {
      for (const char* fault : kFaults) files.push_back(seed.with(field->place, QString::fromLatin1(fault)));
    }
    for (const QByteArray& file : files) {
      SCOPED_TRACE(layout + ": " + DecodeGbk(file).toStdString());
      std::string verdicts;
      bool first = true, accepted = false, agree = true;
      for (const ToolRow* row : rows) {
        EXPECT_EQ(row->seed, rows.front()->seed) << row->name << ": rows of one layout share their seed";
        const Outcome o = RunRow(*row, file, false);
        const bool ok = o.succeeded(*row);
        verdicts += std::string(row->name) + (ok ? " accepts" : " refuses") + "; ";
        if (!first && ok != accepted) agree = false;
        accepted = ok;
        first = false;
      }
      EXPECT_TRUE(agree) << verdicts;
    }
  }
}

}  // namespace
}  // namespace velmora
