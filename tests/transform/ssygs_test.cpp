// The format conversion dialog offscreen, by its controls' names.
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QPointer>

#include <gtest/gtest.h>

#include "../resultcheck/window_support.h"
#include "transform/ui/ssygs.h"

namespace velmora::test {
namespace {

TEST(ConversionDialog, DefaultsAndApply) {
  ShellRun run;
  QPointer<ssygs> w = run.open<ssygs>("mnussy", "ssygs");
  ASSERT_TRUE(w);
  EXPECT_EQ(run.open<ssygs>("mnucclzqita", "ssygs"), w.data());
  EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("geshichange.dat"))),
            QByteArray("y\r\n0+000\r\n30+000\r\nccl\r\ncgh\r\n0\r\n"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("横断面数据成果格式改算"));
  EXPECT_TRUE(w->Option1->isChecked());
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_TRUE(w->Option6->isChecked());
  EXPECT_EQ(w->Text1->text(), QStringLiteral("0+000"));
  EXPECT_EQ(w->Text2->text(), QStringLiteral("30+000"));
  EXPECT_TRUE(w->Text5->text().isEmpty());

  w->Option10->click();
  w->Option12->click();
  w->Option2->click();
  EXPECT_EQ(w->Label1->text(), QStringLiteral("当前断面="));
  EXPECT_EQ(w->Text2->text(), QStringLiteral("300"));
  // The parameter count is read whole: "3abc" is named and nothing is saved, not saved as 3.
  w->Text5->setText(QStringLiteral("3abc"));
  w->Command5->click();
  EXPECT_EQ(run.messages().back(), QStringLiteral("Velmora|参数个数不是数字：3abc"));
  EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("geshichange.dat"))),
            QByteArray("y\r\n0+000\r\n30+000\r\nccl\r\ncgh\r\n0\r\n"));
  w->Text5->setText(QStringLiteral("3"));
  w->Command5->click();
  EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("geshichange.dat"))),
            QByteArray("n\r\n1\r\n300\r\nsxddouhao\r\nno\r\n 3 \r\n"));
  w->Command4->click();
  ShellRun::Settle();
  ssygs* again = run.open<ssygs>("mnussy", "ssygs");
  EXPECT_TRUE(again->Option10->isChecked());
  EXPECT_TRUE(again->Option12->isChecked());
  EXPECT_TRUE(again->Option2->isChecked());
  EXPECT_EQ(again->Text5->text(), QStringLiteral("3"));
}

// The output the job names: one known ending cut, then the target's (the arrangements add their mark
// and the source's word, a .hd written as .hd is marked as changed).
TEST(ConversionDialog, OutputNames) {
  struct Case {
    const char* source;  // the options' words
    const char* target;
    QString output, expected;
  } cases[] = {
      {"ccl", "hsy", QStringLiteral("a.CCL"), QStringLiteral("a.hsy")},
      {"nkyhd", "nkyhd", QStringLiteral("a.hd"), QStringLiteral("a(修改).hd")},
      {"ccl", "cgh", QStringLiteral("a.csv"), QStringLiteral("a.csv.cgh")},
      {"txt", "heng", QStringLiteral("a.txt"), QStringLiteral("a(横).txt")},
      {"txt", "shu", QStringLiteral("a.txt"), QStringLiteral("a(竖).txt")},
      {"nky", "djgd", QStringLiteral("a.HDM"), QStringLiteral("a(点距高代).txt")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    TempDir dir;
    ConversionBoxes b;
    b.RawFileName = dir.path(QStringLiteral("src.dat"));
    b.SaveFileName = dir.path(c.output);
    b.StartStationText = QStringLiteral("0+000");
    b.EndStationText = QStringLiteral("30+000");
    b.SourceLayoutCodeP = QString::fromLatin1(c.source);
    b.OutputFormatCode = QString::fromLatin1(c.target);
    const Made<ConversionJob> made = MakeConversionJob(b);
    ASSERT_TRUE(made) << made.refusal().text.toStdString();
    EXPECT_EQ(made.job().SaveFileName, dir.path(c.expected));
  }
}

TEST(ConversionDialog, RefusalsInOrder) {
  struct Case {
    const char* what;
    void (*set)(ssygs&, ShellRun&);
    QString message;
  } cases[] = {
      {"no source", [](ssygs& w, ShellRun&) { w.Text3->clear(); }, QStringLiteral("Velmora|原始文件名没有输入")},
      {"no end station", [](ssygs& w, ShellRun&) { w.Text2->clear(); }, QStringLiteral("Velmora|终点桩号没有输入")},
      {"no output", [](ssygs& w, ShellRun&) { w.Text4->setText(QStringLiteral("  ")); },
       QStringLiteral("Velmora|保存文件名没有输入")},
      {"placeholder source", [](ssygs& w, ShellRun&) { w.Option18->click(); },
       QStringLiteral("横断成果数据格式互转|请选择源数据格式（“竖向排列(多逗)”与“名称待定”尚不能转换）！")},
      {"multi-comma source", [](ssygs& w, ShellRun&) { w.Option12->click(); },
       QStringLiteral("横断成果数据格式互转|请选择源数据格式（“竖向排列(多逗)”与“名称待定”尚不能转换）！")},
      {"placeholder target", [](ssygs& w, ShellRun&) { w.Option26->click(); },
       QStringLiteral("横断成果数据格式互转|请选择转换格式（“*.cgh（保留参数）”与“名称待定”尚不能转换）！")},
      {"twice .ccl", [](ssygs& w, ShellRun& r) { w.Text4->setText(r.path(QStringLiteral("a.ccl.ccl"))); },
       QStringLiteral("改算为省水院格式|保存的文件名多次使用*.ccl")},
      {"output is the source",
       [](ssygs& w, ShellRun& r) { w.Text4->setText(r.path(QStringLiteral("sub/../src.cgh"))); },
       QStringLiteral("改算为省水院格式|计算后数据存盘文件名与原始文件名重复，请重新选择！")},
      {"hsy to hsy",
       [](ssygs& w, ShellRun&) {
         w.Option4->click();
         w.Option5->click();
       },
       QStringLiteral("横断成果数据格式互转|自定义成果格式互转无意义！")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellRun run;
    QDir().mkpath(run.path(QStringLiteral("sub")));
    WriteGbk(run.path(QStringLiteral("src.cgh")), QStringLiteral("0+100,1,1,0,90\n"));
    ssygs* w = run.open<ssygs>("mnussy", "ssygs");
    w->Option8->click();
    w->Option6->click();
    w->Text3->setText(run.path(QStringLiteral("src.cgh")));
    w->Text4->setText(run.path(QStringLiteral("out.txt")));
    c.set(*w, run);
    w->Command3->click();
    EXPECT_EQ(run.messages(), QStringList{c.message});
    EXPECT_EQ(QDir(run.path(QString())).entryList(QDir::Files), QStringList{QStringLiteral("src.cgh")});
  }
}

TEST(ConversionDialog, OverwriteQuestionAndRun) {
  ShellRun run;
  WriteGbk(run.path(QStringLiteral("src.cgh")), QStringLiteral("0+100,2,1,0,90,5,91\n"));
  WriteGbk(run.path(QStringLiteral("src.hsy")), QStringLiteral("old\n"));
  ssygs* w = run.open<ssygs>("mnussy", "ssygs");
  w->Option8->click();
  w->Option5->click();
  w->Text3->setText(run.path(QStringLiteral("src.cgh")));
  w->Text4->setText(run.path(QStringLiteral("src.cgh")));
  run.ui.answer(Answer::No);
  w->Command3->click();
  // The question names the file it would replace.
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("DERuda|文件名已经存在，是否覆盖现有文件？\r\n") +
                                        QDir::toNativeSeparators(run.path(QStringLiteral("src.hsy")))});
  EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("现保存的文件名已经存在，请另起保存的文件名！"));
  EXPECT_EQ(ReadGbk(run.path(QStringLiteral("src.hsy"))), QStringLiteral("old\n"));
  run.ui.answer(Answer::Yes);
  w->Command3->click();
  EXPECT_FALSE(w->StatusBar1->currentMessage().contains(QStringLiteral("覆盖了")));  // the run says what it wrote
  EXPECT_EQ(ReadGbk(run.path(QStringLiteral("src.hsy"))), QStringLiteral("0+100, 2 , 1 ,0.0,90.00,5.0,91.00\n"));
  EXPECT_TRUE(run.messages().back().startsWith(QStringLiteral("格式转换结束!|")));
  EXPECT_TRUE(w->Text3->text().isEmpty());
  const QString out = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
  if (!out.isEmpty()) w->window()->grab().save(out + QStringLiteral("/ssygs.png"));
}

}  // namespace
}  // namespace velmora::test
