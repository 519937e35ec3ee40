// The drawing window hands BEGIN files and Excel workbooks to their runs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "crosssection/begin_excel_fixture.h"
#include "crosssection/ui/hdcad.h"
#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "shell/ui/window_registry.h"
#include "support/qt_print.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include "../shell/settle.h"
#include "app/window_list.h"

namespace velmora {
namespace {

struct Window {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  std::unique_ptr<hdcad> w;

  Window() {
    state.titleBlock.TitleBlockStyle = 1;
    state.titleBlock.TbElevationSystem = u"1985国家高程基准"_qs;
    state.titleBlock.TbDate = u"2014.05"_qs;
    RegisterWindows(registry, state);
    w = std::make_unique<hdcad>(AppContext{state, ui, registry});
  }
  ~Window() {
    w.reset();
    test::Settle();
  }
  // The layout option, the source chosen as the browse button chooses it, OK twice (the first press
  // only reminds).
  void draw(const char* option, const QString& source) {
    w->findChild<QRadioButton*>(QLatin1String(option))->click();
    w->SourceFileChosen(source);
    w->Command1_Click();
    w->Command1_Click();
  }
};

TEST(BeginExcelHdcad, BeginFileDrawnThroughTheWindow) {
  Window d;
  const QString source = d.dir.path(u"河道.hdm"_qs);
  test::WriteGbk(source, u"BEGIN,00000.000:0001\n-5,80\n0,81\n5,80.5\nEND\nBEGIN,00050.000:0002\n-5,80\n0,81\nEND\n"_qs);
  d.draw("Option14", source);
  const QString dxf = d.dir.path(u"河道横断图hd.dxf"_qs);
  ASSERT_TRUE(QFileInfo::exists(dxf)) << test::Messages(d.ui).join(u'\n').toStdString();
  EXPECT_EQ(test::Messages(d.ui).last(),
            u"绘制横断图|  横断 *.dxf 已形成，文件名："_qs + dxf + u"\r终点桩号 :  0+050.000"_qs);
  EXPECT_EQ(d.w->statusText(), u"完成横断绘制："_qs + source);
}

TEST(BeginExcelHdcad, WorkbookDrawnThroughTheWindow) {
  Window d;
  const QString workbook = d.dir.path(u"s.xlsx"_qs);
  ASSERT_TRUE(QFile::copy(test::DataPath(VELMORA_TEST_DATA, u"excel_drawing_left.xlsx"_qs), workbook));
  d.draw("Option20", workbook);
  const QString ccl = d.dir.path(u"sbak.ccl"_qs);
  EXPECT_EQ(test::ReadGbk(ccl), u"0+000, 2 , 2 ,0.0,80.00,6.0,81.00,RTK, 0 , 0 \n"_qs);
  ASSERT_TRUE(QFileInfo::exists(d.dir.path(u"s横断图hd.dxf"_qs))) << test::Messages(d.ui).join(u'\n').toStdString();
  EXPECT_TRUE(test::Messages(d.ui).last().startsWith(u"绘制横断图|横断 *.dxf 已形成，文件名："_qs));
  // The status names the workbook chosen (the run draws the files converted from it in its own records).
  EXPECT_EQ(d.w->statusText(), u"完成横断绘制："_qs + workbook);
}

// Excel runs through the window with scripted answers: a run that stops keeps its stop text as the
// status; a repeated distance is asked about once (Ignore draws, and the drawing does not ask
// again); a workbook without a section gives one message naming it and no file.
TEST(BeginExcelHdcad, WorkbookRunsThatStopAndRepeatedDistances) {
  struct Case {
    const char* workbook;
    const char* end;
    std::vector<Answer> answers;
    bool drawn;
    const char* status;  // empty: "完成横断绘制：" and the .ccl
    int messages;        // after the reminder of the first press
  };
  const Case cases[] = {
      {"excel_drawing_odd.xlsx", "10+000", {}, false, " 计算中断，结束桩号为 ： 0+100", 1},
      {"excel_drawing_checks.xlsx", "0+100", {Answer::Abort}, false, " 计算中断，结束桩号为 ： AB", 1},
      {"excel_drawing_empty_first.xlsx", "10+000", {}, false, " 绘图中断，没有读取横断面数据！", 1},
      {"excel_drawing_title.xlsx", "10+000", {}, false, " 绘图中断，没有读取横断面数据！", 1},
      // AB ignored, both repeats of 0+100 ignored; the drawing asks about AB's sign and shows its
      // code's notice once, in its count (its run does not again), never about the distances again;
      // then its closing message.
      {"excel_drawing_checks.xlsx",
       "0+100",
       {Answer::Ignore, Answer::Ignore, Answer::Ignore, Answer::Ignore, Answer::Ok},
       true,
       "",
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workbook);
    Window d;
    const QString workbook = d.dir.path(u"s.xlsx"_qs);
    ASSERT_TRUE(QFile::copy(test::DataPath(VELMORA_TEST_DATA, QString::fromLatin1(c.workbook)), workbook));
    d.w->findChild<QRadioButton*>(QStringLiteral("Option20"))->click();
    d.w->SourceFileChosen(workbook);
    d.w->Text2->setText(QString::fromLatin1(c.end));
    d.w->Command1_Click();  // the reminder
    for (const Answer a : c.answers) d.ui.answer(a);
    d.w->Command1_Click();
    const QStringList m = test::Messages(d.ui).mid(1);
    EXPECT_EQ(m.size(), c.messages) << m.join(u'\n').toStdString();
    EXPECT_EQ(m.filter(u"距离输入重复"_qs).size(), c.drawn ? 2 : 0) << m.join(u'\n').toStdString();
    EXPECT_EQ(QFileInfo::exists(d.dir.path(u"s横断图hd.dxf"_qs)), c.drawn);
    const QString status = QString::fromUtf8(c.status);
    EXPECT_EQ(d.w->statusText(), status.isEmpty() ? u"完成横断绘制："_qs + workbook : status);
    if (status.contains(u"没有读取"_qs)) {
      EXPECT_EQ(m.value(0), u"绘制横断图Excel数据检查！|文件中没有数据："_qs + workbook);
      EXPECT_FALSE(QFileInfo::exists(d.dir.path(u"sbak.ccl"_qs)));
      EXPECT_FALSE(QFileInfo::exists(d.dir.path(u"sbak.cgh"_qs)));
    }
  }
}

// A drawing refused by its run (a section it cannot draw, a range without a section, a file without
// data) leaves the earlier drawing as it was, and the status line says nothing of a drawing made.
TEST(BeginExcelHdcad, ARefusedDrawingClaimsNothing) {
  const struct {
    const char* what;
    const char16_t* text;
  } sources[] = {
      {"a distance that is no number", u"0+000,3,2,0,101.2,1O,102.5,20,101.8,SZY,102.5,1.35\n"},
      {"nothing in the range", u"5+000,2,1,0,101.2,10,102.5,SZY,102.5,1.35\n"},
      {"no data", u"\n"},
  };
  for (const auto& c : sources) {
    SCOPED_TRACE(c.what);
    Window d;
    const QString source = d.dir.path(u"s1.ccl"_qs);
    test::WriteGbk(source, QString::fromUtf16(c.text));
    const QString dxf = d.dir.path(u"s1横断图hd.dxf"_qs);
    test::WriteGbk(dxf, u"earlier"_qs);
    d.w->findChild<QRadioButton*>(QStringLiteral("Option4"))->click();
    d.w->SourceFileChosen(source);
    d.w->Text2->setText(u"0+050"_qs);
    d.w->Command1_Click();  // reminder
    d.ui.answer(Answer::No);  // replace the earlier drawing
    d.ui.answerAllWithFirstButton();
    d.w->Command1_Click();
    const QStringList m = test::Messages(d.ui);
    EXPECT_EQ(test::ReadGbk(dxf), u"earlier"_qs) << m.join(u'\n').toStdString();
    EXPECT_FALSE(d.w->statusText().contains(u"完成"_qs)) << d.w->statusText().toStdString();
    EXPECT_FALSE(d.w->statusText().contains(u"覆盖了"_qs)) << d.w->statusText().toStdString();
    EXPECT_FALSE(d.w->Text16->text().isEmpty());  // the entries stay for the next try
  }
}

// A workbook drawing that stops (a row it cannot read, the first cell not a station, a question
// answered Abort) or whose drawing is refused leaves the earlier converted files and the earlier
// drawing byte-identical, and nothing beside them; the question before it named all three.
TEST(BeginExcelHdcad, AStoppedWorkbookDrawingLeavesEveryEarlierFile) {
  const struct {
    const char* workbook;
    const char* end;
    std::vector<Answer> answers;  // after the replace question
  } cases[] = {
      {"excel_drawing_odd.xlsx", "10+000", {}},
      {"excel_drawing_title.xlsx", "10+000", {}},
      {"excel_drawing_checks.xlsx", "0+100", {Answer::Abort}},
      // The rows are read and converted; the drawing then stops on a repeated distance.
      {"excel_drawing_checks.xlsx", "0+100", {Answer::Ignore, Answer::Ignore, Answer::Ignore, Answer::Abort, Answer::Abort}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.workbook);
    Window d;
    const QString workbook = d.dir.path(u"s.xlsx"_qs);
    ASSERT_TRUE(QFile::copy(test::DataPath(VELMORA_TEST_DATA, QString::fromLatin1(c.workbook)), workbook));
    const QStringList earlier{d.dir.path(u"s横断图hd.dxf"_qs), d.dir.path(u"sbak.ccl"_qs), d.dir.path(u"sbak.cgh"_qs)};
    for (const QString& f : earlier) test::WriteGbk(f, u"earlier "_qs + f);
    const QStringList files = QDir(d.dir.path()).entryList(QDir::Files | QDir::Hidden);
    d.w->findChild<QRadioButton*>(QStringLiteral("Option20"))->click();
    d.w->SourceFileChosen(workbook);
    d.w->Text2->setText(QString::fromLatin1(c.end));
    d.w->Command1_Click();  // the reminder
    d.ui.answer(Answer::No);  // replace them
    for (const Answer a : c.answers) d.ui.answer(a);
    d.ui.answerAllWithFirstButton();
    d.w->Command1_Click();
    const QStringList m = test::Messages(d.ui);
    ASSERT_GE(m.size(), 2) << m.join(u'\n').toStdString();
    for (const QString& f : earlier) EXPECT_TRUE(m[1].contains(f)) << m[1].toStdString();
    for (const QString& f : earlier) EXPECT_EQ(test::ReadGbk(f), u"earlier "_qs + f) << m.join(u'\n').toStdString();
    EXPECT_EQ(QDir(d.dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_FALSE(d.w->statusText().contains(u"完成"_qs)) << d.w->statusText().toStdString();
  }
}

}  // namespace
}  // namespace velmora
