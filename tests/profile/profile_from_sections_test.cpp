#include "profile/profile_from_sections.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <optional>

#include "app/app_state.h"
#include "platform/ui/qt_ui.h"
#include "support/commit_faults.h"
#include "support/box_keys.h"
#include "drawing/choice_words.h"
#include "drawing/page_finishing.h"
#include "drawing/dxf_test_util.h"
#include "drawing/frame_check.h"
#include "drawing/text_overlap.h"
#include "fieldcalc/profile_section_reader.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_writer.h"
#include "profile/profile_sheets_check.h"
#include "shell/row_files.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
using test::EzdxfReadsBack;
using test::ScriptedUi;
using test::TempDir;
namespace {

struct Pt {
  double d;
  double e;
  const char* code = "";
};

// One standard-layout record: station, N, K, the points, "SZY,0,0".
QString Ccl(const QString& station, int k, const std::vector<Pt>& pts, const QString& keyword = QStringLiteral("SZY")) {
  QString s = station + QStringLiteral(",%1,%2\n").arg(pts.size()).arg(k);
  for (const Pt& p : pts) s += BareNumber(p.d).trimmed() + QString::fromUtf8(p.code) + u',' + BareNumber(p.e).trimmed() + u'\n';
  return s + keyword + QStringLiteral(",0,0\n");
}

// A centre stake at 0 with a ground point "D" left of it.
QString Section(const QString& station, double centre, double ground) {
  return Ccl(station, 2, {{0, ground, "D"}, {10, centre}, {20, centre - 1}});
}

// A job of the profile window's defaults: rows 桩号 ZH, 平面略图 PMLT, 地面高程 D, 堤顶高程 DX (flags 1),
// 1:1000 / 1:100, A3 landscape, sheet 300, sheets counted, title block style 1, table file.
struct Job {
  TempDir dir;
  AppState st;
  ScriptedUi ui;
  QStringList status;
  int cleared = 0;
  ProfileRunPort port{[this](const QString& s) { status << s; }, [this] { ++cleared; }};

  Job() {
    LoadRowTable(DefaultRowFile(RowFile::Profile), st.profileRows);
    for (int i = 1; i <= st.profileRows.ProfileRowCount; ++i) st.profileRows.ProfileRowFlags[static_cast<size_t>(i)] = 1;
    st.job.SourceFileName = dir.path(QStringLiteral("线路横断.ccl"));
    st.job.SourceLayoutCodeP = SectionLayout::Ccl;
    st.job.DxfFileName = dir.path(QStringLiteral("线路纵断图zd.dxf"));
    st.job.StartStationText = QStringLiteral("k0+000");
    st.job.EndStationText = QStringLiteral("1+000");
    DrawingOptions& o = st.drawing;
    o.PaperName = QStringLiteral("A3");
    o.SheetOrientation = QStringLiteral("h");
    o.PaperWidth = 42;
    o.PaperHeight = 29.7f;
    o.SheetDrawLength = 300;
    o.PageCountMode = PageTotal::Counted;
    o.PageColumns = 2;
    o.PageNumber = 1;
    o.TitleBlockFlag = true;
    o.OuterFrameFlag = true;
    o.ProfileFlag = false;
    o.VerticalLineStyle = VerticalLineKind::Plain;
    o.ProfileCsvFlag = true;
    o.BaseAutoFlag = false;
    o.AddedPointsFlag = true;
    o.DrawingStyleNumber = 100;
    o.ProfileOptionValue = 0;
    o.GroundPointSide = SideBasisKind::Left;
    o.ProfileFlowRelation = FlowRelationKind::WithFlow;
    o.ProfileRowKind = ProfileSidesKind::AlongTravel;
    st.check.PreviewScaleH = 1000;
    st.check.PreviewScaleV = 100;
    st.titleBlock.TitleBlockStyle = 1;
    st.titleBlock.TbElevationSystem = QStringLiteral("1985国家高程基准");
  }
  void source(const QString& text) { test::WriteGbk(st.job.SourceFileName, text); }
  void draw(const Parallelism& how = {}) { DrawProfileFromSections(st, ui, port, how); }
  // The run ended with its closing message alone, every entity inside one sheet's frame.
  void expectDrawnInsideFrames() const {
    ASSERT_EQ(ui.messages().size(), 1u) << ui.messages()[0].text.toStdString();
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("绘制纵断图提示!"));
    EXPECT_EQ(test::PointsOutsideOneFrame(st.job.DxfFileName), QStringList());
  }
  QString csvPath() const { return dir.path(QStringLiteral("线路纵断图zd(纵断成果表).csv")); }
  QStringList entities() const { return test::EntityTextsOfFile(st.job.DxfFileName); }
  // Entities whose text starts with `head` (e.g. "TEXT 8=1 ").
  QStringList only(const QString& head) const {
    QStringList out;
    for (const QString& e : entities()) {
      if (e.startsWith(head)) out << e;
    }
    return out;
  }
};

QString Stations(double from, double to, double step, const std::function<double(double)>& centre) {
  QString s;
  for (double v = from; v <= to + 1e-9; v += step) {
    const int km = static_cast<int>(v / 1000);
    const QString st = QStringLiteral("%1+%2").arg(km).arg(static_cast<int>(v) - km * 1000, 3, 10, QLatin1Char('0'));
    s += Section(st, centre(v), centre(v) - 1);
  }
  return s;
}

TEST(ProfileFromSections, SheetsCloseOnTheirEndsAndRepeatTheClosingSection) {
  Job j;
  j.source(Stations(0, 1000, 100, [](double v) { return 100 + v / 100; }));
  j.ui.answer(Answer::Ok);
  j.draw();
  ASSERT_EQ(j.ui.messages().size(), 1u);
  const test::RecordedMessage& m = j.ui.messages()[0];
  EXPECT_EQ(m.text, u"保存的文件名 ：\r\n"_qs + j.st.job.DxfFileName + u"\r\n终点桩号 ：1+000"_qs);
  EXPECT_EQ(m.title, u"绘制纵断图提示!"_qs);
  EXPECT_EQ(m.icon, Icon::Information);
  EXPECT_EQ(j.st.drawing.TotalPages, 4);
  EXPECT_EQ(j.cleared, 1);
  EXPECT_EQ(j.st.job.StartStationText, u"0+000"_qs);
  EXPECT_EQ(j.st.profileRows.PlanSketchRowIndex, 2);
  EXPECT_EQ(j.st.run.ProfileRowCursor, 16);
  EXPECT_EQ(j.ui.progressLog().front(), u"open zdjd 1000"_qs);
  EXPECT_EQ(j.ui.progressLog().back(), u"close zdjd"_qs);

  // The station texts of row 1: 0+300, 0+600 and 0+900 on both their sheets.
  QStringList stations;
  for (const QString& e : j.only(QStringLiteral("TEXT 8=1 "))) {
    if (e.contains(u" 50=90 "_qs)) stations << e.section(u" 1="_qs, 1).section(u' ', 0, 0);
  }
  EXPECT_EQ(stations, (QStringList{"0+000", "0+100", "0+200", "0+300", "0+300", "0+400", "0+500", "0+600", "0+600",
                                   "0+700", "0+800", "0+900", "0+900", "1+000"}));
  // Kilometre mark of 0+000 five above the table top (88).
  EXPECT_TRUE(j.entities().contains(
      u"TEXT 8=lt 10=0 20=93 40=1.8 1=KM0 41=0.85 50=0 7=ZDZ 72=1 11=0 21=93"_qs))
      << j.only(u"TEXT 8=lt"_qs).join(u'\n').toStdString();
  // Every page box shows the total " 4"; one title block (the "tq" layer of style 1).
  int totals = 0;
  for (const QString& e : j.entities()) totals += e.contains(u" 1=4 "_qs) ? 1 : 0;
  EXPECT_EQ(totals, 5);  // the total on the four sheets, and the number of sheet 4
  EXPECT_EQ(j.st.drawing.PageCountMode, PageTotal::Counted);
  const QString csv = test::ReadGbk(j.csvPath());
  const QStringList lines = csv.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 16);
  EXPECT_EQ(lines[0], u"线路横断(纵断成果表)"_qs);
  EXPECT_EQ(lines[1], u"桩号,地面高程,堤顶高程"_qs);
  EXPECT_EQ(lines[2], u"0+000,99.00,100.00"_qs);
  EXPECT_EQ(lines[5], u"0+300,102.00,103.00"_qs);
  EXPECT_EQ(lines[6], u"0+300,102.00,103.00"_qs);
  EXPECT_TRUE(EzdxfReadsBack(j.st.job.DxfFileName));
}

// A typed sheet total below the last sheet's number would number the sheets "4/3": refused naming
// both, with neither the drawing nor its table written; the total of the sheets drawn is drawn.
TEST(ProfileFromSections, TypedSheetTotalBelowTheLastSheetRefused) {
  for (const int typed : {3, 4}) {
    SCOPED_TRACE(typed);
    Job j;
    j.source(Stations(0, 1000, 100, [](double v) { return 100 + v / 100; }));
    j.ui.answer(Answer::Ok);
    j.st.drawing.PageCountMode = PageTotal::Typed;
    j.st.drawing.TotalPages = static_cast<int16_t>(typed);
    j.draw();
    ASSERT_EQ(j.ui.messages().size(), 1u);
    if (typed == 3) {
      EXPECT_EQ(j.ui.messages()[0].text, PageTotalTooSmallMessage(3, 4));
      EXPECT_FALSE(QFileInfo::exists(j.st.job.DxfFileName));
      EXPECT_FALSE(QFileInfo::exists(j.csvPath()));
    } else {
      j.expectDrawnInsideFrames();
    }
  }
}

// A small drawing kept whole: two sheets, the title block on the second. Looked at as a PNG once.
TEST(ProfileFromSections, GoldenDrawingAndTable) {
  Job j;
  j.source(Ccl(u"0+000"_qs, 3, {{0, 101.5, "D"}, {5, 101.2, "ZDX"}, {10, 102.3}, {20, 101, "YDX"}}) +
           Ccl(u"0+150GQ"_qs, 2, {{0, 100.8, "H"}, {10, 101.9}, {15, 100.2}}) +
           u"0+180,101.45+桥头p\n"_qs + u"0+200ZQ,2,2\n0,100.1\n10,101.25\nSZY_GL,0,0\n"_qs +
           Ccl(u"0+300"_qs, 2, {{0, 100.5, "D"}, {10, 101.75}}, u"RTK"_qs) +
           Ccl(u"0+400SN"_qs, 1, {{-10, 100, "D"}, {0, 101.1}}));
  j.st.job.EndStationText = QStringLiteral("0+400");
  j.ui.answer(Answer::Ok);
  j.draw();
  ASSERT_EQ(j.ui.messages().size(), 1u);
  EXPECT_EQ(j.st.drawing.TotalPages, 2);
  EXPECT_TRUE(test::MatchesGolden(j.st.job.DxfFileName, QStringLiteral("profile_from_sections.dxf")));
  EXPECT_TRUE(test::MatchesGolden(j.csvPath(), QStringLiteral("profile_from_sections.csv")));
  EXPECT_TRUE(EzdxfReadsBack(j.st.job.DxfFileName));
}


// Every message that ends a run, with its exact text, title, icon and buttons; the run then keeps
// no drawing and no table file, and its progress window is closed.
TEST(ProfileFromSections, MessagesThatEndTheRun) {
  struct Case {
    const char* what;
    const char* layout;
    QString file;
    const char* start;
    const char* end;
    std::vector<Answer> answers;
    QString text;
    const char* title;
    Icon icon;
    Buttons buttons = Buttons::Ok;
  };
  const QString ok = Section(u"0+000"_qs, 101, 100) + Section(u"0+100"_qs, 102, 101) + Section(u"0+200"_qs, 103, 102);
  const std::vector<Case> cases{
      {"start beyond the file", "ccl", ok, "0+500", "0+600", {Answer::Ok},
       u"数据文件 %1 在 0+500 至 0+600 范围内没有断面。\r"
       u"输入的起点桩号 0+500 在数据之后：文件的终点桩号为 0+200，起点之后没有断面，不能绘图。请检查起点桩号！"_qs,
       "绘制纵断图错误提示", Icon::Critical},
      {"2: undefined station code, Abort", "ccl", ok + Section(u"0+300XYZ"_qs, 101, 100), "0+000", "0+300",
       {Answer::Abort}, u"0+300XYZ --- XYZ\r字符没有定义，无法正常使用：桩号 0+300"_qs, "桩号后字符是否合理判断", Icon::None,
       Buttons::AbortRetryIgnore},
      {"2: undefined point code, Retry", "ccl", ok + Ccl(u"0+300"_qs, 1, {{0, 100, "QQQ"}}), "0+000", "0+300",
       {Answer::Retry}, u"0QQQ --- QQQ\r字符没有定义，无法正常使用：桩号 0+300 第 1 点"_qs, "桩号后字符是否合理判断", Icon::None,
       Buttons::AbortRetryIgnore},
      {"3: point count with letters", "ccl", ok + u"0+300,12x,1\n"_qs, "0+000", "0+300", {Answer::Ok},
       u"0+300\r12x的总点数位置只有p与pp可以输入，返回修改数据："_qs, "数据结束符错误提示", Icon::Critical},
      {"4: more than 1000 points", "ccl", ok + u"0+300,1001,1\n"_qs, "0+000", "0+300", {Answer::Ok},
       u"0+300 断面总点数已达  1001，请检查数据文件。"_qs, "绘制纵断图提示", Icon::Question},
      {"5: unknown method keyword", "ccl", ok + Ccl(u"0+300"_qs, 1, {{0, 100}}, u"ABC"_qs), "0+000", "0+300",
       {Answer::Ok}, u"此文件数据不是标准*.ccl 数据，请重新判断！"_qs, "绘制纵断图错误提示", Icon::Question},
      // A letter in the station's number (a prefix such as "A" or "ZK" is kept as text, as every
      // reader keeps it).
      {"6: general station with letters", "tongyongtxt", u"0+1A0,1,1,0,100\n"_qs, "0+000", "0+300", {Answer::Ok},
       u"0+1A0\r的桩号位置应无字符输入，数据格式选择是否正确？"_qs, "通用格式绘制纵断数据错误提示", Icon::Critical},
      {"7: general point count not a number", "tongyongtxt", u"0+100,x1,1,0,100\n"_qs, "0+000", "0+300",
       {Answer::Ok}, u"0+100\rx1的总点数位置应无字符，数据格式选择是否正确？"_qs, "数据结束符错误提示", Icon::Critical},
      {"8: station without + or - in pass 2", "ccl", Section(u"0100"_qs, 101, 100), "0+000", "0+300", {Answer::Ok},
       u"0100 桩号数据错误可能：\r(1)桩号格式非法输入\r(2)总点数与数据不对应 \r(3)附加参数选择错误\r\r以上情况导致数据读取紊乱。"_qs,
       "纵断绘图过程数据自检", Icon::Information},
      // Records the readers refuse rather than read past their end.
      {"centre index outside the points", "ccl", ok + Ccl(u"0+300"_qs, 5, {{0, 100}, {5, 101}}), "0+000", "0+300",
       {Answer::Ok}, u"0+300 断面的中桩序号 5不在 1 至 2之间，请检查数据文件。"_qs, "绘制纵断图错误提示", Icon::Critical},
      {"file ends inside a record", "ccl", ok + u"0+300,3,2\n0,100\n"_qs, "0+000", "0+300", {Answer::Ok},
       u"0+300 断面数据不完整，文件在此断面中结束，请检查数据文件。\r文件 %1 在第 17 行结束。"_qs, "绘制纵断图错误提示", Icon::Critical},
      // A line without its closing comma is a point without a code, as every reader of the layout
      // reads it; a line without any comma has lost step.
      {"hd point line without a comma", "nkyhd", u"0+000,100,2\n-5,99.5,D\n0 100\n"_qs, "0+000", "0+300",
       {Answer::Ok}, u"0+000 断面的点数据行缺少逗号：0 100\r错误在文件 %1 第 3 行。"_qs, "绘制纵断图错误提示", Icon::Critical},
      // Counts and centre indices are whole numbers read whole; an empty distance is named as such,
      // not read by the code splitter as a code of five characters.
      {"count not whole", "ccl", ok + u"0+300,2.5,1\n0,100\n1,101\nSZY,0,0\n"_qs, "0+000", "0+300", {Answer::Ok},
       u"桩号 0+300 的断面记录的总点数“2.5”不是整数，无法绘制纵断图。"_qs, "绘制纵断图错误提示", Icon::Critical},
      {"centre beyond a count", "ccl", ok + u"0+300,2,1e300\n0,100\n1,101\nSZY,0,0\n"_qs, "0+000", "0+300", {Answer::Ok},
       u"桩号 0+300 的断面记录的中桩序号“1e300”不是整数，无法绘制纵断图。"_qs, "绘制纵断图错误提示", Icon::Critical},
      {"empty distance", "ccl", ok + u"0+300,2,1\n,100\n1,101\nSZY,0,0\n"_qs, "0+000", "0+300", {Answer::Ok},
       u"桩号 0+300 的断面记录的距离“”不是数字，无法绘制纵断图。"_qs, "绘制纵断图错误提示", Icon::Critical},
      {"empty count", "ccl", ok + u"0+300,,1\n0,100\nSZY,0,0\n"_qs, "0+000", "0+300", {Answer::Ok},
       u"桩号 0+300 的断面记录的总点数为空，无法绘制纵断图。"_qs, "绘制纵断图错误提示", Icon::Critical},
      {"general station without + or -", "tongyongtxt", u"0100,1,1,0,100\n"_qs, "0+000", "0+300", {Answer::Ok},
       u"0100 桩号格式错误，应为“+”或“-”形式的桩号，请检查数据文件。"_qs, "绘制纵断图错误提示", Icon::Critical},
      // An added point before the start gives the profile its values there: the elevation its field
      // begins with is one only when the whole is ("12abc" once stood for 12 m).
      {"added point before the start, elevation with letters", "ccl",
       Section(u"0+000"_qs, 101, 100) + u"0+050,12abc+泵站 p\n"_qs + Section(u"0+100"_qs, 102, 101), "0+100", "0+100",
       {Answer::Ok}, u"桩号 0+050 的断面记录的高程“12abc”不是数字，无法绘制纵断图。"_qs, "绘制纵断图错误提示", Icon::Critical},
  };
  for (const Case& c : cases) {
    Job j;
    j.st.job.SourceLayoutCodeP = ProfileSourceLayout(QString::fromLatin1(c.layout));
    j.st.job.StartStationText = QString::fromLatin1(c.start);
    j.st.job.EndStationText = QString::fromLatin1(c.end);
    j.source(c.file);
    for (const Answer a : c.answers) j.ui.answer(a);
    j.draw();
    ASSERT_FALSE(j.ui.messages().empty()) << c.what;
    const test::RecordedMessage& m = j.ui.messages().back();
    EXPECT_EQ(m.text, QString(c.text).replace(u"%1"_qs, j.st.job.SourceFileName)) << c.what;  // %1: the source
    EXPECT_EQ(m.title, QString::fromUtf8(c.title)) << c.what;
    EXPECT_EQ(m.icon, c.icon) << c.what;
    EXPECT_EQ(m.buttons, c.buttons) << c.what;
    EXPECT_FALSE(QFile::exists(j.st.job.DxfFileName)) << c.what;
    EXPECT_FALSE(QFile::exists(j.csvPath())) << c.what;
    EXPECT_EQ(j.cleared, 0) << c.what;
    if (!j.ui.progressLog().isEmpty()) {
      EXPECT_EQ(j.ui.progressLog().back(), u"close zdjd"_qs) << c.what;
    }
  }
}

// A job that cannot be drawn is refused before any file is opened, naming what is wrong.
TEST(ProfileFromSections, JobsRefusedBeforeAnyFile) {
  struct Case {
    const char* what;
    std::function<void(Job&)> spoil;
    QString text;
  };
  const std::vector<Case> cases{
      {"no columns", [](Job& j) { j.st.drawing.PageColumns = 0; }, u"每行图幅数必须大于0，不能绘图。"_qs},
      {"scale 0", [](Job& j) { j.st.check.PreviewScaleV = 0; }, u"纵横比例尺必须大于0，不能绘图。"_qs},
      {"sheet 0", [](Job& j) { j.st.drawing.SheetDrawLength = 0; }, u"每页绘图长度必须大于0，不能绘图。"_qs},
      {"sheet too long", [](Job& j) { j.st.drawing.SheetDrawLength = 6e6f; },
       u"每页绘图长度超出范围，请检查桩号范围与每页绘图长度。"_qs},
      {"row without a name", [](Job& j) { j.st.profileRows.ProfileRowNames[3].clear(); },
       u"项数与名称不对应，第 3项没有赋值。"_qs},
      {"missing source", [](Job& j) { j.st.job.SourceFileName += u"x"_qs; },
       u"不能打开数据文件："_qs},
      {"drawing over the source", [](Job& j) { j.st.job.DxfFileName = j.st.job.SourceFileName; },
       u"图形文件不能与数据文件同名："_qs},
  };
  for (const Case& c : cases) {
    Job j;
    j.source(Section(u"0+000"_qs, 101, 100));
    c.spoil(j);
    j.ui.answer(Answer::Ok);
    j.draw();
    ASSERT_EQ(j.ui.messages().size(), 1u) << c.what;
    EXPECT_TRUE(j.ui.messages()[0].text.startsWith(c.text)) << c.what << j.ui.messages()[0].text.toStdString();
    EXPECT_TRUE(j.ui.progressLog().isEmpty()) << c.what;
    EXPECT_FALSE(QFile::exists(j.csvPath())) << c.what;
    if (c.what != std::string("drawing over the source")) {
      EXPECT_FALSE(QFile::exists(j.st.job.DxfFileName)) << c.what;
    }
  }
}

// One sheet is as long as the profile on paper: a station typed with digits too many (9000 km at
// 1:1000, 9 km of sheet) is refused before the drawing is opened, not drawn for hours.
TEST(ProfileFromSections, OneSheetLongerThanAnyPaperIsRefused) {
  Job j;
  j.source(Section(u"0+000"_qs, 101, 100) + Section(u"9000+000"_qs, 101, 100));
  j.st.job.EndStationText = u"9000+000"_qs;
  j.st.drawing.ProfileFlag = true;
  j.ui.answer(Answer::Ok);
  j.draw();
  ASSERT_EQ(j.ui.messages().size(), 1u);
  EXPECT_EQ(j.ui.messages()[0].text, u"每页绘图长度超出范围，请检查桩号范围与每页绘图长度。"_qs);
  EXPECT_EQ(j.ui.progressLog().back(), u"close zdjd"_qs);
  EXPECT_FALSE(QFile::exists(j.st.job.DxfFileName));
  EXPECT_FALSE(QFile::exists(j.csvPath()));
}

// An added point after the last section stretches the drawing to it: the sheets it passes are drawn
// whole (its line cut at their ends), the last grid stops at the point; one 9000 km on would take
// 30,000 sheets and is refused before any file is written.
TEST(ProfileFromSections, AddedPointBeyondTheSheetEnd) {
  {
    Job j;
    j.source(Section(u"0+000"_qs, 101, 100) + u"0+700,102p\n"_qs);
    j.st.job.EndStationText = u"9000+000"_qs;
    j.st.drawing.VerticalLineStyle = VerticalLineKind::Grid;
    j.st.drawing.TitleBlockFlag = false;
    j.ui.answer(Answer::Ok);
    j.draw();
    EXPECT_EQ(j.st.drawing.TotalPages, 3);
    EXPECT_EQ(j.st.drawing.PageNumber, 4);
    // The centre line 101 -> 102 over 700 mm, cut at 300 and 600; sheets at x = 0, 440, 0 (row 2).
    EXPECT_EQ(j.only(u"LINE 8=4 "_qs),
              (QStringList{u"LINE 8=4 10=0 20=108 11=0 21=108"_qs,
                           u"LINE 8=4 10=0 20=108 11=300 21=112.285714285714"_qs,
                           u"LINE 8=4 10=440 20=112.285714285714 11=740 21=116.571428571429"_qs,
                           u"LINE 8=4 10=0 20=-200.428571428571 11=100 21=-199"_qs}));
    const QString check = test::ProfileSheetsCheck(j.st.job.DxfFileName, 300, u"桩号"_qs, u"1"_qs, u"4"_qs);
    if (!check.isEmpty()) {
      EXPECT_EQ(check, u"ok sheets=3 profile=3"_qs);
    }
    EXPECT_TRUE(EzdxfReadsBack(j.st.job.DxfFileName));
  }
  {
    Job j;
    j.source(Section(u"0+000"_qs, 101, 100) + u"9000+000,102p\n"_qs);
    j.st.job.EndStationText = u"9000+000"_qs;
    j.ui.answer(Answer::Ok);
    j.draw();
    ASSERT_EQ(j.ui.messages().size(), 1u);
    EXPECT_EQ(j.ui.messages()[0].text, u"图幅数超出范围，请检查桩号范围与每页绘图长度。"_qs);
    EXPECT_FALSE(QFile::exists(j.st.job.DxfFileName));
    EXPECT_FALSE(QFile::exists(j.csvPath()));
  }
}

// Irregular stations: a sheet ends where the running length passes the sheet length. The segment
// 0+255 -> 0+350 is cut at 0+300, and 0+350 stands at 50 on sheet 2, after nothing; 0+600 lands on
// the end of sheet 2. Every sheet drawn is counted, with the title block and without it.
TEST(ProfileFromSections, SheetsEndWhereTheRunningLengthPassesThem) {
  for (const char* titleBlock : {"y", "n"}) {
    SCOPED_TRACE(titleBlock);
    Job j;
    QString file;
    for (const char* st : {"0+000", "0+100", "0+200", "0+255", "0+350", "0+420", "0+500", "0+600"}) {
      file += Section(QString::fromLatin1(st), 101, 100);
    }
    j.source(file);
    j.st.job.EndStationText = u"0+600"_qs;
    j.st.drawing.TitleBlockFlag = titleBlock == std::string("y");
    j.ui.answer(Answer::Ok);
    j.draw();
    ASSERT_EQ(j.ui.messages().size(), 1u) << j.ui.messages()[0].text.toStdString();
    const bool block = titleBlock == std::string("y");
    EXPECT_EQ(j.st.drawing.TotalPages, block ? 3 : 2);
    EXPECT_EQ(j.st.drawing.PageNumber, 1 + j.st.drawing.TotalPages);
    const QStringList ground = j.only(u"LINE 8=3 "_qs);
    EXPECT_TRUE(ground.contains(u"LINE 8=3 10=255 20=98 11=300 21=98"_qs)) << ground.join(u'\n').toStdString();
    EXPECT_TRUE(ground.contains(u"LINE 8=3 10=440 20=98 11=490 21=98"_qs)) << ground.join(u'\n').toStdString();
    EXPECT_TRUE(j.entities().contains(u"TEXT 8=1 10=490 20=11 40=2 1=0+350 41=0.85 50=90 7=ZDZ 72=0"_qs));
    const QString check = test::ProfileSheetsCheck(j.st.job.DxfFileName, 300, u"桩号"_qs, u"1"_qs, u"3,4"_qs);
    if (!check.isEmpty()) {
      EXPECT_EQ(check, QStringLiteral("ok sheets=%1 profile=%2").arg(j.st.drawing.TotalPages).arg(block ? 3 : 2));
    }
    EXPECT_TRUE(EzdxfReadsBack(j.st.job.DxfFileName));
  }
}

// A section beyond the end station ends the drawing at the last section before it: the sheets are
// counted to there.
TEST(ProfileFromSections, SheetCountStopsAtTheLastSectionDrawn) {
  Job j;
  j.source(Section(u"0+000"_qs, 101, 100) + Section(u"0+250"_qs, 101, 100) + Section(u"0+900"_qs, 101, 100));
  j.st.job.EndStationText = u"0+800"_qs;
  j.ui.answer(Answer::Ok);
  j.draw();
  EXPECT_EQ(j.st.drawing.TotalPages, 2);  // 250 mm on sheet 1, the title block on sheet 2
  EXPECT_EQ(j.st.drawing.PageNumber, 3);
}

// The drawing opens with every sheet in view: one sheet of five columns, a full row of four, rows
// below it, and a typed sheet count above the sheets drawn (one below them is refused, see
// TypedSheetTotalBelowTheLastSheetRefused).
TEST(ProfileFromSections, ViewHoldsEverySheetDrawn) {
  struct Case {
    double end;
    int columns;
    PageTotal mode;
    int sheets;
  };
  constexpr PageTotal kCounted = PageTotal::Counted;
  for (const Case& c : {Case{100, 5, kCounted, 1}, Case{1000, 4, kCounted, 4}, Case{3000, 4, kCounted, 11},
                        Case{1000, 2, PageTotal::Typed, 4}}) {
    SCOPED_TRACE(testing::Message() << c.end << " m, " << c.columns << " columns, "
                                    << (c.mode == kCounted ? "counted" : "typed"));
    Job j;
    j.source(Stations(0, c.end, 100, [](double v) { return 100 + v / 1000; }));
    j.st.job.EndStationText = QStringLiteral("%1+%2").arg(static_cast<int>(c.end) / 1000).arg(static_cast<int>(c.end) % 1000, 3, 10, QLatin1Char('0'));
    j.st.drawing.PageColumns = static_cast<int16_t>(c.columns);
    j.st.drawing.PageCountMode = c.mode;
    j.st.drawing.TotalPages = 6;
    j.ui.answer(Answer::Ok);
    j.draw();
    ASSERT_EQ(j.ui.messages().size(), 1u) << j.ui.messages()[0].text.toStdString();
    EXPECT_EQ(test::SheetFrames(j.entities()).size(), static_cast<size_t>(c.sheets));
    EXPECT_EQ(test::FramesOutOfView(j.st.job.DxfFileName), QStringList());
    EXPECT_EQ(test::PointsOutsideOneFrame(j.st.job.DxfFileName), QStringList());
  }
}

// The station sets a surveyor meets. The drawing starts at the first section at or after the start
// station (before it the file holds no ground); a station lower than the one before it is refused
// naming both; equal stations are drawn as they come. Every entity of a drawing lies inside exactly
// one sheet's frame.
TEST(ProfileFromSections, StationSets) {
  struct Case {
    const char* what;
    QString file;
    const char* start;
    QString refusal;        // empty: drawn
    QStringList csvFirst;   // drawn: the first table lines after the header
    int sheets = 0;
    const char* end = "1+000";
  };
  // Centre elevations 100.5, 101, 101.5 ... in file order, the ground 1 m lower.
  const auto sections = [](std::initializer_list<const char*> stations) {
    QString s;
    double centre = 100;
    for (const char* st : stations) {
      centre += 0.5;
      s += Section(QString::fromLatin1(st), centre, centre - 1);
    }
    return s;
  };
  const std::vector<Case> cases{
      {"start before the first section", Stations(650, 1000, 50, [](double v) { return 100 + v / 1000; }), "0+000",
       QString(), {u"0+650,99.65,100.65"_qs, u"0+700,99.70,100.70"_qs}, 2},
      {"start between sections", sections({"0+000", "0+100", "0+300", "0+400"}), "0+150", QString(),
       {u"0+300,100.50,101.50"_qs, u"0+400,101.00,102.00"_qs}, 1},
      {"stations stepping back", sections({"0+500", "0+400", "0+100", "0+000"}), "0+000",
       u"桩号 0+400 小于它前面的桩号 0+500：数据文件中的桩号应由小到大排列，不能绘图。请检查文件"_qs, {}},
      // The first record already reaches the end station: the order is tested past it all the same.
      {"stations stepping back from the end station", sections({"0+500", "0+400", "0+100", "0+000"}), "0+000",
       u"桩号 0+400 小于它前面的桩号 0+500：数据文件中的桩号应由小到大排列，不能绘图。请检查文件"_qs, {}, 0, "0+500"},
      {"stations stepping back from past the end station", sections({"0+500", "0+400", "0+100", "0+000"}), "0+000",
       u"桩号 0+400 小于它前面的桩号 0+500：数据文件中的桩号应由小到大排列，不能绘图。请检查文件"_qs, {}, 0, "0+450"},
      {"a station stepping back after the end station", sections({"0+000", "0+100", "0+300", "0+200"}), "0+100",
       u"桩号 0+200 小于它前面的桩号 0+300：数据文件中的桩号应由小到大排列，不能绘图。请检查文件"_qs, {}, 0, "0+100"},
      {"a station stepping back after the start", sections({"0+000", "0+200", "0+100", "0+300"}), "0+000",
       u"桩号 0+100 小于它前面的桩号 0+200：数据文件中的桩号应由小到大排列，不能绘图。请检查文件"_qs, {}},
      {"an added point stepping back", sections({"0+000", "0+200"}) + u"0+150,101.2p\n"_qs, "0+000",
       u"桩号 0+150 小于它前面的桩号 0+200：数据文件中的桩号应由小到大排列，不能绘图。请检查文件"_qs, {}},
      {"equal stations", sections({"0+000", "0+100", "0+100", "0+200"}), "0+000", QString(),
       {u"0+000,99.50,100.50"_qs, u"0+100,100.00,101.00"_qs, u"0+100,100.50,101.50"_qs}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Job j;
    j.source(c.file);
    j.st.job.StartStationText = QString::fromLatin1(c.start);
    j.st.job.EndStationText = QString::fromLatin1(c.end);
    j.ui.answer(Answer::Ok);
    j.draw();
    ASSERT_EQ(j.ui.messages().size(), 1u);
    const test::RecordedMessage& m = j.ui.messages()[0];
    if (!c.refusal.isEmpty()) {
      EXPECT_EQ(m.text, c.refusal + j.st.job.SourceFileName);
      EXPECT_EQ(m.title, u"绘制纵断图错误提示"_qs);
      EXPECT_FALSE(QFile::exists(j.st.job.DxfFileName));
      EXPECT_FALSE(QFile::exists(j.csvPath()));
      continue;
    }
    EXPECT_EQ(m.title, u"绘制纵断图提示!"_qs);
    const QStringList lines = test::ReadGbk(j.csvPath()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.mid(2, c.csvFirst.size()), c.csvFirst);
    EXPECT_EQ(j.st.drawing.TotalPages, c.sheets);
    // The first section stands at the sheet's start: no line runs before it.
    const QString first = c.csvFirst[0].section(u',', 0, 0);
    EXPECT_EQ(j.only(u"TEXT 8=1 10=0 20=11 "_qs).filter(u" 1="_qs + first + u' ').size(), 1)
        << j.only(u"TEXT 8=1 "_qs).mid(0, 3).join(u'\n').toStdString();
    for (const QString& e : j.only(u"LINE 8=4 "_qs)) EXPECT_GE(test::GroupValue(e, "10").value_or(-1), 0) << e.toStdString();
    EXPECT_EQ(test::PointsOutsideOneFrame(j.st.job.DxfFileName), QStringList());
  }
}

// A sheet longer than its paper's frame is refused before anything is written (its table, grid and
// lines would run through the next sheet's frame); the longest the frame holds is drawn whole inside
// it. One sheet for the whole profile is sized to its stations.
TEST(ProfileFromSections, SheetLongerThanItsPaperIsRefused) {
  struct Case {
    const char* paper;
    float width, height, length;
    const char* orientation;
    QString refusal;
  };
  const std::vector<Case> cases{
      {"zdy", 30, 21, 300, "h",
       u"每页绘图长度 300 mm 超出了图框：自定义 图纸的图框内最多能画每页绘图长度 210 mm 的纵断面（表格在末端伸出 5 mm）。请减小每页绘图长度，或选用更大的图纸。"_qs},
      {"zdy", 30, 21, 210, "h", QString()},
      {"A3", 42, 29.7f, 331, "h", u"每页绘图长度 331 mm 超出了图框：A3 图纸的图框内最多能画每页绘图长度 330 mm"_qs},
      {"A3", 42, 29.7f, 330, "h", QString()},
      {"A4", 21, 29.7f, 150, "z", u"每页绘图长度 150 mm 超出了图框：A4 图纸的图框内最多能画每页绘图长度 120 mm"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.paper << " " << c.length);
    Job j;
    j.source(Stations(0, 1000, 100, [](double v) { return 100 + v / 1000; }));
    j.st.drawing.PaperName = QString::fromLatin1(c.paper);
    j.st.drawing.SheetOrientation = QString::fromLatin1(c.orientation);
    j.st.drawing.PaperWidth = c.width;
    j.st.drawing.PaperHeight = c.height;
    j.st.drawing.SheetDrawLength = c.length;
    j.ui.answer(Answer::Ok);
    j.draw();
    ASSERT_EQ(j.ui.messages().size(), 1u);
    if (!c.refusal.isEmpty()) {
      EXPECT_TRUE(j.ui.messages()[0].text.startsWith(c.refusal)) << j.ui.messages()[0].text.toStdString();
      EXPECT_FALSE(QFile::exists(j.st.job.DxfFileName));
      EXPECT_FALSE(QFile::exists(j.csvPath()));
      EXPECT_EQ(j.ui.progressLog().back(), u"close zdjd"_qs);
      continue;
    }
    j.expectDrawnInsideFrames();
  }
  Job one;
  one.source(Stations(0, 1000, 100, [](double v) { return 100 + v / 1000; }));
  one.st.drawing.ProfileFlag = true;
  one.ui.answer(Answer::Ok);
  one.draw();
  one.expectDrawnInsideFrames();
}

// The station boxes are read as every drawer reads them: an end station of 5,001 characters is no
// station, named and nothing drawn.
TEST(ProfileFromSections, AStationBoxThatIsNoStationIsRefused) {
  Job j;
  j.source(Section(u"0+000"_qs, 101, 100) + Section(u"0+100"_qs, 102, 100));
  j.st.job.EndStationText = u"0+"_qs + QString(4999, u'1');
  j.draw();
  ASSERT_EQ(j.ui.messages().size(), 1u);
  EXPECT_TRUE(j.ui.messages()[0].text.startsWith(u"桩号“0+111"_qs)) << j.ui.messages()[0].text.toStdString();
  EXPECT_TRUE(j.ui.messages()[0].text.endsWith(u"”既不是桩号也不是数字，请重新输入起终点桩号！"_qs));
  EXPECT_FALSE(QFile::exists(j.st.job.DxfFileName));
}

// The relief question on the real message box: Enter and Esc both stop, the earlier drawing kept.
TEST(ProfileFromSections, EnterAndEscOnTheReliefQuestionKeepTheEarlierDrawing) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    Job j;
    j.source(Section(u"0+000"_qs, 101, 100) + Section(u"0+100"_qs, 160, 100) + Section(u"0+200"_qs, 101, 100));
    j.st.job.EndStationText = u"0+200"_qs;
    test::WriteBytes(j.st.job.DxfFileName, "earlier");
    QtUi ui;
    const auto keyed = test::PressOnNextBox(key);
    DrawProfileFromSections(j.st, ui, j.port);
    ASSERT_TRUE(keyed->seen);
    EXPECT_TRUE(keyed->text.contains(u"按“取消”停止"_qs)) << keyed->text.toStdString();
    EXPECT_TRUE(test::ReadBytes(j.st.job.DxfFileName) == "earlier");
    EXPECT_FALSE(QFile::exists(j.csvPath()));
  }
}

// A row whose code a section lacks (水面高程 "S" on a dry section) breaks its line there and leaves
// the section's cell empty: elevation 0 ran the line some 830 mm below the sheet. The table file
// keeps its "0.00".
TEST(ProfileFromSections, ACodeASectionLacksBreaksItsLineAndLeavesItsCellEmpty) {
  Job j;
  ProfileRowTable& rows = j.st.profileRows;
  rows.ProfileRowCount = 5;
  rows.ProfileRowNames[5] = QStringLiteral("水面高程");
  rows.ProfileRowCodes[5] = QStringLiteral("S");
  rows.ProfileRowFlags[5] = 1;
  const auto wet = [](const char* station) {
    return Ccl(QString::fromLatin1(station), 2, {{0, 101, "D"}, {10, 102}, {15, 100.5, "S"}, {20, 101}});
  };
  j.source(wet("0+000") + Section(u"0+100"_qs, 102, 101) + wet("0+200"));
  j.st.job.EndStationText = u"0+200"_qs;
  j.draw();
  j.expectDrawnInsideFrames();
  const QStringList lines = test::ReadGbk(j.csvPath()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 5);
  EXPECT_TRUE(lines[3].endsWith(u",0.00"_qs)) << lines[3].toStdString();
  // The water level's texts: the two wet sections only.
  int waterTexts = 0;
  for (const QString& e : j.entities()) waterTexts += e.startsWith(u"TEXT "_qs) && e.contains(u" 1=100.5 "_qs);
  EXPECT_EQ(waterTexts, 2);
}

// Relief taller than the sheet (60 m at 1:100 on A3 reaches 690 mm up a 277 mm sheet) is asked
// about before anything is written: Cancel stops, OK draws as asked. A table taller than the sheet
// is refused.
TEST(ProfileFromSections, ReliefTallerThanTheSheetIsAskedAbout) {
  const QString file = Section(u"0+000"_qs, 101, 100) + Section(u"0+100"_qs, 160, 100) + Section(u"0+200"_qs, 101, 100);
  for (const Answer a : {Answer::Cancel, Answer::Ok}) {
    Job j;
    j.source(file);
    j.st.job.EndStationText = u"0+200"_qs;
    j.ui.answer(a).answer(Answer::Ok);
    j.draw();
    ASSERT_FALSE(j.ui.messages().empty());
    const test::RecordedMessage& m = j.ui.messages()[0];
    EXPECT_TRUE(m.text.startsWith(u"桩号 0+100 的高程 160 按竖向比例 1:100 需要画到图纸原点以上 698 mm，而图框只有 277 mm 高"_qs))
        << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(u"纵断线高出图框的部分画不到图框之内。\r"_qs)) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(u"按“确定”仍然绘制（高出的部分在图框顶边截断）"_qs)) << m.text.toStdString();
    EXPECT_EQ(m.buttons, Buttons::OkCancel);
    EXPECT_EQ(QFile::exists(j.st.job.DxfFileName), a == Answer::Ok);
    EXPECT_EQ(QFile::exists(j.csvPath()), a == Answer::Ok);
    EXPECT_EQ(j.ui.progressLog().back(), u"close zdjd"_qs);
    if (a == Answer::Cancel) continue;
    // Drawn on: the lines are cut at the frame's top (they ran up to 698 mm on a 277 mm sheet, with
    // no sheet above) and the end message names the section standing above it.
    ASSERT_EQ(j.ui.messages().size(), 2u);
    EXPECT_EQ(test::PointsOutsideOneFrame(j.st.job.DxfFileName), QStringList());
    EXPECT_TRUE(j.ui.messages().back().text.endsWith(u"\r\n纵断线高出图框的部分已在图框顶边截断（1 处）：0+100"_qs))
        << j.ui.messages().back().text.toStdString();
  }
  // 17 m fit (268 mm): no question.
  Job low;
  low.source(Section(u"0+000"_qs, 101, 100) + Section(u"0+100"_qs, 117, 100));
  low.st.job.EndStationText = u"0+100"_qs;
  low.ui.answer(Answer::Ok);
  low.draw();
  low.expectDrawnInsideFrames();

  Job tall;
  tall.source(file);
  tall.st.profileRows.ProfileRowHeight = 80;
  tall.ui.answer(Answer::Ok);
  tall.draw();
  ASSERT_EQ(tall.ui.messages().size(), 1u);
  EXPECT_TRUE(tall.ui.messages()[0].text.startsWith(u"纵断表格高 279 mm（各项行距之和），图框只有 277 mm 高"_qs))
      << tall.ui.messages()[0].text.toStdString();
  EXPECT_FALSE(QFile::exists(tall.st.job.DxfFileName));
}

// A drawing or table file that cannot be created is named before anything is written; the earlier
// table file of that name stays as it was.
TEST(ProfileFromSections, OutputsThatCannotBeCreated) {
  {
    Job j;
    j.source(Section(u"0+000"_qs, 101, 100));
    j.st.job.DxfFileName = j.dir.path(u"无此文件夹/a.dxf"_qs);
    j.ui.answer(Answer::Ok);
    j.draw();
    ASSERT_EQ(j.ui.messages().size(), 1u);
    EXPECT_EQ(j.ui.messages()[0].text, u"不能创建图形文件："_qs + j.st.job.DxfFileName);
    EXPECT_EQ(j.ui.progressLog().back(), u"close zdjd"_qs);
  }
  Job j;
  // Pass 2 stops at the third record (a station without "+"), after both files were opened.
  j.source(Section(u"0+000"_qs, 101, 100) + Section(u"0+100"_qs, 101, 100) + Section(u"0150"_qs, 101, 100));
  test::WriteGbk(j.csvPath(), u"earlier\n"_qs);
  j.ui.answer(Answer::Ok);
  j.draw();
  ASSERT_EQ(j.ui.messages().size(), 1u);
  EXPECT_EQ(j.ui.messages()[0].title, u"纵断绘图过程数据自检"_qs);
  EXPECT_EQ(test::ReadGbk(j.csvPath()), u"earlier\n"_qs);
  EXPECT_FALSE(QFile::exists(j.st.job.DxfFileName));
}

// The table file that cannot be put in place is named by its own name: the table's title
// "…(纵断成果表)" is a heading inside it, never a file a message names. The drawing already put in
// place is named as holding the new run.
TEST(ProfileFromSections, TheTableThatFailsIsNamedByItsFile) {
  Job j;
  j.source(Section(u"0+000"_qs, 101, 100) + Section(u"0+100"_qs, 102, 101));
  j.ui.answer(Answer::Ok);
  const QString csv = j.csvPath();
  // A folder holding a file where the table goes: renaming the table over it fails.
  std::optional<test::ScopedCommitFaults> faults(std::in_place);
  faults->beforeEachRename = [&csv](int, const QString& target) {
    if (target == csv) QDir().mkpath(csv + u"/held"_qs);
  };
  j.draw();
  faults.reset();
  ASSERT_EQ(j.ui.messages().size(), 1u);
  const QString expected = CommitFailedMessage(CommitFailure{csv, {j.st.job.DxfFileName}},
                                               u"纵断成果表文件写入失败："_qs + csv);
  EXPECT_EQ(j.ui.messages()[0].text, expected);
  EXPECT_TRUE(j.ui.messages()[0].text.startsWith(u"纵断成果表文件写入失败："_qs + csv + u'\r'));
  EXPECT_EQ(j.ui.messages()[0].title, u"绘制纵断图错误提示"_qs);
}

// Undefined codes answered with Ignore: the run asks in every pass and goes on; the code matches
// no row. The program's own "SZY_GL" and "RTK_GL" trailers are read like "SZY" and "RTK".
TEST(ProfileFromSections, IgnoredCodesAndTheProgramsOwnTrailers) {
  Job j;
  j.source(Section(u"0+000"_qs, 101, 100) + Ccl(u"0+100"_qs, 2, {{0, 99, "QQQ"}, {5, 102}}, u"SZY_GL"_qs) +
           Ccl(u"0+200"_qs, 1, {{0, 103}}, u"RTK_GL"_qs));
  j.st.job.EndStationText = u"0+200"_qs;
  // Asked by the pre-scan and by pass 2 (pass 1 stops at the start station before it).
  j.ui.answer(Answer::Ignore).answer(Answer::Ignore).answer(Answer::Ok);
  j.draw();
  ASSERT_EQ(j.ui.messages().size(), 3u);
  EXPECT_TRUE(j.ui.messages().back().text.startsWith(u"保存的文件名"_qs));
  const QStringList lines = test::ReadGbk(j.csvPath()).split(u'\n', Qt::SkipEmptyParts);
  // z: no "D"/"H" left of the centre (the undefined code matches nothing): the first point.
  EXPECT_EQ(lines.mid(2), (QStringList{u"0+000,100.00,101.00"_qs, u"0+100,99.00,102.00"_qs, u"0+200,103.00,103.00"_qs}));
}

TEST(ProfileValues, PickedByCodeAndSide) {
  ProfileRecord r;
  r.centre = 4;
  r.points = {{0, 90, "D"}, {1, 91, "H"}, {2, 92, "ZDM"}, {3, 100, ""},   {4, 94, "YDM"},
              {5, 95, "S"}, {6, 96, "M"}, {7, 97, "D"},   {8, 98, "ZDX"}, {9, 99, ""}};
  const ProfileValues z = PickProfileValues(r, SideBasisKind::Left, false);
  // The codes the section lacks (YDX, ZPJ, YPJ) have no value: their rows draw nothing here.
  for (const size_t i : {7u, 8u, 9u}) EXPECT_TRUE(MissingProfileValue(z[i])) << i;
  EXPECT_EQ((std::vector<double>(z.begin(), z.begin() + 7)), (std::vector<double>{100, 91, 96, 95, 92, 94, 98}));
  EXPECT_EQ(PickProfileValues(r, SideBasisKind::Right, false)[1], 97);
  EXPECT_EQ(PickProfileValues(r, SideBasisKind::NotJudged, false)[1], 100);
  EXPECT_EQ(PickProfileValues(r, SideBasisKind::Other, false)[1], 0);
  // Pass 1 seeks ZDM/YDM on their own side only: YDM at point 5 is right of the centre, ZDM left.
  r.points[2].code = QStringLiteral("YDM");
  r.points[4].code = QStringLiteral("ZDM");
  const ProfileValues p1 = PickProfileValues(r, SideBasisKind::Left, true);
  EXPECT_EQ(p1[4], 90);  // no ZDM on the left: the first D or H there
  EXPECT_EQ(p1[5], 97);  // no YDM on the right: the first D or H there
  const ProfileValues p2 = PickProfileValues(r, SideBasisKind::Left, false);
  EXPECT_EQ(p2[4], 94);
  EXPECT_EQ(p2[5], 92);
  // A ground point of elevation 0 falls back to the side's end point; none on the right: point N.
  r.points[1].elevation = 0;
  r.points[0].code.clear();
  EXPECT_EQ(PickProfileValues(r, SideBasisKind::Left, false)[1], 90);
  r.points[6].code.clear();
  r.points[7].code.clear();
  EXPECT_EQ(PickProfileValues(r, SideBasisKind::Right, false)[1], 99);
  EXPECT_EQ(PickProfileValues(r, SideBasisKind::Right, false)[5], 92);  // the YDM point, wherever it stands
}

// Pass 2 of the standard layout: distances relative to the centre are sorted with their codes and
// measured from the first point, K rising by one per negative distance; hd sections start from K = 1.
TEST(ProfileReader, CentreRelativeDistances) {
  TempDir dir;
  AppState st;
  ScriptedUi ui;
  const QString path = dir.path(u"s.ccl"_qs);
  test::WriteGbk(path, Ccl(u"0+100"_qs, 1, {{-20, 98, "D"}, {-50, 97, "ZDX"}, {0, 100}, {10, 99, "S"}}));
  st.job.SourceLayoutCodeP = SectionLayout::Ccl;
  ProfileSectionReader reader(st, ui, ProfilePass::Pass2);
  ASSERT_TRUE(reader.open(path));
  ProfileRecord r;
  ASSERT_EQ(reader.next(r), ProfileRead::Record);
  EXPECT_EQ(r.centre, 3);
  std::vector<double> d;
  QStringList codes;
  for (const ProfilePoint& p : r.points) {
    d.push_back(p.distance);
    codes << p.code;
  }
  EXPECT_EQ(d, (std::vector<double>{0, 30, 50, 60}));
  EXPECT_EQ(codes, (QStringList{u"ZDX"_qs, u"D"_qs, QString(), u"S"_qs}));
  EXPECT_EQ(reader.next(r), ProfileRead::End);

  test::WriteGbk(path, u"00000,62.454,3\n-5,61,d\n0,62.454,\n3,61.5,zdx\n"_qs);
  st.job.SourceLayoutCodeP = SectionLayout::NkyHd;
  ProfileSectionReader hd(st, ui, ProfilePass::Pass1);
  ASSERT_TRUE(hd.open(path));
  ASSERT_EQ(hd.next(r), ProfileRead::Record);
  EXPECT_EQ(r.centre, 2);
  EXPECT_EQ(PickProfileValues(r, SideBasisKind::Left, true)[0], 62.454);
  EXPECT_EQ(r.points[2].code, u"ZDX"_qs);
}

// Centre-relative sections storing K = 1 or their true K, beside one measured from its leftmost
// point: the pre-scan, both passes and the table file all take the point at 0 as the centre.
TEST(ProfileFromSections, OneCentreInEveryPassWhateverKTheFileStores) {
  const std::vector<Pt> relative{{-10, 152.3}, {-5, 152.5, "D"}, {0, 153.3}, {5, 151.9, "S"}, {10, 152.4, "H"}};
  const QString text = Ccl(u"0+000"_qs, 1, relative) + Ccl(u"0+100"_qs, 3, relative) +
                       Ccl(u"0+200"_qs, 2, {{0, 152.5, "D"}, {5, 153.3}, {10, 151.9, "S"}});
  for (const ProfilePass pass : {ProfilePass::PreScan, ProfilePass::Pass1, ProfilePass::Pass2}) {
    SCOPED_TRACE(static_cast<int>(pass));
    Job j;
    j.source(text);
    ProfileSectionReader reader(j.st, j.ui, pass);
    ASSERT_TRUE(reader.open(j.st.job.SourceFileName));
    ProfileRecord r;
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(reader.next(r), ProfileRead::Record);
      EXPECT_EQ(PickProfileValues(r, SideBasisKind::Left, pass == ProfilePass::Pass1)[0], 153.3) << r.station.toStdString();
    }
  }
  Job j;
  j.source(text);
  j.st.job.EndStationText = QStringLiteral("0+200");
  j.st.drawing.DrawingStyleNumber = 150;  // the profile within its sheet
  j.ui.answer(Answer::Ok);
  j.draw();
  ASSERT_EQ(j.ui.messages().size(), 1u);
  const QStringList rows = test::ReadGbk(j.csvPath()).split(u'\n').mid(2);  // title and header
  EXPECT_EQ(rows.mid(0, 3), (QStringList{u"0+000,152.50,153.30"_qs, u"0+100,152.50,153.30"_qs,
                                         u"0+200,152.50,153.30"_qs}));
}

// Base elevation: typed minus offset, halves to even; or the lowest centre elevation in the range
// rounded down. An end station past the file becomes the file's last station.
TEST(ProfileFromSections, BaseElevationAndEndStation) {
  struct Case {
    const char* autoFlag;
    int typed;
    float offset;
    int expected;
  };
  for (const Case& c : {Case{"n", 95, 5, 90}, Case{"n", 95, 2.5f, 92}, Case{"n", 95, 3.5f, 92}, Case{"y", 0, 0, 99},
                        Case{"y", 0, 1, 98}}) {
    Job j;
    j.source(Section(u"0+000"_qs, 101.2, 100) + Section(u"0+100"_qs, 99.7, 99) + Section(u"0+200"_qs, 103, 102));
    j.st.drawing.BaseAutoFlag = c.autoFlag == std::string("y");
    j.st.drawing.DrawingStyleNumber = static_cast<int16_t>(c.typed);
    j.st.drawing.ProfileOptionValue = c.offset;
    j.ui.answer(Answer::Ok);
    j.draw();
    EXPECT_EQ(j.st.drawing.DrawingStyleNumber, c.expected) << c.autoFlag << c.typed << c.offset;
    EXPECT_EQ(j.st.job.EndStationText, u"0+200"_qs);
    EXPECT_EQ(j.status, QStringList{u"本纵断线路终点桩号自动改为：0+200"_qs});
  }
}

// The automatic base keeps every line above the table: a ground point 3.5 m below the lowest centre
// stake sets it (97, not the centre's 101), and no line of the ground or the dyke top runs below the
// table's top 10 mm under the base line (the kilometre mark stands 5 mm above the table).
TEST(ProfileFromSections, AutomaticBaseKeepsEveryLineAboveTheTable) {
  Job j;
  j.source(Section(u"0+000"_qs, 101.2, 100.5) + Section(u"0+100"_qs, 101.5, 97.7) + Section(u"0+200"_qs, 103, 102));
  j.st.job.EndStationText = QStringLiteral("0+200");
  j.st.drawing.BaseAutoFlag = true;
  j.ui.answer(Answer::Ok);
  j.draw();
  j.expectDrawnInsideFrames();
  EXPECT_EQ(j.st.drawing.DrawingStyleNumber, 97);
  const QStringList km = j.only(u"TEXT 8=lt "_qs).filter(u" 1=KM0 "_qs);
  ASSERT_EQ(km.size(), 1);
  const double tableTop = test::GroupValue(km[0], "20").value_or(0) - 5;
  QStringList lines = j.only(u"LINE 8=3 "_qs) + j.only(u"LINE 8=4 "_qs);
  ASSERT_GE(lines.size(), 4);
  for (const QString& e : lines) {
    EXPECT_GE(test::GroupValue(e, "20").value_or(-1e9), tableTop + 10 - 1e-6) << e.toStdString();
    EXPECT_GE(test::GroupValue(e, "21").value_or(-1e9), tableTop + 10 - 1e-6) << e.toStdString();
  }
}

// Added points ("P") and structures ("PP") follow AddedPointsFlag; a structure leaves the centre
// line where it was.
TEST(ProfileFromSections, AddedPointsAndStructures) {
  const QString file = Section(u"0+000"_qs, 101, 100) + u"0+050,102.345p\n0+060,涵洞pp\n"_qs + Section(u"0+100"_qs, 103, 102);
  for (const char* flag : {"y", "n"}) {
    Job j;
    j.source(file);
    j.st.job.EndStationText = u"0+100"_qs;
    j.st.drawing.AddedPointsFlag = flag == std::string("y");
    j.ui.answer(Answer::Ok);
    j.draw();
    const QStringList stations = j.only(u"TEXT 8=1 10="_qs);
    const QStringList dx = j.only(u"LINE 8=4 "_qs);
    const bool added = flag != std::string("n");
    const bool structure = flag == std::string("y");
    EXPECT_EQ(stations.size(), 2 + (added ? 1 : 0) + (structure ? 1 : 0) + 1) << flag;  // + the row name
    if (added) {
      // B = 100, Y0 = 98, ky = 10: 0+000 at 108, the added point (rounded to 102.35) at 121.5, then
      // 0+100 from the added point at x = 50.
      EXPECT_EQ(dx, (QStringList{u"LINE 8=4 10=0 20=108 11=0 21=108"_qs, u"LINE 8=4 10=0 20=108 11=50 21=121.5"_qs,
                                 u"LINE 8=4 10=50 20=121.5 11=100 21=128"_qs}))
          << flag;
    } else {
      EXPECT_EQ(dx, (QStringList{u"LINE 8=4 10=0 20=108 11=0 21=108"_qs, u"LINE 8=4 10=0 20=108 11=100 21=128"_qs}));
    }
    const bool named = j.entities().contains(u"TEXT 8=lt 10=60 20=132 40=3.5 1=涵洞 41=0.80 50=0 7=Hztxt 72=0"_qs);
    EXPECT_EQ(named, structure) << flag;
  }
}

// Sections 1.4 m apart (added at a structure) stand 1.4 mm apart at 1:1000: the later text of each
// row is moved clear of the earlier ("0+212" stood over "0+213.4"), the others keep their places.
TEST(ProfileFromSections, CloseStationsKeepTheirRowTextsApart) {
  Job j;
  j.source(Section(u"0+000"_qs, 101, 100) + Section(u"0+100"_qs, 102, 101) + Section(u"0+212"_qs, 101.5, 100.5) +
           Section(u"0+213.4"_qs, 101.6, 100.6) + Section(u"0+300"_qs, 103, 102));
  j.st.job.EndStationText = u"0+300"_qs;
  j.draw();
  j.expectDrawnInsideFrames();
  // The row texts stand a quarter turned (50=90).
  const auto rowText = [](const QString& e) { return e.contains(u" 50=90 "_qs); };
  QStringList stations;
  for (const QString& e : j.only(u"TEXT 8=1 "_qs)) {
    if (rowText(e)) stations << QString::number(test::GroupValue(e, "10").value_or(-1)) + u' ' + test::TextValue(e);
  }
  EXPECT_EQ(stations, (QStringList{u"0 0+000"_qs, u"100 0+100"_qs, u"212 0+212"_qs, u"214 0+213.4"_qs, u"300 0+300"_qs,
                                 u"440 0+300"_qs}));  // the section on the sheet end opens the next sheet
  EXPECT_EQ(test::TextsOverTexts(j.st.job.DxfFileName, rowText), QStringList());
}

// The first section at the start and the next exactly on the sheet end: the line runs across the
// sheet from x = 0 (not a vertical stroke at the end); without a "PMLT" row no plan sketch is drawn
// and the rows stack without it.
TEST(ProfileFromSections, SheetEndAfterTheSheetStartAndNoPlanSketchRow) {
  Job j;
  j.source(Section(u"0+000GQ"_qs, 101, 100) + Section(u"0+300GQ"_qs, 103, 102) + Section(u"0+400"_qs, 103, 102));
  j.st.job.EndStationText = u"0+400"_qs;
  ProfileRowTable& rows = j.st.profileRows;
  rows.ProfileRowCount = 3;
  rows.ProfileRowNames[2] = u"地面高程"_qs;
  rows.ProfileRowCodes[2] = u"D"_qs;
  rows.ProfileRowNames[3] = u"堤顶高程"_qs;
  rows.ProfileRowCodes[3] = u"DX"_qs;
  j.ui.answer(Answer::Ok);
  j.draw();
  EXPECT_EQ(rows.PlanSketchRowIndex, 0);
  // Rows at 10, 23, 36, 49: Y0 = 59.
  const QStringList dx = j.only(u"LINE 8=3 "_qs);
  ASSERT_GE(dx.size(), 2);
  EXPECT_EQ(dx[1], u"LINE 8=3 10=0 20=69 11=300 21=89"_qs);
  EXPECT_TRUE(j.only(u"TEXT 8=lt 10=300 20="_qs).isEmpty());
  for (const QString& e : j.only(u"LINE 8=lt "_qs)) ADD_FAILURE() << e.toStdString();
}

// Single-sheet mode lengthens the sheet; a last sheet without 170 mm of room puts the title block
// on a sheet position of its own.
TEST(ProfileFromSections, SingleSheetAndTitleBlockSheet) {
  {
    Job j;
    j.source(Stations(0, 1000, 500, [](double) { return 101; }));
    j.st.drawing.ProfileFlag = true;
    j.st.drawing.PaperName = u"zdy"_qs;
    j.st.drawing.PaperWidth = 83;  // 800 mm drawable
    j.ui.answer(Answer::Ok);
    j.draw();
    EXPECT_EQ(j.st.drawing.PaperWidth, 1220);
    EXPECT_EQ(j.st.drawing.SheetDrawLength, 1220);
  }
  {
    Job j;
    j.source(Stations(0, 250, 50, [](double) { return 101; }));
    j.st.job.EndStationText = u"0+250"_qs;
    j.ui.answer(Answer::Ok);
    j.draw();
    // 390 - 250 < 170: the block goes to the second sheet position, x = 440, at 440 + 390 - 175.
    EXPECT_EQ(j.st.drawing.PageNumber, 3);
    EXPECT_FALSE(j.only(u"LINE 8=tq 10=655 "_qs).isEmpty());
  }
}

// A section file without a section: one message naming it (not an end station changed to nothing),
// no drawing, no table file.
TEST(ProfileFromSections, FileWithoutASection) {
  Job j;
  j.source(QString());
  j.ui.answer(Answer::Ok);
  j.draw();
  ASSERT_EQ(j.ui.messages().size(), 1u);
  EXPECT_EQ(j.ui.messages()[0].text, u"文件中没有数据："_qs + j.st.job.SourceFileName);
  EXPECT_TRUE(j.status.isEmpty());
  EXPECT_FALSE(QFile::exists(j.st.job.DxfFileName));
  EXPECT_FALSE(QFile::exists(j.csvPath()));
}

// 取 消 in the progress window stops the run between sections: no drawing and no table file kept
// (earlier ones stay as they were), the one message and the status bar say the run was stopped, and
// the window's source box is not emptied as after a finished run.
TEST(ProfileFromSections, CancelStopsBetweenSectionsAndKeepsNoFile) {
  Job j;
  j.source(Stations(0, 1000, 100, [](double v) { return 100 + v / 100; }));
  test::WriteBytes(j.st.job.DxfFileName, "earlier\r\n");
  j.ui.stopProgressAfter(2);
  j.draw();
  ASSERT_EQ(j.ui.messages().size(), 1u);
  EXPECT_EQ(j.ui.messages()[0].text, RunStoppedMessage());
  EXPECT_EQ(j.status.value(j.status.size() - 1), RunStoppedMessage());
  EXPECT_EQ(j.cleared, 0);
  EXPECT_EQ(test::ReadBytes(j.st.job.DxfFileName), QByteArray("earlier\r\n"));
  EXPECT_FALSE(QFile::exists(j.csvPath()));
  EXPECT_EQ(j.ui.progressLog().filter(u"update zdjd"_qs).size(), 2);
  EXPECT_EQ(j.ui.progressLog().back(), u"close zdjd"_qs);
}

// A range that holds no section (before the file's first, after its last, reversed): one message
// naming the file and the range as typed, no drawing, no table file, nothing reported complete.
TEST(ProfileFromSections, RangeWithoutASectionDrawsNothing) {
  struct Case {
    const char* name;
    const char* start;
    const char* end;
  };
  for (const Case& c : {Case{"end before the first", "0+000", "0+100"}, Case{"start after the last", "2+000", "3+000"},
                        Case{"reversed", "0+800", "0+400"}}) {
    SCOPED_TRACE(c.name);
    Job j;
    j.source(Stations(300, 1000, 100, [](double v) { return 100 + v / 100; }));
    j.st.job.StartStationText = QString::fromLatin1(c.start);
    j.st.job.EndStationText = QString::fromLatin1(c.end);
    j.draw();
    ASSERT_EQ(j.ui.messages().size(), 1u);
    if (QLatin1String(c.start) == QLatin1String("2+000")) {
      // A start past every section is named as such, with the file's last station.
      EXPECT_TRUE(j.ui.messages()[0].text.startsWith(
          NothingToDoMessage(j.st.job.SourceFileName, QString::fromLatin1(c.start), QString::fromLatin1(c.end)) +
          u"\r输入的起点桩号 2+000 在数据之后：文件的终点桩号为 1+000"_qs))
          << j.ui.messages()[0].text.toStdString();
    } else {
      const QString text = NothingToDoMessage(j.st.job.SourceFileName, QString::fromLatin1(c.start), QString::fromLatin1(c.end));
      EXPECT_EQ(j.ui.messages()[0].text, text);
      EXPECT_EQ(j.status.value(j.status.size() - 1), text);
    }
    EXPECT_EQ(j.cleared, 0);
    EXPECT_FALSE(QFile::exists(j.st.job.DxfFileName));
    EXPECT_FALSE(QFile::exists(j.csvPath()));
  }
}

// The sheets' grids are drawn beside the run: with and without the grid of crosses, the drawing and
// the table are the bytes of the drawing made in order, however many threads draw and however many
// grids a worker takes at once.
TEST(ProfileFromSections, DrawnByWorkersAsInOrder) {
  const QString text = Stations(0, 3000, 20, [](double v) { return 100 + 3 * std::sin(v / 400); });
  for (const char* style : {"n", "y"}) {
    SCOPED_TRACE(style);
    const auto draw = [&](const Parallelism& how) {
      Job j;
      j.source(text);
      j.st.job.EndStationText = u"3+000"_qs;
      j.st.drawing.SheetDrawLength = 150;
      j.st.drawing.VerticalLineStyle = VerticalLineOfWord(QString::fromLatin1(style));
      j.draw(how);
      EXPECT_EQ(j.ui.messages().size(), 1u);
      EXPECT_GT(j.st.drawing.TotalPages, 10);
      return std::pair(test::ReadBytes(j.st.job.DxfFileName), test::ReadBytes(j.csvPath()));
    };
    const auto inOrder = draw({0, 0, 0, true});
    ASSERT_GT(inOrder.first.size(), 200000);
    for (const Parallelism& how : {Parallelism{2, 1}, Parallelism{3, 4}}) {
      SCOPED_TRACE(testing::Message() << how.workers << " threads, " << how.batch << " grids at once");
      EXPECT_TRUE(draw(how) == inOrder);
    }
  }
}

// A record that cannot be read stops the run anywhere along a long profile while far more workers
// than processors still draw the sheets' grids, which read the run's state: every run ends with the
// reader's message and no drawing, and nothing the run let go is used (AddressSanitizer checks the
// rest).
TEST(ProfileFromSections, StoppedAnywhereWhileWorkersDrawGrids) {
  const unsigned many = 4 * std::max(1u, std::thread::hardware_concurrency()) + 8;
  const QStringList sections = Stations(0, 3000, 20, [](double v) { return 100 + 3 * std::sin(v / 400); })
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (const Parallelism& how : {Parallelism{3, 1}, Parallelism{many, 1}}) {
    for (const int at : {1, 2, 40, 75, 140}) {
      SCOPED_TRACE(testing::Message() << how.workers << " threads, fault after section " << at);
      QStringList lines = sections;
      lines.insert(at, QStringLiteral("9+999,B,1,0,1"));
      Job j;
      j.source(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
      j.st.job.EndStationText = u"3+000"_qs;
      j.st.drawing.SheetDrawLength = 150;
      j.draw(how);
      ASSERT_FALSE(j.ui.messages().empty());
      EXPECT_NE(j.ui.messages().back().icon, Icon::Information) << j.ui.messages().back().text.toStdString();
      EXPECT_FALSE(QFileInfo::exists(j.st.job.DxfFileName));
    }
  }
}

}  // namespace
}  // namespace velmora
