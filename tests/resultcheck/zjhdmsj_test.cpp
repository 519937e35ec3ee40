// The result check window offscreen, by its controls' names.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/ui/file_dialog.h"
#include "resultcheck/ui/zjhdmsj.h"
#include "window_support.h"

namespace velmora::test {
namespace {

// With no settings file in the fresh temporary folder, opening the window is enough to write the
// fifteen default lines, and the boxes then show the same values.
TEST(ResultCheckWindow, FirstLoadWritesTheDefaults) {
  ShellRun run;
  zjhdmsj* w = run.open<zjhdmsj>("mnuzjhdm", "zjhdmsj");
  ASSERT_TRUE(w);
  EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("chengguocheck.dat"))),
            QByteArray("y\r\nccl\r\nn\r\nn\r\nn\r\nn\r\nn\r\nn\r\nn\r\ny\r\n200,1000\r\n0+000,50+000\r\n7\r\n5000\r\n"
                       "300,30\r\n"));
  EXPECT_TRUE(w->Option1->isChecked());
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_EQ(w->Label3->text(), QStringLiteral("起点桩号="));
  EXPECT_EQ(w->Text4->text(), QStringLiteral("0+000"));
  EXPECT_EQ(w->Text5->text(), QStringLiteral("50+000"));
  EXPECT_EQ(w->Text7->text(), QStringLiteral("7"));
  // The box shows the parameter count although it can't be edited in this mode.
  EXPECT_FALSE(w->Text7->isEnabled());
  EXPECT_TRUE(w->Check8->isChecked());
  for (QCheckBox* c : {w->Check1, w->Check2, w->Check3, w->Check4, w->Check5, w->Check6, w->Check7}) {
    EXPECT_FALSE(c->isChecked());
  }
  EXPECT_EQ(w->Text2->text(), QStringLiteral("200"));
  EXPECT_EQ(w->Text3->text(), QStringLiteral("1000"));
  EXPECT_EQ(w->Text6->text(), QStringLiteral("5000"));
  EXPECT_EQ(w->Text8->text(), QStringLiteral("300"));
  EXPECT_EQ(w->Text9->text(), QStringLiteral("30"));
  // Next, redraw and back stay off until a check has been started with Command4.
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("自检标准桩号数据成果信息显示。"));
  // The window is already open, so the two arguments may be evaluated in either order; equal
  // pointers show that no second window was made.
  EXPECT_EQ(run.shell.windows().find(QStringLiteral("zjhdmsj")),
            run.open<zjhdmsj>("pingmu", "zjhdmsj"));  // the toolbar key shows the same window
}

TEST(ResultCheckWindow, ApplyWritesBareNumbersAndTheNextLoadReadsThem) {
  ShellRun run;
  // A QPointer, because the window is destroyed further down while this variable is still in use:
  // it turns null where a plain pointer would dangle.
  QPointer<zjhdmsj> w = run.open<zjhdmsj>("mnuzjhdm", "zjhdmsj");
  w->Text9->setText(QStringLiteral("-100"));
  w->Option4->click();  // cgh: parameter count 0, codes cleared
  w->Check2->setChecked(true);
  w->Option2->click();
  w->Command9->click();
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("Velmora|设置值已更新保存，以后将默认上述设置！")});
  // Applied numbers are written with a place for the sign in front and a space behind: 300 becomes
  // " 300 ", while -100 puts its minus in that place. The range 1,500 that came with Option2 is
  // written as text, without padding.
  EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("chengguocheck.dat"))),
            QByteArray("n\r\ncgh\r\nn\r\ny\r\nn\r\nn\r\nn\r\nn\r\nn\r\ny\r\n 200 , 1000 \r\n1,500\r\n 0 \r\n 5000 \r\n"
                       " 300 ,-100 \r\n"));
  w->Command6->click();
  // The deletion is only posted, and processEvents alone need not deliver a deferred delete, so
  // Settle sends it before the pointer is tested.
  ShellRun::Settle();
  EXPECT_TRUE(w.isNull());
  zjhdmsj* again = run.open<zjhdmsj>("mnuzjhdm", "zjhdmsj");
  EXPECT_TRUE(again->Option2->isChecked());
  EXPECT_TRUE(again->Option4->isChecked());
  EXPECT_EQ(again->Label3->text(), QStringLiteral("当前断面="));
  // The padding in the file must not reach the boxes: " 300 ,-100 " comes back as 300 and -100.
  EXPECT_EQ(again->Text9->text(), QStringLiteral("-100"));
  EXPECT_EQ(again->Text8->text(), QStringLiteral("300"));
  EXPECT_EQ(again->Text7->text(), QStringLiteral("0"));
  EXPECT_TRUE(again->Check2->isChecked());
}

// The scales, limits and the parameter count are read whole at OK and at 应 用: a typo is named,
// the file is not read and the settings stay as they were.
TEST(ResultCheckWindow, TypedSettingsAreReadWhole) {
  ShellRun run;
  WriteGbk(run.path(QStringLiteral("a.ccl")), QStringLiteral("0+000,3,2,0,95.00,5,96.00,10,95.50,SZY,95.00,1.20\n"));
  zjhdmsj* w = run.open<zjhdmsj>("mnuzjhdm", "zjhdmsj");
  w->Text14->setText(run.path(QStringLiteral("a.ccl")));
  // Taken after the window has opened, so it holds the defaults written at load; every refused
  // press below must leave these bytes unchanged.
  const QByteArray settings = ReadBytes(run.settings(QStringLiteral("chengguocheck.dat")));
  // Pointers to members let the table name a box before it is bound to the window with w->*.
  // Several typos use the letter O for a zero, and nan is included because common number parsers
  // accept it.
  const struct {
    QLineEdit* zjhdmsj::*box;
    const char* text;
    const char* message;
  } cases[] = {
      {&zjhdmsj::Text2, "2OO", "输入错误|竖向比例不是数字：2OO"},
      {&zjhdmsj::Text3, "1000x", "输入错误|横向比例不是数字：1000x"},
      {&zjhdmsj::Text6, "15OOO", "输入错误|最大间距不是数字：15OOO"},
      {&zjhdmsj::Text7, "3p", "输入错误|参数个数不是数字：3p"},
      {&zjhdmsj::Text8, "3O0", "输入错误|最大高程不是数字：3O0"},
      {&zjhdmsj::Text9, "nan", "输入错误|最小高程不是数字：nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QLineEdit* box = w->*c.box;
    // The good value is put back at the end of each round, so that only one box is wrong at a time
    // and the message can be tied to it.
    const QString kept = box->text();
    box->setText(QString::fromUtf8(c.text));
    for (QPushButton* press : {w->Command4, w->Command9}) {
      // Messages accumulate over the whole run; comparing from this count on shows that the press
      // added exactly one.
      const qsizetype shown = run.messages().size();
      press->click();
      EXPECT_EQ(run.messages().mid(shown), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_TRUE(w->Text1->toPlainText().isEmpty());
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("chengguocheck.dat"))), settings);
    box->setText(kept);
  }
}

TEST(ResultCheckWindow, MalformedSettingsGiveDefaults) {
  ShellRun run;
  // Neither x nor cgl is a known choice, and the file stops after three of its fifteen lines.
  WriteGbk(run.settings(QStringLiteral("chengguocheck.dat")), QStringLiteral("x\ncgl\nn\n"));
  zjhdmsj* w = run.open<zjhdmsj>("mnuzjhdm", "zjhdmsj");
  EXPECT_TRUE(w->Option1->isChecked());
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_EQ(w->Text3->text(), QStringLiteral("1000"));
  EXPECT_EQ(w->Text9->text(), QStringLiteral("30"));
}

TEST(ResultCheckWindow, SteppingBackAndTheSummary) {
  ShellRun run;
  WriteGbk(run.path(QStringLiteral("a.ccl")),
           QStringLiteral("0+000,3,2,0,95.00,5,96.00,10,95.50,SZY,95.00,1.20\n"
                          "0+050,3,2,0,94.00,5,96.00,10,95.50,SZY,95.00,1.20\n"
                          "0+100,3,2,0,93.00,5,96.00,10,95.50,SZY,95.00,1.20\n"));
  zjhdmsj* w = run.open<zjhdmsj>("mnuzjhdm", "zjhdmsj");
  // Pressed while the range is still filled in, so the missing file name is the only thing to
  // refuse.
  w->Command4->click();
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("Velmora|原始文件名没有输入")});
  w->Text14->setText(run.path(QStringLiteral("a.ccl")));
  w->Text5->clear();
  w->Command4->click();
  EXPECT_EQ(run.messages().back(), QStringLiteral("输入错误|请输入终点桩号"));
  w->Text5->setText(QStringLiteral("K50+000"));
  w->Command4->click();
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_EQ(w->Text4->text(), QStringLiteral("0+000"));
  EXPECT_TRUE(w->Text1->toPlainText().startsWith(QStringLiteral("       0+000\n")));
  // Typed as K50+000: the leading K is dropped from the end station.
  EXPECT_EQ(w->run().endText(), QStringLiteral("50+000"));
  // Auto scale: 10 m wide (margin 5), elevations 1 m apart.
  EXPECT_EQ(w->Text2->text(), QStringLiteral("71"));
  EXPECT_EQ(w->Text3->text(), QStringLiteral("107"));
  w->Command1->click();
  w->Command1->click();
  EXPECT_EQ(w->Text4->text(), QStringLiteral("0+100"));
  EXPECT_TRUE(w->Command3->isEnabled());
  w->Command3->click();  // back to 0+050, read again from the top
  EXPECT_EQ(w->Text4->text(), QStringLiteral("0+050"));
  w->Command1->click();
  w->Command1->click();  // past the last section: the summary
  EXPECT_EQ(run.messages().back(), QStringLiteral("检查结束！|无错误,继续下一步"));
  // The summary also resets the window: the file name is emptied, the start goes back to 0+000 and
  // the three buttons go off, so another check needs its file entered again.
  EXPECT_TRUE(w->Text14->text().isEmpty());
  EXPECT_EQ(w->Text4->text(), QStringLiteral("0+000"));
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("0+100 断面检查结束！"));
}

// The summary counts every section shown: an error of a section shown before 上一个 (or a redraw)
// started the check again one section back is still in it.
TEST(ResultCheckWindow, TheSummaryKeepsTheErrorsShownBeforeSteppingBack) {
  ShellRun run;
  WriteGbk(run.path(QStringLiteral("a.ccl")),
           QStringLiteral("0+000,3,2,0,95.00,0,96.00,10,95.50,SZY,95.00,1.20\n"
                          "0+050,3,2,0,94.00,5,96.00,10,95.50,SZY,95.00,1.20\n"
                          "0+100,3,2,0,93.00,5,96.00,10,95.50,SZY,95.00,1.20\n"));
  zjhdmsj* w = run.open<zjhdmsj>("mnuzjhdm", "zjhdmsj");
  w->Text14->setText(run.path(QStringLiteral("a.ccl")));
  // Queued before the click, because the question comes up while Command4 is still working. Ignore
  // lets the run go on to the next section.
  run.ui.answer(Answer::Ignore);  // 0+000: the distance 0 twice
  w->Command4->click();
  w->Command1->click();
  w->Command1->click();
  EXPECT_EQ(w->Text4->text(), QStringLiteral("0+100"));
  w->Command3->click();  // back to 0+050
  w->Command2->click();  // and drawn again
  EXPECT_EQ(w->Text4->text(), QStringLiteral("0+050"));
  w->Command1->click();
  w->Command1->click();
  // One error, though the check was restarted twice: 0 would mean that stepping back lost it, 2
  // that it was counted again.
  EXPECT_EQ(run.messages().back(), QStringLiteral("检查结束！|数据共存在错误 1处"));
  // A new start from its first section counts afresh.
  w->Text14->setText(run.path(QStringLiteral("a.ccl")));
  // Starting at 0+050 leaves out the faulty 0+000, so no answer is queued and two presses of Next
  // lead to the summary.
  w->Text4->setText(QStringLiteral("0+050"));
  w->Command4->click();
  w->Command1->click();
  w->Command1->click();
  EXPECT_EQ(run.messages().back(), QStringLiteral("检查结束！|无错误,继续下一步"));
}

TEST(ResultCheckWindow, NumberedSectionsStepBackByNumber) {
  ShellRun run;
  WriteGbk(run.path(QStringLiteral("a.ccl")), QStringLiteral("a,2,1,0,95,5,96,QWG,0,0\nb,2,1,0,95,5,97,QWG,0,0\n"
                                                             "c,2,1,0,95,5,98,QWG,0,0\n"));
  zjhdmsj* w = run.open<zjhdmsj>("mnuzjhdm", "zjhdmsj");
  w->Option2->click();
  w->Text14->setText(run.path(QStringLiteral("a.ccl")));
  w->Text4->setText(QStringLiteral("3"));
  w->Command4->click();
  // The box holds the section's number, 3, while the shared state holds the station text read from
  // the file, c.
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("c"));
  // Called directly, so the handler runs whether or not the button is enabled, which click() would
  // not do.
  w->Command3_Click();
  EXPECT_EQ(w->Text4->text(), QStringLiteral("2"));  // " 2", then the section shown
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("b"));
  EXPECT_TRUE(run.messages().isEmpty());
}

TEST(ResultCheckWindow, ClosedRunDisablesNext) {
  ShellRun run;
  WriteGbk(run.path(QStringLiteral("a.ccl")), QStringLiteral("0+000,2,1,0,95,5,400,QWG,0,0\n0+050,2,1,0,95,5,96,QWG,0,0\n"));
  zjhdmsj* w = run.open<zjhdmsj>("mnuzjhdm", "zjhdmsj");
  w->Text14->setText(run.path(QStringLiteral("a.ccl")));
  // The elevation 400 lies above the default maximum of 300. Retry, unlike Ignore, ends the run:
  // Next goes off although 0+050 is still unread, and redraw stays available.
  run.ui.answer(Answer::Retry);
  w->Command4->click();
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_TRUE(w->Command2->isEnabled());
}

TEST(ResultCheckWindow, Screenshot) {
  ShellRun run;
  WriteGbk(run.path(QStringLiteral("a.ccl")),
           QStringLiteral("0+100,6,3,0zdm,95.20,8.5,94.10,15.2dx,93.40,22.0,93.00,30.5,94.60,41.0ydm,95.80,SZY,95.0,1.2\n"));
  zjhdmsj* w = run.open<zjhdmsj>("mnuzjhdm", "zjhdmsj");
  w->Text14->setText(run.path(QStringLiteral("a.ccl")));
  w->Command4->click();
  // Codes attached to the distances, as in 15.2dx, must be read without a message.
  EXPECT_TRUE(run.messages().isEmpty());
  // Without this variable no picture is saved, and the test only checks that the section loads
  // quietly.
  const QString out = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
  if (!out.isEmpty()) w->window()->grab().save(out + QStringLiteral("/zjhdmsj.png"));
}

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

// The filters of "浏 览": a caption whose bracket is not closed still filters by its pattern.
TEST(ResultCheckWindow, BrowseFilters) {
  ShellRun run;
  zjhdmsj* w = run.open<zjhdmsj>("mnuzjhdm", "zjhdmsj");
  w->Option8->click();
  // The option chosen decides which pattern leads the list, and a Qt file dialog starts with the
  // first one. The whole list is compared here, only its first entry for Option9.
  EXPECT_EQ(QtFileFilter(w->BrowseFilter()),
            QStringLiteral("shd files(*.shd);;text files(*.txt);;ccl files(*.ccl);;cgh files(*.cgh);;all files(*.*);;"
                           "excl files(*.csv)"));
  w->Option9->click();
  EXPECT_TRUE(QtFileFilter(w->BrowseFilter()).startsWith(QStringLiteral("HDM files(*.hdm);;")));
}

}  // namespace
}  // namespace velmora::test
