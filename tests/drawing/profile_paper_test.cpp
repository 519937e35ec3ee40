/*
 * Checks the drawable size worked out for a paper name and orientation, and the first two lines of
 * the profile report: the title and the names of the rows that get a column. The sizes are changed
 * in place, while the header is written to a temporary file and compared byte for byte.
 */
#include "drawing/profile_paper.h"
#include "drawing/profile_report.h"

#include <gtest/gtest.h>

#include "platform/text_writer.h"
#include "support/test_files.h"

namespace velmora {
namespace {

TEST(ProfilePaperSize, DrawableSizes) {
  struct Case {
    const char* paper;
    const char* orientation;
    float inW, inH, outW, outH;
  };
  // A "zdy" size is worked out from the values passed in: 42 by 29.7 gives 390 by 277, as A3 "h"
  // does, and "z" does not turn it. Without an orientation even "zdy" stays as it was.
  const Case cases[] = {
      {"A4", "z", 0, 0, 180, 277},       {"A4", "h", 0, 0, 267, 190},     {"A1", "h", 0, 0, 810, 574},
      {"A0", "h", 0, 0, 1153, 820},      {"A0", "z", 0, 0, 805, 1168},    {"A2", "z", 0, 0, 390, 574},
      {"A3", "h", 0, 0, 390, 277},       {"zdy", "h", 42, 29.7f, 390, 277}, {"zdy", "z", 42, 29.7f, 390, 277},
      // Outside the table nothing changes.
      {"a4", "z", 12, 34, 12, 34},       {"A4", "", 12, 34, 12, 34},      {"zdy", "", 42, 29.7f, 42, 29.7f},
      {"A5", "h", 12, 34, 12, 34},
  };
  for (const Case& c : cases) {
    // Fresh copies for each case, as the function writes its results over its inputs.
    float w = c.inW, h = c.inH;
    ProfilePaperSize(QString::fromLatin1(c.paper), QString::fromLatin1(c.orientation), w, h);
    EXPECT_EQ(w, c.outW) << c.paper << c.orientation;
    EXPECT_EQ(h, c.outH) << c.paper << c.orientation;
  }
}

// Fills the table from index 1, since i is raised before the first write; entry 0 stays empty.
// There is no bounds check, so a caller must not list more rows than the table holds.
ProfileRowTable Rows(std::initializer_list<std::pair<const char*, const char*>> rows) {
  ProfileRowTable t;
  int i = 0;
  for (const auto& [name, code] : rows) {
    ++i;
    t.ProfileRowNames[static_cast<size_t>(i)] = QString::fromUtf8(name);
    t.ProfileRowCodes[static_cast<size_t>(i)] = QString::fromUtf8(code);
  }
  t.ProfileRowCount = static_cast<int16_t>(i);
  return t;
}

// The bytes are read only after commit(). The checks are EXPECT because ASSERT needs a function
// that returns void.
QByteArray Header(const QString& title, const ProfileRowTable& rows) {
  test::TempDir dir;
  const QString path = dir.path(QStringLiteral("a(纵断成果表).csv"));
  TextWriter out;
  EXPECT_TRUE(out.open(path));
  WriteProfileReportHeader(out, title, rows);
  EXPECT_TRUE(out.commit());
  return test::ReadBytes(path);
}

TEST(ProfileReportHeader, ListsTheStationAndElevationRows) {
  const QString title = QStringLiteral("D:\\测量\\渠道 1.ccl");
  // The plan-sketch row and a lower-case code get no column.
  const ProfileRowTable rows = Rows({{"桩号", "ZH"}, {"平面略图", "PMLT"}, {"地面高程", "D"}, {"设计", "dx"},
                                     {"堤顶高程", "DX"}});
  EXPECT_TRUE(test::SameBytes(Header(title, rows),
                              test::ReadBytes(test::DataPath(VELMORA_TEST_DATA, QStringLiteral("report_header.csv")))));
  // The plan-sketch row last: the same line, ended right after the last listed name.
  const ProfileRowTable last = Rows({{"桩号", "ZH"}, {"地面高程", "D"}, {"堤顶高程", "DX"}, {"平面略图", "PMLT"}});
  // Equal bytes mean that a skipped last row leaves no trailing comma.
  EXPECT_EQ(Header(title, last), Header(title, rows));
}

TEST(ProfileReportHeader, EveryListedCodeAndNoListedRow) {
  const ProfileRowTable all = Rows({{"a", "ZH"}, {"b", "DX"}, {"c", "M"}, {"d", "MM"}, {"e", "S"}, {"f", "D"},
                                    {"g", "ZDM"}, {"h", "YDM"}, {"i", "ZDX"}, {"j", "YDX"}, {"k", "ZPJ"},
                                    {"l", "YPJ"}, {"m", "JJ"}, {"n", "LJJ"}, {"o", "0"}});
  // The first twelve codes get a column; JJ, LJJ and "0" do not.
  EXPECT_EQ(Header(QStringLiteral("t"), all), QByteArray("t\r\na,b,c,d,e,f,g,h,i,j,k,l\r\n"));
  // With no column at all the second line is still written, empty but ended.
  EXPECT_EQ(Header(QStringLiteral("t"), Rows({{"平面略图", "PMLT"}})), QByteArray("t\r\n\r\n"));
  // A count beyond the table (a hand-edited row file) reads the rows the table holds.
  ProfileRowTable wide = Rows({{"a", "ZH"}});
  wide.ProfileRowCount = 99;
  EXPECT_EQ(Header(QStringLiteral("t"), wide), QByteArray("t\r\na\r\n"));
}

}  // namespace
}  // namespace velmora
