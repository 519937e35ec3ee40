// A levelling field book whose stations step back: the computation (jisuan), the height-difference
// tool (gaochazg) and the check (form2) refuse it before they write or show a section, naming both
// stations and the book; a book in order, a station measured twice and a station stepping back below
// the start go through. The look itself (FieldBookStepsBack) reads the records as the runs cut them.
#include <gtest/gtest.h>

#include <string>

#include "fieldcalc/level_sections.h"
#include "platform/gbk.h"
#include "row_runs.h"
#include "support/test_files.h"
#include "support/tool_table.h"

namespace velmora {
namespace {

const fuzz::ToolRow& RowNamed(const char* name) {
  for (const fuzz::ToolRow& row : fuzz::ToolTable()) {
    if (std::string(row.name) == name) return row;
  }
  ADD_FAILURE() << "no row " << name;
  return fuzz::ToolTable().front();
}

QString Section(const char* station, const char* distance = "5") {
  return QStringLiteral("%1,88.88,1.35,0,1.35,%2,1.50p\n").arg(QLatin1String(station), QLatin1String(distance));
}

QString StepsBack(const QString& low, const QString& high, const QString& cannot, const QString& book) {
  return QStringLiteral("桩号 %1 小于它前面的桩号 %2：数据文件中的桩号应由小到大排列，%3。请检查文件%4")
      .arg(low, high, cannot, book);
}

// Each tool on each book: refused naming `low` after `high` with its own words, nothing written (its
// outputs of another day left as they were) and no section shown; or taken as the seed is.
TEST(FieldBookOrder, EveryLevellingToolRefusesStationsSteppingBack) {
  struct Tool {
    const char* row;
    const char* cannot;
  };
  const Tool tools[] = {{"jisuan", "不能计算"}, {"gaochazg", "不能计算"}, {"form2", "不能检查"}};
  struct Case {
    const char* what;
    QString book;
    const char* start;
    const char* end;
    const char* low;  // empty: the book goes through
    const char* high;
  };
  const Case cases[] = {
      {"descending", Section("0+100") + Section("0+050") + Section("0+000"), "0+000", "10+000", "0+050", "0+100"},
      {"the end between the two", Section("0+100") + Section("0+050"), "0+000", "0+070", "0+050", "0+100"},
      {"a step back after the end station", Section("0+000") + Section("0+050") + Section("0+100") + Section("0+020"),
       "0+000", "0+050", "0+020", "0+100"},
      {"after a marker record and a coded station",
       Section("0+000") + Section("0+050zdm") + QStringLiteral("0+025,PP\n"), "0+000", "10+000", "0+025", "0+050zdm"},
      {"before the origin", Section("0+000") + Section("0-050"), "0-100", "10+000", "0-050", "0+000"},
      {"in order", Section("0+000") + Section("0+050"), "0+000", "10+000", "", ""},
      {"measured twice", Section("0+000") + Section("0+050") + Section("0+050", "6"), "0+000", "0+050", "", ""},
      {"below the start", Section("0+000") + Section("0+100") + Section("0+020"), "0+050", "10+000", "", ""},
  };
  for (const Tool& tool : tools) {
    const fuzz::ToolRow& row = RowNamed(tool.row);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(tool.row) + ", " + c.what);
      const test::Outcome o =
          test::RunRow(row, EncodeGbk(QString(c.book).replace(QLatin1String("\n"), QLatin1String("\r\n"))), true,
                       QLatin1String(c.start), QLatin1String(c.end));
      if (*c.low == 0) {
        EXPECT_TRUE(o.succeeded(row)) << o.shown();
        continue;
      }
      EXPECT_FALSE(o.succeeded(row)) << o.shown();
      EXPECT_EQ(o.after, o.before) << o.shown();
      EXPECT_EQ(o.messages.size(), 1) << o.shown();
      if (o.messages.isEmpty()) continue;
      EXPECT_EQ(o.messages.front(), StepsBack(QLatin1String(c.low), QLatin1String(c.high),
                                              QString::fromUtf8(tool.cannot), o.input));
    }
  }
}

// The look on its own: records cut as the runs cut them, so that a number is never taken for a
// station, and the look ends without a word where the book stops making records.
TEST(FieldBookOrder, LookReadsRecordsAsTheRunsCutThem) {
  struct Case {
    const char* what;
    QString book;
    bool centreStake;
    const char* low;  // empty: no refusal
    const char* high;
  };
  const Case cases[] = {
      {"an empty line ends the book for every tool", Section("0+100") + QStringLiteral("\n") + Section("0+050"), true,
       "", ""},
      {"a marker record ends at its marker", QStringLiteral("0+100,PP\n") + Section("0+050"), true, "0+050",
       "0+100"},
      {"a virtual centre stake: the backsight follows the station",
       QStringLiteral("0+100,1.3,0,1.3p\n0+050,1.4,0,1.4p\n"), false, "0+050", "0+100"},
      {"the same book read with a centre stake runs into a station", QStringLiteral("0+100,1.3,0,1.3p\n0+050,1.4,0,1.4p\n"),
       true, "", ""},
      {"a record without its p", QStringLiteral("0+100,88,1.3,0,1.3\n") + Section("0+050"), true, "", ""},
      {"a station without + or -", Section("0+100") + Section("50"), true, "", ""},
      {"a record split over lines", QStringLiteral("0+100,88,1.3,\n0,1.3,\n5,1.2p\n") + Section("0+050"), true,
       "0+050", "0+100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const QString book = dir.path(QStringLiteral("book.txt"));
    test::WriteGbk(book, c.book);
    const QString refusal = FieldBookStepsBack(book, 0, QStringLiteral("不能检查"), c.centreStake);
    if (*c.low == 0) {
      EXPECT_EQ(refusal, QString());
      continue;
    }
    EXPECT_EQ(refusal, StepsBack(QLatin1String(c.low), QLatin1String(c.high), QStringLiteral("不能检查"), book));
  }
}

}  // namespace
}  // namespace velmora
