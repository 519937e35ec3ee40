// The property of every declared box (fuzz/support/tool_table.h, ToolRow::boxes): a value outside its
// domain is refused at OK, naming the box and its range, with nothing written and the earlier outputs
// as they were; its bounds are honoured, and a drawing at a bound keeps every entity inside one
// sheet's frame.
#include <QDir>
#include <QMap>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fieldcalc/drawing_section_reader.h"
#include "app/app_state.h"
#include "drawing/frame_check.h"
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
  QMap<QString, QByteArray> before, after;
  QString out;
};

// Runs the row with `value` typed into `box`, its earlier outputs in place.
Typed RunTyped(const test::TempDir& dir, const ToolRow& row, const BoxDomain& box, double value) {
  Typed t;
  t.out = dir.path(QStringLiteral("out"));
  QDir().mkpath(t.out);
  for (const QString& name : row.outputs) test::WriteBytes(t.out + u'/' + name, "earlier " + name.toUtf8() + "\r\n");
  const QString input = dir.path(QString::fromUtf8(row.inputName));
  test::WriteBytes(input, row.inputFromSeed ? row.inputFromSeed(row.seed) : row.seed);
  t.before = FilesIn(t.out);
  AppState state;
  GoingOnUi ui;
  ToolJob job{input, t.out, {}, {}};
  if (box.type) {
    job.typedBoxes = [&box, value](std::any& boxes) { box.type(boxes, value); };
  } else {
    job.typed = [&box, value](AppState& s) { box.put(s, value); };
  }
  if (!row.ask || row.ask(state, ui, job)) row.run(state, ui, job);
  t.after = FilesIn(t.out);
  t.messages = ui.texts;
  return t;
}

// How a refusal names the range: "1到32767", "-150到150".
QString RangeText(const BoxDomain& box) {
  return QString::number(box.lowest, 'g', 15) + QStringLiteral("到") + QString::number(box.highest, 'g', 15);
}

bool NamesBoxAndRange(const QStringList& messages, const BoxDomain& box) {
  return std::any_of(messages.begin(), messages.end(),
                     [&](const QString& m) { return m.contains(box.label) && m.contains(RangeText(box)); });
}

TEST(BoxProperties, AValueOutsideItsDomainIsRefusedNamingTheBoxAndNothingIsWritten) {
  int boxes = 0;
  for (const ToolRow& row : ToolTable()) {
    for (const BoxDomain& box : row.boxes) {
      ++boxes;
      const double step = box.whole ? 1 : 0.5;
      for (const double value : {box.lowest - step, box.highest + step}) {
        SCOPED_TRACE(std::string(row.name) + " " + box.label.toStdString() + " = " + QString::number(value).toStdString());
        test::TempDir dir;
        const Typed t = RunTyped(dir, row, box, value);
        EXPECT_TRUE(NamesBoxAndRange(t.messages, box)) << t.messages.join(u'|').toStdString();
        EXPECT_FALSE(std::any_of(t.messages.begin(), t.messages.end(),
                                 [&](const QString& m) { return m.contains(row.success); }))
            << t.messages.join(u'|').toStdString();
        EXPECT_TRUE(t.after == t.before) << "an earlier output was changed";
      }
    }
  }
  EXPECT_GT(boxes, 0);
}

TEST(BoxProperties, TheBoundsAreHonouredAndADrawingStaysInItsFrames) {
  for (const ToolRow& row : ToolTable()) {
    for (const BoxDomain& box : row.boxes) {
      for (const double value : {box.lowest, box.highest}) {
        SCOPED_TRACE(std::string(row.name) + " " + box.label.toStdString() + " = " + QString::number(value).toStdString());
        test::TempDir dir;
        const Typed t = RunTyped(dir, row, box, value);
        EXPECT_FALSE(NamesBoxAndRange(t.messages, box)) << t.messages.join(u'|').toStdString();
        if (!row.drawsSheets) continue;
        for (const QString& name : row.outputs) {
          const QString path = t.out + u'/' + name;
          if (!name.endsWith(QStringLiteral(".dxf")) || t.after.value(name) == t.before.value(name)) continue;
          EXPECT_EQ(test::PointsOutsideOneFrame(path), QStringList()) << name.toStdString();
          EXPECT_EQ(test::FramesOutOfView(path), QStringList()) << name.toStdString();
        }
      }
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
