/*
 * Drives the TUzdline dialog through its widgets and checks what it loads, refuses, hands to its
 * run and writes to its settings. The Dialog fixture supplies a temporary folder, a scripted Ui
 * that collects messages and, by default, a driver that records the job in place of running it.
 * Tests press the buttons and then compare calls, messages() and settings(). The last case keeps
 * the real run and looks for its output.
 */
#include "alignment/ui/TUzdline.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/settings_file.h"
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

// registry is built from ui, so ui is declared first. The destructor drops the window and lets
// things settle while registry, ui and state still exist.
struct Dialog {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  std::unique_ptr<TUzdline> w;
  std::vector<LandOccupationJob> calls;

  // The settings file must be in place before the window is built, as the dialog loads it during
  // construction. Null settings leave it to write its defaults; record = false keeps its own run.
  explicit Dialog(const char* settings = nullptr, bool record = true) {
    RegisterWindows(registry, state);
    EnsureSettingsDir();
    if (settings) test::WriteGbk(dir.settingsDir() + u"/TDzhandiLinefile.dat"_qs, QString::fromUtf8(settings));
    w = std::make_unique<TUzdline>(AppContext{state, ui, registry});
    if (record) w->setDriver([this](const LandOccupationJob& job, AlignmentState, Ui&, AlignmentPort&) { calls.push_back(job); });
  }
  ~Dialog() {
    w.reset();
    test::Settle();
  }
  QString settings() const { return test::ReadGbk(dir.settingsDir() + u"/TDzhandiLinefile.dat"_qs); }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : ui.messages()) out << m.title + QLatin1Char('|') + m.text;
    return out;
  }
  QString input() {
    const QString name = dir.path(u"x.csv"_qs);
    test::WriteGbk(name, u"A,,0,0,0,10,20\nB,,0,100,0,10,20\n"_qs);
    w->InputFileChosen(name);
    return name;
  }
};

TEST(TUzdline, LoadsItsSettings) {
  {
    Dialog d;
    EXPECT_EQ(d.w->windowTitle(), u"自动绘制土地占地线、生成边线坐标"_qs);
    EXPECT_EQ(d.settings(), u"hanS1S2\nxiangduiquankuan\ntwoDXtwo\nn\nn\n"_qs);
    EXPECT_TRUE(d.w->Option1->isChecked());
    EXPECT_TRUE(d.w->Option11->isChecked());
    EXPECT_TRUE(d.w->Option6->isChecked());
    EXPECT_TRUE(d.w->statusText().startsWith(u"多为设计提供"_qs));
    // The result of save is not checked, so the test does not depend on /tmp.
    d.w->grab().toImage().save(u"/tmp/TUzdline.png"_qs);
  }
  {  // unknown codes leave their groups without a selection and the codes in the fields
    Dialog d("hanXX\nbankuan\nzzz\nn\nn\n");
    EXPECT_FALSE(d.w->Option1->isChecked());
    EXPECT_FALSE(d.w->Option2->isChecked());
    EXPECT_TRUE(d.w->Option12->isChecked());
    EXPECT_FALSE(d.w->Option6->isChecked());
    EXPECT_EQ(d.w->boxes().LandInputLayoutCode, u"hanXX"_qs);
    // OK refuses without a drawing mode, naming the group
    d.input();
    // Mode and layout are both unknown here; the mode is refused first, with a single message.
    d.w->Command3_Click();
    ASSERT_EQ(d.ui.messages().size(), 1u);
    EXPECT_TRUE(d.ui.messages()[0].text.contains(u"保存格式"));
    EXPECT_TRUE(d.calls.empty());
    // with a mode, the layout word is refused naming it
    d.w->Option6->setChecked(true);
    d.w->Command3_Click();
    EXPECT_EQ(d.messages().back(), u"土地占地线数据读取错误提示！|数据格式“hanXX”无法读取，请选择数据格式！"_qs);
    EXPECT_TRUE(d.calls.empty());
  }
  {  // a rule word no option stands for takes the widths as read, and is written back as read
    Dialog d("hanS1S2\nqita\ntwoDXtwo\nn\nn\n");
    d.input();
    d.w->Command3_Click();
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(d.calls[0].DistanceModeCode, LandWidthRule::HalfWidths);
    EXPECT_EQ(d.calls[0].LandInputLayoutCode, LandInputLayout::TwoWidths);
    d.w->Command5_Click();
    EXPECT_EQ(d.settings(), u"hanS1S2\nqita\ntwoDXtwo\nn\nn\n"_qs);
  }
}

TEST(TUzdline, OkNamesTheOutputsAndChecksTheLayout) {
  Dialog d;
  TUzdline& w = *d.w;
  const QString in = d.input();
  EXPECT_EQ(w.Text2->text(), in);
  // Outer blanks and the upper-case extension are dropped before the suffixes are added, so
  // line7.CSV becomes line7（绘五线）.dxf.
  w.Text2->setText(u"  "_qs + d.dir.path(u"line7.CSV"_qs) + u" "_qs);
  w.Command3_Click();
  ASSERT_EQ(d.calls.size(), 1u);
  // A copy, because a later run appends to calls and may move its elements.
  const LandOccupationJob s = d.calls[0];
  EXPECT_EQ(s.DxfFileName, d.dir.path(u"line7（绘五线）.dxf"_qs));
  EXPECT_EQ(s.SaveFileName, d.dir.path(u"line7(中轴线).dat"_qs));
  EXPECT_EQ(s.LeftTemporaryFileName, d.dir.path(u"line7(左临时).dat"_qs));
  EXPECT_EQ(s.RightPermanentFileName, d.dir.path(u"line7(右永久).dat"_qs));

  w.Option2->click();
  EXPECT_EQ(w.statusText(), u"在dat格式数据后直接加入一个距离！"_qs);
  w.Option8->setChecked(true);  // a two-line mode from a one-width layout: refused
  w.Command3_Click();
  EXPECT_EQ(d.messages().back(), u"土地占地线数据读取错误提示！|数据格式与保存数据格式不是对应，请重新考虑！"_qs);
  EXPECT_EQ(d.calls.size(), 1u);

  w.Option1->setChecked(true);
  w.Option10->setChecked(true);  // a one-line mode from two widths: warned, run
  // Unlike .CSV above, .dxf stays in the base name, so it appears twice in the result.
  w.Text2->setText(d.dir.path(u"a.dxf"_qs));
  w.Command3_Click();
  EXPECT_EQ(d.messages().back(), u"土地占地线数据读取错误提示！|数据格式与保存数据格式不是对应，但可以绘图！"_qs);
  ASSERT_EQ(d.calls.size(), 2u);
  EXPECT_EQ(d.calls[1].DxfFileName, d.dir.path(u"a.dxf（绘二线）.dxf"_qs));
  EXPECT_EQ(d.calls[1].OutputFormatCode, LandDrawingMode::LeftOneLine);
}

TEST(TUzdline, Refusals) {
  Dialog d;
  TUzdline& w = *d.w;
  w.Text1->setText(u"   "_qs);
  w.Command3_Click();
  EXPECT_EQ(d.messages(), QStringList{u"Velmora|没有选择原始数据文件!"_qs});
  d.input();
  // input() filled Text2 as well, so it is emptied to reach the check of the output name.
  w.Text2->clear();
  w.Command3_Click();
  EXPECT_EQ(d.messages().back(), u"Velmora|保存文件名没有输入"_qs);
  // An input named like an output of the mode.
  const QString odd = d.dir.path(u"x(中轴线).dat"_qs);
  test::WriteGbk(odd, u"A,,0,0,0,1,2\n"_qs);
  w.InputFileChosen(odd);
  // Base x makes the output x(中轴线).dat, the very file used as input.
  w.Text2->setText(d.dir.path(u"x"_qs));
  w.Command3_Click();
  EXPECT_EQ(d.messages().back(), u"土地占地线数据读取错误提示！|计算后数据存盘文件名与原始文件名重复，请重新选择！"_qs);
  EXPECT_TRUE(d.calls.empty());
}

TEST(TUzdline, ApplyAndAWholeRun) {
  {
    Dialog d;
    // One button from each of three groups, and each gives one line: Option2 hanS1, Option13
    // jueduiquankuan, Option16 youDXone.
    d.w->Option2->setChecked(true);
    d.w->Option13->setChecked(true);
    d.w->Option16->setChecked(true);
    d.w->Command5_Click();
    EXPECT_EQ(d.settings(), u"hanS1\njueduiquankuan\nyouDXone\nn\nn\n"_qs);
    EXPECT_EQ(d.messages(), QStringList{u"Velmora|设置值已更新保存，以后将默认上述设置！"_qs});
  }
  {
    // Without the recorder OK does the real work and writes into the temporary folder.
    Dialog d(nullptr, false);
    d.input();
    d.w->Command3_Click();
    EXPECT_TRUE(d.w->Text1->text().isEmpty());
    EXPECT_TRUE(QFile::exists(d.dir.path(u"x（绘五线）.dxf"_qs)));
    EXPECT_TRUE(d.messages().back().endsWith(u"同时自动生成六个文件。"_qs));
    // The window under test was built directly, so this checks that the registry can open one by
    // name.
    EXPECT_NE(d.registry.show(u"TUzdline"_qs), nullptr);
  }
}

}  // namespace
}  // namespace velmora
