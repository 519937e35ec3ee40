#include "drawing/page_finishing.h"
#include "largesection/gs_run.h"

#include <gtest/gtest.h>

#include "drawn_by_workers.h"
#include "drawing/frame_check.h"
#include "gs_fixture.h"
#include "largesection/gs_pages.h"
#include "largesection/gs_section.h"
#include "platform/file_messages.h"
#include "platform/text_reader.h"

namespace velmora {
namespace {

using test::Containing;
using test::GsJob;
using test::GsSections;
using test::Only;

// The station labels drawn (layer "0", height 4, centred).
QStringList Stations(const QStringList& entities) {
  QStringList out;
  for (const QString& e : Only(entities, QStringLiteral("TEXT 8=0 "))) {
    if (!e.contains(QStringLiteral(" 40=4 ")) || !e.contains(u" 72=1")) continue;
    const qsizetype a = e.indexOf(QStringLiteral(" 1=")) + 3;
    out << e.mid(a, e.indexOf(QStringLiteral(" 41="), a) - a);
  }
  return out;
}

// The numbers in the page circles, "page/total", in the order drawn.
QStringList PageCircles(const QStringList& entities) {
  QStringList texts;
  for (const QString& e : Only(entities, QStringLiteral("TEXT 8=0 "))) {
    if (!e.contains(QStringLiteral(" 40=2.5 ")) || !e.contains(u" 72=1")) continue;
    const qsizetype a = e.indexOf(QStringLiteral(" 1=")) + 3;
    texts << e.mid(a, e.indexOf(QStringLiteral(" 41="), a) - a).trimmed();
  }
  QStringList out;
  for (qsizetype i = 0; i + 1 < texts.size(); i += 2) out << texts[i] + QLatin1Char('/') + texts[i + 1];
  return out;
}

QStringList PageNumbers(int total) {
  QStringList out;
  for (int i = 1; i <= total; ++i) out << QStringLiteral("%1/%2").arg(i).arg(total);
  return out;
}

// Outer frames, one per finished page.
int FinishedPages(const QStringList& entities) { return Only(entities, QStringLiteral("POLYLINE 8=外廓线")).size(); }

// The value written after "横断总长度(Km)：".
QString TotalLength(const QStringList& entities) {
  const QStringList texts = Only(entities, QStringLiteral("TEXT 8=beizhu"));
  for (qsizetype i = 0; i + 1 < texts.size(); ++i) {
    if (texts[i].contains(QStringLiteral("横断总长度"))) {
      const QString& e = texts[i + 1];
      const qsizetype a = e.indexOf(QStringLiteral(" 1=")) + 3;
      return e.mid(a, e.indexOf(QStringLiteral(" 41="), a) - a);
    }
  }
  return QString();
}

// The slot of the first section: A3 landscape, no data table, 3 a page, strip 20, raise 2,
// 1:200 / 1:200: slot bottom 200, axis 222.5, zero line 226.5; elevations 95.3 to 99.8 give the
// base 93 and T = 8, so the ruler reaches 266.5 and the station stands at 281.5. 97.3 stands
// 21.5 above the zero line (singles, cut to hundredths).
TEST(GsRun, SlotPlacementRulerAndGroundLine) {
  GsJob r(GsSections(1));
  const QStringList e = r.draw();
  ASSERT_TRUE(r.finished) << r.messages().join(u'\n').toStdString();
  EXPECT_TRUE(e.contains(QStringLiteral("VERTEX 8=zbc 10=215 20=226.5 40=.15 41=.15")));
  EXPECT_TRUE(e.contains(QStringLiteral("VERTEX 8=zbc 10=215 20=266.5 40=.15 41=.15")));
  EXPECT_TRUE(e.contains(
      QStringLiteral("TEXT 8=0 10=215 20=281.5 40=4 1=0+000 41=0.85 50=0 7=Hztxt 72=1 11=215 21=281.5")));
  EXPECT_TRUE(e.contains(QStringLiteral("LINE 8=hbc 10=45 20=222.5 11=385 21=222.5")));
  // Even metres numbered from the base, odd ones a longer tick.
  EXPECT_EQ(Containing(Only(e, QStringLiteral("TEXT 8=zbc")), QStringLiteral("7=ZDZ")).size(), 5);
  EXPECT_TRUE(e.contains(QStringLiteral("TEXT 8=zbc 10=215 20=226.5 40=1.2 1=93 41=1.00 50=0 7=ZDZ 72=0")));
  EXPECT_TRUE(e.contains(QStringLiteral("LINE 8=zbc 10=215 20=231.5 11=217 21=231.5")));
  EXPECT_TRUE(e.contains(QStringLiteral("VERTEX 8=DM 10=265 20=248 40=0 41=0")));
  // The centre (not labelled) gets the triangle and its elevation; the two others their labels.
  EXPECT_TRUE(e.contains(QStringLiteral("TEXT 8=0 10=216 20=261.5 40=2 1=99.8 41=1.02 50=0 7=ZDZ 72=0")));
  EXPECT_EQ(Only(e, QStringLiteral("TEXT 8=DM2")),
            (QStringList{QStringLiteral("TEXT 8=DM2 10=165 20=238.5 40=2 1=95.30 41=0.80 50=0 7=Hztxt 72=0"),
                         QStringLiteral("TEXT 8=DM2 10=265 20=248.5 40=2 1=97.30 41=0.80 50=0 7=Hztxt 72=0")}));
  EXPECT_EQ(r.lastMessage(), QStringLiteral("绘制横断图|横断面 *.dxf 格式文件已形成，文件名：") + r.dxf() +
                                 QStringLiteral("\r终点桩号 : 0+000"));
  EXPECT_EQ(r.ui.messages().back().icon, Icon::Information);
  EXPECT_TRUE(test::EzdxfReadsBack(r.dxf()));
}

// With title blocks on every page the slots leave 62 mm; the station goes 14 mm under the slot.
TEST(GsRun, ScopeAllSlotsAndStationBelowTheSlot) {
  GsJob r(GsSections(3));
  r.state.drawing.TitleBlockScope = TitleBlockScopeKind::EveryPage;
  const QStringList e = r.draw();
  ASSERT_TRUE(r.finished) << r.messages().join(u'\n').toStdString();
  // Slot 2 at 297 - 5 - 3 * 71 = 79: its station at 65.
  EXPECT_EQ(Containing(e, QStringLiteral("1=0+100 41=0.85")),
            QStringList{QStringLiteral("TEXT 8=0 10=215 20=65 40=4 1=0+100 41=0.85 50=0 7=Hztxt 72=1 11=215 21=65")});
}

TEST(GsRun, PageTotals) {
  // The first page is finished even without a section; a title block on a page of its own adds one.
  for (const auto& [x, block, titlePage, total] :
       {std::tuple{0.f, false, false, 1}, {0.4f, false, false, 1}, {2.f, false, false, 2}, {2.1f, false, false, 3},
        {0.f, true, true, 2}, {0.4f, true, false, 1}, {2.f, true, true, 3}, {2.1f, true, false, 3},
        {0.4f, false, true, 1}, {1e6f, true, false, 32767}}) {
    EXPECT_EQ(GsPageTotal(x, block, titlePage), total) << x << block;
  }
  // Title block on ("single"): 6 sections at 3 a page fill the second page down to its last slot
  // (bottom 16 mm), and the block takes a third; 7 leave the third page's top slot, under which it
  // fits. Every page circle reads its number over the pages drawn. (No section draws nothing:
  // run_endings_test.cpp.)
  for (const auto& [sections, total] : {std::pair{6, 3}, {7, 3}}) {
    GsJob r(GsSections(sections));
    r.state.drawing.TitleBlockFlag = true;
    const QStringList e = r.draw();
    EXPECT_EQ(r.state.drawing.TotalPages, total) << sections;
    EXPECT_EQ(FinishedPages(e), total) << sections;
    EXPECT_EQ(PageCircles(e), PageNumbers(total)) << sections;
  }
}

// A grid of one row of two pages filled exactly completes; one section more ends the run.
TEST(GsRun, PageGridLimit) {
  GsJob full(GsSections(6));
  full.state.drawing.PageRows = 1;
  const QStringList e = full.draw();
  EXPECT_TRUE(full.finished);
  EXPECT_EQ(FinishedPages(e), 2);
  EXPECT_EQ(Stations(e).size(), 6);
  EXPECT_EQ(TotalLength(e), QStringLiteral("0.12"));
  // Page 2 at W + 40 across.
  EXPECT_TRUE(e.contains(QStringLiteral("VERTEX 8=外廓线 10=460 20=0 40=0 41=0")));

  GsJob over(GsSections(7));
  over.state.drawing.PageRows = 1;
  over.draw();
  EXPECT_FALSE(over.finished);
  EXPECT_FALSE(over.written());
  // Found out before anything is drawn, naming the pages needed and the room, under the window's title.
  EXPECT_EQ(over.lastMessage(), QStringLiteral("绘制横断图|") + PageGridFullMessage(3, 1, over.state.drawing.PageColumns));
  EXPECT_TRUE(over.lastMessage().contains(QStringLiteral("需要 3 页，图形行数 1 × 图形列数 2 只能放 2 页")))
      << over.lastMessage().toStdString();

  // The second row lies H + 40 below.
  GsJob rows(GsSections(7));
  rows.state.drawing.PageColumns = 1;
  const QStringList r2 = rows.draw();
  EXPECT_TRUE(r2.contains(QStringLiteral("VERTEX 8=外廓线 10=0 20=-337 40=0 41=0")));
}

// The four ends of a run and what they add to the total length.
TEST(GsRun, EndsOfTheRun) {
  // A section past the end is read, not drawn, not counted; the end names the last section drawn.
  GsJob past(GsSections(4));
  past.state.job.EndStationText = QStringLiteral("0+100.4");
  QStringList e = past.draw();
  EXPECT_EQ(Stations(e), (QStringList{QStringLiteral("0+000"), QStringLiteral("0+050"), QStringLiteral("0+100")}));
  EXPECT_EQ(TotalLength(e), QStringLiteral("0.06"));
  EXPECT_TRUE(past.lastMessage().endsWith(QStringLiteral("终点桩号 : 0+100")));

  // A drawn section at the end station ends at once.
  GsJob at(GsSections(4));
  at.state.job.EndStationText = QStringLiteral("K0+050");
  e = at.draw();
  EXPECT_EQ(Stations(e).size(), 2);
  EXPECT_TRUE(at.lastMessage().endsWith(QStringLiteral("终点桩号 : 0+050")));

  // A P record at or past the end ends the run (the message names the last section drawn); before
  // it, it is passed over.
  GsJob marker(GsSections(1) + QStringLiteral("0+050,P\n") + GsSections(1, 100));
  marker.state.job.EndStationText = QStringLiteral("0+050");
  EXPECT_EQ(Stations(marker.draw()).size(), 1);
  EXPECT_TRUE(marker.lastMessage().endsWith(QStringLiteral("终点桩号 : 0+000")));
  GsJob passed(GsSections(1) + QStringLiteral("0+050,P\n") + GsSections(1, 100));
  EXPECT_EQ(Stations(passed.draw()).size(), 2);

  // An empty file: no drawing and one message (it drew an empty first page under a success message).
  GsJob empty(QString{});
  e = empty.draw();
  EXPECT_FALSE(empty.finished);
  EXPECT_FALSE(empty.written());
  EXPECT_EQ(empty.ui.messages().size(), 1u);
}

// Standard stations: a leading K is cut from the range and the station values; a station without "+" or
// "-" keeps the value before it without a question. Numbered sections count every record.
TEST(GsRun, StationRules) {
  GsJob k(QStringLiteral("K0+000, 3 , 2 ,0,95.3,10,99.8,20,97.3,SZY, 98.5, 1.35\n"
                         "100, 3 , 2 ,0,95.3,10,99.8,20,97.3,SZY, 98.5, 1.35\n"
                         "K0+200, 3 , 2 ,0,95.3,10,99.8,20,97.3,SZY, 98.5, 1.35\n"));
  k.state.job.StartStationText = QStringLiteral("K0+000");
  k.state.job.EndStationText = QStringLiteral("K0+100");
  // The stations are printed as the file has them, K included.
  EXPECT_EQ(Stations(k.draw()), (QStringList{QStringLiteral("K0+000"), QStringLiteral("100")}));
  EXPECT_EQ(k.ui.messages().size(), 1u);  // the closing message

  GsJob numbered(GsSections(2) + QStringLiteral("0+100,PP\n") + GsSections(3, 150));
  numbered.state.job.StationKindFlag = StationFormKind::Numbered;
  numbered.state.job.StartStationText = QStringLiteral("3");
  numbered.state.job.EndStationText = QStringLiteral("5");
  EXPECT_EQ(Stations(numbered.draw()), (QStringList{QStringLiteral("0+150"), QStringLiteral("0+200")}));
  EXPECT_TRUE(numbered.lastMessage().endsWith(QStringLiteral("终点断面 : 0+200")));
}

// The distance checks ask one question per pair; Abort ends the run without a drawing; the
// undefined distance code is asked under its own title.
TEST(GsRun, DistanceChecksAndCodes) {
  const QString tail = QStringLiteral(",SZY, 98.5, 1.35\n");
  for (const auto& [points, question] :
       {std::pair{"0,95,5,96,5,97", "横断绘图提示|0+000距离输入重复5"},
        {"0,95,10,96,5,97", "横断绘图提示|0+000距离输入输倒\r10--5"},
        {"0,95,10.5,96,5.25,97", "横断绘图提示|0+000距离输入输倒\r10.5--5.25"},
        {"3,95,5,96,9,97", "横断绘图提示|0+000没有零点输入"}}) {
    GsJob ignored(QStringLiteral("0+000, 3 , 2 ,") + QString::fromLatin1(points) + tail);
    ignored.ui.answer(Answer::Ignore);
    ignored.draw();
    EXPECT_TRUE(ignored.finished);
    EXPECT_EQ(ignored.messages().front(), QString::fromUtf8(question));

    GsJob aborted(QStringLiteral("0+000, 3 , 2 ,") + QString::fromLatin1(points) + tail);
    aborted.ui.answer(Answer::Abort);
    aborted.draw();
    EXPECT_FALSE(aborted.finished);
    EXPECT_FALSE(aborted.written());
    EXPECT_EQ(aborted.ui.messages().size(), 1u);
  }
  GsJob code(QStringLiteral("0+000, 3 , 2 ,0,95.3,10QQQ,99.8,20,97.3") + tail);
  code.ui.answer(Answer::Ignore);
  code.draw();
  EXPECT_EQ(code.messages().front(), QStringLiteral("间距后字符是否合理判断|10QQQ --- QQQ\r字符没有定义，无法正常使用：桩号 0+000 第 2 点"));
  EXPECT_TRUE(code.finished);
}

// Refused before the drawing is created, and no earlier drawing is touched.
TEST(GsRun, Refusals) {
  const auto refused = [](const std::function<void(GsJob&)>& change) {
    GsJob r(GsSections(2));
    test::WriteGbk(r.dxf(), QStringLiteral("earlier"));
    change(r);
    r.draw();
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(test::ReadGbk(r.dxf()), QStringLiteral("earlier"));
    return r.lastMessage();
  };
  EXPECT_EQ(refused([](GsJob& r) { r.state.drawing.VerticalScale = 0; }),
            QStringLiteral("绘制横断图|横向比例和竖向比例必须大于0，请重新输入！"));
  EXPECT_EQ(refused([](GsJob& r) { r.state.drawing.SectionsPerSheet = 0; }),
            QStringLiteral("绘制横断图|每页个数必须是1到32767之间的整数，请重新输入！"));
  EXPECT_TRUE(refused([](GsJob& r) { r.state.job.SourceFileName += QStringLiteral("x"); })
                  .startsWith(QStringLiteral("绘制横断图|数据文件无法打开")));
  EXPECT_TRUE(refused([](GsJob& r) {
                r.state.drawing.CompareFileFlag = true;
                r.state.job.SecondFileName = r.dir.path(QStringLiteral("none.ccl"));
              }).contains(QStringLiteral("无法打开")));
  // A typo in a range box, standard or numbered, is refused before the drawing is created.
  EXPECT_EQ(refused([](GsJob& r) { r.state.job.EndStationText = QStringLiteral("0+1O0"); }),
            QStringLiteral("绘制横断图|桩号“0+1O0”既不是桩号也不是数字，请重新输入起终点桩号！"));
  EXPECT_EQ(refused([](GsJob& r) {
              r.state.job.StationKindFlag = StationFormKind::Numbered;
              r.state.job.StartStationText = QStringLiteral("1");
              r.state.job.EndStationText = QStringLiteral("1O");
            }),
            QStringLiteral("绘制横断图|终点桩号“1O”既不是桩号也不是数字，请重新输入！"));
  GsJob same(GsSections(2));
  same.state.job.DxfFileName = same.state.job.SourceFileName;
  same.draw();
  EXPECT_EQ(same.lastMessage(), QStringLiteral("绘制横断图|图形文件名与数据文件名相同，请重新选择图形文件名！"));
  EXPECT_EQ(test::ReadGbk(same.dxf()), GsSections(2));
  // A page-count scan stopped by a question.
  EXPECT_EQ(refused([](GsJob& r) {
              test::WriteGbk(r.state.job.SourceFileName, QStringLiteral("0+000QQQ, 3 , 2 ,0,95,5,96,9,97,SZY,1,1\n"));
              r.ui.answer(Answer::Abort);
            }),
            QStringLiteral("桩号后字符是否合理判断|0+000QQQ --- QQQ\r字符没有定义，无法正常使用：桩号 0+000"));
}

// A differing comparison station is warned about and both are drawn; the comparison line is
// shifted by its correction and left out past the band like the ground line.
TEST(GsRun, ComparisonSection) {
  GsJob r(GsSections(2));
  test::WriteGbk(r.dir.path(QStringLiteral("二.txt")),
                 QStringLiteral("0+000,3,2,0,94,10,98,20,96,2.5\n0+055,2,1,0,94,300,96,0\n"));
  DrawingOptions& o = r.state.drawing;
  o.CompareFileFlag = true;
  o.CompareCclFlag = false;
  o.CompareParameterCount = 0;
  r.state.job.MergeSideCode = true;
  r.state.job.SecondFileName = r.dir.path(QStringLiteral("二.txt"));
  r.ui.answer(Answer::Ok).answer(Answer::Ok);
  const QStringList e = r.draw();
  ASSERT_TRUE(r.finished) << r.messages().join(u'\n').toStdString();
  EXPECT_EQ(r.messages().front(),
            QStringLiteral("同时绘制两个横断面错误提示|0+050 与 0+055两桩号不对应，可导致断面绘制不正确。"));
  EXPECT_EQ(r.ui.messages().front().icon, Icon::Critical);
  // First pair: x2 = 215 + (d - 10) / 0.2 + 2.5 / 0.2; y2 = 10 (h - 93) / 2 over the zero line.
  const QStringList dm2 = Only(e, QStringLiteral("VERTEX 8=DM2"));
  ASSERT_EQ(dm2.size(), 5);
  EXPECT_EQ(dm2[0], QStringLiteral("VERTEX 8=DM2 10=177.5 20=231.5 40=0 41=0"));
  EXPECT_EQ(dm2[2], QStringLiteral("VERTEX 8=DM2 10=277.5 20=241.5 40=0 41=0"));
  // Second pair: its right point (at 1715 mm) is past the band. The comparison section counts with
  // the section, so the slot question names it (it was drawn with none), and its line is cut at the
  // band's edge as the ground line is.
  ASSERT_GE(r.ui.messages().size(), 2u);
  EXPECT_TRUE(r.ui.messages()[1].text.startsWith(u"断面 0+050 按横向比例 1:200 从中桩向左需要 50 mm、向右需要 1500 mm"_qs))
      << r.ui.messages()[1].text.toStdString();
  EXPECT_EQ(Only(e, QStringLiteral("POLYLINE 8=DM2")).size(), 2);
  EXPECT_TRUE(dm2[4].startsWith(QStringLiteral("VERTEX 8=DM2 10=385 "))) << dm2[4].toStdString();
}

TEST(GsRun, ElevationLabelThresholds) {
  for (const auto& [hs, labels, dh, dd] :
       {std::tuple{0.05, true, 0.5f, 0.5f}, {0.1999, true, 0.5f, 0.5f}, {0.2, true, 1.f, 1.f}, {0.9999, true, 1.f, 1.f},
        {1.0, true, 2.f, 5.f}, {1.999, true, 2.f, 5.f}, {2.0, true, 5.f, 20.f}, {1000.0, true, 5.f, 20.f},
        {0.049, false, 0.f, 0.f}, {1000.5, false, 0.f, 0.f}}) {
    const GsLabelThresholds t = GsElevationLabelThresholds(hs);
    EXPECT_EQ(t.labels, labels) << hs;
    EXPECT_EQ(t.height, dh) << hs;
    EXPECT_EQ(t.offset, dd) << hs;
  }
}

// 1:100 draws a metre ruler with numbers left of it and minor ticks; 1:150 a bare line. At 1:50
// across, the distance axis is numbered at every tick.
TEST(GsRun, RulerVariantsAndAxisStep) {
  GsJob metre(GsSections(1));
  metre.state.drawing.VerticalScale = 100;
  metre.ui.answer(Answer::Ok);  // 8 m at 1:100 reach above the top slot (asked about, drawn)
  QStringList e = metre.draw();
  // Cut below the station label (19 mm) under the inner frame's top (287; the top slot reaches 292,
  // 5 mm past it): the ruler from the zero line at 226.5 reaches 41.5 mm, four metres and one minor
  // tick of the fifth. It reached 273, past the frame.
  const QStringList numbers = Only(e, QStringLiteral("TEXT 8=zbc"));
  ASSERT_EQ(numbers.size(), 5);
  EXPECT_EQ(numbers[0], QStringLiteral("TEXT 8=zbc 10=212 20=226 40=1.2 1=93 41=0.80 50=0 7=Hztxt 72=0"));
  // Each tick a polyline: four metres of nine minor ticks, six of the fifth, five main ticks, the line.
  EXPECT_EQ(Only(e, QStringLiteral("POLYLINE 8=zbc")).size(), 4 * 9 + 1 + 5 + 1);
  EXPECT_TRUE(e.contains(QStringLiteral("VERTEX 8=zbc 10=217.9586 20=231.5 40=.08 41=.08")));
  EXPECT_TRUE(e.contains(QStringLiteral("VERTEX 8=zbc 10=215 20=268 40=.15 41=.15")));

  GsJob bare(GsSections(1));
  bare.state.drawing.VerticalScale = 150;
  bare.ui.answer(Answer::Ok);  // the station label reaches 99 mm above a slot of 92 mm
  e = bare.draw();
  EXPECT_TRUE(Only(e, QStringLiteral("TEXT 8=zbc")).isEmpty());
  EXPECT_EQ(Only(e, QStringLiteral("POLYLINE 8=zbc")).size(), 1);

  GsJob fine(GsSections(1));
  fine.state.drawing.HorizontalScale = 50;
  fine.ui.answer(Answer::Ok);  // 10 m each side at 1:50 need 200 mm of 170 (asked about, cut)
  e = fine.draw();
  EXPECT_EQ(Only(e, QStringLiteral("TEXT 8=hbc")).size(), 17 + 18);
}

// Title block on the last page ("single"): a low last slot sends it to a page of its own at the next
// grid position, with frame, page number and the notes with the total length.
TEST(GsRun, TitleBlockPage) {
  GsJob low(GsSections(3));
  low.state.drawing.TitleBlockFlag = true;
  QStringList e = low.draw();
  ASSERT_TRUE(low.finished);
  EXPECT_EQ(FinishedPages(e), 2);
  EXPECT_EQ(Only(e, QStringLiteral("CIRCLE")).size(), 2);
  // The block's corner at (W - 130, 10) of the second page: 460 + 290.
  EXPECT_FALSE(Containing(Only(e, QStringLiteral("LINE 8=tq")), QStringLiteral("10=750 ")).isEmpty());
  EXPECT_TRUE(e.contains(QStringLiteral("TEXT 8=beizhu 10=580 20=11 40=2 1=横断总长度(Km)： 41=0.80 50=0 7=Hztxt 72=0")));
  EXPECT_EQ(Containing(e, QStringLiteral("横断总长度")).size(), 1);

  GsJob high(GsSections(1));
  high.state.drawing.TitleBlockFlag = true;
  e = high.draw();
  EXPECT_EQ(FinishedPages(e), 1);
  EXPECT_FALSE(Only(e, QStringLiteral("LINE 8=tq")).isEmpty());
}

// Drawing numbers count up by page from the last two characters; with title blocks off every page
// carries the name of the file down its margin.
TEST(GsRun, DrawingNumbersAndNameColumn) {
  GsJob r(GsSections(7), QStringLiteral("a(1).ccl"));
  TitleBlockFields& tb = r.state.titleBlock;
  tb.DrawingNoAutoFlag = true;
  tb.TbDrawingNo = QStringLiteral("SL-08");
  r.state.drawing.TitleBlockScope = TitleBlockScopeKind::None;
  const QStringList e = r.draw();
  EXPECT_EQ(tb.TbDrawingNo, QStringLiteral("SL-10"));
  EXPECT_EQ(r.state.drawing.PageNumber, 4);
  // a, (, 1, ) on layer "0", 6 mm apart from H - 21, brackets turned (pages 1 and 2 of column 1).
  const QStringList names = Only(e, QStringLiteral("TEXT 8=0 10=400 "));
  ASSERT_EQ(names.size(), 2 * 4);
  EXPECT_EQ(names[0], QStringLiteral("TEXT 8=0 10=400 20=276 40=5 1=a 41=1 50=0 7=Hztxt 72=0"));
  EXPECT_EQ(names[1], QStringLiteral("TEXT 8=0 10=400 20=275 40=5 1=( 41=1 50=-90 7=Hztxt 72=0"));
  EXPECT_EQ(GsNameCharacters(QStringLiteral("C:\\a1.ccl")), (std::vector<QString>{QString(), "a", "1"}));
  EXPECT_EQ(GsNameCharacters(QStringLiteral("D:\\work\\a1.hsy")).size(), 7u);
}

// The first section carries the water face; coordinate labels replace the centre elevation.
TEST(GsRun, CentreMarks) {
  GsJob r(GsSections(2, 0, 50).replace(QStringLiteral("SZY, 98.5, 1.35"), QStringLiteral("RTK, 3456.7, 512.25")));
  r.state.drawing.SideBasisCode = SideBasisKind::Left;
  r.state.drawing.CoordinateLabelFlag = true;
  const QStringList e = r.draw();
  EXPECT_EQ(Containing(e, QStringLiteral("迎水面")).size(), 1);
  EXPECT_TRUE(e.contains(QStringLiteral("TEXT 8=zb 10=219.9 20=267.5 40=1.8 1=3456.7 41=1.00 50=0 7=ZDZ 72=0")));
  EXPECT_TRUE(e.contains(QStringLiteral("TEXT 8=zb 10=219.9 20=261.5 40=1.8 1=99.8 41=1.00 50=0 7=ZDZ 72=0")));
  EXPECT_TRUE(Containing(Only(e, QStringLiteral("TEXT 8=0 ")), QStringLiteral("41=1.02")).isEmpty());
}

// The progress window comes up for a range of more than 100, follows every section drawn and is
// closed on every end, also when a question ends the run.
TEST(GsRun, ProgressWindow) {
  GsJob exact(GsSections(3));
  exact.state.job.EndStationText = QStringLiteral("0+100");
  exact.draw();
  EXPECT_TRUE(exact.ui.progressLog().isEmpty());

  GsJob shown(GsSections(3));
  shown.state.job.EndStationText = QStringLiteral("0+101");
  shown.draw();
  EXPECT_EQ(shown.ui.progressLog(),
            (QStringList{QStringLiteral("open hdjd 101"), QStringLiteral("update hdjd 100 "),
                         QStringLiteral("update hdjd 0 0+000"), QStringLiteral("update hdjd 50 0+050"),
                         QStringLiteral("update hdjd 100 0+100"), QStringLiteral("close hdjd")}));

  GsJob stopped(QStringLiteral("0+000, 3 , 2 ,0,95,5,96,5,97,SZY,1,1\n"));
  stopped.ui.answer(Answer::Abort);
  stopped.draw();
  EXPECT_FALSE(stopped.finished);
  EXPECT_EQ(stopped.ui.progressLog().back(), QStringLiteral("close hdjd"));
}

// At 1:200 across a point is labelled when its height or its offset differs from the point before by
// more than 1 m; the first point always, the centre never.
TEST(GsRun, ElevationLabelRule) {
  GsJob r(QStringLiteral("0+000, 5 , 3 ,0,95.3,0.5,95.9,10,99.8,11,99.2,11.8,98.1,SZY,1,1\n"));
  const QStringList labels = Only(r.draw(), QStringLiteral("TEXT 8=DM2"));
  ASSERT_EQ(labels.size(), 2);
  EXPECT_TRUE(labels[0].contains(QStringLiteral(" 1=95.30 ")));
  EXPECT_TRUE(labels[1].contains(QStringLiteral(" 1=98.10 ")));
}

// A section without points (a vertical result file writes it as its header line alone) is passed over
// with a note in the closing message, and the others are drawn; numbered sections count it.
TEST(GsRun, EmptySectionsArePassedOverWithANote) {
  const QString shd = QStringLiteral(
      "0+000, 3 , 2 \n0.0,95.30\n10.0,99.80\n20.0,97.30\n0+100, 0 , 0 \n0+200, 3 , 2 \n0.0,95.30\n10.0,99.80\n"
      "20.0,97.30\n");
  GsJob r(shd, QStringLiteral("断面.shd"));
  r.state.job.SourceLayoutCode = SectionLayout::General;
  r.state.job.SheetParameterCount = 0;
  const QStringList e = r.draw();
  ASSERT_TRUE(r.finished) << r.messages().join(u'\n').toStdString();
  EXPECT_EQ(Stations(e), (QStringList{QStringLiteral("0+000"), QStringLiteral("0+200")}));
  EXPECT_EQ(r.state.drawing.TotalPages, 1);
  EXPECT_EQ(r.lastMessage(), QStringLiteral("绘制横断图|横断面 *.dxf 格式文件已形成，文件名：") + r.dxf() +
                                 QStringLiteral("\r终点桩号 : 0+200\r点数为0的断面1个未绘制：0+100"));
  EXPECT_TRUE(test::EzdxfReadsBack(r.dxf()));

  GsJob numbered(shd, QStringLiteral("断面.shd"));
  numbered.state.job.SourceLayoutCode = SectionLayout::General;
  numbered.state.job.SheetParameterCount = 0;
  numbered.state.job.StationKindFlag = StationFormKind::Numbered;
  numbered.state.job.StartStationText = QStringLiteral("3");
  numbered.state.job.EndStationText = QStringLiteral("3");
  EXPECT_EQ(Stations(numbered.draw()), QStringList{QStringLiteral("0+200")});
  EXPECT_TRUE(numbered.lastMessage().endsWith(QStringLiteral("终点断面 : 0+200")));

  // An empty section at the end station is passed over: the end names the section drawn before it.
  GsJob atEmpty(shd, QStringLiteral("断面.shd"));
  atEmpty.state.job.SourceLayoutCode = SectionLayout::General;
  atEmpty.state.job.SheetParameterCount = 0;
  atEmpty.state.job.EndStationText = QStringLiteral("0+100");
  EXPECT_EQ(Stations(atEmpty.draw()), QStringList{QStringLiteral("0+000")});
  EXPECT_TRUE(atEmpty.lastMessage().endsWith(QStringLiteral("终点桩号 : 0+000\r点数为0的断面1个未绘制：0+100")))
      << atEmpty.lastMessage().toStdString();

  // A value past the readers' bound after an empty section ends the look for empty sections, not the
  // file: the drawing refuses that line, naming it, instead of drawing the sections before it as all.
  GsJob overlong(QString(shd).replace(QStringLiteral("0+200, 3 , 2 "),
                                      QString(static_cast<qsizetype>(kTextBound) + 16, u'2') + QStringLiteral(", 3 , 2 ")),
                 QStringLiteral("断面.shd"));
  overlong.state.job.SourceLayoutCode = SectionLayout::General;
  overlong.state.job.SheetParameterCount = 0;
  overlong.draw();
  EXPECT_FALSE(overlong.finished);
  EXPECT_TRUE(overlong.lastMessage().contains(OverlongLineMessage(overlong.state.job.SourceFileName, 6)))
      << overlong.lastMessage().left(300).toStdString();
  EXPECT_FALSE(QFileInfo::exists(overlong.dxf()));

  // A count that is no number ("1e400", once taken for 0) is no empty section: the reader refuses it.
  GsJob huge(QString(shd).replace(QStringLiteral("0+100, 0 , 0 "), QStringLiteral("0+100, 1e400 , 0 ")),
             QStringLiteral("断面.shd"));
  huge.state.job.SourceLayoutCode = SectionLayout::General;
  huge.state.job.SheetParameterCount = 0;
  huge.draw();
  EXPECT_FALSE(huge.finished);
  EXPECT_TRUE(huge.lastMessage().contains(QStringLiteral("0+100 的点数 1e400"))) << huge.lastMessage().toStdString();
}

// The drawing opens with every page in view, and every entity of a page lies inside its frame: one
// page, a row of pages, rows below it.
TEST(GsRun, ViewHoldsEveryPageAndPagesKeepTheirEntities) {
  for (const auto& [sections, columns] : {std::pair{2, 2}, std::pair{9, 5}, std::pair{20, 2}}) {
    SCOPED_TRACE(testing::Message() << sections << " sections, " << columns << " columns");
    GsJob r(GsSections(sections));
    r.state.drawing.PageColumns = static_cast<int16_t>(columns);
    r.draw();
    ASSERT_TRUE(r.finished) << r.messages().join(u'\n').toStdString();
    EXPECT_EQ(test::FramesOutOfView(r.dxf()), QStringList());
    EXPECT_EQ(test::PointsOutsideOneFrame(r.dxf()), QStringList());
  }
}

// A section whose ruler and station reach above its slot (92 mm here) is asked about once, before it
// is drawn: 95.3 m to 115 m at 1:200 need about 155 mm. Cancel leaves no drawing.
TEST(GsRun, SectionTallerThanItsSlotIsAskedAbout) {
  const QString tall = QStringLiteral("0+%1, 3 , 2 ,0,95.3,10,115,20,97.3,SZY, 98.5, 1.35\n");
  GsJob yes(tall.arg(QStringLiteral("000")) + tall.arg(QStringLiteral("050")));
  yes.ui.answer(Answer::Ok);
  const QStringList e = yes.draw();
  ASSERT_TRUE(yes.finished);
  EXPECT_EQ(Stations(e).size(), 2);
  ASSERT_EQ(yes.ui.messages().size(), 2u);
  const QString question = yes.messages().front();
  EXPECT_TRUE(question.startsWith(QStringLiteral("绘制横断图|断面 0+000 的高差按竖向比例 1:200 连同略图、标尺和桩号需要高 ")))
      << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("而每个断面位置只有 92 mm 高"))) << question.toStdString();

  GsJob no(tall.arg(QStringLiteral("000")));
  no.ui.answer(Answer::Cancel);
  no.draw();
  EXPECT_FALSE(no.finished);
  EXPECT_FALSE(no.written());
  EXPECT_EQ(no.ui.messages().size(), 1u);
}

// The sections are drawn beside the run: the drawing is the bytes of the drawing made in order,
// however many threads draw and however many sections a worker takes at once; a fault found after
// sections went to the workers still leaves no drawing and keeps the earlier one.
TEST(GsRun, DrawnByWorkersAsInOrder) {
  const auto draw = [](const QString& sections, const Parallelism& how) {
    test::GsJob r(sections);
    DrawingOptions& o = r.state.drawing;
    o.PrintDataFlag = true;
    o.SketchStripFlag = true;
    o.TitleBlockFlag = true;
    o.TitleBlockScope = TitleBlockScopeKind::EveryPage;
    r.state.titleBlock.CountersignBlockFlag = true;
    test::WriteGbk(r.dxf(), QStringLiteral("earlier"));
    r.ui.answer(Answer::Ok);
    r.draw(how);
    return std::pair(r.finished, test::ReadBytes(r.dxf()));
  };
  const QString sections = test::GsSections(20);
  // The last section's centre stake lies off its points.
  const QString faulty = sections + QStringLiteral("1+000, 3 , 9 ,0,95.3,10,99.8,20,97.3,SZY, 98.5, 1.35\n");
  test::ExpectDrawnByWorkersAsInOrder(draw, sections, faulty, 200000);
}

}  // namespace
}  // namespace velmora
