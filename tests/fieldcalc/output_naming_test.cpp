/*
 * Checks how a chosen file's name turns into the name of its .ccl result, and how an output name
 * is recognised as the input file itself. The naming cases run through one table, each with the
 * list of endings that may be cut; the comparison works on a file made in a temporary directory.
 */
#include "fieldcalc/output_naming.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

const std::vector<QStringList> kDialogCuts = {
    {".txt", ".csv", ".ccl", ".hsy", ".cgl", ".hdm", ".xls"}, {".hd"}, {".xlsx"}};
// Without .cgl here, X.cgl keeps its ending and becomes X.cgl.ccl, where the dialog list gives
// X.ccl.
const std::vector<QStringList> kLevellingCuts = {{".txt", ".csv", ".ccl", ".hdm"}};

TEST(OutputNaming, CclResultNames) {
  const struct {
    const char* chosen;
    const std::vector<QStringList>* cuts;
    const char* expected;  // "" when refused
  } cases[] = {
      {"D:\\data\\X原始.txt", &kDialogCuts, "D:\\data\\X.ccl"},
      {"D:\\data\\X横断面原始数据.txt", &kLevellingCuts, "D:\\data\\X横断面数据.ccl"},
      {"D:\\data\\X 原始 数据.TXT", &kDialogCuts, "D:\\data\\X数据.ccl"},     // blanks around the word go
      {"D:\\原始\\X.txt", &kDialogCuts, "D:\\原始\\X.ccl"},                   // a folder keeps the word
      {"/home/s/原始/X原始.csv", &kDialogCuts, "/home/s/原始/X.ccl"},         // either separator
      {"X原始原始.txt", &kDialogCuts, "X原始.ccl"},                           // the first one only, no folder
      {"D:\\data\\X.hd", &kDialogCuts, "D:\\data\\X.ccl"},
      {"D:\\data\\X.HD", &kDialogCuts, "D:\\data\\X.ccl"},
      {"D:\\data\\X.xlsx", &kDialogCuts, "D:\\data\\X.ccl"},
      {"D:\\data\\X.xls", &kDialogCuts, "D:\\data\\X.ccl"},
      {"D:\\data\\X.cgl", &kDialogCuts, "D:\\data\\X.ccl"},
      {"D:\\data\\X.cgl", &kLevellingCuts, "D:\\data\\X.cgl.ccl"},
      {"D:\\data\\X.dat", &kDialogCuts, "D:\\data\\X.dat.ccl"},
      {"D:\\data\\X.ccl", &kDialogCuts, "D:\\data\\X.ccl"},
      {"D:\\data\\X.ccl.ccl", &kDialogCuts, ""},
      {"D:\\data\\X.ccl.ccl", &kLevellingCuts, ""},
      {"D:\\data\\X.ccl.txt", &kDialogCuts, ""},
  };
  for (const auto& c : cases) {
    const std::optional<QString> r = CclResultName(QString::fromUtf8(c.chosen), *c.cuts);
    // An empty expected text means a refusal: X.ccl.txt loses .txt, and adding .ccl to the X.ccl
    // left over would double the ending.
    if (*c.expected == 0) {
      EXPECT_FALSE(r.has_value()) << c.chosen;
    } else {
      // Stops here on an empty result, since the next line dereferences it.
      ASSERT_TRUE(r.has_value()) << c.chosen;
      EXPECT_EQ(*r, QString::fromUtf8(c.expected)) << c.chosen;
    }
  }
}

TEST(OutputNaming, OutputIsInputComparesFiles) {
  test::TempDir dir;
  test::WriteGbk(dir.path("X.ccl"), "0+000,0p\n");
  EXPECT_TRUE(OutputIsInput(dir.path("X.ccl"), dir.path("X.ccl")));
  // The two names differ as text, so comparing strings alone would miss that both lead to one
  // file.
  EXPECT_TRUE(OutputIsInput(dir.path("./X.ccl"), dir.path("X.ccl")));
  EXPECT_FALSE(OutputIsInput(dir.path("X.cgh"), dir.path("X.ccl")));
  EXPECT_FALSE(OutputIsInput(QString(), dir.path("X.ccl")));
}

}  // namespace
}  // namespace velmora
