#include "profile/single_profile.h"

#include <QFileInfo>
#include <QDir>
#include <QFile>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "drawing/choice_words.h"
#include "drawing/page_finishing.h"
#include "drawing/station_boxes.h"
#include "drawing/dxf_test_util.h"
#include "drawing/frame_check.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_writer.h"
#include "profile/profile_sheets_check.h"
#include "profile_test_job.h"
#include "shell/row_files.h"
#include "support/commit_faults.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
using test::EzdxfReadsBack;
using test::ScriptedUi;
using test::TempDir;
namespace {

using Drawer = SingleProfileDrawer;

// A job as the single-profile window leaves it: the start-up rows (桩号 ZH, 平面略图 PMLT, 高程 1,
// flags 1), 1:1000 / 1:100, A3 landscape, sheet 300, sheets counted, title block style 1.
struct Job {
  TempDir dir;
  AppState st;
  ScriptedUi ui;

  explicit Job(const QString& input = QStringLiteral("line.txt")) {
    st.job.SourceFileName = dir.path(input);
    st.job.DxfFileName = dir.path(QStringLiteral("line图dyzd.dxf"));
    st.job.StartStationText = QStringLiteral("0+000");
    st.job.EndStationText = QStringLiteral("0+400");
    st.job.StationKindFlag = StationFormKind::Standard;
    test::SetSingleProfileStartUp(st, 2);
    st.titleBlock.TbElevationSystem = QStringLiteral("1985国家高程基准");
  }
  void rows(const std::vector<std::pair<const char*, const char*>>& r) {
    st.profileRows.ProfileRowCount = static_cast<int16_t>(r.size());
    for (size_t i = 0; i < r.size(); ++i) {
      st.profileRows.ProfileRowNames[i + 1] = QString::fromUtf8(r[i].first);
      st.profileRows.ProfileRowCodes[i + 1] = QString::fromUtf8(r[i].second);
    }
  }
  void source(const QString& text) { test::WriteGbk(st.job.SourceFileName, text); }
  // The range of the records' texts as the window's job function reads its boxes (a refusal shown as
  // the window shows it), then `drawer`.
  RunEnd run(Drawer drawer, const Parallelism& how = {}) {
    if (!ReadRecordsRange(st.job, ui, SingleProfileStationReading(st.job.StationKindFlag == StationFormKind::Standard),
                          QStringLiteral("绘单一纵断图错误提示"))) {
      return RunEnd::NotWritten;
    }
    return drawer(st, ui, how);
  }
  QString pointPath(const char* suffix = "(zd).cgh") const { return dir.path(u"line"_qs + QString::fromUtf8(suffix)); }
  QStringList entities() const { return test::EntityTextsOfFile(st.job.DxfFileName); }
  QStringList only(const QString& head) const {
    QStringList out;
    for (const QString& e : entities()) {
      if (e.startsWith(head)) out << e;
    }
    return out;
  }
  QStringList points(const char* suffix = "(zd).cgh") const {
    QFile f(pointPath(suffix));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n")) return {QStringLiteral("no CR LF at the end")};
    return DecodeGbk(bytes).split(u"\r\n"_qs, Qt::SkipEmptyParts);
  }
};

// Stations every `step` m from `from` to `to` with series-1 value f(v): "0+020,101.50" records.
QString Stations(double from, double to, double step, const std::function<double(double)>& f) {
  QString s;
  for (double v = from; v <= to + 1e-9; v += step) {
    const int km = static_cast<int>(v / 1000);
    s += QStringLiteral("%1+%2,").arg(km).arg(static_cast<int>(v) - km * 1000, 3, 10, QLatin1Char('0')) +
         FormatMask(f(v), u"0.00") + QStringLiteral("\r\n");
  }
  return s;
}

TEST(SingleProfile, GridSheetsRowsAndPointFile) {
  Job j;
  j.source(Stations(0, 400, 20, [](double v) { return 98.5 + v / 100; }));
  j.ui.answer(Answer::Ok);
  j.run(DrawSingleProfileGrid);
  ASSERT_EQ(j.ui.messages().size(), 1u);
  EXPECT_EQ(j.ui.messages()[0].text, u"单一纵断图形已形成，保存的文件名 ：\r\n"_qs + j.st.job.DxfFileName);
  EXPECT_EQ(j.ui.messages()[0].title, u"绘图完成提示"_qs);
  EXPECT_EQ(j.ui.messages()[0].icon, Icon::Information);
  // Rows 10, 23, 62, 75; base line 85; 18 grid bands on A3 landscape; B = Int(98.5) - 3.
  EXPECT_EQ(j.st.profileRows.PlanSketchRowIndex, 2);
  EXPECT_EQ(j.st.run.ProfileRowCursor, 18);
  EXPECT_EQ(j.st.drawing.DrawingStyleNumber, 95);
  EXPECT_EQ(j.st.drawing.TotalPages, 2);
  // The view holds the two sheets drawn, side by side.
  EXPECT_EQ(j.st.run.ViewCenterX.number(), 355);
  EXPECT_EQ(test::FramesOutOfView(j.st.job.DxfFileName), QStringList());
  // The station on the sheet's end is drawn on both sheets; its interval on sheet 2 reads 0. The
  // first interval counts from the start station.
  QStringList stations;
  for (const QString& e : j.only(u"TEXT 8=1 "_qs)) {
    if (e.contains(u" 50=90 "_qs)) stations << e.section(u" 1="_qs, 1).section(u' ', 0, 0);
  }
  EXPECT_EQ(stations.count(u"0+300"_qs), 2);
  EXPECT_EQ(stations.first(), u"0+000"_qs);
  // Series 1 of 0+000 at (0, 62.2) with two decimals; the line 0+000 -> 0+020 from y 85 + 10 * 3.5.
  EXPECT_TRUE(j.entities().contains(u"TEXT 8=3 10=0 20=62.2 40=2 1=98.50 41=1.00 50=90 7=ZDZ 72=0"_qs))
      << j.only(u"TEXT 8=3"_qs).mid(0, 2).join(u'\n').toStdString();
  EXPECT_TRUE(j.entities().contains(u"LINE 8=3 10=0 20=120 11=20 21=122"_qs))
      << j.only(u"LINE 8=3"_qs).mid(0, 2).join(u'\n').toStdString();
  // Kilometre label of 0+000 five above the table top.
  EXPECT_TRUE(j.entities().contains(u"TEXT 8=0 10=0 20=80 40=2 1=0KM 41=1.00 50=0 7=ZDZ 72=0"_qs))
      << j.only(u"TEXT 8=0 "_qs).mid(0, 3).join(u'\n').toStdString();
  // The progress window of the profiles: whole metres from the start to the end station.
  EXPECT_EQ(j.ui.progressLog().front(), u"open zdjd 400"_qs);
  EXPECT_EQ(j.ui.progressLog().back(), u"close zdjd"_qs);
  const QStringList pts = j.points();
  ASSERT_EQ(pts.size(), 21);  // 0+300 once
  EXPECT_EQ(pts[0], u"0+000,98.50"_qs);
  EXPECT_EQ(pts[15], u"0+300,101.50"_qs);
  EXPECT_TRUE(EzdxfReadsBack(j.st.job.DxfFileName));
}

// A typed sheet total below the last sheet's number would number the sheets "2/1": refused naming
// both, with neither the drawing nor the point file written.
TEST(SingleProfile, TypedSheetTotalBelowTheLastSheetRefused) {
  for (const int typed : {1, 2}) {
    SCOPED_TRACE(typed);
    Job j;
    j.source(Stations(0, 400, 20, [](double v) { return 98.5 + v / 100; }));
    j.ui.answer(Answer::Ok);
    j.st.drawing.PageCountMode = PageTotal::Typed;
    j.st.drawing.TotalPages = static_cast<int16_t>(typed);
    j.run(DrawSingleProfileGrid);
    ASSERT_EQ(j.ui.messages().size(), 1u);
    if (typed == 1) {
      EXPECT_EQ(j.ui.messages()[0].text, PageTotalTooSmallMessage(1, 2));
      EXPECT_FALSE(QFileInfo::exists(j.st.job.DxfFileName));
      EXPECT_FALSE(QFileInfo::exists(j.pointPath()));
    } else {
      EXPECT_EQ(j.ui.messages()[0].title, u"绘图完成提示"_qs);
    }
  }
}

// Small drawings kept whole, one per style; each was looked at once as a PNG.
TEST(SingleProfile, Goldens) {
  struct Case {
    Drawer draw;
    const char* golden;
    const char* suffix;
  };
  for (const Case& c : {Case{DrawSingleProfileGrid, "single_profile_grid.dxf", "(zd).cgh"},
                        Case{DrawSingleProfileLines, "single_profile_lines.dxf", "(ZD).cgh"}}) {
    SCOPED_TRACE(c.golden);
    Job j;
    j.rows({{"桩号", "ZH"}, {"间距", "JJ"}, {"平面略图", "PMLT"}, {"设计高程", "2"}, {"地面高程", "1"}});
    j.st.job.StartStationText = QStringLiteral("K0+000");
    j.st.job.EndStationText = QStringLiteral("k0+250");
    j.st.drawing.SheetDrawLength = 150;
    j.source(u"K0+000,101.2,100.5\r\n0+050dj,101.8,100.6,0+080,地类界p\r\n0+100,102.34,100.7\r\n"
             u"0+150,101.1,100.8\r\n0+200,100.9,100.9\r\n0+250,101.6,101.0\r\n"_qs);
    j.ui.answer(Answer::Ok);
    j.run(c.draw);
    ASSERT_EQ(j.ui.messages().size(), 1u) << j.ui.messages()[0].text.toStdString();
    EXPECT_EQ(j.st.job.StartStationText, u"0+000"_qs);
    EXPECT_EQ(j.st.job.EndStationText, u"0+250"_qs);
    EXPECT_TRUE(test::MatchesGolden(j.st.job.DxfFileName, QString::fromUtf8(c.golden)));
    EXPECT_EQ(j.points(c.suffix),
              (QStringList{"0+000,101.20,100.50", "0+050,101.80,100.60", "0+100,102.34,100.70", "0+150,101.10,100.80",
                           "0+200,100.90,100.90", "0+250,101.60,101.00"}));
    EXPECT_TRUE(EzdxfReadsBack(j.st.job.DxfFileName));
  }
}

TEST(SingleProfile, VerticalLinesAndOffsets) {
  Job j;
  j.st.drawing.VerticalLineStyle = VerticalLineKind::Lines;
  j.st.drawing.SheetDrawLength = 100;
  // 98.9 is the lowest: B = 98 - 3 = 95.
  j.source(u"0+000,98.9\r\nK0+050,102.34\r\n0+100,99.5\r\n0+150,0p\r\n0+200,100\r\n"_qs);
  j.st.job.EndStationText = QStringLiteral("0+200");
  j.ui.answer(Answer::Ok);
  j.run(DrawSingleProfileLines);
  ASSERT_EQ(j.ui.messages().size(), 1u);
  EXPECT_EQ(j.st.drawing.DrawingStyleNumber, 95);
  const QStringList lines = j.only(u"LINE 8=竖线 "_qs);
  EXPECT_TRUE(lines.contains(u"LINE 8=竖线 10=50 20=158.4 11=50 21=75"_qs)) << lines.join(u'\n').toStdString();
  // 0+000, 0+050, 0+100 and 0+200 twice (sheet ends); none for the plan-sketch entry.
  EXPECT_EQ(lines.size(), 6);
  // "K" kept in the station text, 0.3 left; series 1 0.15 left and 1 above the row bottom.
  EXPECT_TRUE(j.entities().contains(u"TEXT 8=1 10=49.7 20=11 40=2 1=K0+050 41=0.85 50=90 7=ZDZ 72=0"_qs))
      << j.only(u"TEXT 8=1 "_qs).join(u'\n').toStdString();
  EXPECT_TRUE(j.entities().contains(u"TEXT 8=3 10=49.85 20=63 40=2 1=102.34 41=1.00 50=90 7=ZDZ 72=0"_qs))
      << j.only(u"TEXT 8=3 "_qs).join(u'\n').toStdString();
  EXPECT_TRUE(j.only(u"TEXT 8=0 "_qs).filter(u"KM"_qs).isEmpty());
  EXPECT_EQ(j.points("(ZD).cgh").size(), 4);
  // 0+200 lands on the end of sheet 2 while 0+100 stands at its start: its line starts there, not
  // at the sheet's end.
  EXPECT_TRUE(j.entities().contains(u"LINE 8=3 10=440 20=130 11=540 21=135"_qs))
      << j.only(u"LINE 8=3"_qs).join(u'\n').toStdString();
  EXPECT_TRUE(EzdxfReadsBack(j.st.job.DxfFileName));
}

// One sheet for the whole profile: 2000 m at 1:1000 on A3 is wider than the paper, so the sheet is
// 2000 + 100 mm, and 120 more for the title block.
TEST(SingleProfile, OneSheetForTheWholeProfile) {
  Job j;
  j.st.drawing.ProfileFlag = true;
  j.st.job.EndStationText = QStringLiteral("2+000");
  j.source(Stations(0, 2000, 100, [](double v) { return 100 + v / 1000; }));
  j.ui.answer(Answer::Ok);
  j.run(DrawSingleProfileGrid);
  ASSERT_EQ(j.ui.messages().size(), 1u);
  EXPECT_EQ(j.st.drawing.PaperWidth, 2220.0f);
  EXPECT_EQ(j.st.drawing.SheetDrawLength, 2220.0f);
  EXPECT_EQ(j.points().size(), 21);
  EXPECT_TRUE(j.only(u"TEXT 8=1 "_qs).filter(u" 1=2+000 "_qs).size() == 1);  // no sheet end before it
  EXPECT_TRUE(EzdxfReadsBack(j.st.job.DxfFileName));
}

// Irregular stations in all three drawers: a sheet ends where the running length passes the sheet
// length (0+255 -> 0+350 is cut at 0+300, 0+350 stands at 50 on sheet 2); a reclamation file with
// stations every 200 m puts 0+400 at 100 on sheet 2, not between 0+000 and 0+200. Every sheet drawn
// is counted.
TEST(SingleProfile, SheetsEndWhereTheRunningLengthPassesThem) {
  struct Case {
    Drawer draw;
    const char* input;
    const char* kind;
    const char* style;
    const char* file;
    const char* end;
    const char* firstOnSheet2;
  };
  const Case cases[] = {
      {DrawSingleProfileGrid, "line.txt", "y", "y",
       "0+000,100\r\n0+100,101\r\n0+200,102\r\n0+255,101\r\n0+350,103\r\n0+420,102\r\n0+500,101\r\n0+600,100\r\n",
       "0+600", "TEXT 8=1 10=490 20=11 40=2 1=0+350 41=0.85 50=90 7=ZDZ 72=0"},
      {DrawSingleProfileLines, "line.txt", "y", "shuxian",
       "0+000,100\r\n0+100,101\r\n0+200,102\r\n0+255,101\r\n0+350,103\r\n0+420,102\r\n0+500,101\r\n0+600,100\r\n",
       "0+600", "TEXT 8=1 10=489.7 20=11 40=2 1=0+350 41=0.85 50=90 7=ZDZ 72=0"},
      {DrawSingleProfileNky, "line.zd", "n", "shuxian",
       "00000,0,100,\r\n00200,0,101,\r\n00400,0,102,\r\n00600,0,101,\r\n00800,0,100,\r\n01000,0,99,\r\n", "1000",
       "TEXT 8=1 10=539.7 20=11 40=2 1=00400 41=0.85 50=90 7=ZDZ 72=0"},
  };
  for (const Case& c : cases) {
    for (const char* titleBlock : {"y", "n"}) {
      SCOPED_TRACE(std::string(c.input) + c.style + titleBlock);
      Job j(QString::fromLatin1(c.input));
      j.rows({{"桩号", "ZH"}, {"平面略图", "PMLT"}, {"高程", "1"}});
      j.st.job.StationKindFlag = StationFormOfWord(QString::fromLatin1(c.kind));
      j.st.job.StartStationText = c.kind == std::string("y") ? u"0+000"_qs : u"0"_qs;
      j.st.job.EndStationText = QString::fromLatin1(c.end);
      j.st.drawing.VerticalLineStyle = VerticalLineOfWord(QString::fromLatin1(c.style));
      j.st.drawing.TitleBlockFlag = titleBlock == std::string("y");
      j.source(QString::fromLatin1(c.file));
      j.ui.answer(Answer::Ok);
      j.run(c.draw);
      ASSERT_EQ(j.ui.messages().size(), 1u) << j.ui.messages()[0].text.toStdString();
      EXPECT_TRUE(j.entities().contains(QString::fromUtf8(c.firstOnSheet2)))
          << j.only(u"TEXT 8=1 "_qs).join(u'\n').toStdString();
      EXPECT_EQ(j.st.drawing.PageNumber, 1 + j.st.drawing.TotalPages);
      const QString check = test::ProfileSheetsCheck(j.st.job.DxfFileName, 300, u"桩号"_qs, u"1"_qs, u"3"_qs);
      if (!check.isEmpty()) {
        EXPECT_TRUE(check.startsWith(QStringLiteral("ok sheets=%1 ").arg(j.st.drawing.TotalPages))) << check.toStdString();
      }
      EXPECT_TRUE(EzdxfReadsBack(j.st.job.DxfFileName));
    }
  }
}

TEST(SingleProfile, PlainStationsInThePointFile) {
  Job j;
  j.st.job.StationKindFlag = StationFormKind::Numbered;
  j.st.job.StartStationText = QStringLiteral("k0");
  j.st.job.EndStationText = QStringLiteral("2999.5");
  j.st.drawing.PaperName = QStringLiteral("A2");  // a sheet of 500 mm fits its frame
  j.st.drawing.SheetDrawLength = 500;
  j.st.drawing.PageColumns = 3;
  j.source(u"0,152.3\r\n1250,152.1\r\n2999.5,151.8\r\n"_qs);
  j.ui.answer(Answer::Ok);
  j.run(DrawSingleProfileGrid);
  ASSERT_EQ(j.ui.messages().size(), 1u) << j.ui.messages()[0].text.toStdString();
  EXPECT_EQ(j.points(), (QStringList{"0+000.0,152.30", "1+250.0,152.10", "2+999.5,151.80"}));
  EXPECT_FALSE(j.only(u"TEXT 8=3 "_qs).filter(u" 1=152.300 "_qs).isEmpty());
  EXPECT_TRUE(EzdxfReadsBack(j.st.job.DxfFileName));
}

// Standard stations before the origin ("0-050", -50 m) in the file and in the boxes, both styles.
TEST(SingleProfile, StationsBeforeTheOrigin) {
  using Style = std::pair<SingleProfileDrawer, const char*>;  // the drawer and its point file
  for (const auto& [drawer, pointFile] : {Style{DrawSingleProfileGrid, "(zd).cgh"}, Style{DrawSingleProfileLines, "(ZD).cgh"}}) {
    Job j;
    j.st.job.StartStationText = QStringLiteral("0-050");
    j.st.job.EndStationText = QStringLiteral("0+020");
    j.source(u"0-050,100.5\r\n0-010,101\r\n0+020,102\r\n"_qs);
    j.ui.answer(Answer::Ok);
    j.run(drawer);
    ASSERT_EQ(j.ui.messages().size(), 1u) << j.ui.messages()[0].text.toStdString();
    EXPECT_TRUE(j.ui.messages()[0].text.startsWith(u"单一纵断图形已形成"_qs)) << j.ui.messages()[0].text.toStdString();
    const QStringList points = j.points(pointFile);
    ASSERT_EQ(points.size(), 3) << pointFile << ": " << QDir(j.dir.path(QString())).entryList().join(u' ').toStdString();
    EXPECT_TRUE(points[0].startsWith(u"0-050"_qs)) << points[0].toStdString();
    EXPECT_TRUE(EzdxfReadsBack(j.st.job.DxfFileName));
  }
}

TEST(SingleProfile, ReclamationFile) {
  Job j(QStringLiteral("line.zd"));
  j.rows({{"桩号", "ZH"}, {"平面略图", "PMLT"}, {"高程", "1"}});
  j.st.job.StationKindFlag = StationFormKind::Numbered;
  j.st.job.StartStationText = QStringLiteral("0");
  j.st.job.EndStationText = QStringLiteral("1000");
  j.source(u"某渠道纵断成果\r\n00000,0,61.2,\r\n00200,0,60.90,\r\n00400,x,61.5,dj\r\n00600,0,61,\r\n"
           u"00800,0,62,\r\n01000,0,62.5,\r\n"_qs);
  j.ui.answer(Answer::Ok);
  j.run(DrawSingleProfileNky);
  ASSERT_EQ(j.ui.messages().size(), 1u) << j.ui.messages()[0].text.toStdString();
  const QStringList pts = j.points("(ZD).cgh");
  ASSERT_EQ(pts.size(), 6);
  EXPECT_EQ(pts[1], u"0+200.0,60.90"_qs);
  EXPECT_EQ(j.st.drawing.DrawingStyleNumber, 57);
  // Row "1" at (P - 0.3, bottom + 0.2) with three decimals.
  EXPECT_TRUE(j.entities().contains(u"TEXT 8=3 10=199.7 20=62.2 40=2 1=60.900 41=1.00 50=90 7=ZDZ 72=0"_qs))
      << j.only(u"TEXT 8=3 "_qs).join(u'\n').toStdString();
  EXPECT_FALSE(j.only(u"TEXT 8=lt "_qs).isEmpty());  // the DJ feature at 0+400
  EXPECT_TRUE(EzdxfReadsBack(j.st.job.DxfFileName));
}

TEST(SingleProfile, FileEndingBeforeTheEndStation) {
  Job j;
  j.st.drawing.VerticalLineStyle = VerticalLineKind::Lines;
  j.st.job.EndStationText = QStringLiteral("k1+500");
  j.source(Stations(0, 200, 50, [](double) { return 100.0; }));
  j.ui.answer(Answer::Ok).answer(Answer::Ok);
  j.run(DrawSingleProfileLines);
  ASSERT_EQ(j.ui.messages().size(), 2u);
  EXPECT_EQ(j.ui.messages()[0].text,
            u"文件的终点桩号为 ：0+200 ，输入的终点桩号是 k1+500\r\n现在以数据既有终点桩号为准继续绘图！"_qs);
  EXPECT_EQ(j.ui.messages()[0].title, u"单一纵断绘图提示"_qs);
  EXPECT_EQ(j.st.job.EndStationText, u"0+200"_qs);
  EXPECT_EQ(j.ui.messages()[1].title, u"绘图完成提示"_qs);
  EXPECT_TRUE(EzdxfReadsBack(j.st.job.DxfFileName));
}

// Every message that ends a run; the run keeps neither a drawing nor a point file.
TEST(SingleProfile, MessagesThatEndTheRun) {
  struct Case {
    const char* what;
    Drawer draw;
    QString file;
    std::function<void(Job&)> setUp;
    std::vector<Answer> answers;
    QString text;
    const char* title;
    Icon icon = Icon::Critical;
    Buttons buttons = Buttons::Ok;
    size_t count = 1;
    const char* firstTitle = "";
  };
  const QString ok = u"0+000,101\r\n0+100,102\r\n0+200,103\r\n"_qs;
  const auto none = [](Job&) {};
  const std::vector<Case> cases{
      {"start not in the file", DrawSingleProfileGrid, ok, [](Job& j) { j.st.job.StartStationText = u"0+050"_qs; },
       {Answer::Ok}, u"数据起点桩号有问题"_qs, "绘无横断数据纵断图提示"},
      {"end not in the file", DrawSingleProfileGrid, ok, [](Job& j) { j.st.job.EndStationText = u"0+150"_qs; },
       {Answer::Ok}, u"读取数据截止桩号：0+200\r输入的终点桩号：0+150\r没找到截止桩号，请检查数据文件！"_qs,
       "绘无横断数据纵断图提示"},
      {"last record short", DrawSingleProfileGrid, u"0+000,101,100\r\n0+100,102,101\r\n0+200,103"_qs,
       [](Job& j) { j.rows({{"桩号", "ZH"}, {"a", "1"}, {"b", "2"}}); }, {Answer::Ok},
       u"数据文件在桩号 0+200 的记录不完整（高程个数不足），文件已结束，请检查文件%1\r文件 %1 在第 5 行结束。"_qs,
       "绘单一纵断图错误提示"},
      {"illegal value, two boxes", DrawSingleProfileGrid, u"0+000,101\r\n0+100,10x\r\n"_qs, none,
       {Answer::Ignore, Answer::Ok}, u"0+100高程位置非法输入字符,10x"_qs, "绘单一纵断图错误提示", Icon::Critical,
       Buttons::Ok, 2, "绘无横断数据纵断图提示"},
      // The whole field is read, not its last character: a letter O or an overflow is no elevation.
      {"elevation with a letter O", DrawSingleProfileGrid, u"0+000,101\r\n0+100,10O.5\r\n"_qs, none,
       {Answer::Ignore, Answer::Ok}, u"0+100高程位置非法输入字符,10O.5"_qs, "绘单一纵断图错误提示", Icon::Critical,
       Buttons::Ok, 2, "绘无横断数据纵断图提示"},
      {"elevation beyond a double", DrawSingleProfileLines, u"0+000,101\r\n0+100,1e400\r\n"_qs, none,
       {Answer::Ignore, Answer::Ok}, u"0+100高程位置非法输入字符,1e400"_qs, "绘单一纵断图错误提示", Icon::Critical,
       Buttons::Ok, 2, "绘无横断数据纵断图提示"},
      {"reclamation elevation with letters O", DrawSingleProfileNky, u"0+000,0,101,\r\n0+100,0,1OO.2,\r\n"_qs, none,
       {Answer::Ok}, u"0+100\r1OO.2的高程位置应无字符输入，返回修改数据！"_qs, "数据结束符错误提示"},
      {"standard station without +", DrawSingleProfileLines, u"0+000,101\r\nK0+100dj,102\r\n0200,103\r\n"_qs, none,
       {Answer::Ok}, u"0+100 后位置无桩号，\r原因可能是数据格式错误或未正确设置绘图选项！"_qs, "绘单一纵断图错误提示"},
      {"the + went with the code (after the code question)", DrawSingleProfileLines, u"0+000,101\r\n0+,102\r\n"_qs,
       none, {Answer::Ignore, Answer::Ok}, u"0+后位置无桩号，请检查文件"_qs, "绘单一纵断图错误提示", Icon::Critical,
       Buttons::Ok, 2, "桩号后字符是否合理判断"},
      {"typed station without +", DrawSingleProfileGrid, ok, [](Job& j) { j.st.job.EndStationText = u"K0200"_qs; },
       {Answer::Ok}, u"0200 不是标准桩号（没有“+”），请检查输入的起终点桩号！"_qs, "绘单一纵断图错误提示"},
      {"typed point number with a letter O", DrawSingleProfileGrid, u"0,101\r\n100,102\r\n"_qs,
       [](Job& j) {
         j.st.job.StationKindFlag = StationFormKind::Numbered;
         j.st.job.StartStationText = u"0"_qs;
         j.st.job.EndStationText = u"1O0"_qs;
       },
       {Answer::Ok}, u"终点桩号“1O0”既不是桩号也不是数字，请重新输入！"_qs, "绘单一纵断图错误提示"},
      {"series gap", DrawSingleProfileGrid, ok, [](Job& j) { j.rows({{"桩号", "ZH"}, {"a", "1"}, {"c", "3"}}); },
       {Answer::Ok}, u"第 3项的代码 3 大于高程项数 2，高程代码应从1起连续编号。"_qs, "绘单一纵断图错误提示"},
      {"row without a name", DrawSingleProfileGrid, ok, [](Job& j) { j.rows({{"桩号", "ZH"}, {" ", "1"}}); },
       {Answer::Ok}, u"项数与名称不对应，第 2项没有赋值。"_qs, "绘单一纵断图错误提示"},
      {"no columns", DrawSingleProfileGrid, ok, [](Job& j) { j.st.drawing.PageColumns = 0; }, {Answer::Ok},
       u"每行图幅数必须大于0，不能绘图。"_qs, "绘单一纵断图错误提示"},
      {"sheet length 0", DrawSingleProfileLines, ok, [](Job& j) { j.st.drawing.SheetDrawLength = 0; }, {Answer::Ok},
       u"每页绘图长度必须大于0，不能绘图。"_qs, "绘单一纵断图错误提示"},
      // A profile on one sheet is as long as its stations on paper: 9000 km at 1:1000 is 9 km of sheet.
      {"sheet too long", DrawSingleProfileGrid, ok, [](Job& j) { j.st.drawing.SheetDrawLength = 6e6f; },
       {Answer::Ok}, u"每页绘图长度超出范围，请检查桩号范围与每页绘图长度。"_qs, "绘单一纵断图错误提示"},
      {"one sheet for 9000 km", DrawSingleProfileGrid, u"0+000,101\r\n9000+000,102\r\n"_qs,
       [](Job& j) {
         j.st.drawing.ProfileFlag = true;
         j.st.job.EndStationText = u"9000+000"_qs;
       },
       {Answer::Ok}, u"每页绘图长度超出范围，请检查桩号范围与每页绘图长度。"_qs, "绘单一纵断图错误提示"},
      {"undefined station code, Abort", DrawSingleProfileGrid, u"0+000,101\r\n0+100zzz,102\r\n0+200,103\r\n"_qs,
       none, {Answer::Abort}, u"0+100zzz --- ZZZ\r字符没有定义，无法正常使用："_qs, "桩号后字符是否合理判断",
       Icon::None, Buttons::AbortRetryIgnore},
      {"reclamation elevation", DrawSingleProfileNky, u"0+000,0,101,\r\n0+100,0,60.8p,\r\n0+200,0,103,\r\n"_qs, none,
       {Answer::Ok}, u"0+100\r60.8p的高程位置应无字符输入，返回修改数据！"_qs, "数据结束符错误提示"},
      {"reclamation file in the standard form", DrawSingleProfileNky, u"00000,0,101,\r\n00200,0,102,\r\n"_qs,
       [](Job& j) { j.st.job.EndStationText = u"0+200"_qs; }, {Answer::Ok},
       u"0+000 后位置无桩号，\r原因可能是数据格式错误或未正确设置绘图选项！"_qs, "绘单一纵断图错误提示"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Job j;
    j.st.job.EndStationText = QStringLiteral("0+200");
    c.setUp(j);
    j.source(c.file);
    for (Answer a : c.answers) j.ui.answer(a);
    j.run(c.draw);
    ASSERT_EQ(j.ui.messages().size(), c.count);
    const test::RecordedMessage& m = j.ui.messages().back();
    EXPECT_EQ(m.text, c.text.contains(u"请检查文件"_qs) && c.text.endsWith(u"请检查文件"_qs)
                          ? c.text + j.st.job.SourceFileName
                          : QString(c.text).replace(u"%1"_qs, j.st.job.SourceFileName));
    EXPECT_EQ(m.title, QString::fromUtf8(c.title));
    EXPECT_EQ(m.icon, c.icon);
    EXPECT_EQ(m.buttons, c.buttons);
    if (c.count == 2) {
      EXPECT_EQ(j.ui.messages()[0].title, QString::fromUtf8(c.firstTitle));
      EXPECT_EQ(j.ui.messages()[0].buttons, Buttons::AbortRetryIgnore);
    }
    EXPECT_FALSE(QFile::exists(j.st.job.DxfFileName));
    EXPECT_FALSE(QFile::exists(j.pointPath()));
    EXPECT_FALSE(QFile::exists(j.pointPath("(ZD).cgh")));
  }
}

// A station code outside the vocabulary is asked about in both passes for standard stations.
// A station of 1e15 m or more (or beyond a double's range) ends the run naming it, before any file.
TEST(SingleProfile, StationsTooLargeForTheirTextEndTheRun) {
  const struct {
    const char* kind;
    const char* station;
  } cases[] = {{"y", "1e22+000"}, {"y", "99999999999999999+000"}, {"y", "1e400+000"},
               {"n", "1e15"},     {"n", "1e400"},                 {"n", "-99999999999999999"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.station);
    Job j;
    j.st.job.StationKindFlag = StationFormOfWord(QString::fromLatin1(c.kind));
    const bool standard = c.kind[0] == 'y';
    j.st.job.StartStationText = standard ? u"0+000"_qs : u"0"_qs;
    j.st.job.EndStationText = standard ? u"0+200"_qs : u"200"_qs;
    j.source((standard ? u"0+000,101\r\n"_qs : u"0,101\r\n"_qs) + QLatin1String(c.station) + u",102\r\n"_qs);
    j.ui.answer(Answer::Ok);
    j.run(DrawSingleProfileGrid);
    ASSERT_EQ(j.ui.messages().size(), 1u);
    EXPECT_EQ(j.ui.messages()[0].text, u"数据当前桩号 ："_qs + QLatin1String(c.station) +
                                           u"\r桩号数值过大（须小于 1e15 米），无法写成桩号，数据读取紊乱。\r检查数据文件 :"_qs +
                                           j.st.job.SourceFileName);
    EXPECT_FALSE(QFile::exists(j.st.job.DxfFileName));
    EXPECT_FALSE(QFile::exists(j.pointPath()));
  }
}

TEST(SingleProfile, TheCodeQuestionComesTwiceForStandardStations) {
  Job j;
  j.st.job.EndStationText = QStringLiteral("0+200");
  j.source(u"0+000,101\r\n0+100zzz,102\r\n0+200,103\r\n"_qs);
  j.ui.answer(Answer::Ignore).answer(Answer::Ignore).answer(Answer::Ok);
  j.run(DrawSingleProfileGrid);
  ASSERT_EQ(j.ui.messages().size(), 3u);
  EXPECT_EQ(j.ui.messages()[0].title, u"桩号后字符是否合理判断"_qs);
  EXPECT_EQ(j.ui.messages()[1].title, u"桩号后字符是否合理判断"_qs);
  EXPECT_EQ(j.ui.messages()[2].title, u"绘图完成提示"_qs);
  EXPECT_EQ(j.points()[1], u"0+100,102.00"_qs);
}

TEST(SingleProfile, CghInputWritesNoPointFile) {
  Job j(QStringLiteral("line.cgh"));
  j.source(Stations(0, 400, 100, [](double) { return 100.0; }));
  j.ui.answer(Answer::Ok);
  j.run(DrawSingleProfileGrid);
  ASSERT_EQ(j.ui.messages().size(), 1u);
  EXPECT_TRUE(j.st.job.SecondOutputFileName.isEmpty());
  EXPECT_EQ(test::ReadGbk(j.st.job.SourceFileName), Stations(0, 400, 100, [](double) { return 100.0; }));
  EXPECT_EQ(QDir(j.dir.path()).entryList(QDir::Files).size(), 2);
}

// A profile file without a record, in all three drawers: one message naming it (not "数据起点桩号有问题"),
// no drawing, no point file.
TEST(SingleProfile, FileWithoutARecord) {
  for (const auto& [draw, input] : {std::pair<Drawer, const char*>{DrawSingleProfileGrid, "line.txt"},
                                    {DrawSingleProfileLines, "line.txt"},
                                    {DrawSingleProfileNky, "line.zd"}}) {
    SCOPED_TRACE(input);
    Job j(QString::fromLatin1(input));
    j.source(u" \r\n"_qs);
    j.ui.answer(Answer::Ok);
    j.run(draw);
    ASSERT_EQ(j.ui.messages().size(), 1u);
    EXPECT_EQ(j.ui.messages()[0].text, u"文件中没有数据："_qs + j.st.job.SourceFileName);
    EXPECT_FALSE(QFile::exists(j.st.job.DxfFileName));
    EXPECT_TRUE(j.points("(zd).cgh").isEmpty());
    EXPECT_TRUE(j.points("(ZD).cgh").isEmpty());
  }
}

// The drawing and the point file are put in place together, the drawing first. A drawing that cannot
// be put in place leaves the earlier point file as it was; a point file that cannot leaves the new
// drawing, and the message says so. Either message names the file that failed.
TEST(SingleProfile, DrawingAndPointFileArePutInPlaceTogether) {
  for (const bool drawingFails : {true, false}) {
    SCOPED_TRACE(drawingFails ? "the drawing fails" : "the point file fails");
    Job j;
    j.source(Stations(0, 400, 20, [](double v) { return 98.5 + v / 100; }));
    test::WriteBytes(j.pointPath(), "earlier points");
    if (!drawingFails) test::WriteBytes(j.st.job.DxfFileName, "earlier drawing");
    const QString failing = drawingFails ? j.st.job.DxfFileName : j.pointPath();
    // A folder holding a file where the failing output goes: renaming it over the folder fails.
    RunEnd end = RunEnd::Stopped;
    {
      test::ScopedCommitFaults faults;
      faults.beforeEachRename = [&failing](int, const QString& target) {
        if (target != failing) return;
        QFile::remove(failing);
        QDir().mkpath(failing + u"/held"_qs);
      };
      end = j.run(DrawSingleProfileGrid);
    }
    EXPECT_EQ(end, RunEnd::NotWritten);
    ASSERT_EQ(j.ui.messages().size(), 1u);
    EXPECT_EQ(j.ui.messages()[0].title, u"绘单一纵断图错误提示"_qs);
    if (drawingFails) {
      EXPECT_EQ(j.ui.messages()[0].text,
                CommitFailedMessage(CommitFailure{failing, {}}, u"图形文件写入失败："_qs + failing));
      EXPECT_EQ(test::ReadBytes(j.pointPath()), QByteArray("earlier points"));
    } else {
      EXPECT_EQ(j.ui.messages()[0].text, CommitFailedMessage(CommitFailure{failing, {j.st.job.DxfFileName}},
                                                             u"纵断点文件写入失败："_qs + failing));
      EXPECT_TRUE(test::ReadBytes(j.st.job.DxfFileName).startsWith("0\r\nSECTION"));
    }
  }
}

// 取 消 in the progress window stops the run between stations: no drawing, no point file, the earlier
// drawing of that name untouched, and one message saying the run was stopped.
TEST(SingleProfile, CancelStopsBetweenStationsAndKeepsNoFile) {
  Job j;
  j.source(Stations(0, 400, 20, [](double v) { return 98.5 + v / 100; }));
  test::WriteBytes(j.st.job.DxfFileName, "earlier drawing");
  j.ui.stopProgressAfter(3);
  EXPECT_EQ(j.run(DrawSingleProfileGrid), RunEnd::Stopped);
  ASSERT_EQ(j.ui.messages().size(), 1u);
  EXPECT_EQ(j.ui.messages()[0].text, RunStoppedMessage());
  EXPECT_EQ(j.ui.messages()[0].title, QStringLiteral("绘图停止提示"));
  EXPECT_EQ(test::ReadBytes(j.st.job.DxfFileName), QByteArray("earlier drawing"));
  EXPECT_FALSE(QFile::exists(j.pointPath()));
  EXPECT_EQ(QDir(j.dir.path()).entryList(QDir::Files).size(), 2);  // the input and the earlier drawing
  ASSERT_GE(j.ui.progressLog().size(), 2);
  EXPECT_EQ(j.ui.progressLog().filter(u"update"_qs).size(), 3);
  EXPECT_EQ(j.ui.progressLog().back(), u"close zdjd"_qs);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// In every style the station texts and lines and the sheets' grids are drawn beside the run: the drawing and the
// point file are the bytes of the drawing made in order, however many threads draw and however many
// pieces a worker takes at once.
TEST(SingleProfile, DrawnByWorkersAsInOrder) {
  QString text;
  for (int v = 0; v <= 1500; v += 10) {
    text += QStringLiteral("%1+%2%3,%4,%5\r\n")
                .arg(v / 1000)
                .arg(v % 1000, 3, 10, QLatin1Char('0'))
                .arg(v % 230 == 0 ? QStringLiteral("dj") : QString())
                .arg(FormatMask(100 + (v % 70) / 10.0, u"0.00"), FormatMask(99 + (v % 130) / 20.0, u"0.00"));
    if (v % 170 == 0) {
      text += QStringLiteral("%1+%2,地类界p\r\n").arg(v / 1000).arg(v % 1000 + 5, 3, 10, QLatin1Char('0'));
    }
  }
  // The reclamation file: plain stations, one elevation, a feature code at the end of some lines.
  QString reclamation;
  for (int v = 0; v <= 1500; v += 10) {
    reclamation += QStringLiteral("%1,0,%2,%3\r\n")
                       .arg(v, 5, 10, QLatin1Char('0'))
                       .arg(FormatMask(100 + (v % 70) / 10.0, u"0.00"))
                       .arg(v % 230 == 0 ? QStringLiteral("dj") : QString());
  }
  const auto draw = [&](Drawer drawer, const char* suffix, const Parallelism& how) {
    const bool plain = drawer == DrawSingleProfileNky;
    Job j(plain ? QStringLiteral("line.zd") : QStringLiteral("line.txt"));
    if (plain) {
      j.rows({{"桩号", "ZH"}, {"平面略图", "PMLT"}, {"高程", "1"}});
      j.st.job.StationKindFlag = StationFormKind::Numbered;
      j.st.job.StartStationText = QStringLiteral("0");
      j.st.job.EndStationText = QStringLiteral("1500");
      j.st.drawing.VerticalLineStyle = VerticalLineKind::Lines;
    } else {
      j.rows({{"桩号", "ZH"}, {"间距", "JJ"}, {"平面略图", "PMLT"}, {"设计高程", "2"}, {"地面高程", "1"}});
      j.st.job.EndStationText = QStringLiteral("1+500");
    }
    j.st.drawing.SheetDrawLength = 150;
    j.source(plain ? reclamation : text);
    j.run(drawer, how);
    EXPECT_EQ(j.ui.messages().size(), 1u);
    return std::pair(test::ReadBytes(j.st.job.DxfFileName), test::ReadBytes(j.pointPath(suffix)));
  };
  for (const auto& [drawer, suffix] : {std::pair<Drawer, const char*>(DrawSingleProfileGrid, "(zd).cgh"),
                                       std::pair<Drawer, const char*>(DrawSingleProfileLines, "(ZD).cgh"),
                                       std::pair<Drawer, const char*>(DrawSingleProfileNky, "(ZD).cgh")}) {
    const auto inOrder = draw(drawer, suffix, {0, 0, 0, true});
    const bool oneSeries = drawer == DrawSingleProfileNky;  // and fewer rows: fewer bytes
    ASSERT_GT(inOrder.first.size(), oneSeries ? 150000 : 200000);
    ASSERT_GT(inOrder.second.size(), oneSeries ? 2000 : 3000);
    // The last: the point file's lines handed to their writer after every group of pieces.
    for (const Parallelism& how : {Parallelism{2, 1}, Parallelism{3, 7}, Parallelism{3, 7, 0, false, 1}}) {
      SCOPED_TRACE(testing::Message() << how.workers << " threads, " << how.batch << " a piece, side blocks of "
                                      << how.blockBytes);
      EXPECT_TRUE(draw(drawer, suffix, how) == inOrder);
    }
  }
}

// 取 消 while stations, sheets and point-file lines are still with the workers: the pieces in flight
// are dropped, and neither the drawing nor the point file is kept (the earlier drawing stays).
TEST(SingleProfile, CancelWhileDrawnByWorkersKeepsNoFile) {
  Job j;
  j.st.job.EndStationText = QStringLiteral("1+500");
  j.st.drawing.SheetDrawLength = 150;
  j.source(Stations(0, 1500, 10, [](double v) { return 98.5 + v / 100; }));
  test::WriteBytes(j.st.job.DxfFileName, "earlier drawing");
  j.ui.stopProgressAfter(100);
  EXPECT_EQ(j.run(DrawSingleProfileGrid, Parallelism{2, 1, 0, false, 1}), RunEnd::Stopped);
  ASSERT_EQ(j.ui.messages().size(), 1u);
  EXPECT_EQ(j.ui.messages()[0].text, RunStoppedMessage());
  EXPECT_EQ(test::ReadBytes(j.st.job.DxfFileName), QByteArray("earlier drawing"));
  EXPECT_FALSE(QFile::exists(j.pointPath()));
  EXPECT_EQ(QDir(j.dir.path()).entryList(QDir::Files).size(), 2);  // the input and the earlier drawing
  EXPECT_EQ(j.ui.progressLog().filter(u"update"_qs).size(), 100);
}

// Every single-profile drawer meets the same station sets: stations stepping back are refused
// naming both, a sheet longer than its paper's frame is refused, relief taller than the sheet is
// asked about (Cancel stops, nothing written); a drawing keeps every entity inside one sheet's frame
// and opens with all its sheets in view.
TEST(SingleProfile, StationSetsSheetsAndReliefInEveryStyle) {
  struct Style {
    const char* name;
    Drawer draw;
    bool reclamation;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> records;  // station (m) and elevation
    int end;
    std::function<void(Job&)> setUp;
    std::vector<Answer> answers;
    QString message;  // the first message's start (the closing box when drawn)
    bool drawn;
    int sheets = 0;
  };
  std::vector<std::pair<int, double>> line;
  for (int v = 0; v <= 1000; v += 100) line.emplace_back(v, 100 + v / 1000.0);
  const auto none = [](Job&) {};
  for (const Style& style : {Style{"grid", DrawSingleProfileGrid, false}, Style{"lines", DrawSingleProfileLines, false},
                             Style{"reclamation", DrawSingleProfileNky, true}}) {
    SCOPED_TRACE(style.name);
    const auto name = [&](int v) {
      return style.reclamation ? QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0'))
                               : QStringLiteral("%1+%2").arg(v / 1000).arg(v % 1000, 3, 10, QLatin1Char('0'));
    };
    const std::vector<Case> cases{
        {"four sheets", line, 1000, none, {Answer::Ok}, u"单一纵断图形已形成"_qs, true, 4},
        {"four sheets in one row", line, 1000, [](Job& j) { j.st.drawing.PageColumns = 5; }, {Answer::Ok},
         u"单一纵断图形已形成"_qs, true, 4},
        {"stations stepping back", {{0, 100}, {200, 101}, {100, 102}, {300, 101}}, 300, none, {Answer::Ok},
         u"桩号 "_qs + name(100) + u" 小于它前面的桩号 "_qs + name(200) + u"：数据文件中的桩号应由小到大排列"_qs, false},
        {"sheet longer than its paper", line, 1000, [](Job& j) { j.st.drawing.SheetDrawLength = 331; }, {Answer::Ok},
         u"每页绘图长度 331 mm 超出了图框：A3 图纸的图框内最多能画每页绘图长度 330 mm"_qs, false},
        {"the longest sheet the paper holds", line, 1000, [](Job& j) { j.st.drawing.SheetDrawLength = 330; },
         {Answer::Ok}, u"单一纵断图形已形成"_qs, true, 4},
        {"tall relief, Cancel", {{0, 100}, {100, 150}, {200, 100}}, 200, none, {Answer::Cancel},
         u"桩号 "_qs + name(100) + u" 的高程 150 按竖向比例 1:100 需要画到图纸原点以上 615 mm，而图框只有 277 mm 高"_qs, false},
        {"tall relief, OK", {{0, 100}, {100, 150}, {200, 100}}, 200, none, {Answer::Ok, Answer::Ok},
         u"桩号 "_qs + name(100) + u" 的高程 150"_qs, true, 1},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Job j(style.reclamation ? u"line.zd"_qs : u"line.txt"_qs);
      j.rows({{"桩号", "ZH"}, {"平面略图", "PMLT"}, {"高程", "1"}});
      if (style.reclamation) j.st.job.StationKindFlag = StationFormKind::Numbered;
      j.st.job.StartStationText = style.reclamation ? u"0"_qs : u"0+000"_qs;
      j.st.job.EndStationText = style.reclamation ? QString::number(c.end) : name(c.end);
      QString text;
      for (const auto& [v, e] : c.records) {
        text += name(v) + (style.reclamation ? u",0,"_qs : u","_qs) + FormatMask(e, u"0.00") +
                (style.reclamation ? u",\r\n"_qs : u"\r\n"_qs);
      }
      j.source(text);
      c.setUp(j);
      for (const Answer a : c.answers) j.ui.answer(a);
      j.run(style.draw);
      ASSERT_FALSE(j.ui.messages().empty());
      EXPECT_TRUE(j.ui.messages()[0].text.startsWith(c.message)) << j.ui.messages()[0].text.toStdString();
      EXPECT_EQ(QFile::exists(j.st.job.DxfFileName), c.drawn);
      if (!c.drawn) continue;
      EXPECT_EQ(j.ui.messages().back().title, u"绘图完成提示"_qs);
      EXPECT_EQ(test::SheetFrames(j.entities()).size(), static_cast<size_t>(c.sheets));
      EXPECT_EQ(test::FramesOutOfView(j.st.job.DxfFileName), QStringList());
      // Drawn on after the relief question, the line is cut at the frame's top and the end message
      // names the station above it (the line ran up to 615 mm on a 277 mm sheet).
      EXPECT_EQ(test::PointsOutsideOneFrame(j.st.job.DxfFileName), QStringList());
      EXPECT_EQ(j.ui.messages().back().text.contains(u"纵断线高出图框的部分已在图框顶边截断（1 处）："_qs + name(100)),
                c.answers.size() == 2)
          << j.ui.messages().back().text.toStdString();
    }
  }
}

}  // namespace
}  // namespace velmora
