// The text layouts read their sections' points and format their records on worker threads ahead of
// the checks: whatever the batches and the number of workers, a run writes the same bytes, shows the
// same messages and leaves the same fields as with one worker and large batches; and a section the
// workers take whole leaves the fields that reading its points one by one leaves.
#include "fieldcalc/dist_elev_text.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "text_layouts_support.h"

namespace velmora {
namespace {

using test::LayoutRun;

// What a run leaves behind.
struct RunResult {
  QString ccl, second;
  QStringList messages, port, fields;
  size_t answersLeft = 0;
};

QStringList Fields(const CurrentSection& c) {
  return {c.CurrentStationText,          QString::number(c.CurrentStationValue), QString::number(c.PointCount),
          QString::number(c.CentreIndex), c.StationWorkText,                      c.TokenClass,
          QString::number(c.TokenSuffixFlag), QString::number(c.SectionPointTotal), c.FeatureCodeValue};
}

// `answers` questions answered Ignore, then one answered `last` (none: Answer::Ok).
RunResult RunLayout(const char* method, const QString& text, int answers, size_t batch, unsigned workers,
                    Answer last = Answer::Ok) {
  LayoutRun run(method, text, QStringLiteral("raw.hdm"));
  run.range("0+000", "9+999");
  for (int i = 0; i < answers; ++i) run.ui.answer(Answer::Ignore);
  if (last != Answer::Ok) run.ui.answer(last);
  run.go(Parallelism{workers, batch});
  return {run.ccl(), run.second(), run.messages(), run.port.calls, Fields(run.state.current), run.ui.pendingAnswers()};
}

// The points of a section and the questions they raise, each answered Ignore (then the summary).
struct Shape {
  QStringList points;  // "distance,elevation"
  int answers;
};

const Shape kShapes[] = {
    {{"-3.5zdm,80.10", "0dx,80.20", "1.25,80.35", "4ydm,80.90"}, 0},
    {{"-2j,79.00", "0,79.50", "2.5,79.75"}, 0},                // a one-character code
    {{"0,81.00", "3,81.50", "6.5x,81.20"}, 0},                 // a coded last point
    {{"-1,80.00", "2,80.50"}, 2},                              // no point at 0
    {{"0,80.00", "5,80.50", "5,80.60"}, 2},                    // a repeated distance
    {{"-1zzz,80.00", "0,80.50"}, 2},                           // an undefined code left of the centre
    {{"0qqq,80.00", "5,80.50"}, 2},                            // an undefined code
    {{"-4,80.00", "0,80.50", "5桥,80.40"}, 2},                 // a code of GBK characters, undefined
    {{"-6,80.00", "0,80.50", "6,80.40p"}, 0},                  // an elevation ending in "p"
};

QString Station(int i) { return QStringLiteral("%1+%2").arg(i / 100).arg(i % 100 * 10, 3, 10, QLatin1Char('0')); }

// `sections` sections of every shape in turn in the layout of `method`; from section `brokenAt` on a
// "+" stands in a distance, which ends the run there. The answers its questions take.
QString File(const char* method, int sections, int brokenAt, int& answers) {
  const QString layout = QString::fromLatin1(method);
  QString text;
  answers = 0;
  for (int i = 0; i < sections; ++i) {
    const Shape& shape = kShapes[i % std::size(kShapes)];
    QStringList points = shape.points;
    if (i == brokenAt) points.append(QStringLiteral("0+020,81"));
    if (i < brokenAt) answers += shape.answers;
    const QString station = Station(i);
    if (layout == QLatin1String("waixian")) {
      text += station + QLatin1Char(',') + points.join(QLatin1Char(',')) + QLatin1Char('\n');
    } else if (layout == QLatin1String("BEGIN")) {
      text += QStringLiteral("BEGIN,%1:%2\n").arg(station).arg(i + 1);
      for (const QString& p : points) text += p + QStringLiteral(",\n");
    } else {
      text += station + QLatin1Char('\n') + points.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
  }
  return text;
}

TEST(TextLayoutWorkers, TinyBatchesAndSeveralWorkersWriteWhatOneWorkerWrites) {
  constexpr int kSections = 60;
  const struct {
    const char* name;
    int brokenAt;  // the section with a "+" in a distance
    int asked;     // questions answered Ignore before one answered `last`; -1: all of them Ignore
    Answer last;
  } endings[] = {
      {"to the end of the data", kSections, -1, Answer::Ok},
      {"a fault mid-file", 40, -1, Answer::Ok},
      {"a question mid-file answered Retry", kSections, 23, Answer::Retry},
      {"a question mid-file answered Abort", kSections, 30, Answer::Abort},
  };
  for (const char* method : {"waixian", "waixian_sx", "BEGIN"}) {
    for (const auto& ending : endings) {
      SCOPED_TRACE(std::string(method) + ", " + ending.name);
      int answers = 0;
      const QString text = File(method, kSections, ending.brokenAt, answers);
      if (ending.asked >= 0) answers = ending.asked;
      const RunResult one = RunLayout(method, text, answers, 512, 1, ending.last);
      EXPECT_EQ(one.answersLeft, 0u);
      // Only a run that reaches the end of the data writes; a fault or an answer that ends the run
      // leaves no output, however far the workers had got.
      if (ending.asked < 0) {
        EXPECT_EQ(one.ccl.count(QLatin1Char('\n')), ending.brokenAt < kSections ? 0 : kSections);
        EXPECT_EQ(one.messages.size(), answers + 1);  // every question, then the end of the data or the fault
      } else {
        EXPECT_EQ(one.messages.size(), answers + 1);  // the last question ends the run
        EXPECT_TRUE(one.ccl.isEmpty());
      }
      for (const auto& [batch, workers] : {std::pair<size_t, unsigned>{1, 3}, {2, 4}, {3, 2}, {7, 5}}) {
        SCOPED_TRACE(testing::Message() << batch << " a batch, " << workers << " workers");
        const RunResult many = RunLayout(method, text, answers, batch, workers, ending.last);
        EXPECT_EQ(many.ccl, one.ccl);
        EXPECT_EQ(many.second, one.second);
        EXPECT_EQ(many.messages, one.messages);
        EXPECT_EQ(many.port, one.port);
        EXPECT_EQ(many.fields, one.fields);
        EXPECT_EQ(many.answersLeft, 0u);
      }
    }
  }
}

// A section with a point at 0 is taken whole; the same section without one goes through the checks
// point by point (its question answered Ignore, then the summary). Both leave the fields their last
// point (and a one-character code anywhere) leaves.
TEST(TextLayoutWorkers, WholeSectionsLeaveTheFieldsOfTheirPoints) {
  const char* const endings[] = {"7.5,81", "7.5zdm,81", "7.5j,81", "7.5x,81p"};
  const char* const before[] = {"", "-2j,80,", "-2zdm,80,", "-2,80,"};
  for (const char* method : {"waixian", "BEGIN"}) {
    for (const char* b : before) {
      for (const char* e : endings) {
        SCOPED_TRACE(std::string(method) + ": " + b + "0/1," + e);
        const auto file = [&](const char* middle) {
          const QString points = QString::fromUtf8(b) + QString::fromUtf8(middle) + QString::fromUtf8(e);
          if (QLatin1String(method) == QLatin1String("waixian")) return QStringLiteral("0+100,") + points + '\n';
          const QStringList fields = points.split(QLatin1Char(','));
          QString text = QStringLiteral("BEGIN,0+100:1\n");
          for (qsizetype i = 0; i + 1 < fields.size(); i += 2) text += fields[i] + ',' + fields[i + 1] + ",\n";
          return text;
        };
        const RunResult whole = RunLayout(method, file("0,80.5,"), 0, 512, 2);
        const RunResult checked = RunLayout(method, file("1,80.5,"), 2, 512, 2);
        ASSERT_EQ(checked.messages.size(), 3);  // no zero point, the summary, the end of the data
        EXPECT_EQ(whole.messages.size(), 1);
        EXPECT_EQ(whole.fields.mid(4), checked.fields.mid(4));
        EXPECT_EQ(whole.fields.mid(0, 3), checked.fields.mid(0, 3));
      }
    }
  }
}

}  // namespace
}  // namespace velmora
