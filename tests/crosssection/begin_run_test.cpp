#include "crosssection/begin_run.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include "drawing/dxf_test_util.h"
#include "drawing/frame_check.h"
#include "platform/gbk.h"
#include "app/app_state.h"
#include "crosssection/begin_excel_fixture.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
namespace {

using test::EzdxfReadsBack;
using test::FinishedPages;
using test::Group;
using test::MatchesGolden;
using test::Only;
using test::Stations;

// n sections with headers of chainage first, first + step, ...: five points given right of the
// centre first (the run sorts them), "END" after each section.
QString Headers(int n, int first = 0, int step = 100) {
  QString text;
  for (int i = 0; i < n; ++i) {
    text += QStringLiteral("BEGIN,%1.000:%2\n12.5,101.8\n0.00,102.5\n-7.25,101.2\n25,100.9\n-15,100.6\nEND\n")
                .arg(first + i * step, 5, 10, QLatin1Char('0'))
                .arg(i + 1, 4, 10, QLatin1Char('0'));
  }
  return text;
}

// A BEGIN run of a plain drawing (begin_excel_fixture.h) from a file of the given text.
struct BeginRun {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;

  explicit BeginRun(const QString& text, const QString& name = QStringLiteral("河道.hdm")) {
    test::WriteGbk(dir.path(name), text);
    test::SetPlainRun(state);
    state.job.SourceFileName = dir.path(name);
    state.job.DxfFileName = dir.path(QStringLiteral("河道横断图hd.dxf"));
    state.job.SourceLayoutCode = SectionLayout::Begin;
  }

  QString dxf() const { return state.job.DxfFileName; }
  bool written() const { return QFileInfo::exists(dxf()); }
  QStringList draw() {
    if (test::ReadCrossSectionRange(state, ui)) DrawBeginSectionsDxf(state, ui);
    return written() ? test::EntityTextsOfFile(dxf()) : QStringList();
  }
  QStringList messages() const { return test::Messages(ui); }
  QString lastMessage() const { return ui.messages().empty() ? QString() : messages().back(); }
};

TEST(BeginRun, EachSectionUnderItsOwnHeaderWithTheShortHead) {
  BeginRun r(QStringLiteral("BEGIN,00000.000:0001\n-51.29,195.55\n-20,195.1\n-3.5,194.8\n0.00,194.33\n12,194.9\n"
                            "30.5,195.6\nBEGIN,00100.000:0002\n-5,194\n0,194.5\n5,194.2\n"));
  // The first section reaches 51.29 m left of its centre stake: 257 mm at 1:200, beyond the band. The
  // user draws on; the section is cut at the band's edge and named at the end.
  r.ui.answer(Answer::Ok);
  const QStringList e = r.draw();
  ASSERT_TRUE(r.written()) << r.messages().join(u'\n').toStdString();
  EXPECT_EQ(Stations(e), (QStringList{"0+000.000", "0+100.000"}));
  ASSERT_EQ(r.messages().size(), 2);
  EXPECT_TRUE(r.messages()[0].startsWith(
      u"绘制横断图|断面  0+000.000 按横向比例 1:200 从中桩向左需要 257 mm、向右需要 153 mm，而绘图区从中桩向左只有 170 mm"_qs))
      << r.messages()[0].toStdString();
  EXPECT_EQ(r.messages()[1], QStringLiteral("绘制横断图|  横断 *.dxf 已形成，文件名：") + r.dxf() +
                                 QStringLiteral("\r终点桩号 :  0+100.000\r超出断面位置的断面1个（超出的部分已截断）： 0+000.000"));
  EXPECT_EQ(r.state.current.CurrentStationValue, 100);
  // Widths summed from the sorted, re-based sections: 81.79 + 10 m.
  EXPECT_DOUBLE_EQ(r.state.run.TotalSectionLength, 91.79);

  // The header holds only the version, the code page, the line-type scale and the text style (with
  // the version a reader decodes the Chinese texts and layer names by the code page); the tables
  // hold the view of every sheet, as every drawing's do.
  const QString text = DecodeGbk(test::ReadBytes(r.dxf()));
  EXPECT_TRUE(text.startsWith(QStringLiteral("0\r\nSECTION\r\n  2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1006\r\n"
                                             "9\r\n$DWGCODEPAGE\r\n3\r\nANSI_936\r\n"
                                             "9\r\n$LTSCALE\r\n40\r\n1\r\n 9\r\n"
                                             "$TEXTSTYLE\r\n 7\r\nZDZ\r\n 0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nTABLES\r\n")));
  EXPECT_EQ(test::FramesOutOfView(r.dxf()), QStringList());
  EXPECT_TRUE(EzdxfReadsBack(r.dxf()));
}

// A BEGIN drawing with everything on: data table, sketch strip, vertical lines and coordinates
// asked for (neither is drawn), title block on a page of its own, a name ending in ".bak".
TEST(BeginRun, WholeDrawing) {
  BeginRun r(Headers(3), QStringLiteral("river.bak"));
  DrawingOptions& o = r.state.drawing;
  o.PrintDataFlag = true;
  o.SketchStripFlag = true;
  o.TitleBlockFlag = true;
  o.OuterFrameFlag = true;
  o.LeftRightBasis = LeftRightBasisKind::ByTravel;
  o.FlowRelationCode = FlowRelationKind::AgainstFlow;
  o.SideBasisCode = SideBasisKind::Right;
  r.state.job.ArrangementFlag = true;
  r.state.titleBlock.TbDrawingTitle = QStringLiteral("某河道横断面图");
  const QStringList e = r.draw();
  ASSERT_TRUE(r.written()) << r.messages().join(u'\n').toStdString();
  EXPECT_EQ(Stations(e), (QStringList{"0+000.000", "0+100.000", "0+200.000"}));
  EXPECT_EQ(FinishedPages(e), 2);
  EXPECT_EQ(r.state.drawing.TotalPages, 2);  // 1.5 pages of sections; the title block fits on the second
  // ".bak" stays in the name down the margin.
  EXPECT_EQ(Only(e, QStringLiteral("TEXT 8=文件名")).size(), 2 * 9);
  EXPECT_TRUE(EzdxfReadsBack(r.dxf()));
  EXPECT_TRUE(MatchesGolden(r.dxf(), QStringLiteral("begin_whole_drawing.dxf")));
}

// A page filled exactly is finished once: the title block goes onto the next page only.
TEST(BeginRun, PageFilledExactly) {
  BeginRun r(Headers(2));
  r.state.drawing.TitleBlockFlag = true;
  const QStringList e = r.draw();
  EXPECT_EQ(FinishedPages(e), 2);
  EXPECT_EQ(r.state.drawing.TotalPages, 2);
  EXPECT_EQ(r.state.drawing.PageNumber, 3);
}

TEST(BeginRun, ScaleLabelOnlyForEqualScales) {
  BeginRun equal(Headers(3));
  QStringList e = equal.draw();
  const QStringList labels = Only(e, QStringLiteral("TEXT 8=beizhu")).filter(QStringLiteral("比例尺"));
  ASSERT_EQ(labels.size(), 2);  // one a page
  EXPECT_EQ(labels[0],
            QStringLiteral("TEXT 8=beizhu 10=378 20=260 40=2 1=比例尺 1：200 41=0.80 50=0 7=Hztxt 72=0"));
  EXPECT_TRUE(Only(e, QStringLiteral("TEXT 8=beizhu")).filter(QStringLiteral("竖 1：")).isEmpty());

  BeginRun unequal(Headers(3));
  unequal.state.drawing.VerticalScale = 100;
  e = unequal.draw();
  EXPECT_TRUE(Only(e, QStringLiteral("TEXT 8=beizhu")).filter(QStringLiteral("比例尺")).isEmpty());
}

TEST(BeginRun, NoVerticalLinesAndNoCentreMarkWithCoordinates) {
  BeginRun r(Headers(1));
  r.state.drawing.VerticalLineStyle = VerticalLineKind::Lines;
  r.state.drawing.CoordinateLabelFlag = true;
  QStringList e = r.draw();
  EXPECT_TRUE(Only(e, QStringLiteral("LINE 8=竖线")).isEmpty());
  EXPECT_TRUE(Only(e, QStringLiteral("POLYLINE 8=0 ")).isEmpty());
  EXPECT_TRUE(Only(e, QStringLiteral("TEXT 8=beizhu")).filter(QStringLiteral("N=")).isEmpty());

  BeginRun plain(Headers(1));
  e = plain.draw();
  EXPECT_EQ(Only(e, QStringLiteral("POLYLINE 8=0 ")).size(), 1);  // the centre triangle
}

TEST(BeginRun, ElevationScaleFirstWithLabelsOnTheTicksAndTheStripMarks) {
  BeginRun r(Headers(1));
  r.state.drawing.SketchStripFlag = true;
  const QStringList e = r.draw();
  // The elevation scale comes before the station text and the distance scale.
  const qsizetype bar = e.indexOf(Only(e, QStringLiteral("POLYLINE 8=zbc")).first());
  const qsizetype station = e.indexOf(Only(e, QStringLiteral("TEXT 8=0 ")).filter(QStringLiteral("0+000.000")).first());
  const qsizetype distance = e.indexOf(Only(e, QStringLiteral("LINE 8=hbc")).first());
  EXPECT_LT(bar, station);
  EXPECT_LT(station, distance);
  // Each label at the height of its tick.
  QStringList tickHeights;
  for (const QString& v : Only(e, QStringLiteral("VERTEX 8=zbc"))) tickHeights << Group(v, QStringLiteral("20"));
  const QStringList labels = Only(e, QStringLiteral("TEXT 8=zbc"));
  ASSERT_EQ(labels.size(), 3);  // 1:200: every second metre of a span of 4
  for (const QString& label : labels) EXPECT_TRUE(tickHeights.contains(Group(label, QStringLiteral("20")))) << label.toStdString();

  // The strip: the centre stake is a 2 mm line with the centre line drawn from it, no circle; the
  // four other points get two 1 mm edge ticks each.
  EXPECT_TRUE(Only(e, QStringLiteral("CIRCLE 8=lt")).isEmpty());
  int ticks = 0, centre = 0;
  for (const QString& line : Only(e, QStringLiteral("LINE 8=lt"))) {
    if (Group(line, QStringLiteral("10")) != Group(line, QStringLiteral("11"))) continue;
    const double dy = Group(line, QStringLiteral("21")).toDouble() - Group(line, QStringLiteral("20")).toDouble();
    ticks += std::abs(std::abs(dy) - 1) < 1e-9;
    centre += std::abs(dy + 2) < 1e-9;
  }
  EXPECT_EQ(ticks, 8);
  EXPECT_EQ(centre, 1);
}

TEST(BeginRun, PointsSortedAndRepeatedDistancesAsked) {
  BeginRun sorted(QStringLiteral("0+000\n20,1\n10,2\n0,3\n-10,4\n"));
  sorted.draw();
  EXPECT_EQ(sorted.messages().size(), 1u);  // the closing message only
  EXPECT_EQ(sorted.state.current.CentreIndex, 2);
  EXPECT_EQ(sorted.state.run.TotalSectionLength, 30);

  BeginRun repeated(QStringLiteral("0+000\n-10,1\n0,2\n10,3\n10,4\n"));
  repeated.ui.answer(Answer::Abort);
  repeated.draw();
  EXPECT_FALSE(repeated.written());
  EXPECT_EQ(repeated.messages(), QStringList{"横断绘图提示|0+000距离输入重复 20"});

  // Every distance left of the centre: the rightmost point is taken as the centre.
  BeginRun left(QStringLiteral("0+000\n-10,1\n-5,2\n"));
  left.draw();
  ASSERT_TRUE(left.written());
  EXPECT_EQ(left.state.current.CentreIndex, 2);
}

TEST(BeginRun, EndStationAndClosingMessages) {
  BeginRun exact(Headers(4));
  exact.state.job.EndStationText = QStringLiteral("0+200");
  QStringList e = exact.draw();
  EXPECT_EQ(Stations(e), (QStringList{"0+000.000", "0+100.000", "0+200.000"}));
  EXPECT_TRUE(exact.lastMessage().endsWith(QStringLiteral("\r终点桩号 :  0+200.000")));

  // Past the end: the section beyond is read, not drawn, and the message names the last one drawn.
  BeginRun past(Headers(4));
  past.state.job.StartStationText = QStringLiteral("k0+100");
  past.state.job.EndStationText = QStringLiteral("0+150");
  e = past.draw();
  EXPECT_EQ(Stations(e), (QStringList{"0+100.000"}));
  EXPECT_TRUE(past.lastMessage().endsWith(QStringLiteral("终点桩号 :  0+100.000")));

  BeginRun numbered(Headers(4));
  numbered.state.job.StationKindFlag = StationFormKind::Numbered;
  numbered.state.job.StartStationText = QStringLiteral("2");
  numbered.state.job.EndStationText = QStringLiteral("3");
  e = numbered.draw();
  EXPECT_EQ(Stations(e), (QStringList{"0+100.000", "0+200.000"}));
  EXPECT_TRUE(numbered.lastMessage().endsWith(QStringLiteral("\r终点断面 :  0+200.000")));

  BeginRun other(Headers(1));
  other.state.job.StationKindFlag = StationFormKind::Other;
  other.draw();
  EXPECT_TRUE(other.written());
  EXPECT_TRUE(other.ui.messages().empty());
}

TEST(BeginRun, ComparisonPairedByOrder) {
  BeginRun r(Headers(2));
  r.state.drawing.CompareFileFlag = true;
  r.state.drawing.CompareCclFlag = true;
  r.state.job.MergeSideCode = false;
  r.state.job.SecondFileName = r.dir.path(QStringLiteral("second.ccl"));
  test::WriteGbk(r.state.job.SecondFileName, QStringLiteral("K5+000, 2 , 1 ,0,100.5,20,100.9,SZY, 100.5, 1.2\n"
                                                            "A, 2 , 1 ,0,100.5,20,100.9,SZY, 100.5, 1.2\n"));
  const QStringList e = r.draw();
  ASSERT_TRUE(r.written()) << r.messages().join(u'\n').toStdString();
  EXPECT_EQ(r.ui.messages().size(), 1u);
  EXPECT_EQ(Only(e, QStringLiteral("POLYLINE 8=DM2")).size(), 2);
  EXPECT_EQ(Only(e, QStringLiteral("TEXT 8=ydmsj")).filter(QStringLiteral(" 1=K5+000 ")).size(), 1);
}

TEST(BeginRun, StopsBeforeTheDrawing) {
  // Abort or Retry in the pre-count ends the run: no drawing, the progress window closed.
  for (const Answer a : {Answer::Abort, Answer::Retry}) {
    BeginRun r(QStringLiteral("cs1\n0,1\n1,2\n") + Headers(2, 100));
    test::WriteBytes(r.dxf(), "earlier drawing");
    r.ui.answer(a);
    r.draw();
    EXPECT_EQ(test::ReadBytes(r.dxf()), QByteArray("earlier drawing"));
    EXPECT_EQ(r.messages(), QStringList{"BEGIN横断绘图计算图数提示|cs1桩号位置无桩号，是否正确，请检查数据"});
    EXPECT_EQ(r.ui.progressLog(), (QStringList{"open hdjd 10000", "update hdjd 100 ", "close hdjd"}));
  }
  // Ignore goes on; a typed page total is not pre-counted at all.
  BeginRun ignored(QStringLiteral("cs1\n0,1\n1,2\n") + Headers(2, 100));
  ignored.ui.answer(Answer::Ignore);
  ignored.draw();
  EXPECT_TRUE(ignored.written());
  BeginRun typed(QStringLiteral("cs1\n0,1\n1,2\n") + Headers(2, 100));
  typed.state.drawing.PageCountMode = PageTotal::Typed;
  typed.state.drawing.TotalPages = 2;  // three sections, two a page
  typed.draw();
  EXPECT_TRUE(typed.written());

  // More points than the drawing holds.
  QString big = QStringLiteral("0+000\n");
  for (int i = 0; i < 301; ++i) big += QStringLiteral("%1,1\n").arg(i);
  BeginRun r(big);
  r.draw();
  EXPECT_FALSE(r.written());
  EXPECT_EQ(r.messages(), QStringList{"绘制横断图错误提示|断面 0+000 的点数 301 超过了上限 300。"});
}

// A station too large for a station text (1e15 m and more, or beyond the range of a double) ends the
// run with a message naming it as read, in the pre-count and in the drawing alike, and no drawing is
// kept; names that are no numbers are stations as written.
TEST(BeginRun, StationsTooLargeForTheirTextStopTheDrawing) {
  const char* lines[] = {"BEGIN,1e15:2",   "BEGIN,1e400",           "BEGIN,99999999999999999+000:3",
                         "1e22+000",       "99999999999999999+000", "1e400+000",
                         "BEGIN,-1e22:4",  "K1000000000000+000"};
  for (const bool precount : {true, false}) {
    for (const char* line : lines) {
      SCOPED_TRACE(std::string(line) + (precount ? " pre-count" : " typed page total"));
      BeginRun r(Headers(1, 100) + QString::fromLatin1(line) + QStringLiteral("\n0,80\n1,81\n") + Headers(1, 300));
      if (!precount) {
        r.state.drawing.PageCountMode = PageTotal::Typed;
        r.state.drawing.TotalPages = 9;
      }
      test::WriteBytes(r.dxf(), "earlier drawing");
      r.draw();
      QString asRead = QString::fromLatin1(line);
      if (asRead.startsWith(QLatin1String("BEGIN,"))) asRead = asRead.mid(6).section(QLatin1Char(':'), 0, 0);
      EXPECT_EQ(r.messages(), QStringList{QStringLiteral("绘制横断图错误提示|数据当前桩号 ：") + asRead +
                                          QStringLiteral("\r桩号数值过大（须小于 1e15 米），无法写成桩号，数据读取紊乱。"
                                                         "\r检查数据文件 :") +
                                          r.state.job.SourceFileName});
      EXPECT_EQ(test::ReadBytes(r.dxf()), QByteArray("earlier drawing"));
    }
  }
  for (const char* name : {"nan", "inf"}) {
    BeginRun r(Headers(1, 100) + QStringLiteral("BEGIN,%1\n0,80\n1,81\n").arg(QLatin1String(name)));
    r.state.job.StationKindFlag = StationFormKind::Numbered;
    const QStringList texts = r.draw();
    EXPECT_TRUE(r.written()) << name;
    EXPECT_EQ(Stations(texts), (QStringList{"0+100.000", QLatin1String(name)})) << name;
  }
}

// A distance (less its code) or an elevation that is not one number as a whole stops the drawing
// naming the section and the token, in the pre-count and in the drawing alike; the earlier drawing
// stays. It was drawn at its leading digits ("8O.5" at 8 m) or at 0 ("1e400").
TEST(BeginRun, FieldTyposStopTheDrawing) {
  struct Case {
    const char* points;
    const char16_t* message;
  } cases[] = {
      {"0,8O.5\n1,81\n", u"断面 0+200 的高程“8O.5”不是数值，无法绘图。"},
      {"0dx,80\n1x5,81\n", u"断面 0+200 的距离“1x5”不是数值，无法绘图。"},
      {"0,80\n1,1e400\n", u"断面 0+200 的高程“1e400”不是数值，无法绘图。"},
      {"0,80\n1,1e308\n", u"断面 0+200 的高程“1e308”不是数值，无法绘图。"},
  };
  for (const bool precount : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.points) + (precount ? " pre-count" : " typed page total"));
      BeginRun r(Headers(1, 100) + QStringLiteral("0+200\n") + QString::fromLatin1(c.points) + Headers(1, 300));
      if (!precount) {
        r.state.drawing.PageCountMode = PageTotal::Typed;
        r.state.drawing.TotalPages = 9;
      }
      test::WriteBytes(r.dxf(), "earlier drawing");
      r.draw();
      // The pre-count meets the section first and stops under its own title.
      const QString title = precount ? QStringLiteral("BEGIN横断绘图计算图数提示|") : QStringLiteral("绘制横断图错误提示|");
      EXPECT_EQ(r.messages(), QStringList{title + QString::fromUtf16(c.message)});
      EXPECT_EQ(test::ReadBytes(r.dxf()), QByteArray("earlier drawing"));
    }
  }
}

// A BEGIN file without a section ends with one message naming it and no drawing.
TEST(BeginRun, FileWithoutASection) {
  BeginRun r(QStringLiteral("\n"));
  EXPECT_TRUE(r.draw().isEmpty());
  EXPECT_FALSE(r.written());
  EXPECT_EQ(r.messages(), QStringList{QStringLiteral("绘制横断图|文件中没有数据：") + r.state.job.SourceFileName});
}

}  // namespace
}  // namespace velmora
