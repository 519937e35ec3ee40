#include "crosssection/cross_section_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "begin_excel_fixture.h"
#include "drawing/drawing_names.h"
#include "drawing/dxf_test_util.h"
#include "drawing/frame_check.h"
#include "drawing/page_finishing.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/level_support.h"
#include "platform/file_messages.h"
#include "platform/file_size_limit.h"
#include "support/dirty_avx.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
namespace {

using test::EzdxfReadsBack;
using test::MatchesGolden;

// n sections of three points (0, 10, 20 m; the centre stake in the middle) from station `first`
// on, `step` metres apart.
QString Sections(int n, int first = 0, int step = 50) {
  QString text;
  for (int i = 0; i < n; ++i) {
    const int m = first + i * step;
    text += QStringLiteral("%1+%2, 3 , 2 ,0,101.2,10,102.5,20,101.8,SZY, 102.5, 1.35\n")
                .arg(m / 1000)
                .arg(m % 1000, 3, 10, QLatin1Char('0'));
  }
  return text;
}

// A conventional run as the dialog starts it: A3 landscape, 1:200 / 1:100, two sections a page,
// a grid of 10 rows and 2 columns, default page count, stations 0+000 to 10+000, no data table,
// no sketch strip, no title block.
struct XsRun {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;

  explicit XsRun(const QString& sections, const QString& name = QStringLiteral("断面.ccl")) {
    test::WriteGbk(dir.path(name), sections);
    test::SetPlainRun(state);
    JobParameters& job = state.job;
    job.SourceFileName = dir.path(name);
    job.DxfFileName = dir.path(QStringLiteral("断面横断图hd.dxf"));
    job.SourceLayoutCode = SectionLayout::Ccl;
    state.drawing.VerticalScale = 100;
    state.drawing.AddedPointsFlag = true;
  }

  QString dxf() const { return state.job.DxfFileName; }
  bool written() const { return QFileInfo::exists(dxf()); }
  // Runs the drawing; the entities of the drawing written (empty when none was).
  QStringList draw(const Parallelism& parallelism = {}) {
    run({}, parallelism);
    return written() ? test::EntityTextsOfFile(dxf()) : QStringList();
  }
  // The run on the range its texts give, as the window's job function reads them.
  bool run(const std::function<void(const QString&)>& ended = {}, const Parallelism& parallelism = {}) {
    return test::ReadCrossSectionRange(state, ui) && DrawCrossSectionsDxf(state, ui, ended, parallelism);
  }
  QStringList messages() const {
    QStringList l;
    for (const test::RecordedMessage& m : ui.messages()) l << m.title + QLatin1Char('|') + m.text;
    return l;
  }
  QString lastMessage() const { return ui.messages().empty() ? QString() : messages().back(); }
};

QStringList Only(const QStringList& entities, const QString& prefix) {
  QStringList out;
  for (const QString& e : entities) {
    if (e.startsWith(prefix)) out << e;
  }
  return out;
}

// The stations drawn: the texts above the sections (layer "0", height 2.5).
QStringList Stations(const QStringList& entities) {
  QStringList out;
  for (const QString& e : Only(entities, QStringLiteral("TEXT 8=0 "))) {
    if (!e.contains(QStringLiteral(" 40=2.5 ")) || !e.endsWith(u" 72=0")) continue;
    const qsizetype a = e.indexOf(QStringLiteral(" 1=")) + 3;
    out << e.mid(a, e.indexOf(QStringLiteral(" 41="), a) - a);
  }
  return out;
}

// Page-number circles, one per finished page.
int FinishedPages(const QStringList& entities) {
  int n = 0;
  for (const QString& e : entities) n += e.startsWith(QStringLiteral("CIRCLE 8=0 ")) && e.endsWith(u" 40=8");
  return n;
}

QString TotalLength(const QStringList& entities) {
  const QStringList texts = Only(entities, QStringLiteral("TEXT 8=beizhu"));
  for (qsizetype i = 0; i + 1 < texts.size(); ++i) {
    if (texts[i].contains(QStringLiteral("横断总长度"))) return texts[i + 1];
  }
  return QString();
}

// Sections measured from the centre stake draw as the same sections measured from their leftmost
// point, whether the file stores K = 1 or the true K; a centre past the points is named.
TEST(CrossSectionRun, CentreRelativeSectionsWhateverKTheFileStores) {
  const auto drawn = [](const QString& text) {
    XsRun r(text);
    const QStringList e = r.draw();
    EXPECT_EQ(Stations(e).size(), 2) << r.lastMessage().toStdString();
    QFile f(r.dxf());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QString relative = QStringLiteral("%1, 3 , %2 ,-10,101.2,0,102.5,10,101.8,SZY, 102.5, 1.35\n");
  const QByteArray leftmost = drawn(Sections(2));
  ASSERT_FALSE(leftmost.isEmpty());
  EXPECT_EQ(drawn(relative.arg(QStringLiteral("0+000")).arg(1) + relative.arg(QStringLiteral("0+050")).arg(2)), leftmost);

  XsRun off(QStringLiteral("0+000, 2 , 2 ,-10,101.2,10,101.8,SZY, 102.5, 1.35\n"));
  off.draw();
  EXPECT_FALSE(off.written());
  EXPECT_EQ(off.lastMessage(), QStringLiteral("绘制横断图|断面 0+000 的中桩序号 3 不在 1 到 2 之间。"));
}

TEST(CrossSectionRun, PageTotals) {
  EXPECT_EQ(CrossSectionPageTotal(5, false), 5);
  EXPECT_EQ(CrossSectionPageTotal(5, true), 6);
  EXPECT_EQ(CrossSectionPageTotal(5.5f, false), 6);
  EXPECT_EQ(CrossSectionPageTotal(5.5f, true), 6);
  EXPECT_EQ(CrossSectionPageTotal(0, false), 1);
  EXPECT_EQ(CrossSectionPageTotal(0, true), 1);
  EXPECT_EQ(CrossSectionPageTotal(0.5f, false), 1);
  EXPECT_EQ(CrossSectionPageTotal(1e6f, true), 32767);

  for (const auto& [sections, block, total] : {std::tuple{10, false, 5}, {10, true, 6}, {11, false, 6}, {11, true, 6}}) {
    XsRun r(Sections(sections));
    r.state.drawing.TitleBlockFlag = block;
    r.draw();
    EXPECT_EQ(r.state.drawing.TotalPages, total) << sections << block;
  }
  // A typed total stays.
  XsRun typed(Sections(10));
  typed.state.drawing.PageCountMode = PageTotal::Typed;
  typed.state.drawing.TotalPages = 9;
  typed.draw();
  EXPECT_EQ(typed.state.drawing.TotalPages, 9);
}

// The view of the page grid is computed from the single sheet size and the 16-bit page counts in
// single precision: a custom sheet height with a fraction gives the 7-digit values.
TEST(CrossSectionRun, ViewOfThePageGridInSinglePrecision) {
  XsRun r(Sections(1));
  DrawingOptions& o = r.state.drawing;
  o.PaperName = QStringLiteral("zdy");
  o.PaperWidth = 420;
  o.PaperHeight = 297.3f;
  o.PageCountMode = PageTotal::Typed;
  o.TotalPages = 100;
  o.PageColumns = 2;
  r.draw();
  ASSERT_TRUE(r.written()) << r.messages().join(u'\n').toStdString();
  const QByteArray bytes = test::ReadBytes(r.dxf());
  // The hundred typed pages, two a row, 440 mm apart across and 317.3 down, each 420 x 297.3:
  // centre (860 / 2, (297.3 - 49 * 317.3) / 2), height (50 * 317.3 - 20) * 1.05, as singles.
  const qsizetype vport = bytes.indexOf("*Active");
  EXPECT_TRUE(bytes.indexOf("\r\n12\r\n 430 \r\n22\r\n-7625.2 \r\n", vport) > 0) << bytes.mid(vport, 300).toStdString();
  EXPECT_TRUE(bytes.indexOf("\r\n40\r\n 16637.25 \r\n41\r\n2.6\r\n", vport) > 0);
  EXPECT_EQ(test::FramesOutOfView(r.dxf()), QStringList());
}

TEST(CrossSectionRun, EndStationReachedExactlyOrPassed) {
  XsRun exact(Sections(4));  // 0+000 .. 0+150
  exact.state.job.EndStationText = QStringLiteral("0+100");
  QStringList e = exact.draw();
  EXPECT_EQ(Stations(e), (QStringList{"0+000", "0+050", "0+100"}));
  EXPECT_EQ(exact.lastMessage(), QStringLiteral("绘制横断图|横断 *.dxf 已形成，文件名：\r") + exact.dxf() +
                                     QStringLiteral("\r终点桩号 : 0+100"));
  EXPECT_EQ(TotalLength(e), QStringLiteral("TEXT 8=beizhu 10=606 20=11 40=2 1=0.06 41=1.02 50=0 7=ZDZ 72=0"));

  // The first section past the end is read but neither drawn, named in the message, nor counted into
  // the total length.
  XsRun past(Sections(4));
  past.state.job.EndStationText = QStringLiteral("K0+120");
  e = past.draw();
  EXPECT_EQ(past.state.job.EndStationText, QStringLiteral("0+120"));
  EXPECT_EQ(Stations(e), (QStringList{"0+000", "0+050", "0+100"}));
  EXPECT_TRUE(past.lastMessage().endsWith(QStringLiteral("终点桩号 : 0+100")));
  EXPECT_TRUE(TotalLength(e).contains(QStringLiteral(" 1=0.06 ")));
}

TEST(CrossSectionRun, PageGridAndRowLimit) {
  // A grid of one page holding two sections, filled exactly: the drawing is complete, and the
  // total-length note stands at the next page position (below the first page).
  XsRun full(Sections(2));
  full.state.drawing.PageRows = 1;
  full.state.drawing.PageColumns = 1;
  QStringList e = full.draw();
  ASSERT_TRUE(full.written()) << full.messages().join(u'\n').toStdString();
  EXPECT_EQ(FinishedPages(e), 1);
  EXPECT_TRUE(TotalLength(e).contains(QStringLiteral(" 10=166 20=-306 ")));
  EXPECT_EQ(full.state.drawing.PageNumber, 2);

  // A third section needs a page the grid does not have.
  XsRun over(Sections(3));
  over.state.drawing.PageRows = 1;
  over.state.drawing.PageColumns = 1;
  over.draw();
  EXPECT_FALSE(over.written());
  // Found out before anything is drawn, naming the pages needed and the room, under the window's title.
  EXPECT_EQ(over.messages(), (QStringList{u"绘制横断图|cad 行数超限,重新选择行数、列数\r需要 2 页，图形行数 1 × 图形列数 1 只能放 1 页。"_qs}));
  EXPECT_EQ(over.ui.progressLog().filter(QStringLiteral("close hdjd")).size(), 1);

  // Pages run left to right, then down, 20 mm apart.
  XsRun grid(Sections(5));
  e = grid.draw();
  EXPECT_EQ(FinishedPages(e), 3);
  const QString all = e.join(u'\n');
  EXPECT_TRUE(all.contains(QStringLiteral("CIRCLE 8=0 10=385 20=272 40=8")));     // page 1 at (0, 0)
  EXPECT_TRUE(all.contains(QStringLiteral("CIRCLE 8=0 10=825 20=272 40=8")));     // page 2 at (440, 0)
  EXPECT_TRUE(all.contains(QStringLiteral("CIRCLE 8=0 10=385 20=-45 40=8")));     // page 3 at (0, -317)
}

// The labels of the page-number circles, "page/total", one per finished page.
QStringList PageLabels(const QStringList& entities) {
  QStringList texts;
  for (const QString& e : Only(entities, QStringLiteral("TEXT 8=0 "))) {
    if (!e.contains(QStringLiteral(" 40=2.5 ")) || e.endsWith(u" 72=0")) continue;
    const qsizetype a = e.indexOf(QStringLiteral(" 1=")) + 3;
    texts << e.mid(a, e.indexOf(u' ', a) - a);
  }
  QStringList labels;
  for (qsizetype i = 0; i + 1 < texts.size(); i += 2) labels << texts[i] + u'/' + texts[i + 1];
  return labels;
}

// The page numbers start at 当前页数 and the counted total is the last page's number; a typed total
// may not number more pages than the bound, nor pages past 32767; 1,000 sections on a grid of 250
// pages are refused before anything is drawn, naming both.
TEST(CrossSectionRun, PageNumbersAndTotalsWithinTheirBounds) {
  XsRun from3(Sections(10));
  from3.state.drawing.PageNumber = 3;
  const QStringList e = from3.draw();
  ASSERT_TRUE(from3.written()) << from3.messages().join(u'\n').toStdString();
  EXPECT_EQ(PageLabels(e), (QStringList{"3/7", "4/7", "5/7", "6/7", "7/7"}));
  EXPECT_EQ(from3.state.drawing.TotalPages, 7);

  const struct {
    const char* what;
    int16_t first;
    PageTotal mode;
    int16_t typed;
    QString message;
  } refused[] = {
      {"first page 0", 0, PageTotal::Counted, 0, u"当前页数必须是1到32767之间的整数，请重新输入！"_qs},
      {"typed total past the bound", 1, PageTotal::Typed, 10500,
       u"总图数必须是1到10000之间的整数（从当前页数 1 起最多绘出 10000 页），请重新输入！"_qs},
      {"typed total below the first page", 5, PageTotal::Typed, 4,
       u"总图数必须是5到10004之间的整数（从当前页数 5 起最多绘出 10000 页），请重新输入！"_qs},
      {"counted pages past 32767", 32765, PageTotal::Counted, 0,
       u"当前页数 32765 起共需 5 页，末页页码 32769 超过了 32767，不能绘图。请减小当前页数或缩小桩号范围。"_qs},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    XsRun r(Sections(10));
    r.state.drawing.PageNumber = c.first;
    r.state.drawing.PageCountMode = c.mode;
    r.state.drawing.TotalPages = c.typed;
    test::WriteBytes(r.dxf(), "earlier");
    r.draw();
    EXPECT_EQ(r.lastMessage(), u"绘制横断图|"_qs + c.message);
    EXPECT_TRUE(test::ReadBytes(r.dxf()) == "earlier");
  }

  // A typed total stops the drawing at the first section past its last page.
  XsRun typed(Sections(10));
  typed.state.drawing.PageCountMode = PageTotal::Typed;
  typed.state.drawing.TotalPages = 2;
  typed.draw();
  EXPECT_FALSE(typed.written());
  EXPECT_EQ(typed.lastMessage(), u"绘制横断图|"_qs + PageTotalTooSmallMessage(2, 3));

  // Near 32767 the page number stops there: the drawing stops at the first page past the typed total
  // as anywhere else (its last eight pages were all numbered "32767/32767").
  XsRun high(Sections(25));
  high.state.drawing.SectionsPerSheet = 1;
  high.state.drawing.PageNumber = 32750;
  high.state.drawing.PageCountMode = PageTotal::Typed;
  high.state.drawing.TotalPages = 32767;
  high.draw();
  EXPECT_FALSE(high.written());
  EXPECT_EQ(high.lastMessage(), u"绘制横断图|"_qs + PageTotalTooSmallMessage(32767, 32768));

  // The counted total counts the pages drawn: the section past an end between stations is not one
  // of them (it made "3/5", "4/5" of two pages).
  XsRun past(Sections(7));
  past.state.drawing.SectionsPerSheet = 3;
  past.state.drawing.PageNumber = 3;
  past.state.job.EndStationText = QStringLiteral("0+280");
  EXPECT_EQ(PageLabels(past.draw()), (QStringList{"3/4", "4/4"}));

  XsRun many(Sections(1000, 0, 10));
  many.state.drawing.SectionsPerSheet = 3;
  many.state.drawing.PageRows = 50;
  many.state.drawing.PageColumns = 5;
  many.draw();
  EXPECT_FALSE(many.written());
  EXPECT_EQ(many.lastMessage(),
            u"绘制横断图|cad 行数超限,重新选择行数、列数\r需要 334 页，图形行数 50 × 图形列数 5 只能放 250 页。"_qs);
}

// A printed data table taller than its slot is asked about like a section that does not fit: 60
// points with 打印数据 need more than the 92 mm of a slot, three to an A3 page.
TEST(CrossSectionRun, ADataTableTallerThanItsSlotIsAskedAbout) {
  QString section = QStringLiteral("0+000, 60 , 30 ");
  for (int i = 0; i < 60; ++i) section += QStringLiteral(",%1,%2").arg(i * 0.5).arg(101 + (i % 3) * 0.1);
  section += QStringLiteral(",SZY, 102.5, 1.35\n");
  for (const Answer a : {Answer::Cancel, Answer::Ok}) {
    XsRun r(section);
    r.state.drawing.PrintDataFlag = true;
    r.state.drawing.SectionsPerSheet = 3;
    r.ui.answer(a);
    r.draw();
    ASSERT_FALSE(r.ui.messages().empty());
    const QString question = r.ui.messages()[0].text;
    EXPECT_TRUE(question.startsWith(u"断面 0+000 的数据表（60 个点）需要高 "_qs)) << question.toStdString();
    EXPECT_EQ(r.ui.messages()[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(r.written(), a == Answer::Ok);
  }
  XsRun few(Sections(2));
  few.state.drawing.PrintDataFlag = true;
  few.draw();
  EXPECT_TRUE(few.written()) << few.messages().join(u'\n').toStdString();
}

TEST(CrossSectionRun, WhereTheTitleBlockGoes) {
  // Exactly filled with a title block: the title block gets a finished page of its own.
  XsRun filled(Sections(2));
  filled.state.drawing.TitleBlockFlag = true;
  QStringList e = filled.draw();
  EXPECT_EQ(FinishedPages(e), 2);
  EXPECT_EQ(filled.state.drawing.TotalPages, 2);
  EXPECT_TRUE(TotalLength(e).contains(QStringLiteral(" 10=606 20=11 ")));  // page 2 at (440, 0)

  // One section on a page of two: room enough (154 mm) below it.
  XsRun room(Sections(1));
  room.state.drawing.TitleBlockFlag = true;
  e = room.draw();
  EXPECT_EQ(FinishedPages(e), 1);
  EXPECT_TRUE(TotalLength(e).contains(QStringLiteral(" 10=166 20=11 ")));

  // Seven sections a page, six drawn: 58 mm below the last slot, so the title block goes on the
  // next page position, which is finished first.
  XsRun tight(Sections(6));
  tight.state.drawing.TitleBlockFlag = true;
  tight.state.drawing.SectionsPerSheet = 7;
  tight.ui.answer(Answer::Ok);  // the sections need 74 mm of a slot of 39 mm
  e = tight.draw();
  EXPECT_EQ(FinishedPages(e), 2);
  EXPECT_TRUE(TotalLength(e).contains(QStringLiteral(" 10=606 20=11 ")));

  // No section in the range: no drawing (it was an empty page and a title-block page under a
  // success message naming a section not drawn).
  XsRun none(Sections(2, 500));
  none.state.job.EndStationText = QStringLiteral("0+100");
  none.state.drawing.TitleBlockFlag = true;
  e = none.draw();
  EXPECT_TRUE(e.isEmpty());
  EXPECT_FALSE(none.written());
}

TEST(CrossSectionRun, ProgressWindowOnlyForLongRangesAndAlwaysClosed) {
  XsRun shortRun(Sections(3));
  shortRun.state.job.EndStationText = QStringLiteral("0+100");
  shortRun.draw();
  EXPECT_TRUE(shortRun.ui.progressLog().isEmpty());

  XsRun longRun(Sections(3));
  longRun.state.job.EndStationText = QStringLiteral("0+150");
  longRun.draw();
  EXPECT_EQ(longRun.ui.progressLog(),
            (QStringList{"open hdjd 150", "update hdjd 100 ", "update hdjd 0 0+000", "update hdjd 50 0+050",
                         "update hdjd 100 0+100", "close hdjd"}));

  // An end after a question (Abort) closes the window too and keeps the earlier drawing.
  XsRun aborted(Sections(1) + QStringLiteral("0+050, 2 , 1 ,0,101,0,102,SZY, 102.5, 1.35\n"));
  test::WriteBytes(aborted.dxf(), "earlier drawing");
  aborted.state.job.EndStationText = QStringLiteral("0+150");
  aborted.ui.answer(Answer::Abort);
  aborted.draw();
  EXPECT_EQ(aborted.messages(), (QStringList{"横断绘图提示|0+050距离输入重复 0"}));
  EXPECT_EQ(aborted.ui.progressLog().last(), QStringLiteral("close hdjd"));
  EXPECT_EQ(test::ReadBytes(aborted.dxf()), QByteArray("earlier drawing"));
}

TEST(CrossSectionRun, RefusalsBeforeAnythingIsWritten) {
  {
    XsRun r(Sections(2));
    r.state.job.SourceFileName = r.dir.path(QStringLiteral("missing.ccl"));
    r.draw();
    EXPECT_FALSE(r.written());
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("绘制横断图|数据文件无法打开，请检查文件：") +
                                        r.state.job.SourceFileName});
  }
  {
    XsRun r(Sections(2));
    QDir().mkpath(r.dxf());  // a folder where the drawing belongs cannot be replaced
    r.draw();
    EXPECT_TRUE(r.lastMessage().startsWith(QStringLiteral("绘制横断图|图形文件无法写入")));
    EXPECT_TRUE(r.ui.progressLog().isEmpty());
  }
  {
    XsRun r(Sections(2));
    r.state.job.DxfFileName = r.state.job.SourceFileName;
    r.draw();
    EXPECT_EQ(test::ReadGbk(r.state.job.SourceFileName), Sections(2));
    EXPECT_EQ(r.messages().size(), 1u);
  }
  {
    XsRun r(Sections(2));
    r.state.job.EndStationText = QStringLiteral("abc");
    r.draw();
    EXPECT_FALSE(r.written());
    EXPECT_EQ(r.messages(),
              QStringList{QStringLiteral("绘制横断图|桩号“abc”既不是桩号也不是数字，请重新输入起终点桩号！")});
    EXPECT_EQ(r.state.drawing.HorizontalScale, 200);  // nothing changed
  }
  {  // Numbered sections: "30+000" kept from the standard form reads 30, a typo is refused.
    XsRun r(Sections(2));
    r.state.job.StationKindFlag = StationFormKind::Numbered;
    r.state.job.StartStationText = QStringLiteral("2O");
    r.draw();
    EXPECT_FALSE(r.written());
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("绘制横断图|起点桩号“2O”既不是桩号也不是数字，请重新输入！")});
  }
  {
    XsRun r(Sections(2));
    r.state.drawing.VerticalScale = 0;
    r.draw();
    EXPECT_FALSE(r.written());
    r.state.drawing.VerticalScale = 100;
    r.state.drawing.SectionsPerSheet = 0;
    r.draw();
    EXPECT_FALSE(r.written());
    EXPECT_EQ(r.messages().size(), 2u);
  }
}

TEST(CrossSectionRun, NumberedSectionsAndOtherLayouts) {
  XsRun r(QStringLiteral("A, 3 , 1 ,-5,10.1,0,10.0,5,10.2\nB, 3 , 2 ,-5,10.1,0,10.0,5,10.2\n"
                       "C, 3 , 2 ,-5,10.1,0,10.0,5,10.2\n"),
        QStringLiteral("c.hsy"));
  r.state.job.SourceLayoutCode = SectionLayout::Hsy;
  r.state.job.StationKindFlag = StationFormKind::Numbered;
  r.state.job.StartStationText = QStringLiteral("2");
  r.state.job.EndStationText = QStringLiteral("3");
  const QStringList e = r.draw();
  EXPECT_EQ(Stations(e), (QStringList{"B", "C"}));
  EXPECT_TRUE(r.lastMessage().endsWith(QStringLiteral("终点断面 : C")));
  EXPECT_TRUE(TotalLength(e).contains(QStringLiteral(" 1=0.02 ")));
  EXPECT_EQ(Only(e, QStringLiteral("TEXT 8=文件名")).size(), 5);  // "c.hsy": no extension of the list
}

TEST(CrossSectionRun, ComparisonFileDrawnOverTheSections) {
  XsRun r(Sections(4));
  r.state.job.EndStationText = QStringLiteral("0+100");
  r.state.drawing.CompareFileFlag = true;
  r.state.drawing.CompareCclFlag = true;
  r.state.job.MergeSideCode = false;
  r.state.job.SecondFileName = r.dir.path(QStringLiteral("second.ccl"));
  // The second file covers the range only: the section past the end station is not compared.
  test::WriteGbk(r.state.job.SecondFileName,
                 QStringLiteral("0+000, 2 , 1 ,0,100.5,20,100.9,SZY, 100.5, 1.2\n"
                                "0+050, 2 , 1 ,0,100.5,20,100.9,QJG, 1, 2\n"
                                "0+100, 2 , 2 ,-20,100.5,0,100.9,RTK, 1, 2\n"));
  const QStringList e = r.draw();
  ASSERT_TRUE(r.written()) << r.messages().join(u'\n').toStdString();
  EXPECT_EQ(Only(e, QStringLiteral("POLYLINE 8=DM2")).size(), 3);
  EXPECT_EQ(Only(e, QStringLiteral("POLYLINE 8=dm2")).size(), 3);
  EXPECT_EQ(Only(e, QStringLiteral("TEXT 8=ydmsj")).filter(QStringLiteral("1=0+050")).size(), 1);

  // Stations that do not match end the run before the drawing is kept.
  XsRun m(Sections(2));
  m.state.drawing.CompareFileFlag = true;
  m.state.drawing.CompareCclFlag = true;
  m.state.job.MergeSideCode = false;
  m.state.job.SecondFileName = m.dir.path(QStringLiteral("second.ccl"));
  test::WriteGbk(m.state.job.SecondFileName, QStringLiteral("K0+000, 2 , 1 ,0,100.5,20,100.9,SZY, 100.5, 1.2\n"));
  m.draw();
  EXPECT_FALSE(m.written());
  ASSERT_EQ(m.ui.messages().size(), 1u);
  EXPECT_TRUE(m.messages()[0].contains(QStringLiteral("两个文件的桩号不对应！")));
}

// From a levelling field book to a finished drawing: the .ccl the levelling computation writes is
// drawn with the data table, the sketch strip, vertical lines, coordinates off and a title block.
TEST(CrossSectionRun, LevellingResultToDrawing) {
  test::FieldBookRun book(QStringLiteral("0+000,88.88,135,0,135,-26,250,-52,263,13,360,36,296p\n"
                                          "0+050,90.00,150,-10hz,120,0dx,150,8.5,160,20hy,210P\n"
                                          "0+100,91.5,100,0,100,-5.25d,150,7.125s,80,12sw,110p\n"));
  book.boxes.ReadingUnitCode = ReadingUnit::Centimetre;
  test::Compute(book);
  ASSERT_TRUE(book.job && QFileInfo::exists(book.job->SaveFileName));

  XsRun r(test::ReadGbk(book.job->SaveFileName), QStringLiteral("book.ccl"));
  DrawingOptions& o = r.state.drawing;
  o.PrintDataFlag = true;
  o.SketchStripFlag = true;
  o.VerticalLineStyle = VerticalLineKind::Lines;
  o.TitleBlockFlag = true;
  o.OuterFrameFlag = true;
  o.LeftRightBasis = LeftRightBasisKind::ByTravel;
  o.FlowRelationCode = FlowRelationKind::WithFlow;
  o.SideBasisCode = SideBasisKind::Left;
  r.state.job.ArrangementFlag = true;
  r.state.titleBlock.TbDrawingTitle = QStringLiteral("某河道横断面图");
  // The first section reaches 52 m left of its centre stake (260 mm at 1:200): drawn on when asked,
  // cut at the band's edge and named at the end.
  r.ui.answer(Answer::Ok);
  const QStringList e = r.draw();
  ASSERT_TRUE(r.written()) << r.messages().join(u'\n').toStdString();
  EXPECT_TRUE(r.lastMessage().contains(u"超出断面位置的断面"_qs)) << r.lastMessage().toStdString();
  EXPECT_EQ(Stations(e), (QStringList{"0+000", "0+050", "0+100"}));
  EXPECT_EQ(FinishedPages(e), 2);
  EXPECT_TRUE(EzdxfReadsBack(r.dxf()));
  EXPECT_TRUE(MatchesGolden(r.dxf(), QStringLiteral("run_levelling_two_pages.dxf")));
}

// Sections drawn in groups on several threads are spliced into the drawing in file order: a run of
// many pages, with the data table, the sketch strip and its symbols, vertical lines, a comparison
// file, added-point records and a title block, gives the bytes of a section-by-section drawing.
// The ways a run may draw its sections: its own choice (one worker straight into the drawing for a
// small one), on the run's thread, and pools splicing pieces drawn into memory.
const Parallelism kDrawingWays[] = {{}, {0, 0, 0, true}, {2}, {3, 1, 2}, {4, 3}};

TEST(CrossSectionRun, ManySectionsDrawnInFileOrder) {
  static const char* const kCodes[] = {"", "d", "c", "ri", "le", "mm", "ch", "h", "s", "zdm", "ydm"};
  QString sections, second;
  for (int i = 0; i < 9; ++i) {
    const QString station = QStringLiteral("%1+%2").arg(i * 40 / 1000).arg(i * 40 % 1000, 3, 10, QLatin1Char('0'));
    QString points;
    for (int j = 0; j < 4; ++j) {
      points += QStringLiteral(",%1%2,%3").arg(j == 0 ? 0 : j * 6.5 + i % 3).arg(QLatin1String(kCodes[(i + j) % 11]))
                    .arg(100 + (i * 7 + j * 3) % 11 * 0.37, 0, 'f', 2);
    }
    sections += station + QStringLiteral(",4,3") + points + QStringLiteral(",SZY,%1,1.35\n").arg(101 + i * 0.1);
    second += station + QStringLiteral(",2,1,0,%1,25,%2,SZY,100.5,1.2\n").arg(99.5 + i * 0.05).arg(100.25 - i * 0.03);
    if (i % 5 == 2) sections += station + QStringLiteral(",1.5P\n");
  }
  for (const Parallelism& way : kDrawingWays) {
    SCOPED_TRACE(testing::Message() << "workers " << way.workers << " batch " << way.batch << " in order " << way.inOrder);
    XsRun r(sections);
    r.state.job.EndStationText = QStringLiteral("1+000");
    r.state.job.ArrangementFlag = true;
    r.state.job.MergeSideCode = false;
    r.state.job.SecondFileName = r.dir.path(QStringLiteral("second.ccl"));
    test::WriteGbk(r.state.job.SecondFileName, second);
    DrawingOptions& o = r.state.drawing;
    o.PrintDataFlag = true;
    o.SketchStripFlag = true;
    o.VerticalLineStyle = VerticalLineKind::Lines;
    o.TitleBlockFlag = true;
    o.CompareFileFlag = true;
    o.CompareCclFlag = true;
    o.SideBasisCode = SideBasisKind::Right;
    o.SectionsPerSheet = 3;
    // The sections need 94 mm of slots of 92: drawn on when asked.
    r.ui.answer(Answer::Ok);
    const QStringList e = r.draw(way);
    ASSERT_TRUE(r.written()) << r.messages().join(u'\n').toStdString();
    EXPECT_EQ(Stations(e).size(), 9);
    EXPECT_EQ(FinishedPages(e), 4);
    EXPECT_TRUE(MatchesGolden(r.dxf(), QStringLiteral("run_many_sections.dxf")));
  }
}

// 400 sections, four a page on a grid of 30 x 20, with the sketch strip and a title block.
void SetLargeDrawing(XsRun& r) {
  r.state.drawing.SectionsPerSheet = 4;
  r.state.drawing.SketchStripWidth = 15;  // a section fits its slot of 69 mm
  r.state.drawing.PageColumns = 20;
  r.state.drawing.PageRows = 30;
  r.state.drawing.SketchStripFlag = true;
  r.state.drawing.TitleBlockFlag = true;
  r.state.job.EndStationText = QStringLiteral("100+000");
}

// A drawing of many pages is the same bytes, and ends with the same records, whichever way it is drawn.
TEST(CrossSectionRun, LargeDrawingTheSameEveryWay) {
  QByteArray first;
  QString method, feature;
  for (const Parallelism& way : kDrawingWays) {
    SCOPED_TRACE(testing::Message() << "workers " << way.workers << " batch " << way.batch << " in order " << way.inOrder);
    XsRun r(Sections(120, 0, 20));
    SetLargeDrawing(r);
    r.draw(way);
    ASSERT_TRUE(r.written()) << r.messages().join(u'\n').toStdString();
    const QByteArray bytes = test::ReadBytes(r.dxf());
    if (first.isEmpty()) {
      first = bytes;
      method = r.state.job.MethodCode;
      feature = r.state.current.FeatureCodeValue;
      continue;
    }
    EXPECT_TRUE(bytes == first);
    EXPECT_EQ(r.state.job.MethodCode, method);
    EXPECT_EQ(r.state.current.FeatureCodeValue, feature);
  }
}

// A drawing whose workers were started from a thread with the wide registers' upper halves in use (a
// window's thread may be so, and they inherit it) is the same bytes as one started from a clean thread.
TEST(CrossSectionRun, DrawnFromADirtyAvxThreadTheSameBytes) {
  for (const Parallelism& way : {Parallelism{}, Parallelism{3, 1, 2}}) {
    SCOPED_TRACE(testing::Message() << "workers " << way.workers << " batch " << way.batch);
    XsRun clean(Sections(120, 0, 20));
    SetLargeDrawing(clean);
    clean.draw(way);
    ASSERT_TRUE(clean.written()) << clean.messages().join(u'\n').toStdString();
    XsRun dirty(Sections(120, 0, 20));
    SetLargeDrawing(dirty);
    const test::DirtyAvx ran = test::RunFromDirtyAvxThread([&] { dirty.draw(way); });
    if (ran == test::DirtyAvx::NoAvx) GTEST_SKIP() << "the processor has no AVX";
    ASSERT_NE(ran, test::DirtyAvx::NotDirtied);
    ASSERT_TRUE(dirty.written()) << dirty.messages().join(u'\n').toStdString();
    EXPECT_TRUE(test::ReadBytes(dirty.dxf()) == test::ReadBytes(clean.dxf()));
    EXPECT_EQ(dirty.messages().join(u'\n').replace(dirty.dir.path(), "<dir>"),
              clean.messages().join(u'\n').replace(clean.dir.path(), "<dir>"));
  }
}

// A drawing of many sections opens in another reader too.
TEST(CrossSectionRun, LargeDrawingReadsBack) {
  XsRun r(Sections(400, 0, 20));
  SetLargeDrawing(r);
  const QStringList e = r.draw();
  ASSERT_TRUE(r.written()) << r.messages().join(u'\n').toStdString();
  EXPECT_EQ(Stations(e).size(), 400);
  EXPECT_EQ(r.state.drawing.TotalPages, 101);
  EXPECT_TRUE(EzdxfReadsBack(r.dxf()));
}

// A drawing whose file cannot take its bytes (its blocks are written while it is drawn) ends with
// the failure alone: no closing message, and the earlier drawing of that name stays whole.
TEST(CrossSectionRun, ADrawingThatCannotBeStoredEndsWithTheFailureAlone) {
  XsRun r(Sections(400, 0, 20));
  SetLargeDrawing(r);
  test::WriteBytes(r.dxf(), "earlier drawing");
  {
    test::FileSizeLimit limit(1 << 20);
    r.draw();
  }
  EXPECT_EQ(r.messages(), QStringList{QStringLiteral("绘制横断图|图形文件写入失败，请检查磁盘空间与权限：") + r.dxf()});
  EXPECT_EQ(test::ReadBytes(r.dxf()), "earlier drawing");
}

// A section file without a section (empty, or blanks and line ends only) ends with one message
// naming it and no drawing.
// A range that holds no section: one message naming the file and the range, no drawing (an earlier
// one stays as it was), and the window is told, so that it reports no completion.
TEST(CrossSectionRun, RangeWithoutASectionDrawsNothing) {
  struct Case {
    const char* name;
    const char* start;
    const char* end;
  };
  for (const Case& c : {Case{"end before the first", "0+000", "0+100"}, Case{"start after the last", "2+000", "3+000"},
                        Case{"reversed", "0+500", "0+300"}}) {
    SCOPED_TRACE(c.name);
    XsRun r(Sections(6, 200, 100));  // 0+200 .. 0+700
    r.state.job.StartStationText = QString::fromLatin1(c.start);
    r.state.job.EndStationText = QString::fromLatin1(c.end);
    test::WriteBytes(r.dxf(), "earlier drawing");
    QStringList told;
    r.run([&told](const QString& text) { told << text; });
    const QString text =
        NothingToDoMessage(r.state.job.SourceFileName, QString::fromLatin1(c.start), QString::fromLatin1(c.end));
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("绘制横断图|") + text});
    EXPECT_EQ(told, QStringList{text});
    EXPECT_EQ(test::ReadBytes(r.dxf()), QByteArray("earlier drawing"));
    EXPECT_EQ(QDir(r.dir.path()).entryList(QDir::Files).size(), 2);
  }
}

// 停 止 in the progress window ends the run between sections: no drawing (the earlier one stays), one
// message saying the run was stopped, and the window is told.
TEST(CrossSectionRun, StopEndsTheRunBetweenSections) {
  XsRun r(Sections(200));
  r.state.drawing.PageRows = 50;  // room for the 100 pages
  test::WriteBytes(r.dxf(), "earlier drawing");
  r.ui.stopProgressAfter(4);
  QStringList told;
  r.run([&told](const QString& text) { told << text; });
  EXPECT_EQ(r.messages(), QStringList{QStringLiteral("绘制横断图|") + RunStoppedMessage()});
  EXPECT_EQ(told, QStringList{RunStoppedMessage()});
  EXPECT_EQ(test::ReadBytes(r.dxf()), QByteArray("earlier drawing"));
  EXPECT_EQ(QDir(r.dir.path()).entryList(QDir::Files).size(), 2);
  EXPECT_EQ(r.ui.progressLog().filter(QStringLiteral("update hdjd")).size(), 4);
  EXPECT_EQ(r.ui.progressLog().back(), QStringLiteral("close hdjd"));
}

TEST(CrossSectionRun, FileWithoutASection) {
  for (const char* text : {"", "\r\n  \r\n"}) {
    XsRun r(QString::fromLatin1(text));
    EXPECT_TRUE(r.draw().isEmpty());
    EXPECT_FALSE(r.written());
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("绘制横断图|文件中没有数据：") + r.state.job.SourceFileName});
    EXPECT_TRUE(r.ui.progressLog().isEmpty() || r.ui.progressLog().back() == u"close hdjd"_qs);
  }
}

// The page pre-count and the drawing read the same file: each question is asked once. Answered
// 中止 in the pre-count, the run ends there (the earlier drawing kept); answered 忽略, the drawing
// goes on without asking it again. A station of ten megabytes is shown as a short excerpt.
TEST(CrossSectionRun, APreCountQuestionIsAskedOnce) {
  const QString bad = QStringLiteral("100, 3 , 2 ,0,101.2,10,102.5,20,101.8,SZY, 102.5, 1.35\n");
  {
    XsRun r(Sections(1) + bad + Sections(1, 100));
    test::WriteBytes(r.dxf(), "earlier drawing");
    r.ui.answer(Answer::Abort);
    r.draw();
    ASSERT_EQ(r.ui.messages().size(), 1u);
    EXPECT_EQ(r.ui.messages()[0].title, QStringLiteral("数据提示"));
    EXPECT_TRUE(r.ui.messages()[0].text.startsWith(QStringLiteral("100桩号位置无+符号，是否正确？")));
    EXPECT_EQ(test::ReadBytes(r.dxf()), "earlier drawing");
  }
  {
    XsRun r(Sections(1) + bad + Sections(1, 100));
    r.ui.answer(Answer::Ignore);
    r.draw();
    EXPECT_TRUE(r.written());
    ASSERT_FALSE(r.ui.messages().empty());
    EXPECT_EQ(r.ui.messages()[0].title, QStringLiteral("数据提示"));
    for (size_t i = 1; i < r.ui.messages().size(); ++i) EXPECT_NE(r.ui.messages()[i].title, QStringLiteral("数据提示"));
    EXPECT_EQ(r.ui.pendingAnswers(), 0u);
  }
  {
    const QString station(1 << 19, QLatin1Char('1'));  // long, yet within the reader's bound on a value
    XsRun r(Sections(1) + station + QStringLiteral(", 3 , 2 ,0,101.2,10,102.5,20,101.8,SZY, 102.5, 1.35\n"));
    r.ui.answer(Answer::Abort);
    r.draw();
    ASSERT_EQ(r.ui.messages().size(), 1u);
    const QString& text = r.ui.messages()[0].text;
    EXPECT_LT(text.size(), 100 + r.state.job.SourceFileName.size());
    EXPECT_TRUE(text.contains(QChar(0x2026)));
    EXPECT_TRUE(text.endsWith(r.state.job.SourceFileName));
  }
}

// A drawing named as a FIFO, a device or a folder is refused before anything is opened for writing
// (opening a FIFO would wait for a reader for good) and stays as it was.
TEST(CrossSectionRun, ADrawingNameThatIsNotAPlainFileIsRefused) {
  for (const int kind : {0, 1}) {
    XsRun r(Sections(2));
    const QByteArray name = QFile::encodeName(r.dxf());
    if (kind == 0) {
      ASSERT_EQ(::mkfifo(name.constData(), 0666), 0);
    }
    if (kind == 1 && ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) continue;  // not root
    EXPECT_FALSE(CanReplaceDrawing(r.dxf()));
    r.run();  // not draw(): that reads the drawing back
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("绘制横断图|图形文件无法写入（可能已被其他程序打开），请关闭它或另选文件名：") +
                                        r.dxf()});
    struct stat st {};
    ASSERT_EQ(::lstat(name.constData(), &st), 0);
    EXPECT_TRUE(kind == 0 ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode));
  }
}

}  // namespace
}  // namespace velmora
