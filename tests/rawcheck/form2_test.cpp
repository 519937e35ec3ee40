// The levelling check window as the user meets it: opened from its menu item in the program's
// frame, driven by its controls, with the scripted Ui answering the boxes.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check_support.h"
#include "platform/settings_file.h"
#include "rawcheck/ui/check_canvas.h"
#include "rawcheck/ui/form2.h"
#include "window_support.h"

namespace velmora::test {
namespace {

using ::testing::ElementsAre;

// One complete section: station 0+000, centre stake elevation 88.88, instrument reading 135, then
// pairs of distance and reading, closed by the "p" on the last reading. It ends with a newline so
// that a test can append a second section to it.
const QString kExample = QStringLiteral("0+000,88.88,135,0,135,-26,250,-52,263,13,360,36,296p\n");

struct WindowRun : CheckWindowRun {
  using CheckWindowRun::CheckWindowRun;
  form2* open() { return openWindow<form2>("mnuzj2", "form2"); }
  // Reads the settings back from disk in GBK, so the tests compare what was really written and not
  // what the boxes hold.
  QString settings() const { return ReadGbk(SettingsPath(form2::SettingsFileName())); }
};

// The flags come in the order OK, exit, next, redraw, previous, not in the order of the button
// numbers. A fresh or ended run gives true, true, false, false, false. Previous joins the others
// only after a step past the first section.
std::vector<bool> Enabled(const form2& w) {
  return {w.Command4->isEnabled(), w.Command5->isEnabled(), w.Command1->isEnabled(), w.Command2->isEnabled(),
          w.Command3->isEnabled()};
}

TEST(Form2, CreatesItsSettingsAndShowsTheDefaults) {
  WindowRun run;
  form2* w = run.open();
  ASSERT_NE(w, nullptr);
  // Opening the window without a settings file writes this one. The scale line holds the vertical
  // scale first: "200,1000" puts 200 in Text3 and 1000 in Text2. Nine lines for the nine check
  // boxes close the file, and the blank one among them counts as not ticked.
  EXPECT_EQ(run.settings(), QStringLiteral("y\n0+000,10+000\nljj\nm\n200,1000\n200,30\n50,-30\n500,-300\n5,1\n"
                                           "y\nn\nn\nn\nn\n\nn\nn\nn\n"));
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_EQ(w->Label9->text(), QStringLiteral("起点桩号="));
  EXPECT_EQ(w->Text10->text(), QStringLiteral("0+000"));
  EXPECT_EQ(w->Text11->text(), QStringLiteral("10+000"));
  EXPECT_TRUE(w->Option6->isChecked());
  EXPECT_TRUE(w->Option1->isChecked());
  EXPECT_EQ(w->Text2->text(), QStringLiteral("1000"));
  EXPECT_EQ(w->Text3->text(), QStringLiteral("200"));
  const QStringList limits{w->Text4->text(), w->Text5->text(), w->Text6->text(),  w->Text7->text(),
                           w->Text8->text(), w->Text9->text(), w->Text12->text(), w->Text13->text()};
  EXPECT_EQ(limits, QStringList({"200", "30", "50", "-30", "500", "-300", "5", "1"}));
  for (QCheckBox* c : {w->Check1, w->Check2, w->Check4, w->Check5, w->Check6, w->Check7, w->Check8, w->Check9}) {
    EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
  }
  EXPECT_TRUE(w->Check3->isChecked());
  EXPECT_THAT(Enabled(*w), ElementsAre(true, true, false, false, false));
  // Slot 0 of the shared station list already holds the start station when the window opens.
  // Sections that are read later are listed from slot 1.
  EXPECT_EQ(run.state.check.stationAt(0), QStringLiteral("0+000"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("检查距离、高差模式横断面数据显示"));
  // The drawing beside the list, at its twips size; how far down depends on the font's rows above.
  EXPECT_EQ(w->Picture1->geometry(), QRect(263, w->Text1->y(), 550, 280));
  EXPECT_GE(w->Text1->y(), 149);
}

TEST(Form2, ApplyWritesPrintedNumbersThatLoadAgain) {
  WindowRun run;
  {
    form2* w = run.open();
    w->Text12->setText(QStringLiteral("3"));
    w->Text13->setText(QStringLiteral("0.1"));
    w->Check4->setChecked(true);
    w->Command9->click();
    EXPECT_THAT(run.ui.messages().back().text, QStringLiteral("设置值已更新保存，以后将默认上述设置！"));
    const QStringList lines = run.settings().split(u'\n');
    // Numbers are saved in printed form: a blank or the minus sign in front, a blank behind, and
    // no zero before the decimal point. So 0.1 is stored as " .1 " and -300 as ",-300 ". Loading
    // has to undo this, which the second half of the test checks.
    EXPECT_EQ(lines[4], QStringLiteral(" 200 , 1000 "));
    EXPECT_EQ(lines[7], QStringLiteral(" 500 ,-300 "));
    EXPECT_EQ(lines[8], QStringLiteral(" 3 , .1 "));
    // Index 14 is the line left blank in the default file, and it belongs to Check4.
    EXPECT_EQ(lines[14], QStringLiteral("y"));
    // The first window must be gone before the second is opened. Otherwise the values checked
    // below could come from the boxes still in memory and not from the saved file.
    w->Command5->click();
    WindowRun::Settle();
  }
  form2* w = run.open();
  EXPECT_EQ(w->Text12->text(), QStringLiteral("3"));
  EXPECT_EQ(w->Text13->text(), QStringLiteral("0.1"));
  EXPECT_EQ(w->Text2->text(), QStringLiteral("1000"));
  EXPECT_TRUE(w->Check4->isChecked());
}

TEST(Form2, ShortOrNonStandardSettingsLoad) {
  WindowRun run;
  // The file is written before the window opens, so it is loaded and not replaced by the defaults.
  // It stops after three lines: "n" selects numbered sections, "3,40" gives the current section
  // and the count, and "jj" selects Option7.
  WriteGbk(SettingsPath(form2::SettingsFileName()), QStringLiteral("n\n3,40\njj\n"));
  form2* w = run.open();
  EXPECT_TRUE(w->Option4->isChecked());
  EXPECT_EQ(w->Label9->text(), QStringLiteral("当前断面="));
  EXPECT_EQ(w->Label10->text(), QStringLiteral("断面总数="));
  EXPECT_EQ(w->Text10->text(), QStringLiteral("3"));
  EXPECT_EQ(w->Text11->text(), QStringLiteral("40"));
  EXPECT_TRUE(w->Option7->isChecked());
  EXPECT_EQ(w->Text8->text(), QStringLiteral("500"));  // missing lines take their defaults
}

TEST(Form2, OkRefusesAnEmptyFileOrEndBox) {
  WindowRun run(kExample);
  form2* w = run.open();
  w->Command4->click();
  EXPECT_EQ(run.ui.messages().back().text, QStringLiteral("原始文件名没有输入!"));
  // The book exists from the start, but its name enters the box only here, so the first OK met an
  // empty file name. With the name filled in, the second OK gets as far as the empty end box.
  w->Text16->setText(run.book());
  w->Text11->clear();
  w->Text8->setText(QStringLiteral("400"));
  w->Command4->click();
  EXPECT_EQ(run.ui.messages().back().title, QStringLiteral("错误提示！"));
  EXPECT_EQ(run.ui.messages().back().text, QStringLiteral("终点桩号或总断面数没有输入 ！"));
  // A refused OK leaves nothing in the shared records for another tool to find.
  EXPECT_FALSE(run.state.check.Input);
  EXPECT_THAT(Enabled(*w), ElementsAre(true, true, false, false, false));
}

// Every settings box is read whole: a typo is named before the book is opened (OK) or the settings
// are written (应 用), never read as its leading digits.
TEST(Form2, TypedSettingsAreReadWhole) {
  // Each row names its box by a pointer to member, so one loop can drive them all. Most texts hold
  // a letter among the digits; "1O00" would pass as 1 if only its leading digits were read.
  // "1e400" has the form of a number but is beyond the range of a double, and is refused as well.
  const struct {
    QLineEdit* form2::*box;
    const char* text;
    const char* message;
  } cases[] = {
      {&form2::Text2, "1O00", "横向比例不是数字：1O00"},   {&form2::Text3, "2O0", "竖向比例不是数字：2O0"},
      {&form2::Text4, "10O.5", "最大高程不是数字：10O.5"}, {&form2::Text9, "-300x", "最小间距不是数字：-300x"},
      {&form2::Text13, "1e400", "最小仪器高不是数字：1e400"},
  };
  WindowRun run(kExample);
  form2* w = run.open();
  w->Text16->setText(run.book());
  // Taken after the window has opened, because opening creates the file. Both buttons must leave
  // it exactly as it is here.
  const QString settings = run.settings();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QLineEdit* box = w->*c.box;
    const QString kept = box->text();
    box->setText(QString::fromUtf8(c.text));
    for (QPushButton* button : {w->Command4, w->Command9}) {
      const auto shown = run.ui.messages().size();
      button->click();
      // Exactly one box per press: the refusal must not be followed by a second message from the
      // run or from saving.
      ASSERT_EQ(run.ui.messages().size(), shown + 1);
      EXPECT_EQ(run.ui.messages().back().text, QString::fromUtf8(c.message));
      EXPECT_FALSE(run.state.check.Input);
      EXPECT_EQ(run.settings(), settings);
    }
    // The good value goes back so that the next row has a single wrong box. With two, the message
    // could name the earlier one.
    box->setText(kept);
  }
}

TEST(Form2, StepsThroughAFieldBookAndEndsWithTheSummary) {
  WindowRun run(kExample + QStringLiteral("0+100,88.88,135,0,135,10,140p\n"));
  form2* w = run.open();
  w->Text16->setText(run.book());
  // Option2 takes the readings in centimetres, so 135 counts as 1.35 m and lies inside the
  // instrument limits 5 and 1. Under the default of metres, 135 would break the limits and raise
  // boxes this test does not answer.
  w->Option2->setChecked(true);
  w->Check3->setChecked(false);
  w->Command4->click();
  EXPECT_TRUE(run.ui.messages().empty());
  EXPECT_TRUE(w->Text1->toPlainText().startsWith(QStringLiteral("          0+000\n    88.88,135\n")));
  EXPECT_FALSE(w->canvas()->record().primitives().empty());
  // The first section has nothing before it, so previous stays disabled while next and redraw are
  // enabled.
  EXPECT_THAT(Enabled(*w), ElementsAre(true, true, true, true, false));
  // An aid for looking at the window: when the variable names a file, a picture is saved there. No
  // expectation depends on it.
  if (const QByteArray out = qgetenv("VELMORA_FORM2_PNG"); !out.isEmpty()) {
    w->grab().save(QString::fromLocal8Bit(out));
  }

  w->Command1->click();
  EXPECT_EQ(w->Text10->text(), QStringLiteral("0+100"));
  EXPECT_THAT(Enabled(*w), ElementsAre(true, true, true, true, true));

  // Previous restarts at the section before the one on show.
  w->Command3->click();
  EXPECT_EQ(w->Text10->text(), QStringLiteral("0+000"));
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("0+000"));

  // A new scale redraws the section on show without reading on.
  w->Text2->setText(QStringLiteral("500"));
  w->Command2->click();
  // The factor is a tenth of the scale typed: 500 in the box is held as 50.
  EXPECT_EQ(run.state.check.HorizontalScaleFactor, 50);
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("0+000"));

  // Previous went back to 0+000, so this press shows 0+100 again. Only the following one runs into
  // the end of the file, and its answer must be queued before the click.
  w->Command1->click();
  run.ui.answer(Answer::Ok);
  w->Command1->click();  // the end is not reached by station text: the file ends
  EXPECT_EQ(run.ui.messages().back().text, QStringLiteral("继续下一步"));
  EXPECT_TRUE(w->Text1->toPlainText().isEmpty());
  EXPECT_TRUE(w->Text16->text().isEmpty());
  // Ending the run puts the window back to its opening state: list and file name are cleared, the
  // start station is 0+000 again, and only OK and exit are enabled.
  EXPECT_EQ(w->Text10->text(), QStringLiteral("0+000"));
  EXPECT_THAT(Enabled(*w), ElementsAre(true, true, false, false, false));
}

TEST(Form2, NextOnTheEndStationEndsTheRunWithoutReadingOn) {
  WindowRun run(kExample + QStringLiteral("0+100,88.88,135,0,135p\n"));
  form2* w = run.open();
  w->Text16->setText(run.book());
  w->Option2->setChecked(true);
  // The end station equals the first section, so the run is complete once that one is shown. The
  // section 0+100 behind it must not be read.
  w->Text11->setText(QStringLiteral("0+000"));
  w->Command4->click();
  run.ui.answer(Answer::Ok);
  w->Command1->click();
  EXPECT_THAT(run.ui.messages().back().text, QStringLiteral("继续下一步"));
  // Pressed again after the end, next does nothing.
  const size_t shown = run.ui.messages().size();
  // A disabled button ignores click(), so it is enabled by hand to let the press reach the run,
  // which has already ended.
  w->Command1->setEnabled(true);
  w->Command1->click();
  EXPECT_EQ(run.ui.messages().size(), shown);
}

// Numbered sections end at the section count: the section after it is neither read nor reported
// (its missing zero point would be), and the summary follows the last one counted.
TEST(Form2, NonStandardRunEndsAtTheSectionCount) {
  WindowRun run(QStringLiteral("a,88.88,135,0,135,10,140p\nb,88.88,135,0,135,10,140p\nc,88.88,135,5,135,10,140p\n"));
  form2* w = run.open();
  w->Text16->setText(run.book());
  w->Option2->setChecked(true);
  w->Check3->setChecked(false);
  w->Option4->click();
  // Set after Option4 is clicked, because that click fills the range boxes with its own defaults,
  // 1 and 500.
  w->Text11->setText(QStringLiteral("2"));
  w->Command4->click();
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("a"));
  w->Command1->click();
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("b"));
  EXPECT_TRUE(run.ui.messages().empty());
  run.ui.answer(Answer::Ok);
  w->Command1->click();
  // The single message is the summary. Had section c been read, its lack of a zero distance would
  // have raised a box first.
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_EQ(run.ui.messages().back().text, QStringLiteral("继续下一步"));

}

// "上一个" with an empty count box is refused as "确 定" refuses it.
TEST(Form2, PreviousRefusesAnEmptyCountBox) {
  WindowRun run(QStringLiteral("a,88.88,135,0,135,10,140p\nb,88.88,135,0,135,10,140p\n"));
  form2* w = run.open();
  w->Text16->setText(run.book());
  w->Option2->setChecked(true);
  w->Check3->setChecked(false);
  w->Option4->click();
  w->Command4->click();
  w->Command1->click();
  ASSERT_TRUE(w->Command3->isEnabled());
  // Cleared only now: OK needs the count to start the run, and previous is enabled only after next
  // has moved on from section a.
  w->Text11->clear();
  w->Command3->click();
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_EQ(run.ui.messages().back().text, QStringLiteral("断面总数没有输入 "));
}

TEST(Form2, StationFormOptionsSwitchTheRangeAndStopStepping) {
  WindowRun run(kExample);
  form2* w = run.open();
  w->Text16->setText(run.book());
  w->Option2->setChecked(true);
  w->Command4->click();
  w->Option4->click();
  EXPECT_EQ(w->Label9->text(), QStringLiteral("当前断面="));
  EXPECT_EQ(w->Text10->text(), QStringLiteral("1"));
  EXPECT_EQ(w->Text11->text(), QStringLiteral("500"));
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled());
  // Redraw stays enabled because it works on the section already on show and reads nothing further
  // from the book.
  EXPECT_TRUE(w->Command2->isEnabled());
  w->Option3->click();
  // Switching back gives the option's own range end, 50+000, and not the 10+000 that was loaded
  // from the settings.
  EXPECT_EQ(w->Text11->text(), QStringLiteral("50+000"));
}

TEST(Form2, ClosingTheWindowEndsItsRunAndFatalErrorsCloseIt) {
  WindowRun run(kExample);
  {
    QPointer<form2> w = run.open();
    w->Text16->setText(run.book());
    w->Option2->setChecked(true);
    w->Command4->click();
    ASSERT_TRUE(run.state.check.Input);
    w->close();
    WindowRun::Settle();
    // Either outcome will do: the reader may have been released or merely closed. What counts is
    // that the closed window no longer holds the book open.
    EXPECT_FALSE(run.state.check.Input && run.state.check.Input->isOpen());
  }
  // The book is rewritten with a station where the reading belongs. Going on is impossible after
  // this fault, so the window closes itself.
  WriteGbk(run.book(), QStringLiteral("0+000,88.88,135,0,0+100p\n"));
  QPointer<form2> w = run.open();
  ASSERT_TRUE(w);
  w->Text16->setText(run.book());
  w->Option2->setChecked(true);
  w->Command4->click();
  EXPECT_EQ(run.ui.messages().back().title, QStringLiteral("数据自检(距离、高差模式)错误提示"));
  WindowRun::Settle();
  // The QPointer turns null once the window is destroyed, so this checks that it was deleted and
  // not just hidden.
  EXPECT_FALSE(w);
}

}  // namespace
}  // namespace velmora::test
