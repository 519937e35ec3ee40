// The large cross-section drawing run: whole drawings in both sheet styles, the page count, the
// view, the scale of filled pages, the refusals and the faults of the input.
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/dxf_test_util.h"
#include "drawing/frame_check.h"
#include "drawing/page_finishing.h"
#include "largesection/large_section_job.h"
#include "largesection/large_section_run.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "range_cases.h"
#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
namespace {

using test::ScriptedUi;

// A job as the dialog hands it over: A3 landscape, 1:2000 across, 1:200 up, 300 mm pages, five
// columns, counted pages, the three default rows and a style-1 title block.
void Job(AppState& s, const QString& in, const QString& out) {
  JobParameters& job = s.job;
  job.SourceFileName = in;
  job.DxfFileName = out;
  job.FileFilterCode = SectionLayout::Ccl;
  job.StationKindFlag = StationFormKind::Standard;
  job.StartStationText = QStringLiteral("0+000");
  job.EndStationText = QStringLiteral("10+000");
  job.ParameterCount = 0;
  DrawingOptions& o = s.drawing;
  o.PreviewScaleH = 2000;
  o.PreviewScaleV = 200;
  o.SheetDrawLength = 300;
  o.ProfileOptionValue = 2;
  o.PaperName = QStringLiteral("A3");
  o.SheetOrientation = QStringLiteral("h");
  o.PageColumns = 5;
  o.PageCountMode = PageTotal::Counted;
  o.PageNumber = 1;
  o.TitleBlockFlag = true;
  o.CheckOptionFlag = false;
  o.ProfileFlag = false;
  o.GsOptionFlag = true;
  o.VerticalLineStyle = VerticalLineKind::Grid;
  o.FlowRelationCode = FlowRelationKind::WithFlow;
  o.LeftRightBasis = LeftRightBasisKind::ByFlow;
  o.OuterFrameFlag = false;
  o.SketchStripWidth = 39;
  ProfileRowTable& t = s.profileRows;
  t.ProfileRowCount = 3;
  t.ProfileRowHeight = 13;
  t.ProfileRowOption = 2;
  const char16_t* names[] = {u"桩号", u"平面略图", u"地面高程"};
  const char* codes[] = {"ZH", "PMLT", "1"};
  for (int i = 1; i <= 3; ++i) {
    t.ProfileRowNames[i] = QString::fromUtf16(names[i - 1]);
    t.ProfileRowCodes[i] = QString::fromLatin1(codes[i - 1]);
    t.ProfileRowFlags[i] = 1;
  }
  s.titleBlock.TitleBlockStyle = 1;
  s.titleBlock.TbElevationSystem = QStringLiteral("黄海高程系（85）");
  s.titleBlock.TbUnit = QStringLiteral("河道测量队");
  s.titleBlock.TbDrawingTitle = QStringLiteral("大横断面图");
}

struct Drawn {
  bool ok = false;
  QString dxf;
};

// Writes `data` as the input, runs with `edit` applied to the job, answers the closing box.
Drawn Draw(test::TempDir& dir, ScriptedUi& ui, AppState& s, const QString& data,
           const std::function<void(AppState&)>& edit = {}, const Parallelism& how = {}) {
  const QString in = dir.path(QStringLiteral("river.ccl"));
  test::WriteGbk(in, data);
  Drawn d;
  d.dxf = dir.path(QStringLiteral("river图dhd.dxf"));
  Job(s, in, d.dxf);
  if (edit) edit(s);
  // The range as dhdcad's job function reads its boxes (a refusal shown as the window shows it).
  d.ok = ReadRecordsRange(s.job, ui, LargeDrawingStationReading(s.job.StationKindFlag), QStringLiteral("绘制大横断图参数提示")) &&
         DrawLargeCrossSections(s, ui, how) == RunEnd::Written;
  return d;
}

// The pages of a drawing as tests/largesection/large_pages.py reads them with ezdxf, one line each:
// "page n/total stations=... table=<right end> block=<title block's left end>". Empty without ezdxf.
QStringList PagesOf(const QString& dxf) {
  const QString python = test::EzdxfPython();
  if (python.isEmpty()) return {};
  QProcess p;
  p.start(python, {QStringLiteral(VELMORA_TEST_DATA_ROOT "/largesection/large_pages.py"), dxf});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {QString::fromUtf8(p.readAllStandardError())};
  return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Every page box reads its number over the number of pages drawn, and no title block stands over
// a table. Returns the pages.
QStringList CheckedPages(const QString& dxf, int total) {
  const QStringList pages = PagesOf(dxf);
  if (test::EzdxfPython().isEmpty()) return pages;
  EXPECT_EQ(pages.size(), total) << pages.join(u'\n').toStdString();
  for (qsizetype i = 0; i < pages.size(); ++i) {
    const QStringList f = pages[i].split(u' ');
    EXPECT_EQ(f.value(1), QStringLiteral("%1/%2").arg(i + 1).arg(total)) << pages[i].toStdString();
    const QString table = f.value(3).mid(6);
    const QString block = f.value(4).mid(6);
    if (table != u"-" && block != u"-") {
      EXPECT_LE(table.toDouble(), block.toDouble()) << pages[i].toStdString();
    }
  }
  return pages;
}

const char* kTwoSections =
    "0+000,6,3,0zz,82.40,120.5,80.10,250dx,79.55,400.2sw,78.20,560,79.90,700yy,82.75,SZY, 80.55, 1.40\n"
    "0+050, P\n"
    "0+100,4,2,0,81.00,150.5gl,80.20,210.25,80.90,320,81.50,QJG,102.50,2.50\n";

TEST(LargeSectionRun, GridStyleWithBreakPointAndTitleBlock) {
  test::TempDir dir;
  ScriptedUi ui;
  AppState s;
  const Drawn d = Draw(dir, ui, s, QString::fromLatin1(kTwoSections),
                       [](AppState& s) { s.job.EndStationText = QStringLiteral("0+100"); });
  ASSERT_TRUE(d.ok);
  // 700 m at 1:2000 is 350 mm: two pages; 320 m one page; the title block needs a page of its own.
  EXPECT_EQ(s.drawing.TotalPages, 3);
  EXPECT_EQ(s.drawing.FlowRelationCode, FlowRelationKind::WithFlow);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("存盘文件名 :\r") + d.dxf +
                                       QStringLiteral("\r终点桩号 ：0+100\r按确定键返回主菜单..."));
  EXPECT_EQ(ui.messages()[0].title, QStringLiteral("绘制大横断绘图"));
  const QStringList e = test::EntityTextsOfFile(d.dxf);
  // The break point at 600 m ends the first page, its elevation cut to the cm (79.90 + 2.85 * 2 / 7 =
  // 80.714 -> 80.71, 23.55 mm above the base line at 76 m); the second page goes on from it.
  EXPECT_TRUE(e.contains(QStringLiteral("LINE 8=3 10=300 20=104.5 11=320 21=108.55")));
  EXPECT_TRUE(e.contains(QStringLiteral("LINE 8=3 10=460 20=108.55 11=510 21=118.75")));
  EXPECT_TRUE(test::MatchesGolden(d.dxf, QStringLiteral("large_grid.dxf")));
  EXPECT_TRUE(test::EzdxfReadsBack(d.dxf));
}

TEST(LargeSectionRun, VerticalLineStyleOnSheetsOfTheirOwn) {
  test::TempDir dir;
  ScriptedUi ui;
  AppState s;
  const QString data = QStringLiteral(
      "0+000,5,3,-300.5zdm,81.20,-120,80.10,0dx,79.55,150.5ch,78.80,420ydm,82.10,RTK,3456789.123,512345.678\n"
      "0+500,3,1,0,70,80.25mm,68.4,160,71,DHD,1,2,3,4\n");
  const Drawn d = Draw(dir, ui, s, data, [](AppState& s) {
    s.drawing.ProfileFlag = true;
    s.drawing.VerticalLineStyle = VerticalLineKind::Lines;
    s.drawing.PageColumns = 1;
    s.drawing.FlowRelationCode = FlowRelationKind::AgainstFlow;
    s.drawing.LeftRightBasis = LeftRightBasisKind::NotJudged;
    s.job.EndStationText = QStringLiteral("0+500");
    s.titleBlock.TitleBlockStyle = 2;
    const char16_t* names[] = {u"桩号", u"间距", u"累加距", u"平面略图", u"地面高程"};
    const char* codes[] = {"ZH", "JJ", "LJJ", "PMLT", "1"};
    for (int i = 1; i <= 5; ++i) {
      s.profileRows.ProfileRowNames[i] = QString::fromUtf16(names[i - 1]);
      s.profileRows.ProfileRowCodes[i] = QString::fromLatin1(codes[i - 1]);
      s.profileRows.ProfileRowFlags[i] = 1;
    }
    s.profileRows.ProfileRowCount = 5;
  });
  ASSERT_TRUE(d.ok);
  // One sheet per section; the first, 720.5 m at 1:2000, is stretched: 0.5 * 720.5 + 100 + 120.
  EXPECT_EQ(s.run.SharedCounter, 2);
  EXPECT_EQ(s.drawing.TotalPages, 2);
  const QStringList e = test::EntityTextsOfFile(d.dxf);
  EXPECT_FALSE(e.filter(QStringLiteral("8=竖线")).isEmpty());
  EXPECT_TRUE(e.filter(QStringLiteral("8=zbc")).isEmpty());
  EXPECT_TRUE(test::MatchesGolden(d.dxf, QStringLiteral("large_shuxian.dxf")));
  EXPECT_TRUE(test::EzdxfReadsBack(d.dxf));
}

// Centre-relative sections storing K = 1 or their true K draw alike: the centre triangle, the RTK
// labels and "中心数" on the point at 0. Without a point at 0 a K past the points is named.
TEST(LargeSectionRun, CentreOnThePointAtZeroWhateverKTheFileStores) {
  const auto section = [](int k) {
    return QStringLiteral("0+000,5,%1,-300.5zdm,81.20,-120,80.10,0dx,79.55,150.5ch,78.80,420ydm,82.10,"
                          "RTK,3456789.123,512345.678\n")
        .arg(k);
  };
  QByteArray drawings[2];
  for (int k : {1, 3}) {
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const Drawn d = Draw(dir, ui, s, section(k), [](AppState& s) { s.job.EndStationText = QStringLiteral("0+000"); });
    ASSERT_TRUE(d.ok);
    QFile f(d.dxf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    drawings[k == 1 ? 0 : 1] = f.readAll();
    EXPECT_EQ(s.current.CentreIndex, 3);
  }
  EXPECT_EQ(drawings[0], drawings[1]);

  test::TempDir dir;
  ScriptedUi ui;
  AppState s;
  const Drawn d = Draw(dir, ui, s, QStringLiteral("0+000,2,2,-10,81.20,10,80.10,ZZZ\n"));
  EXPECT_FALSE(d.ok);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("桩号 0+000 的断面记录的中桩序号3不在 1 到 2 之间，无法绘制大横断图。"));
}

TEST(LargeSectionRun, PageCountAndView) {
  struct Case {
    const char* data;
    const char* titleBlock;
    const char* end;
    int pages;
  };
  // 990 m at 1:2000 leave 195 mm on the last page: the table ends at 220, where the title block
  // begins (A3, 390 - 170); 992 m leave 196 mm, and the block takes a page of its own.
  const Case cases[] = {
      {"0+000,2,1,0,80,990,81,SZY,80,1\n", "y", "0+000", 2},
      {"0+000,2,1,0,80,992,81,SZY,80,1\n", "y", "0+000", 3},
      {"0+000,2,1,0,80,992,81,SZY,80,1\n", "n", "0+000", 2},
      // The end station's section is the last one counted.
      {"0+000,2,1,0,80,10,81,SZY,80,1\n10+000,2,1,0,80,10,81,SZY,80,1\n10+050,2,1,0,80,10,81,SZY,80,1\n", "n", "10+000", 2},
      // Input ending before the end station: one more page for the title block.
      {"0+000,2,1,0,80,10,81,SZY,80,1\n", "y", "10+000", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const Drawn d = Draw(dir, ui, s, QString::fromLatin1(c.data),
                         [&](AppState& s) {
                           s.drawing.TitleBlockFlag = c.titleBlock == std::string("y");
                           s.job.EndStationText = QString::fromLatin1(c.end);
                         });
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(s.drawing.TotalPages, c.pages);
  }

  test::TempDir dir;
  ScriptedUi ui;
  AppState s;
  const Drawn d = Draw(dir, ui, s, QStringLiteral("0+000,2,1,0,80,10,81,SZY,80,1\n"), [](AppState& s) {
    s.drawing.PageCountMode = PageTotal::Typed;
    s.drawing.TotalPages = 7;
  });
  ASSERT_TRUE(d.ok);
  // The view holds the two pages drawn (the section's and the title block's), not the typed seven.
  EXPECT_EQ(s.run.ViewCenterX.bare(), QStringLiteral(" 360 "));
  EXPECT_EQ(s.run.ViewCenterY.bare(), QStringLiteral(" 138.5 "));
  EXPECT_EQ(test::FramesOutOfView(d.dxf), QStringList());
}

TEST(LargeSectionRun, FilledPagesTakeTheirOwnScale) {
  struct Case {
    const char* data;
    int scale;
    float length;
  };
  const Case cases[] = {
      {"0+000,2,1,0,80,300,81,SZY,80,1\n", 1000, 310},
      {"0+000,2,1,0,80,300,81,SZY,80,1\n0+100,2,1,0,80,250,81,SZY,80,1\n", 850, 300},
      // A section of no length keeps the scale of the one before it (1:1000 at first).
      {"0+000,1,1,0,80,SZY,80,1\n", 1000, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const Drawn d = Draw(dir, ui, s, QString::fromLatin1(c.data), [](AppState& s) {
      s.drawing.CheckOptionFlag = true;
      s.drawing.PreviewScaleH = 0;
    });
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(s.drawing.PreviewScaleH, c.scale);
    EXPECT_EQ(s.drawing.SheetDrawLength, c.length);
    EXPECT_TRUE(test::EzdxfReadsBack(d.dxf));
  }
}

TEST(LargeSectionRun, RefusedBeforeAnythingIsWritten) {
  struct Case {
    std::function<void(AppState&)> edit;
    const char* message;
  };
  const Case cases[] = {
      {[](AppState& s) { s.drawing.PreviewScaleH = 0; }, "横向比例必须大于0。"},
      {[](AppState& s) { s.drawing.PreviewScaleV = -200; }, "竖向比例必须大于0。"},
      {[](AppState& s) { s.drawing.SheetDrawLength = 0; }, "页长(mm)必须不小于1。"},
      {[](AppState& s) { s.drawing.PageColumns = 0; }, "图形列数必须不小于1。"},
      {[](AppState& s) { s.job.EndStationText = QStringLiteral("10000"); }, "桩号“10000”不是公里+米形式"},
      {[](AppState& s) { s.job.DxfFileName = s.job.SourceFileName; }, "计算后数据存盘文件名与原始文件名重复"},
      {[](AppState& s) { s.job.SourceFileName += QStringLiteral(".missing"); }, "无法打开数据文件"},
      {[](AppState& s) { s.job.DxfFileName = s.job.DxfFileName + QStringLiteral("/no/such/folder/a.dxf"); },
       "无法创建图形文件"},
      {[](AppState& s) { s.profileRows.ProfileRowCount = 11; }, "最多只能绘制10项"},
      // A3 landscape: the frame holds a page of 390 - 75 mm with the table's ends.
      {[](AppState& s) { s.drawing.SheetDrawLength = 316; },
       "页长 316 mm 超出了图框：A3 图纸的图框内最多能画页长 315 mm 的断面（表格两端各伸出 25 mm）。"},
      {[](AppState& s) {
         s.drawing.PaperName = QStringLiteral("zdy");
         s.drawing.PaperWidth = 30;
         s.drawing.PaperHeight = 29.7f;
       },
       "页长 300 mm 超出了图框：自定义 图纸的图框内最多能画页长 195 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const Drawn d = Draw(dir, ui, s, QString::fromLatin1(kTwoSections), c.edit);
    EXPECT_FALSE(d.ok);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.contains(QString::fromUtf8(c.message))) << ui.messages()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(d.dxf));
  }
}

TEST(LargeSectionRun, FaultsOfTheInputLeaveNoDrawing) {
  QString many = QStringLiteral("0+000,501,1");
  for (int i = 0; i < 501; ++i) many += QStringLiteral(",%1,80").arg(i);
  many += QStringLiteral(",SZY,80,1\n");
  struct Case {
    QString data;
    const char* message;
  };
  const Case cases[] = {
      {many, "0+000 断面总点数已达 501，请检查数据文件。"},
      {QStringLiteral("0+000,3,1,0,80,5,81\n"), "桩号 0+000 的断面记录不完整，文件已结束"},
      {QStringLiteral("0+000,2,1,0,80,5,abc,SZY,1,2\n"), "桩号 0+000 的断面记录的高程“abc”不是数字"},
      // Beyond a double: a number in form, no value (it was drawn at 0).
      {QStringLiteral("0+000,2,1,0,80,5,1e400,SZY,1,2\n"), "桩号 0+000 的断面记录的高程“1e400”不是数字"},
      {QStringLiteral("0+000,2,1,0,80,1e400hy,81,SZY,1,2\n"), "桩号 0+000 的断面记录的距离“1e400hy”不是数字"},
      {QStringLiteral("0+000,2.5,1,0,80,5,81,SZY,1,2\n"), "的总点数“2.5”不是整数"},
      {QStringLiteral("0+000,12a,1,0,80,5,81,SZY,1,2\n"), "0+000\r12a的总点数位置只有p与pp可以输入，返回修改数据："},
      // A station without a value (it was placed at 0+000, the ground line drawn back to it).
      {QStringLiteral("0+000,2,1,0,80,5,81,SZY,1,2\n0+1O0,2,1,0,80,5,81,SZY,1,2\n"), "桩号的数值部分“0+1O0”不是数值"},
      {QStringLiteral("0+200=0+150,2,1,0,80,5,81,SZY,1,2\n"), "桩号的数值部分“0+200=0+150”不是数值"},
      // The values the data table draws as numbers.
      {QStringLiteral("0+000,2,1,0,80,5,81,SZY,95.2x,1\n"), "桩号 0+000 的断面记录的 SZY 参数“95.2x”不是数字"},
      {QStringLiteral("0+000,2,1,0,80,5,81,QJG,95.2x9,94\n"), "桩号 0+000 的断面记录的 QJG 参数“95.2x9”不是数字"},
      {QStringLiteral("0+000,2,1,0,80,5,81,SZY,95.2,\n"), "桩号 0+000 的断面记录的 SZY 第 2 个参数为空"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const Drawn d = Draw(dir, ui, s, c.data);
    EXPECT_FALSE(d.ok);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.contains(QString::fromUtf8(c.message))) << ui.messages()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(d.dxf));
  }
}

// A section too long for its pages is refused on pages and on a sheet of its own alike: a sheet
// stretched to a distance typed a thousand times too long drew a grid of millions of columns.
TEST(LargeSectionRun, SectionsTooLongForTheirPagesAreRefusedInEveryLayout) {
  // 1:2000 is 0.5 mm a metre: 20,000 km are 33,333 page lengths of 300 mm.
  const QString data = QStringLiteral("0+000,2,1,0,80,20000000,81,SZY,1,2\n");
  for (const char* ownSheet : {"n", "y"}) {
    SCOPED_TRACE(ownSheet);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const Drawn d = Draw(dir, ui, s, data, [&](AppState& s) { s.drawing.ProfileFlag = ownSheet == std::string("y"); });
    EXPECT_FALSE(d.ok);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("需要的图页超过32767页"))) << ui.messages()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(d.dxf));
  }
}

// A filled page is scaled to the section's last distance; a point beyond it or before the first
// lies off the page, and the grid still stops at the page's end (a grid to the far point would
// draw billions of crosses, or overflow its column count).
TEST(LargeSectionRun, GridOfAFilledPageStopsAtThePageForPointsOffIt) {
  // A far point in the middle, and one first (the points after it lie before the page's start).
  for (const char* points : {"0,80,100000000,81,10,80", "111111110,81,5,82,10,81"}) {
    SCOPED_TRACE(points);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const QString data = QStringLiteral("0+000,3,1,%1,SZY,1,2\n").arg(QString::fromLatin1(points));
    const Drawn d = Draw(dir, ui, s, data, [](AppState& s) {
      s.drawing.CheckOptionFlag = true;
      s.drawing.VerticalLineStyle = VerticalLineKind::Grid;
    });
    ASSERT_TRUE(d.ok);
    // A page or two of crosses, not a grid as long as the point is far.
    EXPECT_LT(QFileInfo(d.dxf).size(), 2'000'000);
    EXPECT_GE(s.drawing.TotalPages, 1);
  }
}

TEST(LargeSectionRun, EveryTrailerKeywordIsSteppedOver) {
  test::TempDir dir;
  ScriptedUi ui;
  AppState s;
  const QString data = QStringLiteral(
      "0+000,2,1,0,80,5,81,SJJGC,80,1\n0+010,2,1,0,80,5,81,SZY_GL,80,1\n0+020,2,1,0,80,5,81,QYG,80,1\n"
      "0+030,2,1,0,80,5,81,RTK_GL,1,2\n0+040,2,1,0,80,5,81,QZG,80,1\n0+050,2,1,0,80,5,81,rtz,80,1\n"
      "0+060,2,1,0,80,5,81,XYZ\n0+070,2,1,0,80,5,81,QWG,0,0\n");
  const Drawn d = Draw(dir, ui, s, data);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(s.current.CurrentStationText, QStringLiteral("0+070"));
  EXPECT_EQ(s.drawing.TotalPages, 9);
}

TEST(LargeSectionRun, StationForms) {
  struct Case {
    const char* kind;
    const char* start;
    const char* end;
    const char* last;
  };
  const QString data = QStringLiteral(
      "K0+000,2,1,0,80,5,81,SZY,80,1\nK0+050,2,1,0,80,5,81,SZY,80,1\nK0+100DX,2,1,0,80,5,81,SZY,80,1\n"
      "K0+150,2,1,0,80,5,81,SZY,80,1\n");
  const Case cases[] = {
      // The K form is valued after its K; the end station with a code ends the drawing.
      {"K0+000", "K0+050", "K0+100", "K0+100"},
      // Counted sections: 2 to 3.
      {"n", "2", "3", "K0+100DX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const Drawn d = Draw(dir, ui, s, data, [&](AppState& s) {
      s.job.StationKindFlag = StationFormOfWord(QString::fromLatin1(c.kind));
      s.job.StartStationText = QString::fromLatin1(c.start);
      s.job.EndStationText = QString::fromLatin1(c.end);
      s.drawing.TitleBlockFlag = false;
    });
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(s.current.CurrentStationText, QString::fromLatin1(c.last));
    EXPECT_EQ(s.drawing.TotalPages, 2);
    const QStringList e = test::EntityTextsOfFile(d.dxf);
    EXPECT_EQ(e.filter(QStringLiteral("8=sj")).filter(QStringLiteral("1=K0+")).size(), 2);
  }
}

TEST(LargeSectionRun, IgnoredCodesAreCountedAndMarkersEndTheDrawing) {
  test::TempDir dir;
  ScriptedUi ui;
  ui.answer(Answer::Ignore).answer(Answer::Ignore).answer(Answer::Ignore);
  AppState s;
  // The station's code and the point's code are unknown (the point's is asked twice); the structure
  // record at the end station ends the drawing as the end of the input does, with the total length.
  const Drawn d = Draw(dir, ui, s, QStringLiteral("0+000QQ,2,1,0,80,5qq,81,SZY,80,1\n10+000,pp\n"));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(s.check.ProcessedCount, 3);
  EXPECT_EQ(ui.messages()[0].title, QStringLiteral("桩号后字符是否合理判断"));
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("0+000QQ --- QQ\r字符没有定义，无法正常使用："));
  EXPECT_EQ(ui.messages()[1].title, QStringLiteral("距离后字符是否合理判断"));
  const QStringList e = test::EntityTextsOfFile(d.dxf);
  EXPECT_EQ(e.filter(QStringLiteral("横断总长度")).size(), 1);
}

// A "P" or "PP" marker at or past the end station ends the drawing as the end of the input does:
// the title block on the page after the last section (counted in the page total), the total length,
// and the end message naming the last section drawn. Every entity lies inside its page's frame and
// the drawing opens with every page in view.
TEST(LargeSectionRun, MarkersAtOrPastTheEndCloseTheDrawing) {
  const QString sections = QStringLiteral("0+000,2,1,0,80,10,81,SZY,80,1\n0+100,2,1,0,80,10,81,SZY,80,1\n");
  for (const char* marker : {"0+150,P\n", "0+150,pp\n", "0+180,P\n0+300,2,1,0,80,10,81,SZY,80,1\n", ""}) {
    SCOPED_TRACE(marker);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const Drawn d = Draw(dir, ui, s, sections + QString::fromLatin1(marker),
                         [](AppState& s) { s.job.EndStationText = QStringLiteral("0+150"); });
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(s.drawing.TotalPages, 3);
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("存盘文件名 :\r") + d.dxf +
                                             QStringLiteral("\r终点桩号 ：0+100\r按确定键返回主菜单..."));
    const QStringList e = test::EntityTextsOfFile(d.dxf);
    EXPECT_EQ(e.filter(QStringLiteral("横断总长度")).size(), 1);
    const QStringList pages = CheckedPages(d.dxf, 3);
    if (!pages.isEmpty()) {
      EXPECT_FALSE(pages.back().contains(QStringLiteral("block=-"))) << pages.back().toStdString();
    }
    EXPECT_EQ(test::PointsOutsideOneFrame(d.dxf), QStringList());
    EXPECT_EQ(test::FramesOutOfView(d.dxf), QStringList());
  }
}

// An empty input draws nothing (it drew a title-block page with a total length of 0 under a success
// message); run_endings_test.cpp holds the other ranges without a section.
TEST(LargeSectionRun, EmptyInputDrawsNothing) {
  test::TempDir dir;
  ScriptedUi ui;
  AppState s;
  const Drawn d = Draw(dir, ui, s, QString());
  EXPECT_FALSE(d.ok);
  EXPECT_FALSE(QFileInfo::exists(d.dxf));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].icon, Icon::Exclamation);
}

// The drawing stops at the first section past the end station in both passes: an end station that
// is not a station of the file (0+150), and one written otherwise than in the file (0+100 for
// 0+100.0). The end message names the last section drawn.
TEST(LargeSectionRun, EndStationStopsBothPasses) {
  const QString data = QStringLiteral(
      "0+000,2,1,0,80,10,81,SZY,80,1\n0+100.0,2,1,0,80,10,81,SZY,80,1\n0+200,2,1,0,80,10,81,SZY,80,1\n"
      "0+300,2,1,0,80,10,81,SZY,80,1\n");
  // Past the end station the title block takes the page after the last section; at the end station
  // it fits beside the table.
  for (const auto& [end, total] : {std::pair{"0+150", 3}, {"0+100", 2}}) {
    SCOPED_TRACE(end);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const Drawn d = Draw(dir, ui, s, data, [&](AppState& s) { s.job.EndStationText = QString::fromLatin1(end); });
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(s.drawing.TotalPages, total);
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("存盘文件名 :\r") + d.dxf +
                                             QStringLiteral("\r终点桩号 ：0+100.0\r按确定键返回主菜单..."));
    const QStringList pages = CheckedPages(d.dxf, total);
    if (!pages.isEmpty()) {
      EXPECT_TRUE(pages[1].contains(QStringLiteral("stations=0+100.0 "))) << pages[1].toStdString();
      EXPECT_TRUE(pages.filter(QStringLiteral("0+200")).isEmpty());
    }
  }
}

// One room rule for the last title block in the count and the drawing: on A3 the block begins at 220
// mm and the table ends 25 mm past the last point. 390 m at 1:2000 end at 195 mm (the block fits),
// 400 m at 200 mm (it takes a page of its own); 600 m end exactly on the page boundary, which ends
// the section on its one page, with the block on the next.
TEST(LargeSectionRun, LastTitleBlockNeverCoversTheTable) {
  struct Case {
    const char* last;
    int pages;
  };
  for (const Case& c : {Case{"390", 1}, Case{"400", 2}, Case{"600", 2}, Case{"1200", 3}}) {
    SCOPED_TRACE(c.last);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const Drawn d = Draw(dir, ui, s, QStringLiteral("0+000,3,2,0,80,200,79,%1,81,SZY,80,1.5\n").arg(QString::fromLatin1(c.last)),
                         [](AppState& s) { s.job.EndStationText = QStringLiteral("0+000"); });
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(s.drawing.TotalPages, c.pages);
    CheckedPages(d.dxf, c.pages);
    EXPECT_TRUE(test::EzdxfReadsBack(d.dxf));
  }
}

// A section ending exactly on a page boundary before other sections, and the end of the input: the
// totals are the pages drawn.
TEST(LargeSectionRun, PageTotalsAreThePagesDrawn) {
  test::TempDir dir;
  ScriptedUi ui;
  AppState s;
  const Drawn d = Draw(dir, ui, s,
                       QStringLiteral("0+000,2,1,0,80,600,81,SZY,80,1\n0+100,3,1,0,80,300,79,600.4,81,SZY,80,1\n"));
  ASSERT_TRUE(d.ok);
  // 600 m: one page; 600.4 m: 300.2 mm, two pages; the title block after them.
  EXPECT_EQ(s.drawing.TotalPages, 4);
  CheckedPages(d.dxf, 4);
}

// The pages of a drawing are bounded as the profiles' sheets are: 横向比例 typed 1 instead of 1000
// makes 3,300 pages of a 990 m section, and four of them are refused before anything is written
// (their page numbers would also pass the 16-bit numbers). A typed total below the last page's
// number is refused naming both; one that holds them is drawn.
TEST(LargeSectionRun, PagesAreBoundedAndATypedTotalMustHoldThem) {
  {
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    QString data;
    for (const char* station : {"0+000", "0+100", "0+200", "0+300"}) {
      data += QString::fromLatin1(station) + QStringLiteral(",2,1,0,80,990,81,SZY,80,1\n");
    }
    const Drawn d = Draw(dir, ui, s, data, [](AppState& s) { s.drawing.PreviewScaleH = 1; });
    EXPECT_FALSE(d.ok);
    EXPECT_FALSE(QFileInfo::exists(d.dxf));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              u"大横断图到桩号 0+300 为止的 4 个断面需要的图页超过10000页，不能绘图。请缩小桩号范围，或检查横向比例（1:1）与每页长度：断面宽于图页。"_qs);
  }
  struct Case {
    int start;
    int typed;
    bool drawn;
  };
  // 992 m at 1:2000 with the title block: three pages.
  for (const Case& c : {Case{1, 2, false}, Case{1, 3, true}, Case{5, 6, false}, Case{5, 7, true}}) {
    SCOPED_TRACE(testing::Message() << c.start << " of " << c.typed);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const Drawn d = Draw(dir, ui, s, QStringLiteral("0+000,2,1,0,80,992,81,SZY,80,1\n"), [&](AppState& s) {
      s.drawing.PageCountMode = PageTotal::Typed;
      s.drawing.TotalPages = static_cast<int16_t>(c.typed);
      s.drawing.PageNumber = static_cast<int16_t>(c.start);
    });
    EXPECT_EQ(d.ok, c.drawn);
    EXPECT_EQ(QFileInfo::exists(d.dxf), c.drawn);
    ASSERT_EQ(ui.messages().size(), 1u);
    if (!c.drawn) {
      EXPECT_EQ(ui.messages()[0].text, PageTotalTooSmallMessage(c.typed, c.start + 2));
      EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("“%1/%2”").arg(c.start + 2).arg(c.typed)));
    }
  }
}

// A section taller than its page is asked about before anything is written, as a cross-section;
// Cancel (the default) stops with no drawing, OK draws it cut at the page's top and names it in the
// end message. Every line then stays inside its own sheet.
TEST(LargeSectionRun, TallSectionIsAskedAboutAndCutAtThePageTop) {
  // 0+100 reaches 200 m over a base of 77 m: 615 mm up at 1:200, on a page 297 mm high.
  const QString data = QStringLiteral(
      "0+000,3,2,0,80,100,81,200,80.5,SZY,80,1\n"
      "0+100,5,3,0,80,100,150,200,200,300,120,400,80,SZY,80,1\n"
      "0+200,3,2,0,80,100,81,200,80.5,SZY,80,1\n");
  for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
    SCOPED_TRACE(answer == Answer::Ok ? "OK" : "Cancel");
    test::TempDir dir;
    ScriptedUi ui;
    ui.answer(answer);
    AppState s;
    const Drawn d = Draw(dir, ui, s, data, [](AppState& s) { s.drawing.VerticalLineStyle = VerticalLineKind::Plain; });
    ASSERT_GE(ui.messages().size(), 1u);
    const QString question = ui.messages()[0].text;
    EXPECT_TRUE(question.startsWith(u"桩号 0+100 的高程 200 按竖向比例 1:200 需要画到图纸原点以上"_qs))
        << question.toStdString();
    EXPECT_TRUE(question.contains(u"横断面高出图框的部分画不到图框之内"_qs)) << question.toStdString();
    EXPECT_FALSE(question.contains(u"纵断线"_qs));
    if (answer == Answer::Cancel) {
      EXPECT_FALSE(d.ok);
      EXPECT_FALSE(QFileInfo::exists(d.dxf));
      EXPECT_EQ(ui.messages().size(), 1u);
      continue;
    }
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_TRUE(ui.messages()[1].text.contains(u"超出断面位置的断面1个（超出的部分已截断）：0+100"_qs))
        << ui.messages()[1].text.toStdString();
    EXPECT_EQ(test::PointsOutsideOneFrame(d.dxf), QStringList());
    EXPECT_EQ(test::FramesOutOfView(d.dxf), QStringList());
    // The ground line (the row "地面高程", layer 3) runs along the page's top where the ground lies
    // higher: its highest ends lie on that top.
    std::vector<std::pair<double, double>> ends;  // the two heights of each line
    for (const QString& e : test::EntityTextsOfFile(d.dxf)) {
      if (!e.startsWith(QLatin1String("LINE")) || test::LayerOf(e) != u"3") continue;
      ends.emplace_back(test::GroupValue(e, "20").value_or(1e300), test::GroupValue(e, "21").value_or(1e300));
    }
    ASSERT_FALSE(ends.empty());
    double highest = -1e300;
    for (const auto& [a, b] : ends) highest = std::max({highest, a, b});
    EXPECT_LE(highest, 273.0);  // 4 mm under the frame's top (277 mm): the point marks stand inside it
    EXPECT_GT(highest, 200.0);
    EXPECT_GE(std::count_if(ends.begin(), ends.end(), [&](const auto& h) { return h.first == highest && h.second == highest; }), 1);
  }
}

// The data table lists the record's points down the left margin from 20 mm under the page's top, a
// row a point (2.6 mm up to 50 points, 2.3 mm up to 100, 2 mm past), its columns over the row headings
// and the scale note under them: its rows stand at least 1 mm above the strip of rows at the page's
// bottom. On an A3 page across with the three rows of 13, 39 and 13 mm (the strip's top 75 mm above
// the page origin) that is 181 mm, 78 rows of 2.3 mm or 90 of 2 mm. A longer table is asked about
// before anything is written; OK draws it with the rows past the room left out and names the section
// at the end, Cancel stops with no drawing. Its rows used to run down to the frame's bottom, over the
// headings and the scale note (a table of 150 points), and before that out of the frame.
TEST(LargeSectionRun, ADataTableLongerThanItsRoomIsAskedAboutAndEndsAboveTheRowHeadings) {
  const auto section = [](int points) {
    QString s = QStringLiteral("0+000,%1,%2").arg(points).arg(points / 2);
    for (int i = 0; i < points; ++i) s += QStringLiteral(",%1,%2").arg(i * 5).arg(80 + (i % 7) * 0.25);
    return s + QStringLiteral(",SZY,80,1\n");
  };
  struct Case {
    int points;
    Answer answer;
    bool asked;
    int shown;  // the points the room holds
    int rows;   // the point numbers listed in the table
  };
  const Case cases[] = {
      {50, Answer::Cancel, false, 50, 50},   {78, Answer::Cancel, false, 78, 78}, {79, Answer::Cancel, true, 78, 0},
      {79, Answer::Ok, true, 78, 78},        {150, Answer::Ok, true, 90, 90},     {500, Answer::Ok, true, 90, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + (c.answer == Answer::Ok ? " OK" : " Cancel"));
    test::TempDir dir;
    ScriptedUi ui;
    ui.answer(c.answer);
    AppState s;
    const Drawn d = Draw(dir, ui, s, section(c.points));
    ASSERT_GE(ui.messages().size(), 1u);
    const QString first = ui.messages()[0].text;
    EXPECT_EQ(first.startsWith(u"断面 0+000 的数据表（%1 个点）需要高 "_qs.arg(c.points)), c.asked) << first.toStdString();
    if (c.asked) {
      EXPECT_TRUE(first.contains(u"而底部绘制项目栏之上只有 181 mm 高，只能列出前 %1 个点。"_qs.arg(c.shown))) << first.toStdString();
      EXPECT_EQ(ui.messages()[0].buttons, Buttons::OkCancel);
    }
    if (c.asked && c.answer == Answer::Cancel) {
      EXPECT_FALSE(d.ok);
      EXPECT_FALSE(QFileInfo::exists(d.dxf));
      continue;
    }
    ASSERT_TRUE(d.ok) << ui.messages().back().text.toStdString();
    EXPECT_EQ(ui.messages().back().text.contains(u"超出断面位置的断面1个（超出的部分已截断）：0+000"_qs), c.asked)
        << ui.messages().back().text.toStdString();
    EXPECT_EQ(test::PointsOutsideOneFrame(d.dxf), QStringList());
    // The point numbers: the table's first column (layer "sj"), its leftmost texts.
    std::vector<std::pair<double, double>> table;  // x, y
    for (const QString& e : test::EntityTextsOfFile(d.dxf)) {
      if (!e.startsWith(QLatin1String("TEXT")) || test::LayerOf(e) != u"sj") continue;
      table.emplace_back(test::GroupValue(e, "10").value_or(0), test::GroupValue(e, "20").value_or(-1e300));
    }
    ASSERT_FALSE(table.empty());
    const double left = std::min_element(table.begin(), table.end())->first;
    double lowest = 1e300;
    int listed = 0;
    for (const auto& [x, y] : table) {
      if (x != left) continue;
      ++listed;
      lowest = std::min(lowest, y);
    }
    EXPECT_EQ(listed, c.rows);
    EXPECT_GE(lowest, 76.0);
    EXPECT_EQ(test::TextsIntoStrip(d.dxf, u"sj"_qs, u"lt"_qs, 1.0), QStringList());
  }
}

// A section both taller than its page and with a data table longer than its room is asked about
// once, the question naming both reasons; drawn on, it is cut at the page's top and its table above
// the row headings, and the end message names it. It was asked about its height alone.
TEST(LargeSectionRun, ATallSectionWithALongTableIsAskedAboutBothAtOnce) {
  QString data = QStringLiteral("0+000,100,50");
  for (int i = 0; i < 100; ++i) data += QStringLiteral(",%1,%2").arg(i * 5).arg(i == 60 ? 200.0 : 80 + (i % 7) * 0.25);
  data += QStringLiteral(",SZY,80,1\n");
  test::TempDir dir;
  ScriptedUi ui;
  ui.answer(Answer::Ok);
  AppState s;
  const Drawn d = Draw(dir, ui, s, data, [](AppState& s) { s.drawing.VerticalLineStyle = VerticalLineKind::Plain; });
  ASSERT_TRUE(d.ok);
  ASSERT_EQ(ui.messages().size(), 2u);
  const QString question = ui.messages()[0].text;
  EXPECT_TRUE(question.startsWith(u"桩号 0+000 的高程 200 按竖向比例 1:200 需要画到图纸原点以上"_qs)) << question.toStdString();
  EXPECT_TRUE(question.contains(u"横断面高出图框的部分画不到图框之内；其数据表（100 个点）需要高 "_qs)) << question.toStdString();
  EXPECT_TRUE(question.contains(u"只能列出前 78 个点（列不下的点在绘制项目栏之上截去）。\r"_qs)) << question.toStdString();
  EXPECT_TRUE(ui.messages()[1].text.contains(u"超出断面位置的断面1个（超出的部分已截断）：0+000"_qs))
      << ui.messages()[1].text.toStdString();
  EXPECT_EQ(test::PointsOutsideOneFrame(d.dxf), QStringList());
  EXPECT_EQ(test::TextsIntoStrip(d.dxf, u"sj"_qs, u"lt"_qs, 1.0), QStringList());
}

// The table of rows the options window saved must stand on the paper the drawing is given (another
// paper may have been chosen since): a table taller than it, or digits taller than a quarter of their
// row, are refused before anything is written, naming the option and its range. A row height of
// 100 mm ran the table up the page, digits 100 mm high drew thousands of texts over one another.
TEST(LargeSectionRun, ATableTheSheetDoesNotHoldIsRefusedBeforeAnythingIsWritten) {
  const QString a3 = u"（A3 图纸横向的图框高 277 mm，绘制项目栏连同上下 30 mm 要画在图框之内）。请在大横断绘图选项中改正后再绘图。"_qs;
  const std::vector<std::pair<std::function<void(AppState&)>, QString>> cases{
      {[](AppState& s) { s.profileRows.ProfileRowHeight = 124; }, u"大横断绘图选项的行距(mm)“124”应为1至123的整数"_qs + a3},
      {[](AppState& s) { s.profileRows.ProfileRowOption = 100; },
       u"大横断绘图选项的数字高(mm)“100”应为大于0至2.5的数（数字竖写在行距 13 mm 的一行之内，最高 2.5 mm，相邻测点的数字才不致重叠）。请在大横断绘图选项中改正后再绘图。"_qs},
      {[](AppState& s) { s.drawing.SketchStripWidth = 1e30; }, u"大横断绘图选项的略图宽(mm)“1E+30”应为大于0至221的数"_qs + a3},
  };
  for (const auto& [edit, words] : cases) {
    SCOPED_TRACE(words.toStdString());
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const Drawn d = Draw(dir, ui, s, QString::fromLatin1(kTwoSections), edit);
    EXPECT_FALSE(d.ok);
    EXPECT_FALSE(QFileInfo::exists(d.dxf));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, words);
  }
}

// A sheet of its own (断面独幅) carries its title block once, the last sheet too; a narrower sheet
// stands beside a wider one before it in its row, not over it.
TEST(LargeSectionRun, SheetOfItsOwnHasOneTitleBlock) {
  test::TempDir dir;
  ScriptedUi ui;
  AppState s;
  const Drawn d = Draw(dir, ui, s, QString::fromLatin1(kTwoSections), [](AppState& s) {
    s.drawing.ProfileFlag = true;
    s.job.EndStationText = QStringLiteral("0+100");
  });
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(s.drawing.TotalPages, 2);
  const QStringList e = test::EntityTextsOfFile(d.dxf);
  EXPECT_EQ(e.filter(QStringLiteral("8=tq")).filter(QStringLiteral("1=河道测量队")).size(), 2);
  CheckedPages(d.dxf, 2);
  // The first sheet, 700 m at 1:2000 stretched to 570 mm, ends at 520; the second's frame begins at
  // 570 + 50 - 50.
  EXPECT_TRUE(e.contains(QStringLiteral("VERTEX 8=内廓线 10=570 20=0 40=0 41=0")));
}

// A section without points (a vertical result file's header line alone) is passed over with a note
// in the end message; the others are drawn.
TEST(LargeSectionRun, EmptySectionsArePassedOverWithANote) {
  test::TempDir dir;
  ScriptedUi ui;
  AppState s;
  const Drawn d = Draw(dir, ui, s,
                       QStringLiteral("0+000, 2 , 1 \n0.0,80.00\n5.0,81.00\n0+100, 0 , 0 \n0+200, 2 , 1 \n0.0,80.00\n"
                                      "5.0,81.00\n"),
                       [](AppState& s) {
                         s.job.FileFilterCode = SectionLayout::General;
                         s.job.ParameterCount = 0;
                         s.job.EndStationText = QStringLiteral("0+200");
                         s.drawing.TitleBlockFlag = false;
                       });
  ASSERT_TRUE(d.ok) << ui.messages().back().text.toStdString();
  EXPECT_EQ(s.drawing.TotalPages, 2);
  EXPECT_EQ(ui.messages().back().text, QStringLiteral("存盘文件名 :\r") + d.dxf +
                                           QStringLiteral("\r终点桩号 ：0+200\r点数为0的断面1个未绘制：0+100\r"
                                                          "按确定键返回主菜单..."));
  const QStringList pages = CheckedPages(d.dxf, 2);
  if (!pages.isEmpty()) {
    EXPECT_TRUE(pages[0].contains(QStringLiteral("stations=0+000 ")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("stations=0+200 ")));
  }
}

// Eight sections of two or three pages at 1:2000 on 300 mm pages: the 1,200 m ones end on a page
// boundary, one is measured from its centre stake, the methods change from section to section, a
// slope ("RI", "LE") is followed by the symbols after it, and two sections hold a code the vocabulary
// lacks (asked about, answered Ignore, counted).
QString ManyPageSections() {
  static const char* const kMethods[] = {"SZY,81.50,1.35", "QJG,102.50,2.50", "RTK,3456789.123,512345.678",
                                         "DHD,1,2,3,4"};
  static const char* const kCodes[] = {"", "ri", "sw", "", "dx", "le", "zz", ""};
  QString out;
  for (int k = 0; k < 8; ++k) {
    const double span = k % 3 == 0 ? 1200 : (k % 3 == 1 ? 1500 : 900);
    const double shift = k == 5 ? -3 * span / 7 : 0;  // its fourth point at the stake
    out += QStringLiteral("0+%1,8,4").arg(k * 100, 3, 10, QLatin1Char('0'));
    for (int j = 0; j < 8; ++j) {
      const QString code = (k == 2 || k == 5) && j == 3 ? QStringLiteral("qq") : QString::fromLatin1(kCodes[j]);
      out += QStringLiteral(",%1%2,%3").arg(j * span / 7 + shift, 0, 'f', 2).arg(code).arg(80 + (j * 37 + k) % 9 * 0.5);
    }
    out += QLatin1Char(',') + QString::fromLatin1(kMethods[k % 4]) + QStringLiteral("\n");
  }
  return out;
}

// The sections are drawn beside the run, one or several at a time: the drawing holds the bytes of
// the drawing made in order, and the questions, messages, progress and what the run leaves in the
// records are the same, in each sheet style; a fault found after sections went to the workers
// leaves no drawing and keeps the earlier one.
TEST(LargeSectionRun, DrawnByWorkersAsInOrder) {
  struct Style {
    const char* name;
    std::function<void(AppState&)> edit;
  };
  const Style styles[] = {
      {"pages to the end of the input", [](AppState&) {}},
      {"sheets of their own to an end station",
       [](AppState& s) {
         s.drawing.ProfileFlag = true;
         s.drawing.VerticalLineStyle = VerticalLineKind::Lines;
         s.drawing.PageColumns = 3;
         s.titleBlock.TitleBlockStyle = 2;
         s.job.EndStationText = QStringLiteral("0+600");
       }},
      {"filled pages to an end station",
       [](AppState& s) {
         s.drawing.CheckOptionFlag = true;
         s.job.EndStationText = QStringLiteral("0+700");
       }},
  };
  const QString sections = ManyPageSections();
  // A distance that is not a number in a section after both questions, before every end station.
  QString faulty = sections;
  faulty.insert(faulty.indexOf(QStringLiteral("0+600")), QStringLiteral("0+550,2,1,0,80,5x5,81,SZY,1,2\n"));
  struct Run {
    bool ok = false;
    QByteArray bytes;
    QStringList left;  // messages, progress, then the records the run leaves
  };
  for (const Style& style : styles) {
    SCOPED_TRACE(style.name);
    const auto run = [&](const QString& input, const Parallelism& how) {
      test::TempDir dir;
      ScriptedUi ui;
      for (int i = 0; i < 4; ++i) ui.answer(Answer::Ignore);
      AppState s;
      const QString out = dir.path(QStringLiteral("river图dhd.dxf"));
      test::WriteGbk(out, QStringLiteral("earlier"));
      Run r;
      r.ok = Draw(dir, ui, s, input, style.edit, how).ok;
      r.bytes = test::ReadBytes(out);
      for (const auto& m : ui.messages()) r.left << m.title + u'|' + QString(m.text).replace(out, QStringLiteral("<dxf>"));
      r.left << ui.progressLog();
      r.left << QString::number(s.check.ProcessedCount) << QString::number(s.drawing.PageNumber)
             << QString::number(static_cast<int>(s.drawing.PageCountMode)) << QString::number(s.drawing.TotalPages) << QString::number(s.run.SharedCounter)
             << QString::number(s.run.PageOriginX.number()) << QString::number(s.run.PageOriginY.number())
             << QString::number(s.job.StartStationValue) << QString::number(s.job.EndStationValue)
             << s.current.TokenClass << QString::number(s.current.SectionPointTotal) << s.run.SheetTitleText
             << s.current.CurrentStationText << QString::number(s.drawing.PaperWidth);
      return r;
    };
    const Run inOrder = run(sections, Parallelism{0, 0, 0, true});
    ASSERT_TRUE(inOrder.ok);
    ASSERT_GT(inOrder.bytes.size(), 100000);
    EXPECT_EQ(inOrder.left.filter(QStringLiteral("距离后字符是否合理判断")).size(), 4);
    for (const Parallelism& how : {Parallelism{2, 1}, Parallelism{3, 4}}) {
      SCOPED_TRACE(testing::Message() << how.workers << " threads, " << how.batch << " sections at once");
      const Run workers = run(sections, how);
      EXPECT_TRUE(workers.ok);
      EXPECT_TRUE(workers.bytes == inOrder.bytes);
      EXPECT_EQ(workers.left, inOrder.left);
      const Run stopped = run(faulty, how);
      EXPECT_FALSE(stopped.ok);
      EXPECT_EQ(stopped.bytes, QByteArray("earlier"));
    }
  }
}

// A range or file without a section with points to draw: one message naming the file and the
// range, no drawing (the earlier one stays as it was), no file left beside it.
TEST(LargeSectionRun, RangeWithoutASectionDrawsNothing) {
  for (const test::NothingCase& c : test::NothingCases()) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    test::WriteBytes(dir.path(QStringLiteral("river图dhd.dxf")), test::kEarlierFile);
    const Drawn d = Draw(dir, ui, s, c.data, [&c](AppState& s) {
      s.job.StartStationText = QString::fromLatin1(c.start);
      s.job.EndStationText = QString::fromLatin1(c.end);
    });
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(test::ReadBytes(d.dxf), test::kEarlierFile);
    EXPECT_EQ(test::FilesIn(dir.path()), QStringList({QStringLiteral("river.ccl"), QStringLiteral("river图dhd.dxf")}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, NothingToDoMessage(s.job.SourceFileName, QString::fromLatin1(c.start),
                                                        QString::fromLatin1(c.end)));
  }
}

// 停 止 in the progress window: the run ends between sections, the earlier drawing stays as it was,
// and the one message says the run was stopped.
TEST(LargeSectionRun, StopEndsTheDrawingBetweenSections) {
  test::TempDir dir;
  ScriptedUi ui;
  AppState s;
  test::WriteBytes(dir.path(QStringLiteral("river图dhd.dxf")), test::kEarlierFile);
  // The window's own update, one for each of the 101 sections the order look and then the page count
  // read, then three drawn.
  ui.stopProgressAfter(1 + 101 + 101 + 3);
  const Drawn d = Draw(dir, ui, s, test::RangeSections(0, 5000, 50));
  EXPECT_FALSE(d.ok);
  EXPECT_EQ(test::ReadBytes(d.dxf), test::kEarlierFile);
  EXPECT_EQ(test::FilesIn(dir.path()).size(), 2);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, RunStoppedMessage());
  // Stopped after the third section: none after it drawn.
  EXPECT_EQ(ui.progressLog().filter(QStringLiteral("update hdjd")).size(), 1 + 101 + 101 + 3);
  EXPECT_EQ(ui.progressLog().back(), QStringLiteral("close hdjd"));
}

// The page count reads the whole range before a page is drawn (20 s for 10,500 sections): it runs in
// the progress window the run shows, naming the station it has reached, and 停 止 ends it there,
// before a file is written. It used to count with no window on screen and no way to stop.
TEST(LargeSectionRun, StopEndsThePageCountBeforeAnythingIsDrawn) {
  test::TempDir dir;
  ScriptedUi ui;
  AppState s;
  test::WriteBytes(dir.path(QStringLiteral("river图dhd.dxf")), test::kEarlierFile);
  // The window's own update and the 101 of the order look, then 20 sections counted.
  ui.stopProgressAfter(1 + 101 + 20);
  const Drawn d = Draw(dir, ui, s, test::RangeSections(0, 5000, 50));
  EXPECT_FALSE(d.ok);
  EXPECT_EQ(test::ReadBytes(d.dxf), test::kEarlierFile);
  EXPECT_EQ(test::FilesIn(dir.path()).size(), 2);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, RunStoppedMessage());
  const QStringList updates = ui.progressLog().filter(QStringLiteral("update hdjd"));
  ASSERT_EQ(updates.size(), 1 + 101 + 20);
  EXPECT_EQ(updates[1 + 101], QStringLiteral("update hdjd 0 0+000"));
  EXPECT_EQ(updates.back(), QStringLiteral("update hdjd 950 0+950"));
  EXPECT_EQ(ui.progressLog().front(), QStringLiteral("open hdjd 10000"));  // to the end station 10+000
  EXPECT_EQ(ui.progressLog().back(), QStringLiteral("close hdjd"));
}

// The look at the order of the stations reads the whole file before the page count (seconds for ten
// thousand sections): it runs in the same progress window, and 停 止 ends it there, before it reaches
// a station stepping back and before anything is written. It used to read with no window on screen.
TEST(LargeSectionRun, StopEndsTheStationOrderLook) {
  test::TempDir dir;
  ScriptedUi ui;
  AppState s;
  test::WriteBytes(dir.path(QStringLiteral("river图dhd.dxf")), test::kEarlierFile);
  ui.stopProgressAfter(1 + 20);
  // 0+000 .. 2+500, then 1+000 again: a step back the look would refuse if it got there.
  const Drawn d = Draw(dir, ui, s, test::RangeSections(0, 2500, 50) + test::RangeSections(1000, 1000, 50));
  EXPECT_FALSE(d.ok);
  EXPECT_EQ(test::ReadBytes(d.dxf), test::kEarlierFile);
  EXPECT_EQ(test::FilesIn(dir.path()).size(), 2);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, RunStoppedMessage());
  const QStringList updates = ui.progressLog().filter(QStringLiteral("update hdjd"));
  ASSERT_EQ(updates.size(), 1 + 20);
  EXPECT_EQ(updates.back(), QStringLiteral("update hdjd 950 0+950"));
  EXPECT_EQ(ui.progressLog().back(), QStringLiteral("close hdjd"));

  // Let run, the same look refuses the step back naming both stations, nothing written.
  ScriptedUi going;
  const Drawn refused = Draw(dir, going, s, test::RangeSections(0, 2500, 50) + test::RangeSections(1000, 1000, 50));
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(test::ReadBytes(refused.dxf), test::kEarlierFile);
  ASSERT_EQ(going.messages().size(), 1u);
  EXPECT_TRUE(going.messages()[0].text.contains(QStringLiteral("1+000"))) << going.messages()[0].text.toStdString();
  EXPECT_TRUE(going.messages()[0].text.contains(QStringLiteral("2+500"))) << going.messages()[0].text.toStdString();
}

}  // namespace
}  // namespace velmora
