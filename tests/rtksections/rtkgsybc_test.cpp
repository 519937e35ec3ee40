// The one-step window, driven offscreen through its controls by name.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRadioButton>

#include <functional>

#include <gtest/gtest.h>

#include "platform/settings_file.h"
#include "fieldcalc/level_sections.h"
#include "rtksections/ui/rtkgsybc.h"
#include "rtksections/ui/rtkybc.h"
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
  ~Window() { Settle(); }
  RTKgsybc* open(const char* item = "mnuybc") {
    QAction* a = shell.mainWindow().findChild<QAction*>(QLatin1String(item));
    if (!a || !a->isEnabled()) return nullptr;
    a->trigger();
    return shell.windows().find<RTKgsybc>(QStringLiteral("RTKgsybc"));
  }
  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

QString SettingsText() { return ReadGbk(SettingsPath(RTKgsybc::SettingsFileName())); }

TEST(RtkGsybc, FirstLoadControlsAndSettings) {
  Window run;
  QPointer<RTKgsybc> w = run.open();
  ASSERT_TRUE(w);
  EXPECT_EQ(run.open("rtkgsybc"), w.data());  // the toolbar key opens the same window
  EXPECT_EQ(w->windowTitle(), "RTK横断面坐标数据改算常规格式一步成");
  EXPECT_EQ(SettingsText(), "nf\nmid\n 0 \n 1 \n 1000 \nccl\nheng\ny\ny\n0+000\nbukaolvDeep\n 10 \ny\n");
  const std::pair<const char*, const char*> captions[] = {
      {"Frame1", "源数据类型"}, {"Option1", "南方Cass(*.dat)"}, {"Option2", "名称待定"}, {"Frame2", "改算模式"},
      {"Option3", "从左侧开始直线"}, {"Option4", "从右侧开始直线"}, {"Option12", "从左侧开始折线"},
      {"Option13", "从右侧开始折线"}, {"Option5", "左右自动判读"}, {"Option20", "自中桩向两端"},
      {"Frame3", "标准横断面数据排列方式(*.CCL)"}, {"Option14", "数据横向排列"}, {"Option15", "数据竖向排列"},
      {"Frame4", "改算目标"}, {"Option16", "标准格式(*.ccl)"}, {"Option17", "点距高代(*.txt)"},
      {"Option18", "单一纵断(*.txt)"}, {"Option19", "名称待定"}, {"Frame5", "特性设置"}, {"Check1", "点位偏移进行改正"},
      {"Check2", "横断组必须含题头 n"}, {"Check3", "题头n代表零中桩"}, {"Check4", "名称待定"},
      {"Frame6", "点偏离基线需改正距离"}, {"Label3", "点偏离限角值（°）="}, {"Label1", "纵断起点桩号="},
      {"Frame7", "水深数据计算方式"}, {"Option31", "以各点自身高程独立计算"}, {"Option32", "水深代码保留到点距高代"},
      {"Option33", "不考虑水深数值代码"}, {"Option34", "自动判读各自断面水面高S"}, {"Label2", "加减高度限差(m)="},
      {"Frame8", "数据服务领域"}, {"Command1", "原始数据"}, {"Command2", "保存文件"}, {"Command3", "确 定"},
      {"Command5", "应 用"}, {"Command6", "帮 助"}, {"Command4", "退 出"}};
  for (const auto& [name, caption] : captions) {
    QWidget* c = w->findChild<QWidget*>(name);
    ASSERT_NE(c, nullptr) << name;
    const QVariant text = c->property("text").isValid() ? c->property("text") : c->property("title");
    EXPECT_EQ(text.toString(), QString(caption)) << name;
  }
  EXPECT_EQ(w->Combo1->count(), 20);
  EXPECT_EQ(w->Combo1->itemText(13), "广州州游公司横断面（*.hdm））");
  EXPECT_EQ(w->Combo1->currentText(), "常规横断面数据成果（*.cgh）");
  EXPECT_TRUE(w->Option1->isChecked());
  EXPECT_TRUE(w->Option20->isChecked());
  EXPECT_TRUE(w->Option16->isChecked());
  EXPECT_TRUE(w->Option14->isChecked());
  EXPECT_TRUE(w->Option33->isChecked());
  EXPECT_TRUE(w->Check1->isChecked() && w->Check2->isChecked() && w->Check3->isChecked());
  EXPECT_EQ(w->Text3->text(), "1");
  EXPECT_EQ(w->Text5->text(), "10");
  EXPECT_FALSE(w->Text4->isEnabled());
  EXPECT_EQ(w->StatusBar1->currentMessage(), " 当坐标文件中含两个以上断面时,每个断面必须有题头标记!");
  EXPECT_EQ(w->Boxes().category, "jsy");
  EXPECT_EQ(run.state.check.PreviewScaleH, 1000);

  // The category list: entries 14 to 16 all give the K file; a load shows a text of its own.
  for (int i : {14, 15, 16}) {
    w->Combo1->setCurrentIndex(i);  // the entry chosen, then its click
    w->Combo1_Click(i);
    EXPECT_EQ(w->Boxes().category, "JBYY-Kfuhao");
  }
  w->Combo1->setCurrentIndex(13);  // the entry chosen, then its click
  w->Combo1_Click(13);
  w->Option18->setChecked(true);
  w->Option18_Click();
  EXPECT_TRUE(w->Option33->isChecked());
  EXPECT_TRUE(w->Option3->isChecked());  // mid falls back to the straight mode from the left
  EXPECT_FALSE(w->Option14->isChecked() || w->Option15->isChecked() || w->Option20->isChecked());
  EXPECT_TRUE(w->Text4->isEnabled());
  w->Text4->setText("1+250");
  w->Check1->setChecked(false);
  w->Check1_Click();
  EXPECT_EQ(w->Text3->text(), "");
  w->Command5_Click();
  EXPECT_EQ(SettingsText(), "nf\nz_y_zhixian\n 13 \n 0 \n 1000 \nzd\nn\nn\ny\n1+250\nbukaolvDeep\n 10 \ny\n");
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_EQ(run.ui.messages()[0].text, "设置值已更新保存，以后将默认上述设置！");
  w->Command4_Click();
  Window::Settle();
  EXPECT_FALSE(w);
  // The next load shows the saved target zd with its start station, and entry 13's own text.
  RTKgsybc* again = run.open();
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->Option18->isChecked());
  EXPECT_EQ(again->Text4->text(), "1+250");
  EXPECT_EQ(again->Combo1->currentText(), "广州州游公司横断面（*.hdm）");
}

TEST(RtkGsybc, ProposedNames) {
  Window run;
  RTKgsybc* w = run.open();
  ASSERT_TRUE(w);
  w->InputChosen("D:\\RTK坐标\\河道坐标原始.dat");
  EXPECT_EQ(w->Text2->text(), "D:\\RTK坐标\\河道.ccl");
  {
    const auto made = MakeRtkOneStepJob(w->Boxes());
    ASSERT_TRUE(made) << made.refusal().text.toStdString();
    EXPECT_EQ(made.job().RtkNameText, "D:\\RTK坐标\\河道坐标原始(非定义代码).txt");
  }
  EXPECT_EQ(w->StatusBar1->currentMessage(), "一步成自动形成标准的*.ccl文件");
  w->Option17->setChecked(true);
  w->InputChosen("D:\\RTK\\河道坐标原始.dat");
  EXPECT_EQ(w->Text2->text(), "D:\\RTK\\河道(点距高代).txt");
  w->Option18->setChecked(true);
  w->InputChosen("D:\\RTK\\河道坐标原始.dat");
  EXPECT_EQ(w->Text2->text(), "D:\\RTK\\河道坐标原始(单纵断).txt");
  // An unknown extension still gives a name beside the input, never a bare or hidden one.
  w->Option16->setChecked(true);
  w->Text2->setText("keep");
  w->InputChosen("D:\\RTK\\a.xyz");
  EXPECT_EQ(w->Text2->text(), "D:\\RTK\\a.ccl");
}

TEST(RtkGsybc, OkRefusalsInOrder) {
  Window run;
  RTKgsybc* w = run.open();
  ASSERT_TRUE(w);
  const QString input = run.dir.path("in.txt");
  WriteGbk(input, "0+000,n,594010,5222600,100\n1,hz,594000,5222600,101\n2,hy,594020,5222600,101\n");
  struct Step {
    std::function<void()> change;
    const char* message;
  } steps[] = {
      {[] {}, "还没选择原始数据文件呢！"},
      // The limit boxes are read whole, before anything else is looked at.
      {[&] {
         w->Text1->setText(input);
         w->Text5->setText("1O");
       },
       "加减高度限差(m)不是数字：1O"},
      {[&] {
         w->Text5->setText("10");
         w->Text3->setText("5x");
       },
       "点偏离限角值（°）不是数字：5x"},
      {[&] {
         w->Text3->setText("1");
         w->Option16->setAutoExclusive(false);
         w->Option16->setChecked(false);
         w->Option16->setAutoExclusive(true);
       },
       "没有选择该算目标！"},
      {[&] {
         w->Option16->setChecked(true);
         w->Check2->setChecked(false);
       },
       "自中桩向两侧改算,每个横断面必须含题头字符“n”，请重新选择特性设置！"},
      {[&] {
         w->Check2->setChecked(true);
         w->Option17->setChecked(true);
         w->Combo1->setCurrentIndex(2);  // the entry chosen, then its click
         w->Combo1_Click(2);
       },
       "点距高代格式是过度文件，只能采用常规横断与大横断模式其一！"},
      {[&] {
         w->Option16->setChecked(true);
         w->Text2->setText("  ");
       },
       "还没输入保存文件名！"},
      {[&] {
         w->Text2->setText(run.dir.path("in.dat"));  // the KSS category file would be in.txt
         w->Combo1->setCurrentIndex(4);  // the entry chosen, then its click
         w->Combo1_Click(4);
       },
       "计算后数据存盘文件名与原始文件名重复，请重新选择！"},
  };
  size_t shown = 0;
  for (const Step& s : steps) {
    s.change();
    w->Command3_Click();
    ASSERT_EQ(run.ui.messages().size(), ++shown) << s.message;
    EXPECT_EQ(run.ui.messages().back().text, s.message);
    EXPECT_EQ(run.ui.messages().back().title, "RTK坐标数据处理错误提示！");
    EXPECT_EQ(run.ui.messages().back().icon, Icon::Critical);
  }
  EXPECT_FALSE(QFile::exists(run.dir.path("in.ccl")));
  // No water option.
  for (QRadioButton* o : {w->Option31, w->Option32, w->Option33, w->Option34}) {
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
  w->Text2->setText(run.dir.path("out.ccl"));
  w->Combo1->setCurrentIndex(0);  // the entry chosen, then its click
  w->Combo1_Click(0);
  w->Command3_Click();
  EXPECT_EQ(run.ui.messages().back().text, "没有选择水处理方式！");
  // Existing outputs: one question names them all (here main and category file); No keeps them,
  // Yes runs.
  w->Option33->setChecked(true);
  WriteGbk(run.dir.path("out.ccl"), "old\n");
  WriteGbk(run.dir.path("out.cgh"), "old\n");  // category jsy
  run.ui.answer(Answer::No);
  w->Command3_Click();
  EXPECT_EQ(run.ui.messages().back().title, "DERuda");
  EXPECT_TRUE(run.ui.messages().back().text.startsWith("文件名已经存在，是否覆盖现有文件？\r\n" +
                                                        QDir::toNativeSeparators(run.dir.path("out.ccl")) + "\r\n"))
      << run.ui.messages().back().text.toStdString();
  EXPECT_EQ(run.ui.messages().back().text.count("\r\n"), 2);
  EXPECT_EQ(w->StatusBar1->currentMessage(), "现保存的文件名已经存在，请另起保存的文件名！");
  EXPECT_EQ(ReadGbk(run.dir.path("out.ccl")), "old\n");
  run.ui.answer(Answer::Yes);
  w->Command3_Click();
  EXPECT_EQ(run.ui.messages().back().text, "成果数据自动存盘，共改算横断面个数 ： 1\r\r软件自动清除非定义编码个数： 0");
  EXPECT_EQ(ReadGbk(run.dir.path("out.ccl")),
            "0+000,3,2,0.0hz,101.00,10.0dx,100.00,20.0hy,101.00,RTK,5222600,594010\n");
  EXPECT_EQ(w->Text1->text(), "");
  EXPECT_EQ(w->StatusBar1->currentMessage(), "完成坐标改算 : " + input);
  // The report is named from the input at OK; the run leaves nothing of its job in the shared records.
  EXPECT_EQ(RtkReportName(input), run.dir.path("in(非定义代码).txt"));
  EXPECT_TRUE(run.state.rtk.RtkNameText.isEmpty());
}

// The limit a run took is the one 点位偏移进行改正 shows when ticked again: the window keeps it in its
// records, as the run keeps nothing of its job there.
TEST(RtkGsybc, TheLimitARunTookIsShownWhenTickedAgain) {
  Window run;
  RTKgsybc* w = run.open();
  ASSERT_TRUE(w);
  const QString input = run.dir.path("in.txt");
  WriteGbk(input, "0+000,n,594010,5222600,100\n1,hz,594000,5222600,101\n2,hy,594020,5222600,101\n");
  w->Text1->setText(input);
  w->Text2->setText(run.dir.path("out.ccl"));
  w->Check1->setChecked(true);
  w->Text3->setText("7.5");
  w->Command3_Click();
  ASSERT_FALSE(run.ui.messages().empty());
  EXPECT_TRUE(run.ui.messages().back().text.startsWith("成果数据自动存盘")) << run.ui.messages().back().text.toStdString();
  w->Check1->click();
  EXPECT_EQ(w->Text3->text(), "");
  w->Check1->click();
  EXPECT_EQ(w->Text3->text(), "7.5");
}

// The arrangement buttons (数据横向排列 heng, 数据竖向排列 shu) are stored by 应 用, shown again by the
// next load, and lay out the standard file the OK writes: a section in a row, or a point a line.
TEST(RtkGsybc, ArrangementStoredShownAndWritten) {
  const struct {
    const char* button;
    const char* word;
    const char* ccl;
  } cases[] = {
      {"Option14", "heng", "0+000,3,2,0.0hz,101.00,10.0dx,100.00,20.0hy,101.00,RTK,5222600,594010\n"},
      {"Option15", "shu", "0+000,3,2\n0.0hz,101.00\n10.0dx,100.00\n20.0hy,101.00\nRTK,5222600,594010\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    Window run;
    RTKgsybc* w = run.open();
    ASSERT_TRUE(w);
    w->findChild<QRadioButton*>(QLatin1String(c.button))->setChecked(true);
    w->Command5_Click();
    EXPECT_EQ(SettingsText().split(QLatin1Char('\n')).value(6), QLatin1String(c.word));
    w->Command4_Click();
    Window::Settle();
    RTKgsybc* again = run.open();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->findChild<QRadioButton*>(QLatin1String(c.button))->isChecked());
    const QString input = run.dir.path("in.txt");
    WriteGbk(input, "0+000,n,594010,5222600,100\n1,hz,594000,5222600,101\n2,hy,594020,5222600,101\n");
    again->Text1->setText(input);
    again->Text2->setText(run.dir.path("out.ccl"));
    again->Command3_Click();
    EXPECT_EQ(ReadGbk(run.dir.path("out.ccl")), QLatin1String(c.ccl)) << run.ui.messages().back().text.toStdString();
  }
}

// The three switches (点位偏移进行改正 line 8, 横断组必须含题头 n line 9, 题头n代表零中桩 line 13) are
// read at load and written back by 应 用 as they were; a word other than "y" clears its box.
TEST(RtkGsybc, SwitchesRoundTripThroughTheWindow) {
  const struct {
    const char* file;
    bool correction, headerMode, headerIsCentre;
    const char* saved;
  } cases[] = {
      {"nf\nmid\n 0 \n 0 \n 1000 \nccl\nshu\nn\nn\n\nbukaolvDeep\n 10 \nn\n", false, false, false,
       "nf\nmid\n 0 \n 0 \n 1000 \nccl\nshu\nn\nn\n\nbukaolvDeep\n 10 \nn\n"},
      {"nf\nmid\n 0 \n 2 \n 1000 \nccl\nheng\ny\nn\n\nbukaolvDeep\n 10 \ny\n", true, false, true,
       "nf\nmid\n 0 \n 2 \n 1000 \nccl\nheng\ny\nn\n\nbukaolvDeep\n 10 \ny\n"},
      {"nf\nmid\n 0 \n 0 \n 1000 \nccl\nheng\nyes\ny\n\nbukaolvDeep\n 10 \nN\n", false, true, false,
       "nf\nmid\n 0 \n 0 \n 1000 \nccl\nheng\nn\ny\n\nbukaolvDeep\n 10 \nn\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Window run;
    WriteGbk(SettingsPath(RTKgsybc::SettingsFileName()), QString::fromLatin1(c.file));
    RTKgsybc* w = run.open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Check1->isChecked(), c.correction);
    EXPECT_EQ(w->Check2->isChecked(), c.headerMode);
    EXPECT_EQ(w->Check3->isChecked(), c.headerIsCentre);
    w->Command5_Click();
    EXPECT_EQ(SettingsText().toStdString(), c.saved);
  }
}

// Each RTK window keeps the settings words it loaded: a source word none of its options shows is
// written back by its own 应 用, whatever word another RTK window loaded in the meantime (they once
// shared one field, so the extraction's "zhd" was saved into the one-step window's settings).
TEST(RtkGsybc, KeepsItsOwnSourceWordBesideTheExtractionWindow) {
  Window run;
  WriteGbk(SettingsPath(RTKgsybc::SettingsFileName()),
           "cass\nmid\n 0 \n 1 \n 1000 \nccl\nheng\ny\ny\n0+000\nbukaolvDeep\n 10 \ny\n");
  RTKgsybc* w = run.open();
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->Option1->isChecked());
  EXPECT_FALSE(w->Option2->isChecked());
  QAction* extraction = run.shell.mainWindow().findChild<QAction*>(QStringLiteral("rtkzygzbar1"));
  ASSERT_TRUE(extraction);
  extraction->trigger();  // its first load writes and reads its own defaults ("zhd")
  ASSERT_TRUE(run.shell.windows().find<Rtkybc>(QStringLiteral("Rtkybc")));
  w->Command5_Click();
  EXPECT_EQ(SettingsText().split(QLatin1Char('\n')).value(0), QLatin1String("cass"));
}

TEST(RtkGsybc, LineFormatStopUnloadsTheWindow) {
  Window run;
  QPointer<RTKgsybc> w = run.open();
  ASSERT_TRUE(w);
  const QString input = run.dir.path("bad.dat");
  WriteGbk(input, "0+000,n,594010,5222600\n");
  w->Text1->setText(input);
  w->Text2->setText(run.dir.path("bad.ccl"));
  w->Command3_Click();
  EXPECT_EQ(run.ui.messages().back().text, QStringLiteral("第四个逗号不存在。0+000,n,594010,5222600\r错误在文件 %1 第 1 行。").arg(input));
  Window::Settle();
  EXPECT_FALSE(w);
}

// The single profile's start box reads a station before the origin by its value ("0-050"), as the
// range boxes of the other tools do; a box that is no station is refused before anything is written.
TEST(RtkGsybc, ProfileStartBeforeTheOrigin) {
  Window run;
  RTKgsybc* w = run.open();
  ASSERT_TRUE(w);
  const QString input = run.dir.path("in.dat");
  WriteGbk(input, "0+000,n,594010,5222600,100\n1,hz,594000,5222600,101\n2,hy,594020,5222600,101\n");
  w->Option18->setChecked(true);
  w->Option18_Click();
  w->InputChosen(input);
  const QString profile = run.dir.path("in(单纵断).txt");
  ASSERT_EQ(w->Text2->text(), profile);
  for (const char* typed : {"100", "0+1O0"}) {
    w->Text4->setText(typed);
    w->Command3_Click();
    EXPECT_EQ(run.ui.messages().back().text, StationBoundMessage(true, typed));
    EXPECT_FALSE(QFile::exists(profile));
  }
  w->Text4->setText("0-050");
  w->Command3_Click();
  const QStringList lines = ReadGbk(profile).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << ReadGbk(profile).toStdString();
  EXPECT_TRUE(lines[0].startsWith("0-050.0")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("0-040.0")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith("0-030.0")) << lines[2].toStdString();
}

}  // namespace
}  // namespace velmora::test
