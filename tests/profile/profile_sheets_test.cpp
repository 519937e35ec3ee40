/*
 * Checks the sheet count of a profile drawing against a table of lengths, sheet sizes and paper
 * widths. Each row goes through both counting functions, which must agree, and a second test
 * covers inputs that yield no count.
 */
#include "drawing/profile_sheets.h"

#include <vector>

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct Case {
  const char* what;
  double start, end;
  // Only "y" asks for the title block; the tests compare it as a std::string, so by content and
  // not by pointer.
  const char* flag;
  float sheet;
  double factor;
  float paperWidth;
  int expected;
};

TEST(ProfileSheets, CountsFullSheetsAndRoomForTheTitleBlock) {
  // With a title block, 0 to 350 on 200 sheets leaves 150 on the second; 267 - 150 = 117 is under
  // 170, so a third is added.
  const std::vector<Case> cases{
      {"room 117 < 170, title block", 0, 350, "y", 200, 1, 267, 3},
      {"room 117 < 170, none", 0, 350, "n", 200, 1, 267, 2},
      {"room 700 >= 170", 0, 1000, "y", 300, 1, 800, 4},
      {"room 700 >= 170, none", 0, 1000, "n", 300, 1, 800, 4},
      {"exactly two sheets, title block", 0, 1000, "y", 500, 1, 800, 3},
      {"exactly two sheets, none", 0, 1000, "n", 500, 1, 800, 2},
      {"room exactly 170", 0, 100, "y", 300, 1, 270, 1},
      {"room just under 170", 0, 100.5, "y", 300, 1, 270, 2},
      {"L = 0, wide paper", 50, 50, "y", 300, 1, 390, 1},
      {"L = 0, narrow paper", 50, 50, "y", 300, 1, 160, 2},
      {"L = 0, narrow paper, none", 50, 50, "n", 300, 1, 160, 1},
      {"negative L: n = -1, r = 200", 100, 0, "y", 300, 1, 390, 0},
      {"negative L, narrow paper", 100, 0, "y", 300, 1, 300, 1},
      {"scale 1:2000 halves the length", 0, 1200, "y", 300, 0.5, 390, 3},
  };
  for (const Case& c : cases) {
    // No row expects -99, so an output left unwritten fails the comparison.
    int16_t count = -99;
    ASSERT_TRUE(ComputeProfileSheets(c.start, c.end, c.flag == std::string("y"), c.sheet, c.factor, c.paperWidth,
                                     count))
        << c.what;
    EXPECT_EQ(count, c.expected) << c.what;
    int16_t again = -99;
    ASSERT_TRUE(ComputeProfileSheetsForSections(c.start, c.end, c.flag == std::string("y"), c.sheet, c.factor,
                                                c.paperWidth, again));
    EXPECT_EQ(again, c.expected) << c.what;
  }
}

// A sheet length of 0 or less (or a count beyond 16 bits) gives no count and never divides.
TEST(ProfileSheets, NoCountForANonPositiveSheetLength) {
  for (const float sheet : {0.0f, -300.0f}) {
    int16_t count = 7;
    EXPECT_FALSE(ComputeProfileSheets(0, 1000, true, sheet, 1, 390, count)) << sheet;
    EXPECT_EQ(count, 7);
  }
  int16_t count = 7;
  // 1e9 / 300 is about 3.3 million sheets, beyond the int16_t limit of 32767; the 7 must survive.
  EXPECT_FALSE(ComputeProfileSheets(0, 1e9, true, 300, 1, 390, count));
  EXPECT_EQ(count, 7);
}

}  // namespace
}  // namespace velmora
