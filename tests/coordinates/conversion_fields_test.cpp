// The field splitting the conversion readers share: a line as a reader sees it (written as GBK bytes
// and read back) cut at its commas.
#include <gtest/gtest.h>

#include "coordinates/conversion_readers.h"
#include "conversion_support.h"

namespace velmora {
namespace {

struct SplitCase {
  QString line;
  int first;        // the comma that ends the first of the three fields asked for
  QString kept;     // the three fields joined by "|"; a field not stored stays "-"
  int missing;      // what TakeFields returns
};

TEST(ConversionFields, TakeFieldsCutsAtCommasInOrder) {
  const SplitCase cases[] = {
      {u"a,b,c,"_qs, 1, u"a|b|c"_qs, 0},                   // a trailing comma ends the last field
      {u"a,b,c"_qs, 1, u"a|b|-"_qs, 3},                    // the text after the last comma is no field
      {u",,,"_qs, 1, u"||"_qs, 0},                         // empty fields
      {u"  a  ,  b  ,c ,"_qs, 1, u"a|b  |c "_qs, 0},      // field 1 trimmed, the others lose leading blanks
      {u"x,y,a,b,c,d"_qs, 3, u"a|b|c"_qs, 0},              // from a later comma
      {u"a,b"_qs, 2, u"-|-|-"_qs, 2},                      // the first comma asked for is missing
      {u""_qs, 1, u"-|-|-"_qs, 1},
      {u"点1,高程点, 100.5,其他"_qs, 1, u"点1|高程点|100.5"_qs, 0},
      {u"点1，高程点,1"_qs, 1, u"点1，高程点|-|-"_qs, 2},  // a full-width comma is text
  };
  for (const SplitCase& c : cases) {
    test::ReaderCase r(c.line);
    r.run.readLine();
    FieldCutter cut(r.run.LineText);
    QString a = u"-"_qs, b = u"-"_qs, d = u"-"_qs;
    EXPECT_EQ(TakeFields(cut, c.first, {&a, &b, &d}), c.missing) << c.line.toStdString();
    EXPECT_EQ(a + u"|"_qs + b + u"|"_qs + d, c.kept) << c.line.toStdString();
  }
}

TEST(ConversionFields, ASkippedFieldIsTestedButNotKept) {
  test::ReaderCase r(u"a,b,c,"_qs);
  r.run.readLine();
  FieldCutter cut(r.run.LineText);
  QString a, c;
  EXPECT_EQ(TakeFields(cut, 1, {&a, nullptr, &c}), 0);
  EXPECT_EQ(a + u"|"_qs + c, u"a|c"_qs);
  EXPECT_EQ(TakeFields(cut, 1, {nullptr, nullptr, nullptr, &a}), 4);
  EXPECT_EQ(a, u"a"_qs);
}

}  // namespace
}  // namespace velmora
