// What the transformation dialogs refuse at OK: each refusal is its own message, the dialog stays
// open with its entries, and nothing is written.
#include <QDir>
#include <QPointer>

#include <gtest/gtest.h>

#include "../resultcheck/window_support.h"
#include "transform/ui/hbhdm.h"
#include "transform/ui/hdgczj.h"
#include "transform/ui/ssygs.h"
#include "transform/ui/yszy.h"
#include "transform/ui/zh.h"

namespace velmora::test {
namespace {

// Lists plain files only, in QDir's default name order, so the expected lists below must be in
// that order too: "m.ccl" comes before "m2.ccl".
QStringList FilesIn(const ShellRun& run) { return QDir(run.path(QString())).entryList(QDir::Files); }

// Each row spoils one entry of an otherwise filled dialog and presses OK. One window serves all
// the rows, so the loop has to refill the entries and count the messages already shown.
TEST(DialogRefusals, ResultSwap) {
  struct Case {
    const char* what;
    // A plain function pointer takes only lambdas without captures. The run is therefore passed
    // in, which the "input missing" row needs for a path in the run's folder.
    void (*set)(zh&, ShellRun&);
    // Title and text joined by "|". A "%1" stands for the input path, which is known only once the
    // run has its folder.
    QString message;
  } cases[] = {
      {"no input", [](zh& w, ShellRun&) { w.Text5->clear(); }, QStringLiteral("数据转换|原始文件名没有输入")},
      {"no output", [](zh& w, ShellRun&) { w.Text4->setText(QStringLiteral(" ")); },
       QStringLiteral("数据转换|保存文件名没有输入")},
      {"no end station", [](zh& w, ShellRun&) { w.Text3->clear(); }, QStringLiteral("数据转换|终点桩号没有输入")},
      {"no section count",
       [](zh& w, ShellRun&) {
         // The switch comes before the clearing, so the box is empty at OK whatever the click
         // leaves in it. The same empty Text3 is reported as a missing end station with Option1
         // and as a missing section count with Option2.
         w.Option2->click();
         w.Text3->clear();
       },
       QStringLiteral("数据转换|断面总数没有输入")},
      {"parameter count not whole", [](zh& w, ShellRun&) { w.Text1->setText(QStringLiteral("2.5")); },
       QStringLiteral("数据左右转换错误提示|参数个数应为 0 到 10 之间的整数，请重新输入！")},
      {"parameter count above 10", [](zh& w, ShellRun&) { w.Text1->setText(QStringLiteral("11")); },
       QStringLiteral("数据左右转换错误提示|参数个数应为 0 到 10 之间的整数，请重新输入！")},
      // A typo is no count: not the 1 its leading digit gives.
      {"parameter count with a letter O", [](zh& w, ShellRun&) { w.Text1->setText(QStringLiteral("1O")); },
       QStringLiteral("数据左右转换错误提示|参数个数应为 0 到 10 之间的整数，请重新输入！")},
      {"input missing", [](zh& w, ShellRun& r) { w.Text5->setText(r.path(QStringLiteral("none.cgh"))); },
       QStringLiteral("数据左右转换错误提示|无法打开文件：%1")},
  };
  ShellRun run;
  WriteGbk(run.path(QStringLiteral("a.cgh")), QStringLiteral("0+000,2,1,0,88.8,26,89.23\n"));
  QPointer<zh> w = run.open<zh>("mnuzbxxz", "zh");
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The row before has altered this same window, so the options, the count and both paths are
    // put back before set() spoils one of them.
    w->Option1->click();
    w->Option4->click();
    w->Text1->setText(QStringLiteral("0"));
    w->Text5->setText(run.path(QStringLiteral("a.cgh")));
    w->Text4->setText(run.path(QStringLiteral("b.cgh")));
    c.set(*w, run);
    // Taken after set() and before OK: these are the entries the refusal must leave as they are,
    // and box5 also fills the "%1" of the message.
    const QString box1 = w->Text1->text(), box5 = w->Text5->text();
    // The run keeps the messages of the earlier rows. In the third row two are already there, so
    // mid(2) leaves just the one this click adds.
    const qsizetype shown = run.messages().size();
    w->Command1->click();
    ShellRun::Settle();
    // A QPointer turns null when its dialog is destroyed, so a dialog that closed and was deleted
    // stops the test here instead of being used below.
    ASSERT_FALSE(w.isNull());
    // Comparing with a list of one also fails on a second message. arg() is called only where
    // there is a "%1", since Qt warns when the marker is absent.
    EXPECT_EQ(run.messages().mid(shown),
              QStringList{c.message.contains(QLatin1String("%1")) ? c.message.arg(box5) : c.message});
    EXPECT_EQ(w->Text1->text(), box1);
    EXPECT_EQ(w->Text5->text(), box5);
    // Neither the output b.cgh nor the absent none.cgh may have been created by the refused run.
    EXPECT_EQ(FilesIn(run), QStringList{QStringLiteral("a.cgh")});
  }
}

TEST(DialogRefusals, RawSwap) {
  struct Case {
    const char* what;
    void (*set)(yszy&, ShellRun&);
    QString message;
  } cases[] = {
      {"no input", [](yszy& w, ShellRun&) { w.Text1->clear(); }, QStringLiteral("左右转换错误信息提示|原始文件名没有输入")},
      {"no output", [](yszy& w, ShellRun&) { w.Text2->clear(); }, QStringLiteral("左右转换错误信息提示|保存文件名没有输入")},
      {"input missing", [](yszy& w, ShellRun& r) { w.Text1->setText(r.path(QStringLiteral("none.txt"))); },
       QStringLiteral("左右转换错误信息提示|无法打开文件：%1")},
  };
  ShellRun run;
  WriteGbk(run.path(QStringLiteral("a.txt")), QStringLiteral("0+000,90,-5,80,5,81p\n"));
  QPointer<yszy> w = run.open<yszy>("mnuyszy", "yszy");
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->Text1->setText(run.path(QStringLiteral("a.txt")));
    w->Text2->setText(run.path(QStringLiteral("b.txt")));
    // Has to follow the two setText calls, which would otherwise overwrite the entry this row
    // spoils.
    c.set(*w, run);
    const qsizetype shown = run.messages().size();
    w->Command3->click();
    ShellRun::Settle();
    ASSERT_FALSE(w.isNull());
    // Text1 is read after the click here, so in the "input missing" row a box changed by the
    // refusal would no longer match the path in the message.
    EXPECT_EQ(run.messages().mid(shown),
              QStringList{c.message.contains(QLatin1String("%1")) ? c.message.arg(w->Text1->text()) : c.message});
    EXPECT_EQ(FilesIn(run), QStringList{QStringLiteral("a.txt")});
  }
}

// Two refusals in turn in one window: first the second input is absent, then that is put right and
// the merge mode is taken away.
TEST(DialogRefusals, Merge) {
  ShellRun run;
  WriteGbk(run.path(QStringLiteral("m.ccl")), QStringLiteral("0+100,1,1,0,50,QWG,0,0\n"));
  QPointer<hbhdm> w = run.open<hbhdm>("mnuhbdm", "hbhdm");
  ASSERT_TRUE(w);
  w->Text6->setText(run.path(QStringLiteral("m.ccl")));
  // Only this path has no file behind it, so the message must name Text7's file and not Text6's.
  w->Text7->setText(run.path(QStringLiteral("none.ccl")));
  w->Text8->setText(run.path(QStringLiteral("out.ccl")));
  w->Command1->click();
  ShellRun::Settle();
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("横断面合并|无法打开文件：") + w->Text7->text()});

  // No merge mode chosen (a settings file with a mode the dialog does not offer).
  w->Text7->setText(run.path(QStringLiteral("m2.ccl")));
  // With the second input now on disk, the missing mode is the only thing left to refuse.
  WriteGbk(run.path(QStringLiteral("m2.ccl")), QStringLiteral("0+100,1,1,0,49,QWG,0,0\n"));
  // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so the
  // exclusivity is lifted first. Without this the mode would stay chosen and the merge would run.
  w->Option1->setAutoExclusive(false);
  w->Option1->setChecked(false);
  w->Command1->click();
  ShellRun::Settle();
  ASSERT_FALSE(w.isNull());
  // back() because the refusal of the first click is still in the list.
  EXPECT_EQ(run.messages().back(), QStringLiteral("横断面合并|请选择合并方式！"));
  EXPECT_EQ(FilesIn(run), (QStringList{QStringLiteral("m.ccl"), QStringLiteral("m2.ccl")}));
}

TEST(DialogRefusals, ElevationShift) {
  struct Case {
    const char* what;
    void (*set)(hdgczj&);
    QString message;
  } cases[] = {
      {"no output", [](hdgczj& w) { w.Text5->clear(); }, QStringLiteral("横断面高程数据改算|保存文件名没有输入")},
      {"no end station", [](hdgczj& w) { w.Text2->clear(); }, QStringLiteral("横断面高程数据改算|终点桩号没有输入")},
      // A typed box is read whole: "0.5x" would otherwise shift every elevation by 0.5.
      {"shift value with a stray letter",
       [](hdgczj& w) {
         // This row chooses Option2 before it types the shift value; the others keep the choice
         // the dialog opens with.
         w.Option2->click();
         w.Text6->setText(QStringLiteral("0.5x"));
       },
       QStringLiteral("横断面高程数据改算|高程改正值不是数字：0.5x")},
      {"parameter count with a letter O", [](hdgczj& w) { w.Text3->setText(QStringLiteral("1O")); },
       QStringLiteral("横断面高程数据改算|参数个数不是数字：1O")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row has its own run and window, so nothing needs resetting and the whole message list
    // can be compared, unlike in the swap tests.
    ShellRun run;
    WriteGbk(run.path(QStringLiteral("a.ccl")), QStringLiteral("0+000,1,1,0,95.55,QWG,0,0\n"));
    hdgczj* w = run.open<hdgczj>("mnugczj", "hdgczj");
    ASSERT_TRUE(w);
    w->Text4->setText(run.path(QStringLiteral("a.ccl")));
    w->Text5->setText(run.path(QStringLiteral("b.ccl")));
    c.set(*w);
    w->Command1->click();
    EXPECT_EQ(run.messages(), QStringList{c.message});
    EXPECT_EQ(w->Text4->text(), run.path(QStringLiteral("a.ccl")));
    EXPECT_EQ(FilesIn(run), QStringList{QStringLiteral("a.ccl")});
  }
}

// The merge's and the conversion's count boxes are read whole: a typo is named before any file is
// opened, never read as its leading digits.
TEST(DialogRefusals, TypedCountsReadWhole) {
  {
    ShellRun run;
    WriteGbk(run.path(QStringLiteral("m.ccl")), QStringLiteral("0+100,1,1,0,50,QWG,0,0\n"));
    // Both inputs exist and are well formed, so the only thing to refuse is the count typed below.
    WriteGbk(run.path(QStringLiteral("m2.ccl")), QStringLiteral("0+100,1,1,0,49,QWG,0,0\n"));
    QPointer<hbhdm> w = run.open<hbhdm>("mnuhbdm", "hbhdm");
    ASSERT_TRUE(w);
    w->Text6->setText(run.path(QStringLiteral("m.ccl")));
    w->Text7->setText(run.path(QStringLiteral("m2.ccl")));
    w->Text8->setText(run.path(QStringLiteral("out.ccl")));
    // The rows point at the window's own boxes, so the table can be built only after the dialog is
    // open. "1e400" is well formed but beyond the largest double, about 1.8e308, and is refused as
    // no number.
    const struct {
      QLineEdit* box;
      const char* text;
      QString message;
    } cases[] = {{w->Text3, "2O", QStringLiteral("Velmora|合并个数不是数字：2O")},
                 {w->Text4, "3x", QStringLiteral("Velmora|第一个文件参数不是数字：3x")},
                 {w->Text5, "1e400", QStringLiteral("Velmora|第二个文件参数不是数字：1e400")}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      // The box's opening text is put back at the end of the round. Otherwise "2O" would still be
      // in Text3 when the Text4 row is tried, and two boxes would be wrong at once.
      const QString kept = c.box->text();
      c.box->setText(QString::fromLatin1(c.text));
      const qsizetype shown = run.messages().size();
      w->Command1->click();
      ShellRun::Settle();
      ASSERT_FALSE(w.isNull());
      EXPECT_EQ(run.messages().mid(shown), QStringList{c.message});
      EXPECT_EQ(FilesIn(run), (QStringList{QStringLiteral("m.ccl"), QStringLiteral("m2.ccl")}));
      c.box->setText(kept);
    }
  }
  {
    // The conversion dialog gets a run of its own, so its message list starts empty and is
    // compared whole.
    ShellRun run;
    WriteGbk(run.path(QStringLiteral("src.cgh")), QStringLiteral("0+100,1,1,0,90\n0+200,1,1,0,91\n"));
    ssygs* w = run.open<ssygs>("mnussy", "ssygs");
    ASSERT_TRUE(w);
    w->Option8->click();
    w->Option6->click();
    w->Text3->setText(run.path(QStringLiteral("src.cgh")));
    w->Text4->setText(run.path(QStringLiteral("out.txt")));
    w->Text5->setText(QStringLiteral("3x"));
    w->Command3->click();
    EXPECT_EQ(run.messages(), QStringList{QStringLiteral("Velmora|参数个数不是数字：3x")});
    EXPECT_EQ(FilesIn(run), QStringList{QStringLiteral("src.cgh")});
  }
}

// With numbered sections the end box holds their number, which the run needs as much as an end
// station.
TEST(DialogRefusals, ConversionSectionCount) {
  ShellRun run;
  WriteGbk(run.path(QStringLiteral("src.cgh")), QStringLiteral("0+100,1,1,0,90\n0+200,1,1,0,91\n"));
  ssygs* w = run.open<ssygs>("mnussy", "ssygs");
  ASSERT_TRUE(w);
  w->Option8->click();
  w->Option6->click();
  // Chooses numbered sections before the end box is cleared, so the empty box is reported as a
  // missing section count.
  w->Option2->click();
  w->Text2->clear();
  w->Text3->setText(run.path(QStringLiteral("src.cgh")));
  w->Text4->setText(run.path(QStringLiteral("out.txt")));
  w->Command3->click();
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("Velmora|断面总数没有输入")});
  // The refusal leaves the source path in its box, and the folder still holds the source alone:
  // out.txt was not created.
  EXPECT_EQ(w->Text3->text(), run.path(QStringLiteral("src.cgh")));
  EXPECT_EQ(FilesIn(run), QStringList{QStringLiteral("src.cgh")});
}

}  // namespace
}  // namespace velmora::test
