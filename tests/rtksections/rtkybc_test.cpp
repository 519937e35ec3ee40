// The extraction window, driven offscreen through its controls by name.
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <tuple>

#include <gtest/gtest.h>

#include "platform/settings_file.h"
#include "rtksections/ui/rtk_plan_canvas.h"
#include "rtksections/ui/rtkybc.h"
#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "app/window_list.h"

namespace velmora::test {
namespace {

// The fourth field is the same for all five points, so distances along the section are plain
// differences of the third: 594121.703 - 594117.433 = 4.27. The codes hz, dx and hy mark the
// first, middle and last points; p2 and p4 carry none.
const QString kFivePoints = QStringLiteral(
    "p1,hz,594117.433,5222637.426,118.38\n"
    "p2,,594121.703,5222637.426,118.01\n"
    "p3,dx,594126.383,5222637.426,117.72\n"
    "p4,,594131.033,5222637.426,117.54\n"
    "p5,hy,594136.483,5222637.426,117.18\n");

// Members are built in declaration order, so state and ui exist before the shell that is given
// them, and they outlive it on destruction. The destructor settles first, while all of them are
// still alive for any window whose deletion is pending.
struct Window {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  AppShell shell{state, ui, [] {}};
  Window() { shell.Main(); }
  ~Window() { Settle(); }
  // Goes through the menu action instead of constructing the window, so a missing or disabled
  // action gives null and the caller's ASSERT stops the test.
  Rtkybc* open() {
    QAction* a = shell.mainWindow().findChild<QAction*>(QStringLiteral("rtkzygzbar1"));
    if (!a || !a->isEnabled()) return nullptr;
    a->trigger();
    return shell.windows().find<Rtkybc>(QStringLiteral("Rtkybc"));
  }
  // Outside a running event loop, processEvents alone does not carry out deleteLater, so the
  // deferred deletes are sent explicitly first.
  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

TEST(Rtkybc, LoadsDefaultsAndReversedSourceWords) {
  Window run;
  // A QPointer turns null when the window is destroyed, which is how the test later sees that
  // Command4 really unloaded it.
  QPointer<Rtkybc> w = run.open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "RTK各横断面坐标数据\" 逐一提取\"改算为常规数据格式");
  // Opening the window is enough to write the default file. Its first word is "zhd", yet the
  // button shown is Option4 and the layout is Cass; saving with Option3 writes "nf", which loads
  // back as Zhd. The words must not be matched to the captions by their look.
  EXPECT_EQ(ReadGbk(SettingsPath(Rtkybc::SettingsFileName())), "zhd\nauto\n 1 \njsy\n 5 \n 1000 \nccl\nheng\n");
  EXPECT_TRUE(w->Option4->isChecked() && w->Option17->isChecked() && w->Option1->isChecked());
  EXPECT_TRUE(w->Option21->isChecked() && w->Option15->isChecked() && w->Option7->isChecked());
  EXPECT_EQ(w->Text3->text(), "5");
  EXPECT_EQ(w->Text4->text(), "1000");
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_FALSE(w->HScroll1->isEnabled());
  EXPECT_EQ(w->Boxes().layout, RtkCoordinateLayout::Cass);
  EXPECT_EQ(w->StatusBar1->currentMessage(), "多断面数据改算的成果保存在一个固定文件时，保存文件名第一次要注意修改！");
  const std::pair<const char*, const char*> captions[] = {
      {"Label1", "原始文件："}, {"Command1", "浏 览"}, {"Label2", "保存文件："}, {"Frame1", "保存断面形式"},
      {"Option1", "多断面在同一文件中"}, {"Option2", "每个独自形成文件"}, {"Frame2", "原始数据形式"},
      {"Option3", "中海达(*.ism)"}, {"Option4", "CASS(*.dat)"}, {"Frame3", "改算模式"}, {"Option5", "从左测量(直线）"},
      {"Option6", "从右测量(直线）"}, {"Option9", "从左测量(折线)"}, {"Option10", "从右测量(折线)"},
      {"Option17", "自动判读"}, {"Option18", "名称待定"}, {"Frame4", "服务于工程类别"}, {"Option21", "常规横断面(*.cgh)"},
      {"Option14", "河道大横断(*.cgh)"}, {"Option11", "公路院(*.cgl)"}, {"Option22", "广省水院横断(*.txt)"},
      {"Option19", "用户zdy"}, {"Frame6", "改算目标"}, {"Option15", "标准格式(*.ccl)"}, {"Option16", "点距高代(*.txt)"},
      {"Frame7", "数据排列方式"}, {"Option7", "标准(横*.ccl)"}, {"Option20", "标准(竖*.ccl)"}, {"Frame5", "点位判断"},
      {"Label3", "偏离限值(m)="}, {"Label4", "绘图比例 1："}, {"Command3", "确定计算"}, {"Command6", "应 用"},
      {"Command7", "重 绘"}, {"Command10", "清 屏"}, {"Command5", "预览1"}, {"Command9", "预览2"}, {"Command8", "帮 助"},
      {"Command4", "退 出"}};
  for (const auto& [name, caption] : captions) {
    QWidget* c = w->findChild<QWidget*>(name);
    ASSERT_NE(c, nullptr) << name;
    // Buttons and labels carry their caption in "text", group boxes in "title"; an invalid
    // property selects the second.
    const QVariant text = c->property("text").isValid() ? c->property("text") : c->property("title");
    EXPECT_EQ(text.toString(), QString(caption)) << name;
  }
  // ZHD and the point list saved: the next load selects them, with the cgh category in rows.
  w->Option3->setChecked(true);
  w->Option16->setChecked(true);
  w->Option11->setChecked(true);
  w->Command6_Click();
  // Only the first, fourth and seventh lines differ from the defaults, one for each button changed
  // above.
  EXPECT_EQ(ReadGbk(SettingsPath(Rtkybc::SettingsFileName())), "nf\nauto\n 1 \ncgl\n 5 \n 1000 \ndjgd\nheng\n");
  w->Command4_Click();
  Window::Settle();
  EXPECT_FALSE(w);
  Rtkybc* again = run.open();
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->Option3->isChecked());
  // The file holds "cgl" and "heng", but with the target "djgd" the load shows Option21 and
  // Option20, not the Option11 that was saved.
  EXPECT_TRUE(again->Option21->isChecked());
  EXPECT_TRUE(again->Option20->isChecked());
  EXPECT_EQ(again->Boxes().layout, RtkCoordinateLayout::Zhd);
}

TEST(Rtkybc, BrowseProposesOnceInAppendModeAndRuns) {
  Window run;
  Rtkybc* w = run.open();
  ASSERT_TRUE(w);
  const QString first = run.dir.path("0+100.dat");
  WriteGbk(first, kFivePoints);
  w->Option5->setChecked(true);
  // setChecked does not emit clicked, so the click handler is called by hand.
  w->ModeClick(w->Option5);
  w->InputChosen(first);
  EXPECT_EQ(w->Text2->text(), run.dir.path("0+100.ccl"));
  EXPECT_TRUE(w->Command3->isEnabled());
  EXPECT_EQ(run.state.rtk.ZeroCodeIndex, 1000);
  EXPECT_FALSE(w->Picture2->plot().items.empty());
  // A name unlike the proposed one lets the second browse show that it is kept; a fresh proposal
  // would end in 0+200.ccl.
  w->Text2->setText(run.dir.path("road.ccl"));
  w->Command3_Click();
  EXPECT_EQ(run.ui.messages().back().text, "共改算个数： 5");
  // The station comes from the input's file name. Then come 5 points and 3, the position of the dx
  // point, followed by distance with code and height for each point: p3 lies at 594126.383 -
  // 594117.433 = 8.95. The closing pair is p3's coordinates in swapped order.
  EXPECT_EQ(ReadGbk(run.dir.path("road.ccl")),
            "0+100,5,3,0.0hz,118.38,4.27,118.01,8.95dx,117.72,13.6,117.54,19.05hy,117.18,RTK,5222637.426,594126.383\n");
  EXPECT_EQ(w->Text1->text(), "");
  EXPECT_EQ(w->StatusBar1->currentMessage(), "刚改算完第  1 个断面，桩号为：0+100，请选择下一个断面坐标数据。");
  // The second browse keeps the name; the section is appended.
  const QString second = run.dir.path("0+200.dat");
  WriteGbk(second, kFivePoints);
  w->InputChosen(second);
  EXPECT_EQ(w->Text2->text(), run.dir.path("road.ccl"));
  w->Command3_Click();
  // The leading line break proves that another section stands before this one, so the file was
  // extended and not replaced.
  EXPECT_TRUE(ReadGbk(run.dir.path("road.ccl")).contains("\n0+200,5,3,"));
  // A typed path is read at OK as the browse reads it.
  const QString typed = run.dir.path("0+300.dat");
  WriteGbk(typed, kFivePoints);
  w->Text1->setText(typed);
  w->Command3_Click();
  EXPECT_TRUE(ReadGbk(run.dir.path("road.ccl")).contains("\n0+300,5,3,"));
}

// Each step mends what the previous refusal named, so the next check is reached; the order of the
// steps follows the order of the checks. The handlers are called directly, so a disabled OK button
// does not hold them back.
TEST(Rtkybc, OkRefusals) {
  Window run;
  Rtkybc* w = run.open();
  ASSERT_TRUE(w);
  // The lower-case y does no harm until Option5 is chosen, where it triggers the direction
  // refusal.
  const QString ypath = run.dir.path("0+350y.dat");
  WriteGbk(ypath, kFivePoints);
  w->Command3_Click();
  EXPECT_EQ(run.ui.messages().back().text, "原始文件名没有输入，请重新选择！");
  EXPECT_EQ(run.ui.messages().back().title, "deruda");
  w->Text1->setText(ypath);
  for (const QString& typed : {QString(), QString("  "), QString("/d/")}) {  // blanks or a folder alone name no file
    w->Text2->setText(typed);
    w->Command3_Click();
    EXPECT_EQ(run.ui.messages().back().text, "保存文件名没有输入，请重新选择！");
  }
  w->Text2->setText(ypath);
  w->Command3_Click();
  EXPECT_EQ(run.ui.messages().back().text, "计算后数据存盘文件名与原始文件名重复，请重新选择！");
  w->Text2->setText(run.dir.path("out.ccl"));
  w->Option5->setChecked(true);
  w->Command3_Click();
  EXPECT_EQ(run.ui.messages().back().text, "从左向右采点，文件名有 y 符号！");
  w->Option18->setChecked(true);
  w->Command3_Click();
  EXPECT_TRUE(run.ui.messages().back().text.contains("名称待定"));
  EXPECT_FALSE(QFile::exists(run.dir.path("out.ccl")));
  // Upper-case Y passes; auto mode skips the test.
  const QString upper = run.dir.path("0+350Y.dat");
  WriteGbk(upper, kFivePoints);
  w->Option5->setChecked(true);
  w->Text1->setText(upper);
  // The offset and the scale are read whole at OK and at 应 用: a typo is named, nothing is read,
  // written or saved.
  const QString settings = ReadGbk(SettingsPath(Rtkybc::SettingsFileName()));
  // Both typos begin with a valid number, so a reader that stopped at the first bad character
  // would accept 5 or 5 again.
  for (const auto& [box, typed, message] : {std::tuple{w->Text3, "5O", "偏离限值(m)不是数字：5O"},
                                            std::tuple{w->Text4, "5OOx", "绘图比例不是数字：5OOx"}}) {
    const QString kept = box->text();
    box->setText(typed);
    for (void (Rtkybc::*press)() : {&Rtkybc::Command3_Click, &Rtkybc::Command6_Click}) {
      (w->*press)();
      EXPECT_EQ(run.ui.messages().back().text, message);
      EXPECT_EQ(run.ui.messages().back().title, "deruda");
    }
    EXPECT_FALSE(QFile::exists(run.dir.path("out.ccl")));
    EXPECT_EQ(ReadGbk(SettingsPath(Rtkybc::SettingsFileName())), settings);
    // Restoring the text leaves one bad box at a time, and lets the run after the loop succeed.
    box->setText(kept);
  }
  // Nothing but the two boxes has changed since the refusals, so success here also shows that the
  // upper-case Y was accepted under Option5.
  w->Command3_Click();
  EXPECT_EQ(run.ui.messages().back().text, "共改算个数： 5");
  // A reading error disables the OK button.
  const QString bad = run.dir.path("bad.dat");
  WriteGbk(bad, "a,b,c\n");
  w->InputChosen(bad);
  EXPECT_EQ(run.ui.messages().back().text, QStringLiteral("第三个逗号不存在。a,b,c\r错误在文件 %1 第 1 行。").arg(bad));
  EXPECT_FALSE(w->Command3->isEnabled());
}

}  // namespace
}  // namespace velmora::test
