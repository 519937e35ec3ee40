/*
 * Runs the boundary point job on small inputs and checks the messages, the CSV table and the DXF
 * drawing it leaves. Each block builds its own AlignmentRun, which carries the job, state,
 * scripted UI and port, and hands these to BoundaryPointTable before reading a result. The full
 * drawing is compared with a golden file, read back through ezdxf and then searched as entity
 * texts. The later tests take the line mode, inputs too short for circles, and refusals.
 */
#include "alignment/boundary_point_table.h"

#include <QFile>

#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/file_messages.h"

#include "alignment_test_util.h"
#include "drawing/dxf_test_util.h"

namespace velmora {
namespace {

using test::AlignmentRun;

QString Data(const char* name) { return test::DataPath(VELMORA_TEST_DATA, QString::fromUtf8(name)); }

// The two coordinates are drawing x, then y. R420 on J2 is the one radius here and accounts for
// the count of 1 in the expected warning.
const QString kPoints = QStringLiteral("J1,,100,200,0\nJ2,R420,150,260,0\nJ3,,220,240,0\nJ4,,260,180,0\n");

TEST(BoundaryPointTable, TableAndDrawing) {
  AlignmentRun r(kPoints, "DAT", "jiezhidian_csv");
  BoundaryPointTable(r.job, r.state, r.ui, r.port);
  ASSERT_EQ(r.messages(),
            (QStringList{u"折点成果计算！|折线模式下发现有圆曲线半径输入，共计： 1个。\r\n成果是否正确，请检查文件或参数选项！"_qs,
                         u"根据坐标反算折角、里程结束！|共连接界址点点数 ： 4 个，已形成文件：\r\n"_qs +
                             r.job.SaveFileName}));
  EXPECT_EQ(r.port.cleared, 1);
  EXPECT_TRUE(test::FilesEqual(r.job.SaveFileName, Data("boundary.csv")));
  EXPECT_FALSE(QFile::exists(r.job.AuxFileName));
  EXPECT_TRUE(test::MatchesGolden(r.dxf(), QStringLiteral("boundary.dxf")));
  EXPECT_TRUE(test::EzdxfReadsBack(r.dxf()));
  const QStringList e = test::EntityTextsOfFile(r.dxf());
  EXPECT_EQ(e.filter(u"POLYLINE 8=界址点表").size(), 4 + 2 + 4);
  EXPECT_EQ(e.filter(u"TEXT 8=界址点表").size(), 4 + 12);
  // Four points give two circles, while the one- and two-point inputs further down give none: the
  // count fits the points between the first and the last, 4 - 2.
  EXPECT_EQ(e.filter(u"CIRCLE 8=zjdcircle").size(), 2);
  EXPECT_EQ(e.filter(u"TEXT 8=jzdname").size(), 4);
  // J1 lies at x 100, y 200; its label stands 4 to the right and 2.5 below.
  EXPECT_TRUE(e.filter(u"1=J1").filter(u"jzdname").first().contains(u"10=104 20=197.5"));
  EXPECT_EQ(r.state.run.ViewCenterX.number(), 680);
}

TEST(BoundaryPointTable, LineModeAndSmallFiles) {
  {
    AlignmentRun r(kPoints, "DAT", "line");
    r.ui.answerAllWithFirstButton();
    BoundaryPointTable(r.job, r.state, r.ui, r.port);
    // In this mode the table has its title and column headings but no point rows; the points
    // appear in the drawing alone.
    EXPECT_EQ(r.table(), u"界址点坐标表\n点号,X,Y\n"_qs);
    const QStringList e = test::EntityTextsOfFile(r.dxf());
    EXPECT_TRUE(e.filter(u"界址点表").isEmpty());
    EXPECT_EQ(e.filter(u"POLYLINE 8=jzdpline").size(), 1);
    EXPECT_EQ(e.filter(u"CIRCLE").size(), 2);
    EXPECT_TRUE(test::EzdxfReadsBack(r.dxf()));
  }
  for (const char* input : {"A,1,2\n", "A,1,2\nB,3,4\n"}) {
    AlignmentRun r(QString::fromLatin1(input), "DNE", "jiezhidian_csv");
    BoundaryPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_TRUE(test::EntityTextsOfFile(r.dxf()).filter(u"CIRCLE").isEmpty()) << input;
    EXPECT_EQ(r.ui.messages().size(), 1u);  // no radius warning outside the CASS layout
  }
}

TEST(BoundaryPointTable, ErrorsAndRefusals) {
  {  // a first line "n" is read as any other line
    AlignmentRun r(u"n\n"_qs, "DAT", "jiezhidian_csv");
    BoundaryPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.messages(),
              QStringList{u"画界址点坐标表错误提示！|第一个逗号不存在。n\r错误在文件 "_qs + r.job.SourceFileName + u" 第 1 行。"_qs});
    EXPECT_EQ(test::ReadBytes(r.job.SaveFileName), QByteArray());
    EXPECT_FALSE(r.hasDxf());
    // The port is cleared once after a finished run and not at all after a refusal.
    EXPECT_EQ(r.port.cleared, 0);
  }
  {
    AlignmentRun r(kPoints, "DAT", "jiezhidian_csv");
    r.job.SaveFileName = r.job.SourceFileName;
    BoundaryPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.messages(), QStringList{u"画界址点坐标表错误提示！|计算后数据存盘文件名与原始文件名重复，请重新选择！"_qs});
    // The save name is now the source name, so reading kPoints back shows that the refusal came
    // before the input was overwritten.
    EXPECT_EQ(r.table(), kPoints);
  }
  {
    AlignmentRun r(u""_qs, "DNE", "jiezhidian_csv");
    BoundaryPointTable(r.job, r.state, r.ui, r.port);
    // No point: the refusal, and no table either (a table of headings only was written before).
    EXPECT_FALSE(QFileInfo::exists(r.job.SaveFileName));
    EXPECT_EQ(r.messages(), QStringList{u"画界址点坐标表错误提示！|"_qs + NothingToDoMessage(r.job.SourceFileName)});
    EXPECT_FALSE(r.hasDxf());
  }
}

}  // namespace
}  // namespace velmora
