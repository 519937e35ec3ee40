#include "crosssection/excel_drawing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <optional>

#include "drawing/dxf_test_util.h"
#include "drawing/frame_check.h"
#include "platform/gbk.h"
#include "platform/text_writer.h"
#include "app/app_state.h"
#include "crosssection/begin_excel_fixture.h"
#include "support/commit_faults.h"
#include "support/formatted_workbook.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
namespace {

// A workbook of tests/crosssection/data copied into a temporary folder (the two files are written
// beside it), drawn with the options of a plain conventional run: A3 landscape, 1:200 / 1:100,
// two sections a page, stations 0+000 to 10+000.
struct ExcelDrawing {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  QStringList statuses;
  QString base;

  explicit ExcelDrawing(const QString& workbook) {
    const QString path = dir.path(workbook);
    EXPECT_TRUE(QFile::copy(test::DataPath(VELMORA_TEST_DATA, workbook), path));
    base = path.left(path.lastIndexOf(QLatin1Char('.')));
    test::SetPlainRun(state);
    state.drawing.VerticalScale = 100;
    state.drawing.AddedPointsFlag = true;
    state.job.SourceFileName = path;
    state.job.DxfFileName = dir.path(QStringLiteral("断面横断图hd.dxf"));
    state.job.SourceLayoutCode = SectionLayout::County;
  }

  void run() {
    if (test::ReadCrossSectionRange(state, ui)) DrawFromExcelWorkbook(state, ui, [this](const QString& text) { statuses << text; });
  }
  QByteArray ccl() const { return test::ReadBytes(base + QStringLiteral("bak.ccl")); }
  QByteArray cgh() const { return test::ReadBytes(base + QStringLiteral("bak.cgh")); }
  bool drawn() const { return QFileInfo::exists(state.job.DxfFileName); }
  QStringList messages() const { return test::Messages(ui); }
};

// Lines as the files hold them: GBK, CR LF.
QByteArray Lines(std::initializer_list<const char*> lines) {
  QByteArray out;
  for (const char* line : lines) out += QByteArray(line) + "\r\n";
  return out;
}

const char* const kCcl[] = {
    "0+050, 3 , 2 ,0.0,100.00,4.0,100.20,8.0,100.10,RTK, 0 , 0 ",
    "0+100, 3 , 2 ,0.0,101.20,5.0,100.50,11.25,101.40,RTK, 0 , 0 ",
    "0+150, 3 , 2 ,0.0,101.20,5.0,100.50,11.25,101.40,RTK, 0 , 0 ",
    "K0+200, 3 , 2 ,0.0,100.00,2.0,100.10,4.0,100.30,RTK, 0 , 0 ",
};
const char* const kCgh[] = {
    "0+050, 3 , 2 ,0.0,100.00,4.0,100.20,8.0,100.10",
    "0+100, 3 , 2 ,0.0,101.20,5.0,100.50,11.25,101.40",
    "0+150, 3 , 2 ,0.0,101.20,5.0,100.50,11.25,101.40",
    "K0+200, 3 , 2 ,0.0,100.00,2.0,100.10,4.0,100.30",
};

TEST(ExcelDrawing, WritesBothFilesAndDrawsTheStandardFile) {
  for (const char* workbook : {"excel_drawing_sections.xlsx", "excel_drawing_sections.xls"}) {
    ExcelDrawing r(QString::fromLatin1(workbook));
    r.run();
    // "1-200" counts back from the origin (-1200), before the start: in neither file.
    EXPECT_EQ(r.ccl(), Lines({kCcl[0], kCcl[1], kCcl[2], kCcl[3]})) << workbook;
    EXPECT_EQ(r.cgh(), Lines({kCgh[0], kCgh[1], kCgh[2], kCgh[3]})) << workbook;
    const JobParameters& job = r.state.job;
    EXPECT_EQ(job.SourceLayoutCode, SectionLayout::Ccl);
    EXPECT_EQ(job.SourceFileName, r.base + QStringLiteral("bak.ccl"));
    EXPECT_EQ(job.SecondOutputFileName, job.SourceFileName);
    EXPECT_EQ(r.state.excel.ExcelWorkbook, nullptr);
    ASSERT_TRUE(r.drawn()) << r.messages().join(u'\n').toStdString();
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("绘制横断图|横断 *.dxf 已形成，文件名：\r") + job.DxfFileName +
                                        QStringLiteral("\r终点桩号 : 0+200")});
    EXPECT_EQ(r.statuses.first(), QStringLiteral(" 正 在 读 取 横 断 面 数 据 ： 0+050"));
    EXPECT_EQ(r.statuses.last(), QStringLiteral(" 读取数据自动结束，开始绘图....... "));
    EXPECT_TRUE(test::EzdxfReadsBack(job.DxfFileName));
    // The workbook's sections are drawn on sheets as the section file's are: every entity inside one
    // frame, every sheet in view.
    EXPECT_EQ(test::PointsOutsideOneFrame(job.DxfFileName), QStringList()) << workbook;
    EXPECT_EQ(test::FramesOutOfView(job.DxfFileName), QStringList()) << workbook;
  }
}

// The converted files and the drawing made from them go in place together, in one commit once the
// drawing is whole: while it is drawn (where a kill would leave them) the earlier files and drawing
// stand as they were, and nothing of the run is left beside them afterwards.
TEST(ExcelDrawing, ConvertedFilesGoInPlaceWithTheDrawing) {
  struct WatchingUi : test::ScriptedUi {
    std::function<void()> whileDrawing;
    void progressUpdate(const QString& window, int value, const QString& label) override {
      if (whileDrawing && window == QLatin1String("hdjd")) std::exchange(whileDrawing, {})();
      test::ScriptedUi::progressUpdate(window, value, label);
    }
  };
  ExcelDrawing r(QStringLiteral("excel_drawing_sections.xlsx"));
  const QStringList targets{r.base + QStringLiteral("bak.ccl"), r.base + QStringLiteral("bak.cgh"),
                            r.state.job.DxfFileName};
  for (const QString& f : targets) test::WriteBytes(f, "earlier\r\n");
  WatchingUi ui;
  QList<QByteArray> whileDrawn;
  ui.whileDrawing = [&] {
    for (const QString& f : targets) whileDrawn << test::ReadBytes(f);
  };
  QStringList renamed;
  std::optional<test::ScopedCommitFaults> faults(std::in_place);
  faults->beforeEachRename = [&](int, const QString& target) { renamed << target; };
  ASSERT_TRUE(test::ReadCrossSectionRange(r.state, ui));
  DrawFromExcelWorkbook(r.state, ui, [](const QString&) {});
  faults.reset();
  EXPECT_EQ(whileDrawn, QList<QByteArray>(3, "earlier\r\n"));
  EXPECT_EQ(renamed, targets);
  EXPECT_EQ(r.ccl(), Lines({kCcl[0], kCcl[1], kCcl[2], kCcl[3]}));
  EXPECT_TRUE(test::EzdxfReadsBack(r.state.job.DxfFileName));
  EXPECT_EQ(QDir(r.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);  // the workbook and the three
}

TEST(ExcelDrawing, RangeAndStationValues) {
  // The first section at the end station is written and ends the reading; "K0+200" is valued 200,
  // as the drawing values it.
  ExcelDrawing end(QStringLiteral("excel_drawing_sections.xlsx"));
  end.state.job.EndStationText = QStringLiteral("0+150");
  end.run();
  EXPECT_EQ(end.ccl(), Lines({kCcl[0], kCcl[1], kCcl[2]}));
  EXPECT_EQ(end.state.job.EndStationValue, 150);

  ExcelDrawing range(QStringLiteral("excel_drawing_sections.xlsx"));
  range.state.job.StartStationText = QStringLiteral("k0+100");
  range.state.job.EndStationText = QStringLiteral("0+180");
  range.run();
  // The first row past the end (K0+200) ends the reading unwritten.
  EXPECT_EQ(range.ccl(), Lines({kCcl[1], kCcl[2]}));

  // Numbered rows: the third row on, stations copied as they are.
  ExcelDrawing numbered(QStringLiteral("excel_drawing_sections.xlsx"));
  numbered.state.job.StationKindFlag = StationFormKind::Numbered;
  numbered.state.job.StartStationText = QStringLiteral("3");
  numbered.state.job.EndStationText = QStringLiteral("5");
  numbered.run();
  EXPECT_EQ(numbered.ccl(),
            Lines({kCcl[2], kCcl[3], "1-200, 2 , 2 ,0.0,99.50,1.0,99.70,RTK, 0 , 0 "}));

  // A standard range text that is no station is refused before anything is written.
  ExcelDrawing bad(QStringLiteral("excel_drawing_sections.xlsx"));
  bad.state.job.EndStationText = QStringLiteral("abc");
  bad.run();
  EXPECT_FALSE(QFileInfo::exists(bad.base + QStringLiteral("bak.ccl")));
  EXPECT_EQ(bad.messages(), QStringList{"绘制横断图|桩号“abc”既不是桩号也不是数字，请重新输入起终点桩号！"});
}

TEST(ExcelDrawing, HowTheReadingEnds) {
  // A workbook without a section (a title row of fewer than four cells, an empty first cell): one
  // message naming the workbook, neither file, no drawing, and the stop text.
  for (const char* workbook : {"excel_drawing_title.xlsx", "excel_drawing_empty_first.xlsx"}) {
    SCOPED_TRACE(workbook);
    ExcelDrawing none(QString::fromLatin1(workbook));
    none.run();
    EXPECT_FALSE(QFileInfo::exists(none.base + QStringLiteral("bak.ccl")));
    EXPECT_FALSE(QFileInfo::exists(none.base + QStringLiteral("bak.cgh")));
    EXPECT_FALSE(none.drawn());
    EXPECT_EQ(none.messages(),
              QStringList{QStringLiteral("绘制横断图Excel数据检查！|文件中没有数据：") + none.state.job.SourceFileName});
    EXPECT_EQ(none.statuses.last(), QStringLiteral(" 绘图中断，没有读取横断面数据！"));
  }

  // A row of three cells ends the reading; the sections before it are drawn.
  ExcelDrawing stop(QStringLiteral("excel_drawing_stop.xlsx"));
  stop.run();
  EXPECT_EQ(stop.ccl(), Lines({kCcl[0], kCcl[1]}));
  EXPECT_TRUE(stop.drawn());
  EXPECT_EQ(stop.statuses.last(), QStringLiteral(" 当前停止位置 ： 0+100"));

  // Cells that do not pair up end the run without a drawing and without either file: no cut-short
  // file takes the place of an earlier one.
  ExcelDrawing odd(QStringLiteral("excel_drawing_odd.xlsx"));
  odd.run();
  EXPECT_FALSE(QFileInfo::exists(odd.base + QStringLiteral("bak.ccl")));
  EXPECT_FALSE(QFileInfo::exists(odd.base + QStringLiteral("bak.cgh")));
  EXPECT_FALSE(odd.drawn());
  EXPECT_EQ(odd.messages(), QStringList{"绘制横断图Excel 距离、高程数据检查|距离与高程数据不对应！断面 0+120 的第 3 点高程为空，无法绘图。"});
  EXPECT_EQ(odd.statuses.last(), QStringLiteral(" 计算中断，结束桩号为 ： 0+100"));
}

// An elevation cell shown as a date (45296 for 2024/1/3) stops the run naming the row and the point,
// in both workbook formats, without a drawing or either file; it was drawn at elevation 45296.
TEST(ExcelDrawing, ACellShownAsADateIsRefusedNamingRowAndPoint) {
  for (const char* name : {"dates.xls", "dates.xlsx"}) {
    SCOPED_TRACE(name);
    ExcelDrawing run(QStringLiteral("excel_drawing_odd.xlsx"));
    const QString path = run.dir.path(QString::fromLatin1(name));
    ASSERT_TRUE(test::WriteFormattedWorkbook(path, test::DateElevationRows()));
    run.state.job.SourceFileName = path;
    run.base = path.left(path.lastIndexOf(QLatin1Char('.')));
    run.run();
    EXPECT_EQ(run.messages(),
              QStringList{"绘制横断图Excel 距离、高程数据检查|第 2 行断面 0+050 的第 2 点高程单元格是日期格式，不是数值，无法绘图。"});
    EXPECT_FALSE(QFileInfo::exists(run.base + QStringLiteral("bak.ccl")));
    EXPECT_FALSE(QFileInfo::exists(run.base + QStringLiteral("bak.cgh")));
    EXPECT_FALSE(run.drawn());
  }
}

TEST(ExcelDrawing, QuestionsAboutStationsAndDistances) {
  // A station without a sign: Abort ends the run without a drawing.
  ExcelDrawing aborted(QStringLiteral("excel_drawing_checks.xlsx"));
  aborted.ui.answer(Answer::Abort);
  aborted.run();
  EXPECT_FALSE(aborted.drawn());
  EXPECT_FALSE(QFileInfo::exists(aborted.base + QStringLiteral("bak.ccl")));
  EXPECT_EQ(aborted.messages(), QStringList{QStringLiteral("绘制横断图Excel数据检查！|AB位置桩号是否正确，请检查文件") +
                                            aborted.state.job.SourceFileName});

  // Ignore keeps the previous value; every pair of equal distances is asked about, and Ignore keeps
  // both points.
  ExcelDrawing ignored(QStringLiteral("excel_drawing_checks.xlsx"));
  ignored.state.job.EndStationText = QStringLiteral("0+100");
  for (int i = 0; i < 3; ++i) ignored.ui.answer(Answer::Ignore);
  // The drawing asks about "AB" again, as about any such station of a standard file: in its page
  // count and in its run. Abort there draws nothing, and the converted files go with it.
  ignored.ui.answer(Answer::Abort).answer(Answer::Abort);
  ignored.run();
  EXPECT_FALSE(ignored.drawn());
  EXPECT_FALSE(QFileInfo::exists(ignored.base + QStringLiteral("bak.ccl")));
  const QStringList m = ignored.messages();
  ASSERT_GE(m.size(), 3);
  EXPECT_EQ(m[1], QStringLiteral("绘制横断图Excel数据提示|0+100 距离输入重复-1"));
  EXPECT_EQ(m[2], QStringLiteral("绘制横断图Excel数据提示|0+100 距离输入重复 0"));
  // Ignore there too: drawn, the files kept.
  ExcelDrawing drawn(QStringLiteral("excel_drawing_checks.xlsx"));
  drawn.state.job.EndStationText = QStringLiteral("0+100");
  drawn.ui.answerAllWithFirstButton();
  for (int i = 0; i < 5; ++i) drawn.ui.answer(Answer::Ignore);
  drawn.run();
  EXPECT_TRUE(drawn.drawn()) << drawn.messages().join(u'\n').toStdString();
  EXPECT_EQ(drawn.ccl(), Lines({kCcl[0], "AB, 2 , 2 ,0.0,80.00,1.0,81.00,RTK, 0 , 0 ",
                                "0+100, 4 , 3 ,0.0,80.00,0.0,81.00,1.0,82.00,1.0,83.00,RTK, 0 , 0 "}));

  // Every distance left of the centre: the centre index stays within the points.
  ExcelDrawing left(QStringLiteral("excel_drawing_left.xlsx"));
  left.run();
  EXPECT_EQ(left.ccl(), Lines({"0+000, 2 , 2 ,0.0,80.00,6.0,81.00,RTK, 0 , 0 "}));
  EXPECT_TRUE(left.drawn());
}

// The points are doubles from the cells to the masks: 101.2449999 is "101.24" (held as a single it
// would round twice, to 101.245 and then "101.25"), and so for the re-based distances.
TEST(ExcelDrawing, MasksRoundTheDoubleValues) {
  ExcelDrawing r(QStringLiteral("excel_drawing_digits.xlsx"));
  r.run();
  EXPECT_EQ(r.ccl(), Lines({"0+000, 3 , 2 ,0.0,101.24,12.34,100.00,15.34,99.99,RTK, 0 , 0 "}));
  EXPECT_EQ(r.cgh(), Lines({"0+000, 3 , 2 ,0.0,101.24,12.34,100.00,15.34,99.99"}));
  EXPECT_TRUE(r.drawn());
}

TEST(ExcelDrawing, FileNamesAndUnreadableWorkbooks) {
  const std::pair<const char*, const char*> names[] = {
      {"D:\\data\\s.xlsx", "D:\\data\\sbak.ccl"}, {"/d/s.XLS", "/d/sbak.ccl"}, {"s.hdm", "sbak.ccl"},
      {"s.bak", "sbak.ccl"},                       {"s.dat", "s.datbak.ccl"}, {" s.csv", "sbak.ccl"},
  };
  for (const auto& [workbook, ccl] : names) {
    const ExcelDrawingNames n = ExcelDrawingFileNames(QString::fromLatin1(workbook));
    EXPECT_EQ(n.ccl, QString::fromLatin1(ccl)) << workbook;
    EXPECT_EQ(n.cgh, QString::fromLatin1(ccl).replace(QStringLiteral(".ccl"), QStringLiteral(".cgh")));
  }

  ExcelDrawing missing(QStringLiteral("excel_drawing_left.xlsx"));
  missing.state.job.SourceFileName = missing.dir.path(QStringLiteral("none.xlsx"));
  missing.run();
  ASSERT_EQ(missing.ui.messages().size(), 1u);
  EXPECT_TRUE(missing.ui.messages()[0].text.contains(QStringLiteral("none.xlsx")));
  EXPECT_FALSE(QFileInfo::exists(missing.dir.path(QStringLiteral("nonebak.ccl"))));
  EXPECT_FALSE(missing.drawn());
}

}  // namespace
}  // namespace velmora
