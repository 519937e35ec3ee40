// The dialog nikoncode: load, cascades of the option frames, "应 用" and the request of "确 定".
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "coordinates/conversion_records.h"
#include "coordinates/ui/nikoncode.h"
#include "platform/settings_file.h"
#include "app/app_state.h"
#include "shell/ui/window_registry.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "app/window_list.h"

namespace velmora {
namespace {

struct Dialog {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry windows{ui};
  AppContext context{state, ui, windows};
  std::unique_ptr<nikoncode> w;

  void open() { w = std::make_unique<nikoncode>(context); }
  void settings(std::initializer_list<const char16_t*> lines) {
    QString text;
    for (const char16_t* l : lines) text += QString::fromUtf16(l) + u"\n"_qs;
    EnsureSettingsDir();
    test::WriteGbk(dir.settingsDir() + u"/shujugeshichange.dat"_qs, text);
  }
  QRadioButton* option(const char* name) { return w->findChild<QRadioButton*>(QString::fromLatin1(name)); }
  bool on(const char* name) { return option(name)->isChecked(); }
  QString selectedIn(bool sources) {
    QString names;
    for (QRadioButton* b : w->findChild<QWidget*>(sources ? u"Frame1"_qs : u"Frame2"_qs)->findChildren<QRadioButton*>()) {
      if (b->isChecked()) names += b->objectName() + u" "_qs;
    }
    return names.trimmed();
  }
  QLineEdit* box(const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); }
  void click(const char* name) { option(name)->click(); }
  // in.dat of `points` in the input box, out.dat in the output box.
  void files(const QString& points) {
    const QString in = dir.path(u"in.dat"_qs);
    test::WriteGbk(in, points);
    box("Text1")->setText(in);
    box("Text2")->setText(dir.path(u"out.dat"_qs));
  }
  void press(const QString& button) { w->findChild<QPushButton*>(button)->click(); }
};

TEST(nikoncode, LoadWithoutSettingsWritesTheDefaults) {
  Dialog d;
  d.open();
  EXPECT_EQ(d.selectedIn(true), u"Option8"_qs);
  EXPECT_EQ(d.selectedIn(false), u"Option13"_qs);
  EXPECT_EQ(d.w->statusText(), u" 请先选取保存数据格式形式，再选取源数据文件！"_qs);
  for (const char* b : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"}) {
    EXPECT_TRUE(d.box(b)->text().isEmpty()) << b;
  }
  EXPECT_EQ(test::ReadGbk(d.dir.settingsDir() + u"/shujugeshichange.dat"_qs), u"CASS\ncass\n0\n0\n0\n0\n0\nn\n"_qs);
  EXPECT_EQ(d.w->windowTitle(), u"坐标数据格式转换"_qs);
  EXPECT_EQ(d.w->findChildren<QRadioButton*>().size(), 52);
}

TEST(nikoncode, LoadRestoresTheSavedChoices) {
  {
    Dialog d;
    d.settings({u"biaozhun-water", u"cass", u" 0 ", u" .5 ", u" 0 ", u"0", u"0", u"n"});
    d.open();
    EXPECT_EQ(d.selectedIn(true), u"Option44"_qs);
    EXPECT_EQ(d.selectedIn(false), u"Option13"_qs);
    EXPECT_EQ(d.w->Label1->text(), u"标准水面高程="_qs);
    EXPECT_EQ(d.w->statusText(), u" 将代码处的水深加减到高程,编码保留,水深值必须有+-号之分，水面高程依据标准水面高程！。"_qs);
    EXPECT_EQ(d.box("Text5")->text(), u".5"_qs);
    EXPECT_TRUE(d.box("Text4")->text().isEmpty());
  }
  {
    Dialog d;
    d.settings({u"CASS", u"hdm", u"0", u"0", u"0", u"5", u"0", u"gc"});
    d.open();
    EXPECT_EQ(d.selectedIn(false), u"Option24"_qs);
    EXPECT_EQ(d.box("Text6")->text(), u"5"_qs);
    EXPECT_EQ(d.box("Text7")->text(), u"10"_qs);
    EXPECT_EQ(d.box("Text8")->text(), u"gc"_qs);
  }
  {
    Dialog d;
    d.settings({u"dxjiami", u"dx-zz", u"0", u"0", u"0", u"0", u"0", u"n"});
    d.open();
    ASSERT_EQ(d.ui.messages().size(), 1u);
    EXPECT_EQ(d.ui.messages()[0].text, u"您需要那种数据格式,这是给您留的!"_qs);
    EXPECT_EQ(d.ui.messages()[0].title, u"Velmora信息提示"_qs);
    EXPECT_EQ(d.selectedIn(true), u"Option32"_qs);
    EXPECT_EQ(d.selectedIn(false), u"Option30"_qs);
  }
  {
    Dialog d;  // BEGIN with its target: the load leaves the source of the window.
    d.settings({u"nothing", u"gobegin", u"0", u"0", u"0", u"0", u"0", u"n"});
    d.open();
    EXPECT_EQ(d.selectedIn(true), u""_qs);  // Option35's click unselected Option8
    EXPECT_EQ(d.selectedIn(false), u"Option35"_qs);
  }
}

TEST(nikoncode, OptionCascades) {
  Dialog d;
  d.open();
  d.click("Option44");
  EXPECT_EQ(d.w->Label1->text(), u"标准水面高程="_qs);
  d.click("Option36");
  EXPECT_EQ(d.selectedIn(true), u"Option8"_qs);
  EXPECT_EQ(d.w->Label1->text(), u"H(m) ="_qs);
  EXPECT_EQ(d.w->statusText(), u"将坐标文件先加一个题头“索引,点号,N,E,H,备注”，为将批量坐标自动导入GPS72服务。"_qs);
  d.click("Option35");
  EXPECT_EQ(d.selectedIn(true), u""_qs);
  // Option8 with Option35 selected moves the target back to Option13.
  d.click("Option8");
  EXPECT_EQ(d.selectedIn(false), u"Option13"_qs);
  d.click("Option11");
  EXPECT_EQ(d.selectedIn(false), u"Option10"_qs);
  d.click("Option24");
  EXPECT_EQ(d.box("Text6")->text(), u"1"_qs);
  EXPECT_EQ(d.box("Text7")->text(), u"10"_qs);
  d.click("Option13");  // unselects the road source
  EXPECT_EQ(d.selectedIn(true), u""_qs);
  EXPECT_TRUE(d.box("Text6")->text().isEmpty());
  // A click on the selected option keeps it and runs nothing.
  d.w->setStatusText(u"x"_qs);
  d.click("Option13");
  EXPECT_TRUE(d.on("Option13"));
  EXPECT_EQ(d.w->statusText(), u"x"_qs);
}

TEST(nikoncode, ApplyWritesTheSettings) {
  Dialog d;
  d.open();
  d.click("Option30");
  d.click("Option3");
  d.box("Text3")->setText(u"2.5m"_qs);  // a typo is named, nothing saved
  d.box("Text6")->setText(u" a,b "_qs);
  d.w->Command3_Click();
  ASSERT_EQ(d.ui.messages().size(), 1u);
  EXPECT_EQ(d.ui.messages()[0].text, u"高程改正值不是数字：2.5m"_qs);
  d.box("Text3")->setText(u"2.5"_qs);
  d.w->Command3_Click();
  ASSERT_EQ(d.ui.messages().size(), 2u);
  EXPECT_EQ(d.ui.messages()[1].text, u"设置值已更新保存，以后将默认上述设置！"_qs);
  EXPECT_EQ(d.ui.messages()[1].title, u"Velmora"_qs);
  EXPECT_EQ(test::ReadGbk(d.dir.settingsDir() + u"/shujugeshichange.dat"_qs),
            u"sokia\ndx-zz\n 0 \n 0 \n 2.5 \n\"a,b\"\n\nn\n"_qs);
  // A point name with a comma reads back whole (into the range boxes of the range target).
  Dialog again;
  EnsureSettingsDir();
  test::WriteBytes(again.dir.settingsDir() + u"/shujugeshichange.dat"_qs,
                   test::ReadBytes(d.dir.settingsDir() + u"/shujugeshichange.dat"_qs).replace("dx-zz", "hdm"));
  again.open();
  EXPECT_EQ(again.box("Text6")->text(), u"a,b"_qs);
  EXPECT_EQ(again.box("Text7")->text(), u""_qs);
  EXPECT_EQ(again.box("Text3")->text(), u"2.5"_qs);
}

TEST(nikoncode, RequestRefusals) {
  struct Case {
    const char* source;
    const char* target;
    QString input, output, h, n, code;
    QString message;
  };
  const Case cases[] = {
      {"Option8", "Option13", u" "_qs, u"x.dat"_qs, {}, {}, {}, u"无原始文件名。"_qs},
      {"Option8", "Option13", u"a.dat"_qs, u""_qs, {}, {}, {}, u"无保存文件名。"_qs},
      {"Option8", "Option50", u"a.dat"_qs, u"b.dat"_qs, {}, {}, u" "_qs, u"还没输入自定义代码！"_qs},
      {"Option44", "Option13", u"a.dat"_qs, u"b.dat"_qs, u""_qs, {}, {}, u"正在进行水下点高程计算，标准水面高不能为空值！"_qs},
      {"Option44", "Option13", u"a.dat"_qs, u"b.dat"_qs, u"120.5"_qs, u"0.1"_qs, {}, u"正在进行水下点高程计算，暂不进行坐标改正！"_qs},
  };
  for (const Case& c : cases) {
    Dialog d;
    d.open();
    d.click(c.target);
    d.click(c.source);
    d.box("Text1")->setText(c.input);
    d.box("Text2")->setText(c.output);
    d.box("Text3")->setText(c.h);
    d.box("Text4")->setText(c.n);
    d.box("Text8")->setText(c.code);
    d.w->show();
    d.press(u"转换"_qs);
    ASSERT_EQ(d.ui.messages().size(), 1u) << c.message.toStdString();
    EXPECT_EQ(d.ui.messages()[0].text, c.message);
    EXPECT_EQ(d.ui.messages()[0].title, u"转换操作错误提示"_qs);
    EXPECT_EQ(d.ui.messages()[0].icon, Icon::Critical);
    d.w->hide();
  }
}

TEST(nikoncode, RequestBuildsTheOutputName) {
  struct Case {
    std::initializer_list<const char*> clicks;
    QString box;
    QString expected;
  };
  const Case cases[] = {
      {{"Option13", "Option8"}, u"d:\\Survey\\Pts.DAT"_qs, u"d:\\Survey\\Pts.DAT"_qs},
      {{"Option36"}, u"d:\\Survey\\Pts.DAT"_qs, u"d:\\Survey\\Pts(GPS72航点).csv"_qs},
      {{"Option44", "Option45"}, u"d:\\a\\x.dat"_qs, u"d:\\a\\x(题头n).dat"_qs},
      {{"Option2", "Option23"}, u"d:\\a\\x.dat"_qs, u"d:\\a\\x(左坡脚).dat"_qs},
      {{"Option35", "Option31"}, u"d:\\a\\x.txt"_qs, u"d:\\a\\x(zh).txt"_qs},
      {{"Option23"}, u"d:\\a\\x.cvs"_qs, u"d:\\a\\x.cvs(左坡脚).dat"_qs},
      {{"hclineKOption"}, u"d:\\a\\x(分解).dat"_qs, u"d:\\a\\x(库).lns"_qs},
      {{"Option50"}, u"d:\\a\\x.dat"_qs, u"d:\\a\\x(自定义代码--gc).dat"_qs},
  };
  for (const Case& c : cases) {
    Dialog d;
    d.open();
    for (const char* o : c.clicks) d.click(o);
    d.box("Text8")->setText(u" gc "_qs);
    d.box("Text3")->setText(u"120.5"_qs);
    d.box("Text1")->setText(c.box);
    d.box("Text2")->setText(c.box);
    d.ui.answerAllWithFirstButton();
    d.press(u"转换"_qs);
    EXPECT_EQ(d.box("Text2")->text(), c.expected);
    EXPECT_TRUE(d.w->statusText().isEmpty());
  }
}

// The point-range extraction of two points P1 and P2 into out.dat, the range boxes left to the case.
void OpenPointRangeExtraction(Dialog& d) {
  d.open();
  d.click("Option24");
  d.files(u"P1,n,1,2,3\nP2,dx,1,2,3\n"_qs);
}

TEST(nikoncode, RangeTargetAsksOnceThenRuns) {
  Dialog d;
  OpenPointRangeExtraction(d);
  d.box("Text6")->setText(u"P1"_qs);
  d.box("Text7")->setText(u"P2"_qs);
  d.press(u"转换"_qs);
  ASSERT_EQ(d.ui.messages().size(), 1u);
  EXPECT_EQ(d.ui.messages()[0].title, u"摘取横断面坐标数据提示！"_qs);
  EXPECT_EQ(d.ui.messages()[0].icon, Icon::Question);
  EXPECT_EQ(d.w->statusText(), u"现提取点号：P1-P2，请按确定键提取数据存盘！"_qs);
  EXPECT_FALSE(QFileInfo::exists(d.dir.path(u"out.dat"_qs)));
  d.press(u"转换"_qs);
  EXPECT_TRUE(QFileInfo::exists(d.dir.path(u"out.dat"_qs)));
  EXPECT_FALSE(d.state.conversion.RangeQuestionAsked);  // the next extraction asks again
}

// An extraction stopped by a faulty point after one of an undefined code: the code counted is the
// run's own and no answer to the question, so the next extraction is asked about again before it
// runs (the count once stood in the question's mark and let the next press run unasked).
TEST(nikoncode, AStoppedRunLeavesTheNextExtractionAskedAbout) {
  Dialog d;
  OpenPointRangeExtraction(d);
  test::WriteGbk(d.dir.path(u"in.dat"_qs), u"P1,qqq,1,2,3\nP2,dx,1x,2,3\n"_qs);
  d.box("Text6")->setText(u"P1"_qs);
  d.box("Text7")->setText(u"P2"_qs);
  d.press(u"转换"_qs);
  d.press(u"转换"_qs);
  ASSERT_GE(d.ui.messages().size(), 2u);
  EXPECT_TRUE(d.ui.messages().back().text.contains(u"1x"_qs)) << d.ui.messages().back().text.toStdString();
  EXPECT_FALSE(QFileInfo::exists(d.dir.path(u"out.dat"_qs)));
  const size_t shown = d.ui.messages().size();
  d.press(u"转换"_qs);
  ASSERT_EQ(d.ui.messages().size(), shown + 1);
  EXPECT_EQ(d.ui.messages().back().title, u"摘取横断面坐标数据提示！"_qs);
  EXPECT_FALSE(QFileInfo::exists(d.dir.path(u"out.dat"_qs)));
}

// The range boxes as the user typed them: points are found whatever their case, and a refusal quotes
// the box's text, not a lower-case copy of it.
TEST(nikoncode, RangeBoxesAreQuotedAsTyped) {
  Dialog d;
  OpenPointRangeExtraction(d);
  d.box("Text6")->setText(u"p1"_qs);
  d.box("Text7")->setText(u"R99"_qs);
  d.state.conversion.RangeQuestionAsked = true;  // the question was answered
  d.press(u"转换"_qs);
  ASSERT_EQ(d.ui.messages().size(), 1u);
  EXPECT_TRUE(d.ui.messages()[0].text.startsWith(u"终点点号“R99”在起点点号“p1”之后没有找到"_qs))
      << d.ui.messages()[0].text.toStdString();
  EXPECT_FALSE(QFileInfo::exists(d.dir.path(u"out.dat"_qs)));
}

// The click of "BEGIN变标准桩号" unselects the CASS source and leaves no source selected: the run is
// refused before anything is written (it read the file as CASS and wrote empty lines under
// "变成标准桩号完成！"); selecting the BEGIN source then runs.
TEST(nikoncode, NoSourceSelectedIsRefused) {
  Dialog d;
  d.open();
  d.click("Option35");
  EXPECT_EQ(d.selectedIn(true), u""_qs);
  const QString in = d.dir.path(u"in.txt"_qs);
  test::WriteGbk(in, u"BEGIN,100.000:0001\n-5.0,80.00\n0.0,81.00\n"_qs);
  d.box("Text1")->setText(in);
  d.box("Text2")->setText(d.dir.path(u"out.txt"_qs));
  d.press(u"转换"_qs);
  ASSERT_EQ(d.ui.messages().size(), 1u);
  EXPECT_EQ(d.ui.messages()[0].text, u"还没有选择原始文件数据类型，请选择后再转换！"_qs);
  EXPECT_EQ(d.ui.messages()[0].title, u"转换操作错误提示"_qs);
  EXPECT_FALSE(QFileInfo::exists(d.dir.path(u"out.txt"_qs)));
  d.click("Option31");
  d.box("Text2")->setText(d.dir.path(u"out.txt"_qs));
  d.press(u"转换"_qs);
  EXPECT_EQ(test::ReadGbk(d.dir.path(u"out(zh).txt"_qs)), u"0+100.000\n-5.0,80.00\n0.0,81.00\n"_qs);
}

// Refused by the job function: the output box keeps the name as typed (the suffixed name is the job's).
TEST(nikoncode, BothLineLibraryOptionsAreRefused) {
  Dialog d;
  d.open();
  // The clicks of the two options move each other's frame away, so set both directly.
  d.click("hclineKOption");
  d.option("Option8")->setChecked(false);
  d.option("HcLineOption")->setChecked(true);
  d.box("Text1")->setText(u"a.lns"_qs);
  d.box("Text2")->setText(u"b.dat"_qs);
  d.press(u"转换"_qs);
  ASSERT_EQ(d.ui.messages().size(), 1u);
  EXPECT_EQ(d.ui.messages()[0].text, u"数据格式相同互相转换无意义！"_qs);
  EXPECT_EQ(d.ui.messages()[0].title, u"转换操作错误提示!"_qs);
  EXPECT_EQ(d.box("Text2")->text(), u"b.dat"_qs);
}

TEST(nikoncode, FiltersAndBrowseResults) {
  Dialog d;
  d.open();
  d.click("Option3");
  EXPECT_EQ(d.w->inputFilter(), u"all files(*.*)|*.*"_qs);
  d.click("Option7");
  EXPECT_TRUE(d.w->inputFilter().startsWith(u"Ism files(*.ism)"_qs));
  d.click("Option9");
  EXPECT_TRUE(d.w->outputFilter().startsWith(u"Ism files(*.ism)"_qs));
  d.w->setStatusText(u"x"_qs);
  d.w->InputFileChosen(u"/d/in.dat"_qs);
  EXPECT_EQ(d.box("Text1")->text(), u"/d/in.dat"_qs);
  EXPECT_EQ(d.box("Text2")->text(), u"/d/in.dat"_qs);
  EXPECT_TRUE(d.w->statusText().isEmpty());
  d.w->InputFileChosen(QString());
  EXPECT_EQ(d.box("Text1")->text(), u"/d/in.dat"_qs);
  int flag = 7;
  nikoncode::daimadingyi(u"826"_qs, flag);
  EXPECT_EQ(flag, 1);
  flag = 7;
  nikoncode::daimadingyi(u"827"_qs, flag);
  EXPECT_EQ(flag, 7);
}

// The target option without a run word of its own ("名称待定") runs with the target word the settings
// left: a word of a target runs that target, a word of none is refused naming it, before anything is
// written (it used to leave an empty output under no message, emptying the earlier one); "应 用"
// writes the word back as it was read.
TEST(nikoncode, TheSettingsTargetWordRunsWhereTheChosenTargetGivesNone) {
  struct Case {
    const char16_t* source;
    const char16_t* target;
    QString written;    // "<none>": no output file
    QString message;    // "title|text", empty: none
  };
  const Case cases[] = {
      {u"CASS", u"dx-zz", u"P1,dx,1,2,3\n"_qs,
       u"数据转换完成|提取中桩 dx 与折点 zz 完成！\r共有: 1行\r存盘文件名 <out>"_qs},
      {u"CASS", u"corzengzhi", u"earlier\n"_qs,
       u"转换操作错误提示|原始文件数据类型“南方CASS数据( *.dat)”不能转换为“corzengzhi”，请重新选择数据类型！没有生成文件。"_qs},
      {u"begin", u"foo", u"<none>"_qs,
       u"转换操作错误提示|原始文件数据类型“BEGIN题头”不能转换为“foo”，请重新选择数据类型！没有生成文件。"_qs},
      {u"begin", u"", u"<none>"_qs,
       u"转换操作错误提示|原始文件数据类型“BEGIN题头”不能转换为“”，请重新选择数据类型！没有生成文件。"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.target).toStdString());
    Dialog d;
    d.settings({c.source, c.target, u"0", u"0", u"0", u"0", u"0", u"n"});
    d.open();
    d.click("Option49");
    d.files(u"P1,dx,1,2,3\nP2,qq,4,5,6\n"_qs);
    if (c.written == u"earlier\n") test::WriteGbk(d.box("Text2")->text(), c.written);
    d.press(u"转换"_qs);
    const QString out = d.box("Text2")->text();
    EXPECT_EQ(QFileInfo::exists(out) ? test::ReadGbk(out) : u"<none>"_qs, c.written);
    QStringList shown;
    for (const auto& m : d.ui.messages()) shown << m.title + u"|"_qs + m.text;
    EXPECT_EQ(shown.join(u"\n"_qs).replace(out, u"<out>"_qs), c.message);
    d.w->Command3_Click();
    EXPECT_EQ(test::ReadGbk(d.dir.settingsDir() + u"/shujugeshichange.dat"_qs).section(u'\n', 1, 1),
              QString::fromUtf16(c.target));
  }
}

TEST(nikoncode, RenderedOffscreen) {
  Dialog d;
  d.open();
  d.w->resize(800, 620);
  const QImage image = d.w->grab().toImage();
  EXPECT_FALSE(image.isNull());
  if (qEnvironmentVariableIsSet("VELMORA_SCREENSHOT")) image.save(qEnvironmentVariable("VELMORA_SCREENSHOT"));
}

}  // namespace
}  // namespace velmora
