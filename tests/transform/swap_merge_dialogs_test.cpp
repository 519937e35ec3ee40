// The dialogs zh, yszy and hbhdm offscreen, by their controls' names.
#include <QPointer>

#include <gtest/gtest.h>

#include "../resultcheck/window_support.h"
#include "platform/settings_file.h"
#include "transform/ui/hbhdm.h"
#include "transform/ui/yszy.h"
#include "transform/ui/zh.h"

namespace velmora::test {
namespace {

// Drives three dialogs through their real controls: each test opens one through ShellRun, checks
// what it loaded, clicks options and buttons, then compares settings files, messages and output
// files byte for byte or as GBK text. A refused run leaves the window open, so the same pointer
// serves the next attempt, while a completed run ends the window and the QPointer turns null.
// Within a test the steps therefore build on each other, with the successful run last. Screenshots
// are saved only when VELMORA_SCREENSHOT_DIR is set.
void Shot(QWidget* w, const char* name) {
  const QString out = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
  if (!out.isEmpty()) w->window()->grab().save(out + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

TEST(SwapDialog, LoadApplyAndRun) {
  ShellRun run;
  QPointer<zh> w = run.open<zh>("mnuzbxxz", "zh");
  ASSERT_TRUE(w);
  // Six CRLF lines stand in the file before any click: station switch, start, end, layout word,
  // code exchange, parameter count.
  EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("zychange.dat"))), QByteArray("y\r\n0+000\r\n30+000\r\nccl\r\ny\r\n0\r\n"));
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_TRUE(w->Option1->isChecked());
  EXPECT_TRUE(w->Check1->isChecked());
  // The file holds a count of 0, but the ccl layout asks for none, so the box stays empty until a
  // layout that takes one is chosen.
  EXPECT_TRUE(w->Text1->text().isEmpty());
  EXPECT_EQ(w->Text3->text(), QStringLiteral("30+000"));
  Shot(w, "zh");
  w->Option5->click();
  EXPECT_EQ(w->Text1->text(), QStringLiteral("0"));
  w->Check1->setChecked(false);
  w->Command5->click();
  // Apply writes the count with a blank on each side, so " 0 " differs from the loaded "0" and
  // shows that the line was rewritten.
  EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("zychange.dat"))), QByteArray("y\r\n0+000\r\n30+000\r\ntxt\r\nn\r\n 0 \r\n"));

  // The mirror measures from the other end: offsets 0, 26, 55 become 55-55=0, 55-26=29 and
  // 55-0=55, with the elevations in reverse order. The second of three points stays second, so K
  // remains 2.
  WriteGbk(run.path(QStringLiteral("a.txt")), QStringLiteral("0+000,3,2,0,88.8,26,89.23,55,89.66\n"));
  w->Text5->setText(run.path(QStringLiteral("a.txt")));
  w->Text4->setText(run.path(QStringLiteral("a.txt")));
  w->Command1->click();
  EXPECT_EQ(run.messages().back(), QStringLiteral("成果数据左右转换|文件名重名,请改变保存文件名！"));
  w->Text4->setText(run.path(QStringLiteral("b.txt")));
  w->Command1->click();
  ShellRun::Settle();
  // No control may be reached through w after this point, since the window has gone.
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(ReadGbk(run.path(QStringLiteral("b.txt"))), QStringLiteral("0+000, 3 , 2 , 0,89.66, 29,89.23, 55,88.80\n"));
}

// Each layout's entry gives its word, the open and save dialogs' filters and whether a parameter
// count is asked for (the standard layout's records close with a keyword instead).
TEST(SwapDialog, LayoutEntries) {
  ShellRun run;
  QPointer<zh> w = run.open<zh>("mnuzbxxz", "zh");
  ASSERT_TRUE(w);
  const QString text = QStringLiteral("text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*");
  const QString csv = QStringLiteral("|excl files(*.csv)|*.csv");
  const struct {
    QRadioButton* option;
    const char* word;
    QString open, save;
    bool count;
  } cases[] = {
      {w->Option3, "ccl", QStringLiteral("ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|all files(*.*)|*.*"),
       QStringLiteral("ccl files(*.ccl)|*.ccl|all files(*.*)|*.*|text files(*.txt)|*.txt") + csv, false},
      {w->Option4, "cgh", QStringLiteral("cgh files(*.cgh)|*.cgh|text files(*.txt)|*.txt|all files(*.*)|*.*"),
       QStringLiteral("cgh files(*.cgh)|*.cgh|all files(*.*)|*.*|text files(*.txt)|*.txt") + csv, true},
      {w->Option5, "txt", text, text + csv, true},
      {w->Option6, "zdy", text, text + csv, true},
  };
  // All four layouts share one window, which works only because every Command1 click here is
  // refused; a completed run would close it and leave the option pointers dangling.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    c.option->click();
    EXPECT_EQ(w->InputFilter(), c.open);
    EXPECT_EQ(w->OutputFilter(), c.save);
    // The letter O makes this no number, so the layouts with a count must complain about it. For
    // ccl the input file that does not exist gives the run another reason to stop.
    w->Text1->setText(QStringLiteral("1O"));
    w->Text5->setText(run.path(QStringLiteral("missing.txt")));
    w->Text4->setText(run.path(QStringLiteral("out.txt")));
    w->Command1->click();
    // Comparing with c.count checks both directions: the message must appear where a count is
    // asked for and must be absent for ccl.
    EXPECT_EQ(run.messages().back().contains(QStringLiteral("参数个数应为 0 到 10 之间的整数")), c.count)
        << run.messages().back().toStdString();
    w->Text1->setText(QStringLiteral("2"));
    w->Command5->click();
    // Splitting at the line feed leaves the carriage return on each piece, hence the added '\r'.
    // value(3) gives an empty array for a short file, so the check fails instead of reading past
    // the end.
    EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("zychange.dat"))).split('\n').value(3), QByteArray(c.word) + '\r');
  }
}

TEST(RawSwapDialog, FormsAndRun) {
  ShellRun run;
  QPointer<yszy> w = run.open<yszy>("mnuyszy", "yszy");
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->Option3->isEnabled());
  Shot(w, "yszy");
  w->Option2->click();
  EXPECT_TRUE(w->Option3->isEnabled());
  w->Option3->click();
  w->Text4->clear();
  w->Command3->click();
  EXPECT_EQ(run.messages().back(), QStringLiteral("左右转换错误信息提示|没有输入终点桩号"));
  WriteGbk(run.path(QStringLiteral("a.txt")), QStringLiteral("0+000,90,-5,80,5,81p\n"));
  // The end equals the book's only station, so this also checks that a section lying exactly on
  // the end is swapped. Its distances change sign, -5 to 5 and 5 to -5, while 90, 80 and 81p stay
  // in place.
  w->Text4->setText(QStringLiteral("0+000"));
  w->Text1->setText(run.path(QStringLiteral("a.txt")));
  w->Text2->setText(run.path(QStringLiteral("b.txt")));
  w->Command3->click();
  ShellRun::Settle();
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(ReadGbk(run.path(QStringLiteral("b.txt"))), QStringLiteral("0+000,90, 5,80,-5,81p\n"));
}

TEST(MergeDialog, LoadRefusalsAndApply) {
  ShellRun run;
  QPointer<hbhdm> w = run.open<hbhdm>("mnuhbdm", "hbhdm");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->Check1->isChecked());
  EXPECT_TRUE(w->Check2->isChecked());
  EXPECT_TRUE(w->Check3->isChecked());
  EXPECT_EQ(w->Text1->text(), QStringLiteral("0+000"));
  EXPECT_EQ(w->Text2->text(), QStringLiteral("8+000"));
  EXPECT_TRUE(w->Text3->text().isEmpty());
  EXPECT_TRUE(w->Text4->isEnabled());
  EXPECT_TRUE(w->Option1->isChecked());
  EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("合并两个断面，在同一个中桩，不需进行距离改正"));
  Shot(w, "hbhdm");

  // Each `set` spoils one box just before the run. The lambdas capture nothing, as conversion to a
  // plain function pointer requires, so the window and the run come in as arguments. The "./s.ccl"
  // case needs a comparison of files, since the two path texts differ.
  struct Case {
    const char* what;
    void (*set)(hbhdm&, ShellRun&);
    QString message;
  } cases[] = {
      {"no start", [](hbhdm& h, ShellRun&) { h.Text1->clear(); }, QStringLiteral("横断面合并错误信息提示|没有输入起点桩号")},
      {"no main", [](hbhdm& h, ShellRun&) { h.Text6->clear(); }, QStringLiteral("横断面合并|第一断面数据文件名没有输入")},
      {"main is merged", [](hbhdm& h, ShellRun&) { h.Text8->setText(h.Text6->text()); },
       QStringLiteral("横断面合并|第一断面数据文件与合并数据文件名重复，请重新选择！")},
      {"sub is merged, another spelling",
       [](hbhdm& h, ShellRun& r) { h.Text8->setText(r.path(QStringLiteral("./s.ccl"))); },
       QStringLiteral("横断面合并|第二断面数据文件与合并数据文件名重复，请重新选择！")},
  };
  WriteGbk(run.path(QStringLiteral("m.ccl")), QStringLiteral("0+100,1,1,0,50,QWG,0,0\n"));
  WriteGbk(run.path(QStringLiteral("s.ccl")), QStringLiteral("0+100,1,1,0,49,QWG,0,0\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every box is filled again for each case; otherwise the fault set by the previous case would
    // remain and could give its message first.
    w->Text1->setText(QStringLiteral("0+000"));
    w->Text6->setText(run.path(QStringLiteral("m.ccl")));
    w->Text7->setText(run.path(QStringLiteral("s.ccl")));
    w->Text8->setText(run.path(QStringLiteral("out.ccl")));
    c.set(*w, run);
    w->Command1->click();
    EXPECT_EQ(run.messages().back(), c.message);
  }
  // Apply creates a missing settings file.
  RemoveSettingsFile(QStringLiteral("hdmhebing.dat"));
  w->Check3->setChecked(false);
  w->Option4->click();
  w->Command6->click();
  // The expected nine lines hold neither the stations nor the file names typed above.
  EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("hdmhebing.dat"))),
            QByteArray("y\r\n*.cgh\r\nn\r\n0\r\n0\r\n 1 \r\n 0 \r\n 0 \r\ny\r\n"));
  w->Check3->setChecked(true);
  w->Text6->setText(run.path(QStringLiteral("m.ccl")));
  w->Text7->setText(run.path(QStringLiteral("s.ccl")));
  // The last refused case left this box naming the second input file, so it needs a name of its
  // own before the merge can run.
  w->Text8->setText(run.path(QStringLiteral("out.ccl")));
  w->Option1->click();
  w->Command1->click();
  ShellRun::Settle();
  EXPECT_TRUE(w.isNull());
  // Both sections have a single point at 0. The merged one keeps the main file's 50 and drops the
  // second file's 49, so count and K are both 1.
  EXPECT_EQ(ReadGbk(run.path(QStringLiteral("out.ccl"))), QStringLiteral("0+100, 1 , 1 ,0,50.00,QWG,0,0\n"));
  // The same run also writes a .cgh file beside the merged one, with offsets to two decimals and
  // without the closing keyword and its values.
  EXPECT_EQ(ReadGbk(run.path(QStringLiteral("out.cgh"))), QStringLiteral("0+100, 1 , 1 ,0.00,50.00\n"));
}

// The two switches of zychange.dat as the window reads and writes them: the station form is standard
// only for "y", the code exchange is off only for "n"; Apply writes each back as "y" or "n".
TEST(SwapDialog, SwitchWordsBothWays) {
  const struct {
    const char* stations;
    const char* exchange;
    bool standard, exchangeCodes;
  } cases[] = {{"y", "y", true, true}, {"n", "n", false, false}, {"x", "x", false, true}};
  // The "x" case tells the two rules apart: an unknown word counts as non-standard for the
  // stations but as on for the code exchange, so Apply turns one into "n" and the other into "y".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stations);
    ShellRun run;
    // The file must be in place before the window opens, because the controls are checked straight
    // after opening. It is written with "\n" line ends.
    WriteGbk(run.settings(QStringLiteral("zychange.dat")),
             QStringLiteral("%1\n0+000\n30+000\nccl\n%2\n0\n").arg(QLatin1String(c.stations), QLatin1String(c.exchange)));
    QPointer<zh> w = run.open<zh>("mnuzbxxz", "zh");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Option1->isChecked(), c.standard);
    EXPECT_EQ(w->Check1->isChecked(), c.exchangeCodes);
    w->Text1->setText(QStringLiteral("0"));
    w->Command5->click();
    const QList<QByteArray> lines = ReadBytes(run.settings(QStringLiteral("zychange.dat"))).split('\n');
    EXPECT_EQ(lines.value(0), QByteArray(c.standard ? "y\r" : "n\r"));
    EXPECT_EQ(lines.value(4), QByteArray(c.exchangeCodes ? "y\r" : "n\r"));
  }
}

}  // namespace
}  // namespace velmora::test
