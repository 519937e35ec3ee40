// The distance/elevation check window as the user meets it: opened from its menu items in the
// program's frame and driven by its controls, with the scripted Ui answering the boxes.
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>

#include <chrono>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check_support.h"
#include "platform/settings_file.h"
#include "rawcheck/ui/check_canvas.h"
#include "rawcheck/ui/check_window.h"
#include "rawcheck/ui/zj_zhpic.h"
#include "window_support.h"

namespace velmora::test {
namespace {

using ::testing::ElementsAre;

const QString kTwoSections = QStringLiteral("0+000,-45.32,80.23,0,82.21,31.6,82.55p\n0+100,0,80,5,81p\n");

struct WindowRun : CheckWindowRun {
  using CheckWindowRun::CheckWindowRun;
  zj_zhpic* open(const char* item = "mnuzj3") { return openWindow<zj_zhpic>(item, "zj_zhpic"); }
  // Opens the window on the field data file, QWG and standard stations.
  zj_zhpic* openOnBook() {
    zj_zhpic* w = open();
    w->Text14->setText(book());
    return w;
  }
  QString settings() const { return ReadGbk(SettingsPath(zj_zhpic::SettingsFileName())); }
};

std::vector<bool> Enabled(const zj_zhpic& w) {
  return {w.Command4->isEnabled(), w.Command6->isEnabled(), w.command1->isEnabled(), w.Command2->isEnabled(),
          w.Command3->isEnabled()};
}

TEST(ZjZhpic, CreatesItsSettingsAndShowsTheDefaults) {
  WindowRun run;
  zj_zhpic* w = run.open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(run.settings(), QStringLiteral("z_h\n0+000,10+000\nljj\n200,1000\n2000,30\n500,-300\nQWG\n"
                                           "n\nn\nn\nn\nn\nn\nn\nn\nnothink\n 10 \n"));
  EXPECT_TRUE(w->Option1->isChecked());
  EXPECT_EQ(w->Text4->text(), QStringLiteral("0+000"));
  EXPECT_EQ(w->Text5->text(), QStringLiteral("10+000"));
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_EQ(w->Text2->text(), QStringLiteral("200"));
  EXPECT_EQ(w->Text3->text(), QStringLiteral("1000"));
  const QStringList limits{w->Text8->text(), w->Text9->text(), w->Text6->text(), w->Text7->text(), w->Text10->text()};
  EXPECT_EQ(limits, QStringList({"2000", "30", "500", "-300", "10"}));
  EXPECT_TRUE(w->Option5->isChecked());
  EXPECT_TRUE(w->Option17->isChecked());
  for (QCheckBox* c : {w->Check1, w->Check2, w->Check3, w->Check4, w->Check5, w->Check6, w->Check7, w->Check8}) {
    EXPECT_FALSE(c->isChecked());
  }
  EXPECT_EQ(w->StatusBar1->currentMessage(),
            QStringLiteral("本界面可检查的横断面数据形式为：桩号，距离，高程......距离，高程"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("自检标准桩号距离、高程横断数据信息显示。"));
  EXPECT_THAT(Enabled(*w), ElementsAre(true, true, false, false, false));
  // The settings go into the boxes only: the RTK windows' water-depth records are not the window's.
  EXPECT_EQ(run.state.rtk.WaterDepthMode, WaterDepthHandling::Ignored);
  EXPECT_EQ(run.state.rtk.DepthMode, 0);
}

TEST(ZjZhpic, ApplyWritesPrintedNumbersAndLoadsWithItsQuirks) {
  WindowRun run;
  {
    zj_zhpic* w = run.open();
    w->Option4->setChecked(true);
    w->Option16->setChecked(true);
    w->Check3->setChecked(true);
    w->Command9->click();
    const QStringList lines = run.settings().split(u'\n');
    EXPECT_EQ(lines[3], QStringLiteral(" 200 , 1000 "));
    EXPECT_EQ(lines[4], QStringLiteral(" 2000 , 30 "));
    EXPECT_EQ(lines[5], QStringLiteral(" 500 ,-300 "));
    EXPECT_EQ(lines[2], QStringLiteral("jj"));
    EXPECT_EQ(lines[15], QStringLiteral("AutoFindSMG"));
    EXPECT_EQ(run.ui.messages().back().text, QStringLiteral("设置值已更新保存，以后将默认上述设置！"));
    w->Option11->setChecked(true);  // "begin数据"
    w->Option4->setChecked(true);
    w->Command9->click();
    w->Command6->click();
    WindowRun::Settle();
  }
  {
    zj_zhpic* w = run.open();
    EXPECT_TRUE(w->Option3->isChecked());  // a saved interval form loads as cumulative
    EXPECT_TRUE(w->Option11->isChecked());
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_EQ(w->Label3->text(), QStringLiteral("当前断面="));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("500"));
    EXPECT_TRUE(w->Option16->isChecked());
    EXPECT_TRUE(w->Check3->isChecked());
    w->Command6->click();
    WindowRun::Settle();
  }
  QString text = run.settings();
  text.replace(QStringLiteral("\nbegin\n"), QStringLiteral("\nXYZ\n"));
  WriteGbk(SettingsPath(zj_zhpic::SettingsFileName()), text);
  zj_zhpic* w = run.open();
  EXPECT_TRUE(w->Option7->isChecked());  // an unknown code leaves "点距高代RTK"
}

TEST(ZjZhpic, StepsThroughAFieldBookAndEndsWithTheSummary) {
  WindowRun run(kTwoSections);
  zj_zhpic* w = run.openOnBook();
  w->Text5->setText(QStringLiteral("0+000"));
  w->Command4->click();
  EXPECT_TRUE(run.ui.messages().empty());
  EXPECT_TRUE(w->run().orderTested());
  EXPECT_EQ(run.state.check.PreviousStationValue, -2000);
  EXPECT_TRUE(w->Text1->toPlainText().startsWith(QStringLiteral("       0+000\n      -45.32,    80.23\n")));
  EXPECT_FALSE(w->canvas()->record().primitives().empty());
  EXPECT_THAT(Enabled(*w), ElementsAre(true, true, true, true, false));
  if (const QByteArray out = qgetenv("VELMORA_ZJ_ZHPIC_PNG"); !out.isEmpty()) w->grab().save(QString::fromLocal8Bit(out));
  // The section on show is the end section, but only a value beyond the end ends the run: the next
  // press meets it and sums up, with no question and no error counted for a section outside the range.
  run.ui.answer(Answer::Ok);
  w->command1->click();
  EXPECT_THAT(run.titles(), ElementsAre(QStringLiteral("检查结束|无错误,继续下一步！")));
  EXPECT_TRUE(w->Text14->text().isEmpty());
  EXPECT_EQ(w->Text4->text(), QStringLiteral("0+000"));
  EXPECT_THAT(Enabled(*w), ElementsAre(true, true, false, false, false));
  // Once ended, next does nothing.
  const size_t shown = run.ui.messages().size();
  w->command1->setEnabled(true);
  w->command1->click();
  EXPECT_EQ(run.ui.messages().size(), shown);
}

TEST(ZjZhpic, PreviousAndRedrawRestartTheRun) {
  WindowRun run(kTwoSections);
  zj_zhpic* w = run.openOnBook();
  w->Command4->click();
  w->command1->click();
  ASSERT_EQ(w->Text4->text(), QStringLiteral("0+100"));
  w->Command3->click();
  EXPECT_FALSE(w->run().orderTested());
  EXPECT_EQ(w->Text4->text(), QStringLiteral("0+000"));
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("0+000"));
  // Redraw after a new scale restarts at the section shown and draws it with the new scale.
  w->Text3->setText(QStringLiteral("500"));
  w->Command2->click();
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("0+000"));
  EXPECT_FLOAT_EQ(run.state.check.HorizontalScaleFactor, 50);
  EXPECT_TRUE(run.ui.messages().empty());
}

// The summary counts every section the run has shown: an error passed in a section shown before
// 上一个 (or a redraw) started the run again one section back stays in it, and an error of a section
// shown again is counted once. It used to start a new count and end "无错误" a moment after an error.
TEST(ZjZhpic, TheSummaryKeepsTheErrorsShownBeforeGoingBack) {
  WindowRun run(QStringLiteral("0+000,0,80,0,81,5,82p\n0+050,0,80,3,81,3,82p\n0+100,0,80,5,81p\n"));
  zj_zhpic* w = run.openOnBook();
  run.ui.answer(Answer::Ignore);  // 0+000: the distance 0 twice
  w->Command4->click();
  run.ui.answer(Answer::Ignore);  // 0+050: the distance 3 twice
  w->command1->click();
  w->command1->click();
  ASSERT_EQ(run.state.current.CurrentStationText, QStringLiteral("0+100"));
  run.ui.answer(Answer::Ignore);  // asked again: back to 0+050
  w->Command3->click();
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("0+050"));
  run.ui.answer(Answer::Ignore);  // and on its redraw
  w->Command2->click();
  w->command1->click();
  run.ui.answer(Answer::Ok);
  w->command1->click();
  EXPECT_EQ(run.titles().back(), QStringLiteral("检查结束|数据共存在错误提示  2 处，请进一步核实！")) << run.titles().join(u'\n').toStdString();
  EXPECT_EQ(run.ui.pendingAnswers(), 0u);
  // A new OK from the first section counts afresh: from 0+050 one error.
  w->Text14->setText(run.book());
  w->Text4->setText(QStringLiteral("0+050"));
  run.ui.answer(Answer::Ignore);
  w->Command4->click();
  w->command1->click();
  run.ui.answer(Answer::Ok);
  w->command1->click();
  EXPECT_EQ(run.titles().back(), QStringLiteral("检查结束|数据共存在错误提示  1 处，请进一步核实！"));
}

// A box its label has grown into (a desktop font wider than the twips allowed for) starts past the
// label and keeps its width as far as the frame reaches: zj_zhpic's end box gave up 3 pixels and cut
// its "10+000" off. At the frame's edge it gives up only what lies past it.
TEST(ZjZhpic, ABoxItsLabelGrewIntoKeepsItsWidth) {
  QGroupBox frame;
  frame.resize(400, 80);
  auto* label = new QLabel(QStringLiteral("终点桩号="), &frame);
  auto* box = new QLineEdit(QStringLiteral("10+000"), &frame);
  auto* last = new QLabel(QStringLiteral("最小间距="), &frame);
  auto* edge = new QLineEdit(QStringLiteral("-300"), &frame);
  const int grown = label->sizeHint().width();
  label->setGeometry(10, 30, grown, 20);
  box->setGeometry(10 + grown - 4, 30, 55, 20);  // the label reaches 4 pixels into the box
  const int inside = frame.contentsRect().right();
  last->setGeometry(inside - 100, 30, last->sizeHint().width(), 20);
  edge->setGeometry(last->geometry().right() - 3, 30, inside - last->geometry().right() + 4, 20);  // to the edge
  FitRows(&frame, 0);
  EXPECT_EQ(box->x(), label->geometry().right() + 2);
  EXPECT_EQ(box->width(), 55);
  EXPECT_EQ(edge->x(), last->geometry().right() + 2);
  EXPECT_EQ(edge->geometry().right(), inside);
}

TEST(ZjZhpic, PreviousInNonStandardFormStopsAtTheFirstSection) {
  WindowRun run(QStringLiteral("a,0,80,5,81p\nb,0,80,5,81p\nc,0,80,5,81p\nd,0,80,5,81p\ne,0,80,5,81p\n"));
  zj_zhpic* w = run.openOnBook();
  w->Option2->click();
  w->Text4->setText(QStringLiteral("4"));
  w->Command4->click();
  w->command1->click();
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("e"));
  EXPECT_EQ(w->Text4->text(), QStringLiteral("5"));
  w->Command3->click();
  EXPECT_EQ(w->Text4->text(), QStringLiteral("4"));
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("d"));
  w->Text4->setText(QStringLiteral("1"));
  w->Command3->click();
  EXPECT_EQ(w->Text4->text(), QStringLiteral("1"));
  EXPECT_FALSE(w->Command3->isEnabled());
  w->Command2->click();
  EXPECT_EQ(w->Text4->text(), QStringLiteral("1"));
}

TEST(ZjZhpic, OkRefusesMissingValues) {
  WindowRun run(QStringLiteral("a,0,80,5,81p\n"));
  zj_zhpic* w = run.open();
  w->Text5->clear();
  w->Text6->setText(QStringLiteral("400"));
  w->Command4->click();
  EXPECT_EQ(run.titles().back(), QStringLiteral("输入错误|请输入终点桩号"));
  EXPECT_FALSE(run.state.check.Input);
  w->Text5->setText(QStringLiteral("10+000"));
  w->Command4->click();
  EXPECT_EQ(run.titles().back(), QStringLiteral("输入错误|请输入文件名"));
  w->Text14->setText(run.dir.path(QStringLiteral("book.txt")));
  w->Text8->setText(QStringLiteral("abc"));
  w->Command4->click();
  EXPECT_EQ(run.titles().back(), QStringLiteral("输入错误|最大高程= 应输入数字，请重新输入！"));
  EXPECT_FALSE(run.state.check.Input);
  // In non-standard form the empty box is the section count, refused too (an end count of 0 would
  // put the first section past the end).
  w->Text8->setText(QStringLiteral("2000"));
  w->Option2->click();
  w->Text5->clear();
  w->Command4->click();
  EXPECT_EQ(run.titles().back(), QStringLiteral("输入错误|请输入断面总数"));
  EXPECT_FALSE(run.state.check.Input);
}

// The scales and the depth tolerance are read whole at OK and at 应 用, the limits at 应 用 too (OK
// refuses them with their own message): a typo is named, nothing is opened or saved.
TEST(ZjZhpic, TypedSettingsAreReadWhole) {
  const struct {
    QLineEdit* zj_zhpic::*box;
    const char* text;
    const char* atOk;
    const char* atApply;
  } cases[] = {
      {&zj_zhpic::Text2, "2O0", "输入错误|纵向比例不是数字：2O0", "输入错误|纵向比例不是数字：2O0"},
      {&zj_zhpic::Text3, "1000x", "输入错误|横向比例不是数字：1000x", "输入错误|横向比例不是数字：1000x"},
      {&zj_zhpic::Text10, "1O", "输入错误|加减限差不是数字：1O", "输入错误|加减限差不是数字：1O"},
      {&zj_zhpic::Text6, "5OO", "输入错误|最大间距= 应输入数字，请重新输入！", "输入错误|最大间距不是数字：5OO"},
      {&zj_zhpic::Text9, "1e400", "输入错误|最小高程= 应输入数字，请重新输入！", "输入错误|最小高程不是数字：1e400"},
  };
  WindowRun run(kTwoSections);
  zj_zhpic* w = run.openOnBook();
  const QString settings = run.settings();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QLineEdit* box = w->*c.box;
    const QString kept = box->text();
    box->setText(QString::fromUtf8(c.text));
    w->Command4->click();
    EXPECT_EQ(run.titles().back(), QString::fromUtf8(c.atOk));
    EXPECT_FALSE(run.state.check.Input);
    w->Command9->click();
    EXPECT_EQ(run.titles().back(), QString::fromUtf8(c.atApply));
    EXPECT_EQ(run.settings(), settings);
    box->setText(kept);
  }
}

// Numbered sections end at the section count: the section after it is neither read nor reported
// (its repeated distance would be asked about), and the summary follows the last one counted.
TEST(ZjZhpic, PointCodeInNonStandardFormEndsAtTheSectionCount) {
  WindowRun run(QStringLiteral("a\na1,-5,117,\na2,0,117,dx\n\nb\nb1,-5,117,\nb2,0,117,dx\n\n"
                               "c\nc1,-5,117,\nc2,-5,117,dx\n"));
  zj_zhpic* w = run.open("mnudjgdcheck");
  w->Text14->setText(run.dir.path(QStringLiteral("book.txt")));
  w->Option2->click();
  w->Text4->setText(QStringLiteral("1"));
  w->Text5->setText(QStringLiteral("2"));
  w->Command4->click();
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("a"));
  w->command1->click();
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("b"));
  EXPECT_TRUE(run.ui.messages().empty()) << run.titles().join(u'\n').toStdString();
  run.ui.answer(Answer::Ok);
  w->command1->click();
  EXPECT_THAT(run.titles(), ElementsAre(QStringLiteral("检查结束|无错误,继续下一步！")));
}

TEST(ZjZhpic, NkyWithIntervalsIsToldAndChecksCumulative) {
  WindowRun run(QStringLiteral("00000,80,2\n-5,80\n0,81\n"));
  zj_zhpic* w = run.openOnBook();
  w->Option8->setChecked(true);
  EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("首行由桩号，中桩高程，总点数三个数组成"));
  w->Option4->setChecked(true);
  w->Command4->click();
  EXPECT_THAT(run.titles(), ElementsAre(QStringLiteral("输入错误|nky横断面距离模式没有间距形式，就是累加距离！")));
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_EQ(w->run().job().DistanceModeCode, DistanceMode::Cumulative);
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("0+000"));
  EXPECT_TRUE(run.state.check.Input);
}

TEST(ZjZhpic, MenuItemsAndOtherControls) {
  WindowRun run;
  zj_zhpic* w = run.open("mnudjgdcheck");
  ASSERT_NE(w, nullptr);
  w->Option5->setChecked(true);
  w->Option4->setChecked(true);
  EXPECT_EQ(run.open("mnudjgdcheck"), w);
  EXPECT_TRUE(w->Option7->isChecked());
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("坐标格式数据改算到点号、距离、高程、代码!"));
  // "图形填充" puts the stored scales back.
  w->Text2->setText(QStringLiteral("777"));
  w->Check8->click();
  EXPECT_EQ(w->Text2->text(), QStringLiteral("200"));
  EXPECT_EQ(BrowseFilterForLayout(QStringLiteral("begindouhao")), QString());
  EXPECT_TRUE(BrowseFilterForLayout(QStringLiteral("nkyhd")).startsWith(QStringLiteral("hd files(*.hd)|*.hd|")));
}

TEST(ZjZhpic, PointCodeListsStepToTheirEndSection) {
  WindowRun run(QStringLiteral("0+000\nb1,-21.56,118.70,\nb3,0.00,118.57,dx\nb4,13.03,118.48,\n\n"
                               "0+100\nb16,-15,117.38,m\nb14,0.00,117.49,dx\nb17,3.09,117.87,\n\n"
                               "0+200\nc1,-5,117,\nc2,0,117,dx\n"));
  zj_zhpic* w = run.open("mnudjgdcheck");
  w->Text14->setText(run.dir.path(QStringLiteral("book.txt")));
  w->Text5->setText(QStringLiteral("0+100"));
  w->Command4->click();
  EXPECT_EQ(w->Text4->text(), QStringLiteral("0+000"));
  w->command1->click();
  EXPECT_EQ(w->Text4->text(), QStringLiteral("0+100"));
  // Previous steps back over the decremented list.
  w->Command3->click();
  EXPECT_EQ(w->Text4->text(), QStringLiteral("0+000"));
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("0+000"));
  w->command1->click();
  run.ui.answer(Answer::Ok);
  w->command1->click();  // the end section is on show: the run ends
  EXPECT_EQ(run.titles().back(), QStringLiteral("检查结束|无错误,继续下一步！"));
  EXPECT_TRUE(run.ui.messages().size() == 1);
}

// "图形填充" fits the whole section in the picture box: a section 200 m wide and 30 m high leaves
// nothing to the scroll bars (its right end and its top did), and the fitted scales stand in the boxes.
TEST(ZjZhpic, FittedPointCodePreviewNeedsNoScrolling) {
  WindowRun run(QStringLiteral("0+000\nb1,-60,90,\nb2,0.00,120,dx\nb3,140,95,\n"));
  zj_zhpic* w = run.open("mnudjgdcheck");
  w->Text14->setText(run.dir.path(QStringLiteral("book.txt")));
  w->Check8->setChecked(true);
  w->Command4->click();
  EXPECT_TRUE(run.ui.messages().empty()) << run.titles().join(u'\n').toStdString();
  const CanvasRecord& canvas = w->canvas()->record();
  ASSERT_FALSE(canvas.primitives().empty());
  EXPECT_EQ(canvas.scrollMaximum(), 0);
  EXPECT_FALSE(canvas.scrollEnabled());
  EXPECT_EQ(canvas.verticalScrollMaximum(), 0);
  EXPECT_LE(canvas.canvasWidthTwips(), canvas.viewWidthTwips());
  EXPECT_LE(canvas.canvasHeightTwips(), canvas.viewHeightTwips());
  EXPECT_EQ(w->Text3->text(), QString::number(run.state.check.PreviewScaleH));
  EXPECT_EQ(w->Text2->text(), QString::number(run.state.check.PreviewScaleV));
}

// A step that reads past many sections to reach its start shows where it is at the progress rate:
// with the rate's clock standing still, the start box and the status line change at most at the
// step's first update and its end (not for each section read), and end on the section shown.
TEST(ZjZhpic, AStepShowsWhereItIsAtTheProgressRate) {
  QString book;
  for (int i = 0; i < 60; ++i) book += QStringLiteral("%1+%2,0,80,5,81p\n").arg(i / 10).arg(i % 10 * 100, 3, 10, QLatin1Char('0'));
  WindowRun run(book);
  zj_zhpic* w = run.openOnBook();
  const auto now = std::chrono::steady_clock::now();
  w->heldUpdates().setClock([now] { return now; });
  w->Text4->setText(QStringLiteral("5+800"));
  w->Text5->setText(QStringLiteral("5+900"));
  int startChanges = 0;
  int statusChanges = 0;
  QObject::connect(w->Text4, &QLineEdit::textChanged, [&startChanges] { ++startChanges; });
  QObject::connect(w->StatusBar1, &QStatusBar::messageChanged, [&statusChanges] { ++statusChanges; });
  w->Command4->click();
  EXPECT_TRUE(run.ui.messages().empty());
  EXPECT_EQ(w->Text4->text(), QStringLiteral("5+800"));
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("5+800"));
  EXPECT_TRUE(w->Text1->toPlainText().contains(QStringLiteral("5+800")));
  EXPECT_LE(startChanges, 3);
  EXPECT_LE(statusChanges, 2);
  // The next step's updates show at its end as well.
  w->command1->click();
  EXPECT_EQ(w->Text4->text(), QStringLiteral("5+900"));
  EXPECT_TRUE(w->Text1->toPlainText().contains(QStringLiteral("5+900")));
}

TEST(ZjZhpic, ClosingTheWindowEndsItsRun) {
  WindowRun run(kTwoSections);
  QPointer<zj_zhpic> w = run.openOnBook();
  w->Command4->click();
  ASSERT_TRUE(run.state.check.Input);
  w->close();
  WindowRun::Settle();
  EXPECT_FALSE(run.state.check.Input && run.state.check.Input->isOpen());
}

}  // namespace
}  // namespace velmora::test
