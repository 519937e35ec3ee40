// The code-list conversion window, driven offscreen through its controls by name.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/settings_file.h"
#include "rtkcheck/ui/gswqz.h"
#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "app/window_list.h"

namespace velmora::test {
namespace {

struct Window {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  AppShell shell{state, ui, [] {}};
  Window() { shell.Main(); }
  ~Window() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  gswqz* open(const char* item) {
    QAction* a = shell.mainWindow().findChild<QAction*>(QLatin1String(item));
    if (!a || !a->isEnabled()) return nullptr;
    a->trigger();
    return shell.windows().find<gswqz>(QStringLiteral("gswqz"));
  }
};

TEST(Gswqz, LoadNamesAndRun) {
  Window run;
  gswqz* w = run.open("mnuddjgsbz");
  ASSERT_TRUE(w);
  EXPECT_EQ(run.open("RTKzygs"), w);
  EXPECT_EQ(w->windowTitle(), "将点号、距离、高程、代码数据改为标准横断数据成果形式（RTK第二步）");
  EXPECT_EQ(ReadGbk(SettingsPath(gswqz::SettingsFileName())), " 2 \n 0 \nbukaolvDeep\n 10 \n");
  EXPECT_TRUE(w->Option2->isChecked());
  EXPECT_TRUE(w->Option21->isChecked());
  EXPECT_EQ(w->Text3->text(), "10");
  EXPECT_EQ(w->Combo1->count(), 20);
  EXPECT_EQ(w->StatusBar1->currentMessage(), "  零点代码处必须有 dx 代码 ，一步成界面会自动生成！");
  // Proposed names.
  w->InputChosen("/d/road(点距高代).txt");
  EXPECT_EQ(w->Text2->text(), "/d/road.ccl");
  EXPECT_EQ(MakeRtkConversionJob(w->Boxes()).job().RtkNameText, "/d/road(非定义代码).txt");
  w->InputChosen("/d/road.csv");
  EXPECT_EQ(w->Text2->text(), "/d/road.csv.ccl");
  // guding: the first browse fixes the output.
  w->Option1->setChecked(true);
  w->InputChosen("/d/a.txt");
  EXPECT_EQ(w->Text2->text(), "/d/a.ccl");
  EXPECT_EQ(run.state.rtk.ZeroCodeIndex, 10000);
  w->InputChosen("/d/b.txt");
  EXPECT_EQ(w->Text2->text(), "/d/a.ccl");
  EXPECT_EQ(MakeRtkConversionJob(w->Boxes()).job().RtkNameText, "/d/b(非定义代码).txt");
  // Apply writes the four lines; a limit that is no number ("abc", "1O") is named and nothing is
  // saved, at Apply and at OK alike (before the list is read); a blank limit is 0.
  // The entry chosen as a user chooses it: the box at the entry, then its click.
  w->Combo1->setCurrentIndex(15);
  w->Combo1_Click(15);
  w->Option20->setChecked(true);
  for (const char* typed : {"abc", "1O", "0.5x"}) {
    w->Text3->setText(typed);
    w->Command6_Click();
    EXPECT_EQ(run.ui.messages().back().text, QString("加减高度差值（m）不是数字：") + typed);
    EXPECT_EQ(ReadGbk(SettingsPath(gswqz::SettingsFileName())), " 2 \n 0 \nbukaolvDeep\n 10 \n");
    w->Text1->setText(run.dir.path("none.txt"));
    w->Text2->setText(run.dir.path("none.ccl"));
    w->Command2_Click();
    EXPECT_EQ(run.ui.messages().back().text, QString("加减高度差值（m）不是数字：") + typed);
    EXPECT_EQ(run.ui.messages().back().title, "数据计算");
  }
  EXPECT_FALSE(QFile::exists(run.dir.path("none.ccl")));
  w->Text3->setText("");
  w->Command6_Click();
  EXPECT_EQ(ReadGbk(SettingsPath(gswqz::SettingsFileName())), " 1 \n 15 \nzhijieJS\n 0 \n");
  EXPECT_EQ(w->Boxes().category, "JBYY-kongge");
  // A danyi run with an existing output: the overwrite question, then the run.
  w->Option2->setChecked(true);
  w->Option21->setChecked(true);
  w->Combo1->setCurrentIndex(2);
  w->Combo1_Click(2);
  const QString list = run.dir.path("road(点距高代).txt");
  WriteGbk(list, "0+000\n1,-10,101,hz\n2,0,100,dx\n3,6.5,99.5,\n");
  w->InputChosen(list);
  WriteGbk(run.dir.path("road.ccl"), "old\n");
  run.ui.answer(Answer::Yes);
  w->Command2_Click();
  EXPECT_EQ(run.ui.messages()[run.ui.messages().size() - 2].title, "改为标准横断数据成果形式（RTK第二步）");
  EXPECT_EQ(ReadGbk(run.dir.path("road.ccl")), "0+000,3,2,0.0hz,101.00,10.0dx,100.00,16.50,99.50,\n");
  EXPECT_EQ(ReadGbk(run.dir.path("road.hsy")), "0+000, 3 , 2 ,-10.00,101.00,0.00,100.00,6.50,99.50\n");
  EXPECT_EQ(w->StatusBar1->currentMessage(), "已生成：" + run.dir.path("road.ccl"));
  EXPECT_EQ(w->Text1->text(), "");
  EXPECT_EQ(w->Text2->text(), "");
  // Refusals: no input; input and output alike.
  w->Command2_Click();
  EXPECT_EQ(run.ui.messages().back().text, "原始文件名没有输入！");
  w->Text1->setText(list);
  w->Text2->setText(list);
  w->Command2_Click();
  EXPECT_EQ(run.ui.messages().back().text, "计算后数据存盘文件名与原始文件名重复，请重新选择！");
  EXPECT_EQ(run.ui.messages().back().title, "数据计算");
  // An empty output name (blanks, or a folder alone) is refused at OK: no hidden ".ccl" is written.
  for (const QString& typed : {QString(), QString("  "), run.dir.path("sub/")}) {
    w->Text1->setText(list);
    w->Text2->setText(typed);
    w->Command2_Click();
    EXPECT_EQ(run.ui.messages().back().text, "还没输入保存文件名！");
  }
  EXPECT_FALSE(QFile::exists(run.dir.path(".ccl")));
  EXPECT_FALSE(QFile::exists(run.dir.path("sub/.ccl")));
  // The one question names every file the run replaces (main, category, report).
  const QString report = run.dir.path("road(非定义代码).txt");
  WriteGbk(report, "old\n");
  w->Text1->setText(list);
  w->Text2->setText(run.dir.path("road.ccl"));
  run.ui.answer(Answer::No);
  w->Command2_Click();
  EXPECT_EQ(run.ui.messages().back().text, "文件名已经存在，是否覆盖现有文件？\r\n" + QDir::toNativeSeparators(run.dir.path("road.ccl")) +
                                              "\r\n" + QDir::toNativeSeparators(run.dir.path("road.hsy")) + "\r\n" +
                                              QDir::toNativeSeparators(report));
}

}  // namespace
}  // namespace velmora::test
