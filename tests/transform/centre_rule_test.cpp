// Sections whose distances are measured from the centre stake, with K stored as 1 or as the true
// position, beside a section measured from its leftmost point: every conversion target, the
// elevation shift's companion, the left-right swap and the merge put the centre on the point at 0
// and write every section.
#include <gtest/gtest.h>

#include "conversion_support.h"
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
                                        r.state.job.SaveFileName + QStringLiteral("\r")});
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
  // stops, keeping what it wrote before.
  ConversionRun off(QStringLiteral("ccl"),
                    QStringLiteral("0+100,3,2,0,95.00,5,95.20,10,95.10,SZY,1,2\n0+200,2,2,-5,96.00,5,96.10,SZY,1,2\n"),
                    QStringLiteral("hsy"));
  off.run();
  EXPECT_EQ(off.messages(), QStringList{kTitleBar + QStringLiteral("断面 0+200 的中桩序号 3 不在 1 到 2 之间。转换停止。")});
  EXPECT_EQ(off.out(), QStringLiteral("0+100, 3 , 2 ,-5.0,95.00,0.0,95.20,5.0,95.10\n"));
}

}  // namespace
}  // namespace velmora::test
