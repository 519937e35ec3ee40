// A whole GS drawing of two pages, kept byte for byte: comparison sections, plan-sketch strip with
// symbols, data tables, countersign block, title block on the last page and the sheet notes.
#include <gtest/gtest.h>

#include "gs_fixture.h"

namespace velmora {
namespace {

TEST(GsGolden, TwoPagesWithComparisonStripTableAndTitleBlock) {
  test::GsJob r(QStringLiteral(
      "0+000, 5 , 3 ,0,96.12,6.5D,95.4,12.3DX,95.88,18SW,94.2,25.6C,96.75,SZY, 97.50, 1.35\n"
      "0+050, 4 , 2 ,0,97.1,8.2DX,96.33,15.4BM,95.87,21RI,97.02,SZY, 97.80, 1.42\n"
      "0+100J, 3 , 2 ,0,95.5,10DX,96.5,20,95.8,QJG, 96.5, 96.0\n"
      "0+150, 4 , 2 ,0,94.8,9.5DX,95.36,16LE,95.9,24.2G,96.4,SZY, 96.00, 1.20\n"));
  test::WriteGbk(r.dir.path(QStringLiteral("二.ccl")),
                 QStringLiteral("0+000,3,2,0,95.8,12,95.6,25,96.3,SZY,1,1\n"
                                "0+050,3,2,0,96.8,8,96.1,20,96.7,RTK,1,1\n"
                                "0+100J,2,1,0,95.2,20,95.4,DHD,1,2,3,4\n"
                                "0+150,3,2,0,94.5,10,95.1,24,96.1,QJG,1,1\n"));
  JobParameters& job = r.state.job;
  job.SecondFileName = r.dir.path(QStringLiteral("二.ccl"));
  DrawingOptions& o = r.state.drawing;
  o.CompareFileFlag = true;
  o.PrintDataFlag = true;
  o.SketchStripFlag = true;
  o.TitleBlockFlag = true;
  o.FlowRelationCode = FlowRelationKind::WithFlow;
  o.LeftRightBasis = LeftRightBasisKind::ByTravel;
  o.SideBasisCode = SideBasisKind::Right;
  o.HorizontalScale = 100;
  TitleBlockFields& tb = r.state.titleBlock;
  tb.CountersignBlockFlag = true;
  tb.TbDrawingTitle = QStringLiteral("河道横断面图");
  tb.TbDrawingNo = QStringLiteral("SL-01");
  tb.DrawingNoAutoFlag = true;
  // The comparison section of 0+100 reaches 200 mm right of its centre stake, past the band: asked
  // about as the section's own points are, drawn on and cut at the band's edge.
  r.ui.answer(Answer::Ok);
  r.draw();
  ASSERT_TRUE(r.finished) << r.messages().join(u'\n').toStdString();
  EXPECT_TRUE(test::MatchesGolden(r.dxf(), QStringLiteral("gs_two_pages.dxf")));
  EXPECT_TRUE(test::EzdxfReadsBack(r.dxf()));
  if (qEnvironmentVariableIsSet("VELMORA_KEEP_DRAWING")) {
    QFile::remove(qEnvironmentVariable("VELMORA_KEEP_DRAWING"));
    QFile::copy(r.dxf(), qEnvironmentVariable("VELMORA_KEEP_DRAWING"));
  }
}

}  // namespace
}  // namespace velmora
