// The property of every declared box (fuzz/support/tool_table.h, ToolRow::boxes): a value outside its
// domain is refused at OK, naming the box and its range, with nothing written and the earlier outputs
// as they were; its bounds are honoured, and a drawing at a bound keeps every entity inside one
// sheet's frame.
#include <QDir>
#include <QMap>
#include <QRegularExpression>

#include <cmath>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fieldcalc/drawing_section_reader.h"
#include "app/app_state.h"
#include "drawing/frame_check.h"
#include "drawing/text_overlap.h"
#include "support/test_files.h"
#include "row_runs.h"
#include "support/tool_table.h"

namespace velmora {
namespace {

using fuzz::BoxDomain;
using fuzz::ToolJob;
using fuzz::ToolRow;
using fuzz::ToolTable;

// Goes on wherever a run offers to (OK, Yes, Ignore), replaces earlier outputs, and keeps every message.
class GoingOnUi : public Ui {
 public:
  Answer message(const QString& text, Buttons buttons, Icon, const QString&) override {
    texts << text;
    if (text.startsWith(QStringLiteral("现保存文件如被Autocad调阅"))) return Answer::No;  // replace
    return GoingOnAnswer(buttons);
  }
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}
  QStringList texts;
};

QMap<QString, QByteArray> FilesIn(const QString& dir) {
  QMap<QString, QByteArray> files;
  for (const QString& name : QDir(dir).entryList(QDir::Files)) files.insert(name, test::ReadBytes(dir + u'/' + name));
  return files;
}

struct Typed {
  QStringList messages;
  QStringList results;  // a row whose input is its boxes: its result boxes
  QMap<QString, QByteArray> before, after;
  QString out;
};

// Runs the row with `typed` typed into `box`, its earlier outputs in place (a row filling its job by
// hand is given the typed number).
Typed RunTyped(const test::TempDir& dir, const ToolRow& row, const BoxDomain& box, const QString& typed,
               const QByteArray& seed = {}) {
  Typed t;
  t.out = dir.path(QStringLiteral("out"));
  QDir().mkpath(t.out);
  for (const QString& name : row.outputs) test::WriteBytes(t.out + u'/' + name, "earlier " + name.toUtf8() + "\r\n");
  QString input;
  if (!row.inputIsBoxes) {
    input = dir.path(QString::fromUtf8(row.inputName));
    const QByteArray& given = seed.isEmpty() ? row.seed : seed;
    test::WriteBytes(input, row.inputFromSeed ? row.inputFromSeed(given) : given);
  }
  t.before = FilesIn(t.out);
  AppState state;
  GoingOnUi ui;
  ToolJob job{input, t.out, {}, {}};
  job.resultBoxes = &t.results;
  if (box.type) {
    job.typedBoxes = [&box, typed](std::any& boxes) { box.type(boxes, typed); };
  } else {
    job.typed = [&box, typed](AppState& s) { box.put(s, typed.toDouble()); };
  }
  if (!row.ask || row.ask(state, ui, job)) row.run(state, ui, job);
  t.after = FilesIn(t.out);
  t.messages = ui.texts;
  return t;
}

// How a refusal names the range: "1到32767", "-150到150", or the window's own words ("0 到 10",
// "±180°"); blanks between the words do not count.
QString RangeText(const BoxDomain& box) {
  if (!box.range.isEmpty()) return box.range;
  return QString::number(box.lowest, 'g', 15) + QStringLiteral("到") + QString::number(box.highest, 'g', 15);
}

QString Unblanked(QString text) { return text.remove(u' '); }

// A station box is named with the text typed into it (a success names the end station it reached).
bool NamesBox(const QStringList& messages, const BoxDomain& box, const QString& typed = QString()) {
  return std::any_of(messages.begin(), messages.end(),
                     [&](const QString& m) { return m.contains(box.label) && (!box.station || m.contains(typed)); });
}

// The box named with its range, or with the words `range` where a refusal names other words (the
// steps of a zone's meridians).
bool NamesBoxAndRange(const QStringList& messages, const BoxDomain& box, const QString& range = QString()) {
  const QString words = range.isEmpty() ? RangeText(box) : range;
  return std::any_of(messages.begin(), messages.end(), [&](const QString& m) {
    return m.contains(box.label) && Unblanked(m).contains(Unblanked(words));
  });
}

// The outermost values of a box's domain: its bounds, or for a box of steps the outermost steps
// within them.
std::pair<double, double> OutermostOf(const BoxDomain& box) {
  if (box.step <= 0) return {box.lowest, box.highest};
  return {std::ceil((box.lowest - box.stepsFrom) / box.step) * box.step + box.stepsFrom,
          std::floor((box.highest - box.stepsFrom) / box.step) * box.step + box.stepsFrom};
}

// A message that quotes the value quotes it as typed ("11.0"), not reformatted ("11").
bool QuotesAsTyped(const QStringList& messages, const QString& typed, double value) {
  const QRegularExpression reformatted(QStringLiteral("(?<![0-9.])%1(?![0-9.])")
                                           .arg(QRegularExpression::escape(QString::number(value, 'g', 15))));
  return std::none_of(messages.begin(), messages.end(),
                      [&](const QString& m) { return m.contains(reformatted) && !m.contains(typed); });
}

// The texts of the values outside a box's domain, as a user may type them: a number with a trailing
// zero ("0.0", "10.50"), which a refusal quoting it must quote so; a station box, a text that is no
// station.
// A box of steps (a zone's meridians) is also given a value half way between two steps inside its
// range, which its refusal names by the steps' words.
struct Outside {
  QString typed;
  double value;
  QString named{};
};
std::vector<Outside> OutsideOf(const BoxDomain& box) {
  if (box.station) return {{QStringLiteral("1+2+3"), std::nan("")}};
  const double step = box.whole ? 1 : 0.5;
  const QString trailing = box.whole ? QStringLiteral(".0") : QStringLiteral("0");
  std::vector<Outside> outside;
  for (const double v : {box.lowest - step, box.highest + step}) outside.push_back({QString::number(v, 'g', 15) + trailing, v});
  if (box.step > 0) {
    const double between = OutermostOf(box).first + box.step / 2;
    outside.push_back({QString::number(between, 'g', 15) + trailing, between, box.stepNamed});
    if (!box.between.isEmpty()) outside.push_back({box.between, box.between.toDouble(), box.stepNamed});
  }
  return outside;
}

// A refused run: the box named (with its range, a number box), no success, the earlier outputs kept.
void ExpectRefused(const ToolRow& row, const BoxDomain& box, const Outside& o, const Typed& t) {
  const QString& typed = o.typed;
  const QString said = t.messages.join(u'|');
  EXPECT_TRUE(box.station ? NamesBox(t.messages, box, typed) : NamesBoxAndRange(t.messages, box, o.named)) << said.toStdString();
  // (the refusal itself may hold the success's words: "终点桩号")
  EXPECT_FALSE(row.inputIsBoxes ? test::Succeeded(row, t.messages, t.results)
                                : std::any_of(t.messages.begin(), t.messages.end(), [&](const QString& m) {
                                    return m.contains(row.success) && !m.contains(box.label);
                                  }))
      << said.toStdString() << " shown: " << t.results.join(u'|').toStdString();
  EXPECT_TRUE(t.after == t.before) << "an earlier output was changed";
}

TEST(BoxProperties, AValueOutsideItsDomainIsRefusedNamingTheBoxAsTypedAndNothingIsWritten) {
  int boxes = 0;
  for (const ToolRow& row : ToolTable()) {
    for (const BoxDomain& box : row.boxes) {
      ++boxes;
      for (const Outside& o : OutsideOf(box)) {
        SCOPED_TRACE(std::string(row.name) + " " + box.label.toStdString() + " = " + o.typed.toStdString());
        test::TempDir dir;
        const Typed t = RunTyped(dir, row, box, o.typed);
        ExpectRefused(row, box, o, t);
        if (box.type && !box.station) {
          EXPECT_TRUE(QuotesAsTyped(t.messages, o.typed, o.value)) << t.messages.join(u'|').toStdString();
        }
      }
      // Left empty: refused naming the box, unless the domain takes an empty box.
      if (box.type && !box.mayBeEmpty) {
        SCOPED_TRACE(std::string(row.name) + " " + box.label.toStdString() + " left empty");
        test::TempDir dir;
        const Typed t = RunTyped(dir, row, box, QString());
        EXPECT_TRUE(NamesBox(t.messages, box)) << t.messages.join(u'|').toStdString();
        EXPECT_TRUE(t.after == t.before) << "an earlier output was changed";
      }
    }
  }
  EXPECT_GT(boxes, 0);
}

// The largest table of points a drawer of the standard file draws: one section of as many points as
// its window's drawing reads (a data table a point). The profile from sections lists no points.
struct LargestTable {
  const char* window;
  int points;
};
constexpr LargestTable kLargestTables[] = {{"hdcad", 300}, {"gzhdcad", 100}, {"dhdcad", 500}};

// One section of `points` points, the centre stake in the middle, a levelling trailer (its table has
// every column).
QByteArray SectionOf(int points) {
  QByteArray s = "0+100," + QByteArray::number(points) + "," + QByteArray::number((points + 1) / 2);
  for (int i = 0; i < points; ++i) {
    s += "," + QByteArray::number((i - points / 2) * 0.1, 'f', 1) + "," + QByteArray::number(80 + (i % 5) * 0.2, 'f', 2);
  }
  return s + ",SZY,80,1\r\n";
}

// Every box at each of its bounds, at a typical value between them (and empty where it may be), over
// the row's seed and, for a drawer of the standard file, over its largest table: every entity of the
// drawing in one sheet's frame and everything but the sheet's furniture inside its inner frame; over
// the seed, no text the drawer places drawn over another.
TEST(BoxProperties, TheBoundsAreHonouredAndADrawingStaysInItsFrames) {
  for (const ToolRow& row : ToolTable()) {
    std::vector<QByteArray> seeds{QByteArray()};
    for (const LargestTable& t : kLargestTables) {
      if (row.window && QByteArray(row.window) == t.window && QByteArray(row.layout) == "ccl") seeds.push_back(SectionOf(t.points));
    }
    int largestDrawn = 0;
    for (const BoxDomain& box : row.boxes) {
      QStringList values;
      if (box.station) {
        values << box.honoured;
      } else {
        const auto [lowest, highest] = OutermostOf(box);
        // A middle value on the box's own steps, where it has steps (a meridian between two zones is no value).
        double middle = lowest + (highest - lowest) / 2;
        if (box.step > 0) middle = std::floor((middle - box.stepsFrom) / box.step) * box.step + box.stepsFrom;
        else if (box.whole) middle = std::floor(middle);
        values << QString::number(lowest, 'g', 15) << QString::number(highest, 'g', 15)
               << QString::number(middle, 'g', 15);
      }
      if (box.mayBeEmpty) values << QString();
      for (const QByteArray& seed : seeds) {
        for (const QString& value : values) {
          SCOPED_TRACE(std::string(row.name) + " " + box.label.toStdString() + " = " + value.toStdString() +
                       (seed.isEmpty() ? "" : ", the largest table"));
          test::TempDir dir;
          const Typed t = RunTyped(dir, row, box, value, seed);
          EXPECT_FALSE(box.station ? NamesBox(t.messages, box, value)
                                   : NamesBoxAndRange(t.messages, box) || (box.step > 0 && NamesBoxAndRange(t.messages, box, box.stepNamed)))
              << t.messages.join(u'|').toStdString();
          // A station of the range the seed lies in: the run goes through.
          if (box.station) {
            EXPECT_TRUE(std::any_of(t.messages.begin(), t.messages.end(), [&](const QString& m) { return m.contains(row.success); }))
                << t.messages.join(u'|').toStdString();
          }
          if (!row.drawsSheets) continue;
          for (const QString& name : row.outputs) {
            const QString path = t.out + u'/' + name;
            if (!name.endsWith(QStringLiteral(".dxf")) || t.after.value(name) == t.before.value(name)) continue;
            if (!seed.isEmpty()) ++largestDrawn;
            EXPECT_EQ(test::PointsOutsideOneFrame(path), QStringList()) << name.toStdString();
            EXPECT_EQ(test::PointsOutsideInnerFrames(path), QStringList()) << name.toStdString();
            // The largest table's points stand 0.1 m apart (0.1 mm at 1:1000): no placing keeps their
            // texts apart, so only the row's seed is read for texts over texts.
            if (seed.isEmpty()) {
              EXPECT_EQ(test::TextsOverTexts(path, test::PlacedByTheDrawer), QStringList()) << name.toStdString();
            }
            EXPECT_EQ(test::FramesOutOfView(path), QStringList()) << name.toStdString();
            // The large drawing's data table, in the margin over the row headings, ends above them.
            if (QByteArray(row.window ? row.window : "") == "dhdcad") {
              EXPECT_EQ(test::TextsIntoStrip(path, QStringLiteral("sj"), QStringLiteral("lt"), 1.0), QStringList()) << name.toStdString();
            }
          }
        }
      }
    }
    // (a typed total of 1 is refused for a drawing of more pages, naming the pages, not the box)
    if (seeds.size() > 1 && !row.boxes.empty()) {
      EXPECT_GT(largestDrawn, 0) << row.name << ": the largest table was never drawn";
    }
  }
}

// The station boxes of the drawers are read by one reader: a range box's text is a station of every
// drawer that takes standard stations, or of none. Each text is typed as the end of every such row
// over its seed: every row draws it, or every row refuses it (naming it) with nothing written.
TEST(BoxProperties, EveryDrawerReadsItsStationBoxesAlike) {
  const QString zeros = QString(4999, QLatin1Char('0'));
  const QString ends[] = {
      QStringLiteral("10+000") + zeros,      // 5,005 characters, a station past every seed
      QStringLiteral("1") + zeros + QStringLiteral("+0"),  // 5,002 characters, a station of 1e4999 m
      QString(5001, QLatin1Char('9')),       // a number past every station
      QStringLiteral("10+000 ") + QString(4994, QLatin1Char(' ')),  // blanks after the station
      QStringLiteral("10+0O0"),              // a typo
      QStringLiteral("k10+000"),
  };
  std::vector<const ToolRow*> drawers;
  for (const ToolRow& row : ToolTable()) {
    if (row.drawsSheets && row.start == QLatin1String("0+000") && row.end == QLatin1String("10+000")) drawers.push_back(&row);
  }
  ASSERT_GT(drawers.size(), 6u);
  for (const QString& end : ends) {
    SCOPED_TRACE(end.left(12).toStdString() + "... (" + std::to_string(end.size()) + " characters)");
    std::map<bool, std::vector<std::string>> verdicts;
    for (const ToolRow* row : drawers) {
      const test::Outcome o = test::RunRow(*row, row->seed, false, row->start, end);
      const bool drawn = o.succeeded(*row);
      verdicts[drawn].push_back(row->name);
      if (!drawn) {
        EXPECT_TRUE(o.after.isEmpty()) << row->name << ": " << o.shown();
      }
    }
    std::string drawnBy, refusedBy;
    for (const std::string& n : verdicts[true]) drawnBy += n + " ";
    for (const std::string& n : verdicts[false]) refusedBy += n + " ";
    EXPECT_TRUE(verdicts[true].empty() || verdicts[false].empty()) << "drawn by " << drawnBy << "; refused by " << refusedBy;
  }
}

}  // namespace
}  // namespace velmora
