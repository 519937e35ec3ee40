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

#include <algorithm>
#include <map>
#include <string>

#include "app/app_state.h"
#include "drawing/frame_check.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/text_reader.h"
#include "row_runs.h"
#include "seed_fields.h"
#include "support/test_files.h"
#include "support/tool_table.h"

namespace velmora {
namespace {

using fuzz::ToolJob;
using fuzz::ToolRow;
using fuzz::ToolTable;

using test::ExpectSubjectsNamed;
using test::Files;
using test::Input;
using test::Outcome;
using test::PutEarlierOutputs;
using test::Rows;
using test::RunRow;
using test::RunRowIn;

// The faults put into a number field, one at a time.
const char* const kFaults[] = {"10O.5", "5.0x", "", "1e400", "1e300", "nan", "-", "abc"};

TEST(ToolProperties, CleanSeedSucceedsAndWritesItsOutputs) {
  for (const ToolRow* row : Rows(Input::Sound)) {
    SCOPED_TRACE(row->name);
    const Outcome o = RunRow(*row, row->seed, true);
    EXPECT_TRUE(o.succeeded(*row)) << o.shown();
    QStringList names = row->outputs;
    names.sort();
    EXPECT_EQ(o.after.keys(), names) << o.shown();
    for (const QString& name : row->outputs) {
      EXPECT_NE(o.after.value(name), o.before.value(name)) << name.toStdString() << " was not written";
    }
    // A row whose input is its boxes: its result boxes show what its boxes give.
    if (row->inputIsBoxes) {
      EXPECT_EQ(o.results, row->shows) << o.shown();
    }
    ExpectSubjectsNamed(o);
  }
}

// The drawings on sheets: every entity inside exactly one sheet's frame, every sheet in view.
TEST(ToolProperties, SheetDrawingsKeepEveryEntityInsideOneFrame) {
  for (const ToolRow* row : Rows(Input::Sound)) {
    if (!row->drawsSheets) continue;
    SCOPED_TRACE(row->name);
    test::TempDir dir;
    const Outcome o = RunRowIn(dir, *row, row->seed);
    ASSERT_TRUE(o.succeeded(*row)) << o.shown();
    int drawings = 0;
    for (const QString& name : row->outputs) {
      if (!name.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive)) continue;
      ++drawings;
      const QString dxf = dir.path(QStringLiteral("out/") + name);
      EXPECT_EQ(test::PointsOutsideOneFrame(dxf), QStringList()) << name.toStdString();
      EXPECT_EQ(test::FramesOutOfView(dxf), QStringList()) << name.toStdString();
    }
    EXPECT_GT(drawings, 0) << "a row drawing sheets names no .dxf output";
  }
}

TEST(ToolProperties, EachNumberFieldGoneWrongIsRefused) {
  for (const ToolRow* row : Rows()) {
    const test::SeedFields seed(*row);
    ASSERT_FALSE(seed.numbers().empty()) << row->name;
    for (const test::SeedField* field : seed.numbers()) {
      for (const char* fault : kFaults) {
        QString token = QString::fromLatin1(fault);
        if (token == u"1e300" && !row->refusesHuge) continue;
        if (token == u"5.0x" && row->mayCarryCode && row->mayCarryCode(field->place)) token = QStringLiteral("5.0x9");
        SCOPED_TRACE(std::string(row->name) + ": line " + std::to_string(field->place.line) + " field " +
                     std::to_string(field->place.field) + " «" + field->text.toStdString() + "» as «" +
                     token.toStdString() + "»");
        const Outcome o = RunRow(*row, seed.with(field->place, token), true);
        if (token.isEmpty() && field->mayBeEmpty) {
          EXPECT_TRUE(o.succeeded(*row)) << o.shown();
          continue;
        }
        EXPECT_FALSE(o.succeeded(*row)) << o.shown();
        EXPECT_EQ(o.after, o.before) << "outputs written or changed: " << o.shown();
        const bool named = std::any_of(o.messages.begin(), o.messages.end(), [&](const QString& m) {
          return m.contains(field->station) &&
                 (token.isEmpty() ? m.contains(QStringLiteral("空")) || m.contains(QStringLiteral("“”")) ||
                                        m.contains(QStringLiteral("不完整"))
                                  : m.contains(token));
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

// The rows whose outputs are named by the stations they read (the conversion into files of one a
// station): a prefixed station names its file with the prefix, which is taken out of the name too.
bool OutputsNamedByStations(const ToolRow& row) { return std::string(row.name) == "ssygs_to_gsy"; }

TEST(ToolProperties, PrefixedStationsGiveTheSameValuesAndRange) {
  for (const ToolRow* row : Rows(Input::SoundFile)) {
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
        // A range of points by name is typed as the prefixed points are named.
        const bool named = row->pointRange.size() == 2;
        Outcome o = RunRow(*row, seed.withStations([&](const QString& s) { return prefix + s; }), false,
                           named ? prefix + row->pointRange[0] : start, named ? prefix + row->pointRange[1] : end);
        if (OutputsNamedByStations(*row)) {
          decltype(o.after) named;
          for (auto file = o.after.cbegin(); file != o.after.cend(); ++file) {
            named.insert(file.key().startsWith(prefix) ? file.key().mid(prefix.size()) : file.key(), file.value());
          }
          o.after = named;
        }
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

// Outputs already present: the run asks once, before it writes anything, naming every file it
// would replace; 否 (what Esc gives) keeps each byte for byte with nothing beside it and no word of
// success, 是 puts whole new files in place of all of them, the same as a run into an empty folder.
TEST(ToolProperties, OutputsPresentAreAskedAboutKeptOrReplacedWhole) {
  for (const ToolRow* row : Rows(Input::Sound)) {
    if (row->outputs.isEmpty()) continue;
    SCOPED_TRACE(row->name);
    test::TempDir dir;
    const QString out = dir.path(QStringLiteral("out"));
    const Outcome fresh = RunRowIn(dir, *row, row->seed);
    ASSERT_TRUE(fresh.succeeded(*row)) << fresh.shown();
    EXPECT_TRUE(fresh.questions.isEmpty()) << "asked with no file present: " << fresh.shown();

    PutEarlierOutputs(*row, out);
    if (row->addsWithoutAsking) {
      // No question: the run's bytes are added after the earlier ones.
      const Outcome added = RunRowIn(dir, *row, row->seed);
      EXPECT_TRUE(added.questions.isEmpty()) << added.shown();
      Files want = added.before;
      for (auto f = want.begin(); f != want.end(); ++f) f.value() += fresh.after.value(f.key());
      EXPECT_EQ(added.after, want) << "not added after the earlier bytes: " << added.shown();
      EXPECT_TRUE(added.succeeded(*row)) << added.shown();
      continue;
    }
    const Outcome kept = RunRowIn(dir, *row, row->seed, {}, {}, false);
    EXPECT_EQ(kept.after, kept.before) << "a file changed on 否: " << kept.shown();
    EXPECT_FALSE(kept.succeeded(*row)) << kept.shown();
    ASSERT_EQ(kept.questions.size(), 1) << "not asked once before replacing: " << kept.shown();
    for (const QString& name : row->outputs) {
      EXPECT_TRUE(kept.questions.front().contains(QDir::toNativeSeparators(out + QLatin1Char('/') + name)))
          << name.toStdString() << " not named in: " << kept.questions.front().toStdString();
    }

    const Outcome replaced = RunRowIn(dir, *row, row->seed);
    EXPECT_EQ(replaced.questions.size(), 1) << replaced.shown();
    if (row->appendsToOutputs) {
      // The earlier bytes kept, the run's added after them.
      Files added = replaced.before;
      for (auto f = added.begin(); f != added.end(); ++f) f.value() += fresh.after.value(f.key());
      EXPECT_EQ(replaced.after, added) << "not added after the earlier bytes on 是: " << replaced.shown();
    } else {
      EXPECT_EQ(replaced.after, fresh.after) << "not replaced whole on 是: " << replaced.shown();
    }
    EXPECT_TRUE(replaced.succeeded(*row)) << replaced.shown();
  }
}

// A message of the run is `text`, maybe followed by lines of its own.
bool Says(const Outcome& o, const QString& text) {
  return std::any_of(o.messages.begin(), o.messages.end(),
                     [&](const QString& m) { return m == text || m.startsWith(text + QLatin1Char('\r')); });
}

TEST(ToolProperties, EmptyFileAndEmptyRangeSayNothingToDo) {
  for (const ToolRow* row : Rows()) {
    SCOPED_TRACE(row->name);
    const Outcome empty = RunRow(*row, QByteArray(), true);
    // The file holds nothing at all, in the range or out of it: either form names it.
    EXPECT_TRUE(Says(empty, NothingToDoMessage(empty.input)) || Says(empty, NothingToDoMessage(empty.input, row->start, row->end)))
        << empty.shown();
    EXPECT_FALSE(empty.succeeded(*row)) << empty.shown();
    EXPECT_EQ(empty.after, empty.before);
    if (row->emptyStart.isEmpty()) continue;
    const Outcome none = RunRow(*row, row->seed, true, row->emptyStart, row->emptyEnd);
    EXPECT_TRUE(Says(none, NothingToDoMessage(none.input, row->emptyStart, row->emptyEnd))) << none.shown();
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
      for (const char* fault : kFaults) {
        // As in the number-field property: where a code may follow the number, "5.0x" is a sound
        // field (5.0 coded X), and a number followed by letters is written "5.0x9".
        QString token = QString::fromLatin1(fault);
        const ToolRow& first = *rows.front();
        if (token == u"5.0x" && first.mayCarryCode && first.mayCarryCode(field->place)) token = QStringLiteral("5.0x9");
        files.push_back(seed.with(field->place, token));
      }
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

// A field of a megabyte and more (a line past any real one, past the readers' bound on a line or a
// value) after the seed's first line, or the longest text a cell holds in a workbook's first number
// cell: the run refuses it, writes nothing and says no word of success, and every message quotes at
// most a short excerpt of it.
TEST(ToolProperties, MegabyteFieldRefusedWithAShortExcerpt) {
  for (const ToolRow* row : Rows()) {
    SCOPED_TRACE(row->name);
    if (row->inputFromSeed) {
      // A workbook has no lines: its first number cell holds the longest text a cell holds instead
      // (32,767 characters; the xlsx writer makes no longer one, and the readers bound a whole part).
      // The run refuses it without quoting it whole.
      const test::SeedFields seed(*row);
      ASSERT_FALSE(seed.numbers().empty());
      const QString huge = QString(32766, u'1') + u'x';
      const Outcome o = RunRow(*row, seed.with(seed.numbers().front()->place, huge), true);
      EXPECT_FALSE(o.succeeded(*row)) << o.shown().substr(0, 2000);
      EXPECT_EQ(o.after, o.before) << "outputs written or changed: " << o.shown().substr(0, 2000);
      EXPECT_FALSE(o.messages.isEmpty());
      for (const QString& m : o.messages) EXPECT_LT(m.size(), 1000) << m.left(300).toStdString();
      continue;
    }
    QByteArray bytes = row->seed;
    bytes.insert(bytes.indexOf('\n') + 1, QByteArray(kTextBound + 16, '1') + "\r\n");
    const Outcome o = RunRow(*row, bytes, true);
    EXPECT_FALSE(o.succeeded(*row)) << o.shown().substr(0, 2000);
    EXPECT_EQ(o.after, o.before) << "outputs written or changed: " << o.shown().substr(0, 2000);
    EXPECT_FALSE(o.messages.isEmpty());
    for (const QString& m : o.messages) EXPECT_LT(m.size(), 1000) << m.left(300).toStdString();
    // The refusal names the file and the line where the field began (the seed's second line); a
    // tool may put the section it was reading before it.
    const QString overlong = OverlongLineMessage(o.input, 2);
    EXPECT_TRUE(std::any_of(o.messages.begin(), o.messages.end(), [&](const QString& m) { return m.contains(overlong); }))
        << o.shown().substr(0, 2000);
  }
}

// form2 with an empty centre elevation once took the last character of the empty field, a character
// read from before it: the run ends cleanly and no message holds the station's last digit twice.
TEST(ToolProperties, Form2EmptyCentreElevationReadsNothingBeforeIt) {
  for (const ToolRow& row : ToolTable()) {
    if (std::string(row.name) != "form2") continue;
    const test::SeedFields seed(row);
    const Outcome o = RunRow(row, seed.with({1, 2}, QString()), false);
    EXPECT_FALSE(o.succeeded(row)) << o.shown();
    for (const QString& m : o.messages) EXPECT_FALSE(m.contains(QStringLiteral("0+0000"))) << m.toStdString();
    return;
  }
  FAIL() << "no form2 row";
}

// Every RTK run and writer reads a station through the one station reader (RtkStationDamaged),
// wherever it comes from: a header line (the one-step conversion, the stepping check, the code list,
// in either of its modes) or the file's name (the extraction, in either of its saving modes). A
// damaged station (a full-width sign, a letter O for a zero, letters after the metres) is refused
// naming the station and the line or the file: never written as text into a number field, never
// read by its leading digits; nothing is written.
TEST(ToolProperties, RtkStationsGoThroughTheOneStationReader) {
  static const char* const kDamaged[] = {"0\xEF\xBC\x8B" "050", "0-05O", "0+1O0", "0\xEF\xBC\x8D" "050", "0+10O"};
  const QStringList rtkWindows{QStringLiteral("RTKgsybc"), QStringLiteral("RTKsjcheck"), QStringLiteral("Rtkybc"),
                               QStringLiteral("gswqz")};
  int rows = 0;
  for (const ToolRow& row : ToolTable()) {
    if (!row.window || !rtkWindows.contains(QString::fromLatin1(row.window))) continue;
    SCOPED_TRACE(row.name);
    ++rows;
    const bool stationIsFileName = QString::fromLatin1(row.window) == u"Rtkybc";
    for (const char* damaged : kDamaged) {
      const QString station = QString::fromUtf8(damaged);
      SCOPED_TRACE(station.toStdString());
      ToolRow run = row;
      QByteArray bytes = row.seed;
      std::string name;
      if (stationIsFileName) {
        name = std::string(damaged) + ".dat";
        run.inputName = name.c_str();
      } else {
        const test::SeedFields seed(row);
        ASSERT_FALSE(seed.stations().empty());
        const QString first = seed.stations().front()->text;
        bytes = seed.withStations([&](const QString& s) { return s == first ? station : s; });
      }
      const Outcome o = RunRow(run, bytes, false);
      EXPECT_FALSE(o.succeeded(run)) << o.shown();
      EXPECT_EQ(o.after, o.before) << "written under a damaged station: " << o.shown();
      const bool named = std::any_of(o.messages.begin(), o.messages.end(), [&](const QString& m) {
        return m.contains(QStringLiteral("“") + station + QStringLiteral("”")) &&
               (stationIsFileName ? m.contains(QString::fromStdString(name)) : m.contains(QStringLiteral("行")));
      });
      EXPECT_TRUE(named) << "the station and its line or file not named: " << o.shown();
    }
  }
  // The one-step conversion, the check, the code list (two modes), the extraction (two modes).
  EXPECT_GE(rows, 6);
}

// A layout of blank-separated fields (the EPW98 .cor points) cannot hold a name with a blank, nor a
// point without a name: every row that writes one refuses such a point, naming it (or its line, a
// point without a name), and every row that
// reads one refuses a point line of more fields than the layout's eight or of no rest, naming the line,
// rather than read the point one field shifted and write it moved under success. Nothing is written.
TEST(ToolProperties, BlankSeparatedLayoutsRefuseANameHoldingABlank) {
  const auto writesCor = [](const ToolRow& row) {
    return std::any_of(row.readBack.begin(), row.readBack.end(),
                       [](const fuzz::ReadBackOutput& out) { return QLatin1String(out.layout) == QLatin1String("cor"); });
  };
  int readers = 0, writers = 0;
  for (const ToolRow& row : ToolTable()) {
    const bool reads = QLatin1String(row.layout) == QLatin1String("cor_points");
    if (!reads && !writesCor(row)) continue;
    SCOPED_TRACE(row.name);
    (reads ? readers : writers)++;
    const test::SeedFields seed(row);
    ASSERT_FALSE(seed.stations().empty());
    const QString first = seed.stations().front()->text;
    struct Case {
      QByteArray bytes;
      QString named;  // what the refusal quotes: the name, or the line
    };
    // The first point's name with a blank in it, and left out (named by its line).
    const int nameLine = seed.stations().front()->place.line;
    std::vector<Case> cases{
        {seed.withStations([&](const QString& s) { return s == first ? QStringLiteral("P ") + s : s; }), QStringLiteral("P ") + first},
        {seed.withStations([&](const QString& s) { return s == first ? QString() : s; }), QStringLiteral("第 %1 行").arg(nameLine)}};
    if (reads) {
      // The line of the first point cut after its first attribute: five fields, no rest. (Six and
      // seven fields are lines of the layout as other programs write it, and are read.)
      QList<QByteArray> lines = row.seed.split('\n');
      ASSERT_GE(lines.size(), 2);
      const QList<QByteArray> f = lines[1].trimmed().split(' ');
      ASSERT_EQ(f.size(), 8);
      const QByteArray shortLines[] = {f.mid(0, 5).join(' ')};
      for (const QByteArray& line : shortLines) {
        QList<QByteArray> changed = lines;
        changed[1] = line + (lines[1].endsWith('\r') ? QByteArray("\r") : QByteArray());
        cases.push_back({changed.join('\n'), QString::fromLatin1(line)});
      }
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(c.named.toStdString());
      const Outcome o = RunRow(row, c.bytes, false);
      EXPECT_FALSE(o.succeeded(row)) << o.shown();
      EXPECT_EQ(o.after, o.before) << "written from a point read one field shifted: " << o.shown();
      const bool named = std::any_of(o.messages.begin(), o.messages.end(), [&](const QString& m) {
        return m.contains(c.named) && m.contains(QStringLiteral(" 行"));
      });
      EXPECT_TRUE(named) << "the point or its line not named: " << o.shown();
    }
  }
  // The zone change and the rotation of .cor files read the layout; the conversion into EPWCAN2003
  // writes it (and so do the two readers).
  EXPECT_GE(readers, 2);
  EXPECT_GE(writers, 1);
}

}  // namespace
}  // namespace velmora
