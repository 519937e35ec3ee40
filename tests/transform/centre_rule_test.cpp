// Sections whose distances are measured from the centre stake, with K stored as 1 or as the true
// position, beside a section measured from its leftmost point: every conversion target, the
// elevation shift's companion, the left-right swap and the merge put the centre on the point at 0
// and write every section.
#include <gtest/gtest.h>

#include "conversion_support.h"
#include "support/test_files.h"
#include "support/transform_runs.h"
#include "transform/elevation_shift.h"
#include "transform/result_swap.h"

namespace velmora::test {
namespace {

const QString kEndTitle = QStringLiteral("格式转换结束!");
const QString kTitleBar = QStringLiteral("数据格式转换提示|");

// Three sections of one shape (a centre 0.20 m above both neighbours, 5 m either side): K stored as
// 1, K stored as its true position, and distances from the leftmost point.
const QString kBothKinds = QStringLiteral(
    "0+100,3,1,-5,95.00,0,95.20,5,95.10,SZY,1,2\n"
    "0+200,3,2,-5,96.00,0,96.20,5,96.10,SZY,1,2\n"
    "0+300,3,2,0,97.00,5,97.20,10,97.10,SZY,1,2\n");

// Every target holds the three sections, each with its centre on the point at 0 (the expected files
// were read line by line: K 2, offsets -5/0/5, the "dx" mark on the second point).
TEST(CentreRule, EveryConversionTarget) {
  for (const char* t : {"hsy", "cgh", "shd", "tysj", "shu", "heng", "nky", "nkyhd", "djgd", "begin", "hdm"}) {
    SCOPED_TRACE(t);
    ConversionRun r(QStringLiteral("ccl"), kBothKinds, QString::fromLatin1(t));
    r.run();
    EXPECT_TRUE(FilesEqual(r.path(QStringLiteral("out.txt")),
                           DataPath(VELMORA_TEST_DATA, QStringLiteral("expected/centre_to_%1.txt").arg(QLatin1String(t)))));
    EXPECT_EQ(r.messages(), QStringList{kEndTitle + QStringLiteral("|计算数据终点桩号 : 0+300\r数据存盘文件名 ") +
                                        r.job.SaveFileName + QStringLiteral("\r")});
  }
}

TEST(CentreRule, PerSectionFilesAndACentrePastThePoints) {
  ConversionRun gsy(QStringLiteral("ccl"), kBothKinds, QStringLiteral("gsy"));
  gsy.run();
  for (const char* name : {"0+100.txt", "0+200.txt", "0+300.txt"}) {
    // Point 2 of each file lies 5 m from the leftmost point: distances are measured from there.
    EXPECT_TRUE(gsy.out(QString::fromLatin1(name)).section(u'\n', 1, 1).startsWith(QStringLiteral(" 2 ,5.0,9"))) << name;
  }

  // No point at 0: K stored plus the negatives lies past the points; the run names the section and
  // stops, and writes nothing (the section before it included).
  ConversionRun off(QStringLiteral("ccl"),
                    QStringLiteral("0+100,3,2,0,95.00,5,95.20,10,95.10,SZY,1,2\n0+200,2,2,-5,96.00,5,96.10,SZY,1,2\n"),
                    QStringLiteral("hsy"));
  off.run();
  EXPECT_EQ(off.messages(), QStringList{kTitleBar + QStringLiteral("断面 0+200 的中桩序号 3 不在 1 到 2 之间。转换停止。")});
  EXPECT_EQ(off.out(), QString());
}

// One section, one centre, through one reader of each family (the standard file, the general file,
// the centre-relative file, the reclamation file): the hsy target writes the centre it took as K and
// the offsets from it. A wall at the centre gives two points at 0, and the stored K says which is
// the centre; a section with every distance negative takes its stored K when it is above 1, else its
// rightmost point; the reclamation layout stores no K and takes the rule with K = 1.
TEST(CentreRule, OneSectionOneCentreInEveryReader) {
  struct Case {
    const char* what;
    const char* source;
    const char* text;
    const char* written;  // the hsy section, or the stop message
  } cases[] = {
      {"two at 0, K on the first", "ccl", "0+000,4,2,-5,95.10,0,94.00,0,95.20,5,95.05,SZY,1,2\n",
       "0+000, 4 , 2 ,-5.0,95.10,0.0,94.00,0.0,95.20,5.0,95.05\n"},
      {"two at 0, K on the second", "ccl", "0+000,4,3,-5,95.10,0,94.00,0,95.20,5,95.05,SZY,1,2\n",
       "0+000, 4 , 3 ,-5.0,95.10,0.0,94.00,0.0,95.20,5.0,95.05\n"},
      {"two at 0, K on the second", "hsy", "0+000,4,3,-5,95.10,0,94.00,0,95.20,5,95.05\n",
       "0+000, 4 , 3 ,-5.0,95.10,0.0,94.00,0.0,95.20,5.0,95.05\n"},
      {"two at 0 from the left, K on the second", "cgh", "0+000,4,3,0,95.10,5,94.00,5,95.20,10,95.05\n",
       "0+000, 4 , 3 ,-5.0,95.10,0.0,94.00,0.0,95.20,5.0,95.05\n"},
      {"all negative, K on the last", "ccl", "0+000,3,3,-10,80,-5,81,-2,82,SZY,1,2\n",
       "0+000, 3 , 3 ,-8.0,80.00,-3.0,81.00,0.0,82.00\n"},
      {"all negative, K on the first", "ccl", "0+000,3,1,-10,80,-5,81,-2,82,SZY,1,2\n",
       "0+000, 3 , 3 ,-8.0,80.00,-3.0,81.00,0.0,82.00\n"},
      {"all negative, K on the last", "hsy", "0+000,3,3,-10,80,-5,81,-2,82\n",
       "0+000, 3 , 3 ,-8.0,80.00,-3.0,81.00,0.0,82.00\n"},
      {"all negative, K on a middle point", "cgh", "0+000,3,2,-10,80,-5,81,-2,82\n",
       "0+000, 3 , 2 ,-5.0,80.00,0.0,81.00,3.0,82.00\n"},
      {"all negative, no K", "nky", "0+000,82,3\n-10,80\n-5,81\n-2,82\n",
       "0+000, 3 , 3 ,-8.0,80.00,-3.0,81.00,0.0,82.00\n"},
      {"two at 0, no K: the first", "nky", "0+000,94,4\n-5,95.10\n0,94.00\n0,95.20\n5,95.05\n",
       "0+000, 4 , 2 ,-5.0,95.10,0.0,94.00,0.0,95.20,5.0,95.05\n"},
      {"K off the points", "ccl", "0+000,4,3,-10,80,-5,81,5,82,10,83,SZY,1,2\n",
       "断面 0+000 的中桩序号 5 不在 1 到 4 之间。转换停止。"},
      {"K off the points", "cgh", "0+000,4,5,-10,80,-5,81,5,82,10,83\n",
       "断面 0+000 的中桩序号 5 不在 1 到 4 之间。转换停止。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + ": " + c.what);
    ConversionRun r(QString::fromLatin1(c.source), QString::fromLatin1(c.text), QStringLiteral("hsy"));
    r.ui.answer(Answer::Ignore);  // the reclamation file's missing zero point, asked and passed
    r.run();
    const QString written = QString::fromUtf8(c.written);
    if (written.startsWith(QStringLiteral("0+000"))) {
      EXPECT_EQ(r.out(), written);
      EXPECT_TRUE(r.messages().back().startsWith(kEndTitle)) << r.messages().join(u'\n').toStdString();
    } else {
      EXPECT_EQ(r.messages().back(), kTitleBar + written);
    }
  }
}

// A section with every distance negative that stores its true K (the rightmost point) is no fault:
// the swap and the shift place it like the conversion, instead of stopping at "中桩序号 6".
TEST(CentreRule, EveryDistanceNegativeInTheSwapAndTheShift) {
  const QString text = QStringLiteral("0+000,3,3,-10,80,-5,81,-2,82,SZY,1,2\n");
  {
    TempDir dir;
    AppState state;
    ScriptedUi ui;
    WriteGbk(dir.path(QStringLiteral("in.txt")), text);
    ResultSwapBoxes b;
    b.InputFileName = dir.path(QStringLiteral("in.txt"));
    b.SaveFileName = dir.path(QStringLiteral("out.txt"));
    b.StartStationText = QStringLiteral("0+000");
    b.EndStationText = QStringLiteral("30+000");
    fuzz::RunResultSwap(b, state, ui);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_FALSE(ui.messages()[0].text.contains(QStringLiteral("中桩序号"))) << ui.messages()[0].text.toStdString();
    // Mirrored: the old rightmost point (the centre) is now the first.
    EXPECT_TRUE(ReadGbk(dir.path(QStringLiteral("out.txt"))).startsWith(QStringLiteral("0+000, 3 , 1 ,")))
        << ReadGbk(dir.path(QStringLiteral("out.txt"))).toStdString();
  }
  {
    struct NoPort : ShiftPort {
      void clearFileBoxes() override {}
    } port;
    TempDir dir;
    AppState state;
    ScriptedUi ui;
    WriteGbk(dir.path(QStringLiteral("in.ccl")), text);
    ElevationShiftBoxes b;
    b.InputFileName = dir.path(QStringLiteral("in.ccl"));
    b.SaveFileName = dir.path(QStringLiteral("out.ccl"));
    b.StartStationText = QStringLiteral("0+000");
    b.EndStationText = QStringLiteral("30+000");
    b.ElevationShiftText = QStringLiteral("1");
    fuzz::RunElevationShift(b, state, ui, port);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_FALSE(ui.messages()[0].text.contains(QStringLiteral("中桩序号"))) << ui.messages()[0].text.toStdString();
    EXPECT_EQ(ReadGbk(dir.path(QStringLiteral("out.cgh"))), QStringLiteral("0+000, 3 , 3 ,0.0,81.00,5.0,82.00,8.0,83.00\n"));
  }
}

}  // namespace
}  // namespace velmora::test
