#include "crosssection/ui/hdcad.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/app_state.h"
#include "crosssection/ui/bjwjm.h"
#include "drawing/job_records.h"
#include "drawing/drawing_names.h"
#include "drawing/dxf_test_util.h"
#include "platform/settings_file.h"
#include "shell/ui/mdiform1.h"
#include "shell/ui/shell.h"
#include "support/qt_print.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include "../shell/settle.h"
#include "app/window_list.h"

namespace velmora {
namespace {

// The window over its own settings folder, messages answered from a script, the drivers replaced
// by recorders of the records as each call's run reads them.
struct Dialog {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  std::unique_ptr<hdcad> w;
  std::vector<std::pair<QString, AppState>> calls;  // driver, records at the call

  explicit Dialog(const char* settings = nullptr, int16_t style = 1) {
    state.titleBlock.TitleBlockStyle = style;
    state.titleBlock.TbElevationSystem = u"1985国家高程基准"_qs;
    state.titleBlock.TbDate = u"2014.05"_qs;
    state.titleBlock.CountersignBlockFlag = true;
    RegisterWindows(registry, state);
    if (settings) {
      EnsureSettingsDir();
      test::WriteGbk(dir.settingsDir() + u"/hdcad.dat"_qs, QString::fromUtf8(settings));
    }
    w = std::make_unique<hdcad>(AppContext{state, ui, registry});
    const auto recorder = [this](const char* name) {
      return [this, name](const CrossSectionDrawingJob& job, CrossSectionState, Ui&) {
        calls.emplace_back(QString::fromLatin1(name), test::AsTheRunSees(state, job));
      };
    };
    w->setDrivers({recorder("conventional"), recorder("begin"), recorder("excel")});
  }
  ~Dialog() {
    w.reset();
    test::Settle();
  }
  QRadioButton* option(const char* name) const { return w->findChild<QRadioButton*>(QLatin1String(name)); }
  QCheckBox* check(const char* name) const { return w->findChild<QCheckBox*>(QLatin1String(name)); }
  QLineEdit* box(const char* name) const { return w->findChild<QLineEdit*>(QLatin1String(name)); }
  QString settings() const { return test::ReadGbk(dir.settingsDir() + u"/hdcad.dat"_qs); }
  // "title|text" of every message shown, in order.
  QStringList messages() const {
    QStringList out;
    for (const auto& m : ui.messages()) out << m.title + QLatin1Char('|') + m.text;
    return out;
  }
  // A source file chosen through the browse button (the drawing's name is proposed from it).
  QString source(const QString& name = u"s1.ccl"_qs) {
    test::WriteGbk(dir.path(name), u"0+000,1,1,0,10,SZY,1,1\n"_qs);
    w->SourceFileChosen(dir.path(name));
    return dir.path(name);
  }
  // OK pressed until a driver is called or a message stops it; the first complete press only reminds.
  void okTwice() {
    w->Command1_Click();
    w->Command1_Click();
  }
};

const char* const kReminder = "水流、前进方向等关系提示！|再次确认高程系统、水流、前进方向、迎水面等关系！";

TEST(Hdcad, OpensWithDefaultsAndWritesTheDefaultFile) {
  Dialog d;
  EXPECT_TRUE(test::FilesEqual(d.dir.settingsDir() + u"/hdcad.dat"_qs,
                               test::DataPath(VELMORA_TEST_DATA, u"hdcad_default.dat"_qs)));
  hdcad& w = *d.w;
  EXPECT_EQ(w.objectName(), u"hdcad"_qs);
  EXPECT_EQ(w.windowTitle(), u"绘制横断图参数选项(通用)"_qs);
  EXPECT_TRUE(d.messages().isEmpty());
  // A3 landscape.
  EXPECT_EQ(w.Combo1->currentText(), u"A3(29.7厘米*42厘米)"_qs);
  EXPECT_EQ(w.Text19->text(), u"42"_qs);
  EXPECT_EQ(w.Text20->text(), u"29.7"_qs);
  EXPECT_EQ(d.state.drawing.PaperName, u"A3"_qs);
  EXPECT_EQ(d.state.drawing.PaperIndex, 3);
  EXPECT_EQ(w.Combo1->count(), 6);
  EXPECT_EQ(w.Combo1->itemText(3), u"A3（29.7厘米*42.0厘米）"_qs);
  // Stations, layout and the groups.
  EXPECT_EQ(w.Label13->text(), u"起点桩号="_qs);
  EXPECT_EQ(w.Label15->text(), u"终点桩号="_qs);
  EXPECT_EQ(w.Text1->text(), u"0+000"_qs);
  EXPECT_EQ(w.Text2->text(), u"10+000"_qs);
  EXPECT_TRUE(w.Text12->text().isEmpty());
  EXPECT_FALSE(w.Text12->isEnabled());
  for (const char* name : {"Option11", "Option4", "Option10", "Option3", "Option1", "Option15"}) {
    EXPECT_TRUE(d.option(name)->isChecked()) << name;
  }
  for (const char* name : {"Check1", "Check5", "Check3", "Check2", "Check4"}) EXPECT_TRUE(d.check(name)->isChecked()) << name;
  for (const char* name : {"Check10", "Check9", "Check8", "Check7", "Check6", "Check11", "Check12"}) {
    EXPECT_FALSE(d.check(name)->isChecked()) << name;
  }
  const std::pair<const char*, const char*> boxes[] = {{"Text3", "50"},  {"Text6", "5"},  {"Text4", "200"},
                                                       {"Text7", "200"}, {"Text5", "3"},  {"Text8", "0"},
                                                       {"Text9", ""},    {"Text10", "1"}, {"Text14", "20"},
                                                       {"Text18", "2"},  {"Text15", "2014.05"}};
  for (const auto& [name, text] : boxes) EXPECT_EQ(d.box(name)->text(), QString::fromLatin1(text)) << name;
  // The title block of the start-up settings.
  EXPECT_EQ(w.statusText(), u"当前图签为样式1。高程系统为：1985国家高程基准"_qs);
  EXPECT_FALSE(d.state.titleBlock.CountersignBlockFlag);
  EXPECT_EQ(d.state.run.SharedCounter, 0);
  // Every control can be found by its name.
  for (const char* name : {"Text1", "Text2", "Text16", "Text17", "Text19", "Text20", "Text12", "Text15"}) {
    EXPECT_TRUE(d.box(name)) << name;
  }
  for (const char* name : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5", "Frame6", "Frame7", "Frame8", "Frame9"}) {
    EXPECT_TRUE(w.findChild<QGroupBox*>(QLatin1String(name))) << name;
  }
  EXPECT_EQ(w.findChild<QPushButton*>(u"Command1"_qs)->text(), u"确  定"_qs);
  EXPECT_EQ(d.option("Option13")->text(), u"设计（*.cgh）"_qs);
  EXPECT_EQ(d.option("Option22")->text(), u"名称待定"_qs);
}

TEST(Hdcad, LoadMessagesOfTheTitleBlock) {
  Dialog none(nullptr, 0);
  EXPECT_EQ(none.messages(), QStringList{u"绘制横断图|没用选择图签！"_qs});
  EXPECT_EQ(none.w->Text15->text(), u"2012.02"_qs);  // the date box shows the survey date only with a style

  Dialog style3(nullptr, 3);
  EXPECT_EQ(style3.w->statusText(), u"当前图签为样式3。高程系统为：1985国家高程基准"_qs);
  EXPECT_TRUE(style3.state.titleBlock.CountersignBlockFlag);

  test::TempDir dir;
  AppState state;
  state.titleBlock.TitleBlockStyle = 2;
  state.titleBlock.TbUnit = u"Orvane"_qs;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  hdcad w(AppContext{state, ui, registry});
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title + ui.messages()[0].text, u"绘制横断图请在图签设置中输入单位名称!"_qs);
  EXPECT_EQ(ui.messages()[0].icon, Icon::Question);
}

TEST(Hdcad, LoadsSavedSettings) {
  Dialog d("n\n1,80\nx\nshuru\nx\nn\ny\ny\ny\ny\n3\n2\n100\n500\n4\n-15.5\n12\n3\n25\n1\n4\n0\nz\ns\nns\ny\nhsy\nn\n 30 \n 40 \n",
           2);
  hdcad& w = *d.w;
  EXPECT_TRUE(d.option("Option12")->isChecked());
  EXPECT_EQ(w.Label13->text(), u"当前断面="_qs);
  EXPECT_EQ(w.Label15->text(), u"断面总数="_qs);
  EXPECT_EQ(w.Text1->text(), u"1"_qs);
  EXPECT_EQ(w.Text2->text(), u"80"_qs);
  // "打印数据" is cleared by any word but "y"; "绘制略图" keeps its tick for a word it does not know.
  EXPECT_FALSE(w.Check1->isChecked());
  EXPECT_TRUE(w.Check3->isChecked());
  EXPECT_FALSE(w.Check5->isChecked());
  EXPECT_FALSE(w.Check2->isChecked());
  for (QCheckBox* b : {w.Check8, w.Check6, w.Check9, w.Check10}) EXPECT_TRUE(b->isChecked()) << b->text().toStdString();
  EXPECT_FALSE(w.Check4->isChecked());
  const std::pair<const char*, const char*> boxes[] = {{"Text3", "3"},  {"Text6", "2"},  {"Text4", "100"},
                                                       {"Text7", "500"}, {"Text5", "4"},  {"Text8", "-15.5"},
                                                       {"Text9", "12"},  {"Text10", "3"}, {"Text14", "25"},
                                                       {"Text18", "1"},  {"Text12", "4"}};
  for (const auto& [name, text] : boxes) EXPECT_EQ(d.box(name)->text(), QString::fromLatin1(text)) << name;
  EXPECT_TRUE(w.Text12->isEnabled());  // the hsy layout takes a parameter count
  // A0 portrait.
  EXPECT_TRUE(d.option("Option9")->isChecked());
  EXPECT_EQ(d.state.drawing.PaperName, u"A0"_qs);
  EXPECT_EQ(w.Combo1->currentText(), u" A0（84.1厘米*118.8厘米）"_qs);
  EXPECT_EQ(w.Text19->text(), u"84.1"_qs);
  EXPECT_EQ(w.Text20->text(), u"118.8"_qs);
  for (const char* name : {"Option7", "Option2", "Option16", "Option8"}) EXPECT_TRUE(d.option(name)->isChecked()) << name;
  EXPECT_EQ(d.state.drawing.PaperWidth, 30.0f);
  EXPECT_EQ(d.state.drawing.PaperHeight, 40.0f);
  EXPECT_EQ(d.state.drawing.CentreOffsetMm, -15.5);
  EXPECT_EQ(w.statusText(), u"当前图签为样式2。高程系统为：1985国家高程基准"_qs);

  // "绘制略图" cleared: the width box is disabled but shows the stored width.
  Dialog noSketch("y\n0+000,1+000\ny\nmoren\nn\ny\nn\nn\nn\nn\n50\n5\n200\n200\n3\n0\n0\n1\n15\n2\n3\n3\nh\nq\nss\nz\ntyxhd\n");
  EXPECT_FALSE(noSketch.w->Check3->isChecked());
  EXPECT_FALSE(noSketch.w->Text14->isEnabled());
  EXPECT_EQ(noSketch.w->Text14->text(), u"15"_qs);
  EXPECT_TRUE(noSketch.option("Option20")->isChecked());
}

// A short file, or text where a number belongs, loads with the defaults for those values.
TEST(Hdcad, ShortOrFaultySettingsLoadWithDefaults) {
  Dialog shortFile("y\n2+000,3+000\ny\nmoren\n");
  EXPECT_EQ(shortFile.w->Text1->text(), u"2+000"_qs);
  EXPECT_EQ(shortFile.w->Text2->text(), u"3+000"_qs);
  EXPECT_EQ(shortFile.w->Text3->text(), u"50"_qs);
  EXPECT_EQ(shortFile.w->Text19->text(), u"42"_qs);
  EXPECT_EQ(shortFile.w->Text14->text(), u"20"_qs);  // a missing strip width is the default
  EXPECT_EQ(shortFile.state.drawing.PaperName, u"A3"_qs);
  EXPECT_TRUE(shortFile.option("Option4")->isChecked());

  Dialog faulty("y\n0+000,1+000\ny\nmoren\ny\ny\nn\nn\nn\nn\nabc\n99999\nx\n200\n3\n0\n0\n1\nw20\n2\nthree\n3\nh\nq\nss\nz\nccl\nshuxian\nwide\n 29.7 \n");
  EXPECT_EQ(faulty.w->Text3->text(), u"50"_qs);
  EXPECT_EQ(faulty.w->Text14->text(), u"20"_qs);
  EXPECT_EQ(faulty.state.drawing.SketchStripWidth, 20);
  EXPECT_EQ(faulty.state.job.SheetParameterCount, 3.0f);
  EXPECT_EQ(faulty.w->Text6->text(), u"5"_qs);
  EXPECT_EQ(faulty.w->Text4->text(), u"200"_qs);
  EXPECT_EQ(faulty.state.drawing.PaperWidth, 42.0f);
  // The file is left as it is.
  EXPECT_TRUE(faulty.settings().startsWith(u"y\n0+000,1+000\ny\nmoren\ny\ny\nn\nn\nn\nn\nabc\n"_qs));

  // A paper index outside the list leaves the paper as the window starts.
  Dialog paper("y\n0+000,1+000\ny\nmoren\ny\ny\nn\nn\nn\nn\n50\n5\n200\n200\n3\n0\n0\n1\n20\n2\n3\n9\nh\n");
  EXPECT_TRUE(paper.state.drawing.PaperName.isEmpty());
  EXPECT_EQ(paper.w->Combo1->currentText(), u"A3(29.7厘米*42厘米)"_qs);
  EXPECT_EQ(paper.w->Text19->text(), u"29.7"_qs);
}

// A 源数据格式 word no option gives chooses no layout: the window's first option stays chosen and
// the parameter count box keeps the stored count (the standard file's layout would empty it); "应 用"
// then writes the chosen option's word and the count as they stand.
TEST(Hdcad, UnknownSourceWordChoosesNoLayout) {
  Dialog d("y\n0+000,1+000\ny\nmoren\ny\ny\nn\nn\nn\nn\n50\n5\n200\n200\n3\n0\n0\n1\n20\n2\n4\n3\nh\nq\nss\nz\nxyz\n"
           "shuxian\n 42 \n 29.7 \n");
  EXPECT_TRUE(d.option("Option4")->isChecked());
  EXPECT_EQ(d.w->Text12->text(), u"4"_qs);
  d.w->Command5_Click();
  const QStringList lines = d.settings().split(u'\n');
  ASSERT_GE(lines.size(), 27);
  EXPECT_EQ(lines[20], u"4"_qs);    // line 21: 参数个数=
  EXPECT_EQ(lines[26], u"ccl"_qs);  // line 27: 源数据格式
}

TEST(Hdcad, PaperListAndOrientation) {
  Dialog d;
  hdcad& w = *d.w;
  d.option("Option9")->click();  // 纵向
  EXPECT_EQ(w.Text19->text(), u"29.7"_qs);
  EXPECT_EQ(w.Text20->text(), u"42"_qs);
  emit w.Combo1->activated(0);
  EXPECT_EQ(d.state.drawing.PaperIndex, 0);
  EXPECT_EQ(d.state.drawing.PaperName, u"A0"_qs);
  EXPECT_EQ(w.Text19->text(), u"84.1"_qs);
  EXPECT_EQ(w.Text20->text(), u"118.8"_qs);
  d.option("Option10")->click();  // 横向
  EXPECT_EQ(w.Text19->text(), u"118.8"_qs);
  EXPECT_EQ(w.Text20->text(), u"84.1"_qs);
  EXPECT_EQ(w.Combo1->currentText(), u" A0（84.1厘米*118.8厘米）"_qs);
  w.Combo1_Click(2);
  EXPECT_EQ(w.Text19->text(), u"59.4"_qs);
  EXPECT_EQ(w.Text20->text(), u"42"_qs);
  // The custom paper shows the stored size, in either orientation.
  w.Combo1_Click(5);
  EXPECT_EQ(d.state.drawing.PaperName, u"zdy"_qs);
  EXPECT_EQ(w.Text19->text(), u"42"_qs);
  EXPECT_EQ(w.Text20->text(), u"29.7"_qs);
  // Text typed into the list changes nothing; an index outside the list only its index.
  w.Combo1->setEditText(u"A1（59.4厘米*84.1厘米）"_qs);
  EXPECT_EQ(d.state.drawing.PaperIndex, 5);
  EXPECT_EQ(d.state.drawing.PaperName, u"zdy"_qs);
  w.Combo1_Click(7);
  EXPECT_EQ(d.state.drawing.PaperName, u"zdy"_qs);
  EXPECT_EQ(w.Text19->text(), u"42"_qs);
}

TEST(Hdcad, ClickEffects) {
  Dialog d;
  hdcad& w = *d.w;
  d.option("Option12")->click();
  EXPECT_EQ(w.Label13->text(), u"当前断面="_qs);
  EXPECT_EQ(w.Text1->text(), u"1"_qs);
  EXPECT_EQ(w.Text2->text(), u"500"_qs);
  d.option("Option11")->click();
  EXPECT_EQ(w.Label15->text(), u"终点桩号="_qs);
  EXPECT_EQ(w.Text2->text(), u"30+000"_qs);

  // Parameter count: shown for hsy, cgh, begin and the general file; empty and disabled for ccl.
  for (const char* name : {"Option8", "Option13", "Option14", "Option19"}) {
    d.option("Option4")->click();
    EXPECT_FALSE(w.Text12->isEnabled());
    d.option(name)->click();
    EXPECT_TRUE(w.Text12->isEnabled()) << name;
    EXPECT_EQ(w.Text12->text(), u"3"_qs) << name;
  }
  d.option("Option18")->click();  // nky leaves the box as it was
  EXPECT_EQ(w.Text12->text(), u"3"_qs);
  d.option("Option20")->click();
  EXPECT_EQ(w.statusText(), u"Excel的横断形式，分 Excel2003(*.xls)与Excel2007(*.xlsx) 两种!"_qs);

  w.Check3->click();
  EXPECT_FALSE(w.Text14->isEnabled());
  EXPECT_TRUE(w.Text14->text().isEmpty());
  w.Check3->click();
  EXPECT_EQ(w.Text14->text(), u"20"_qs);
  w.Text8->setText(u"-120"_qs);
  w.Check10->click();
  EXPECT_EQ(w.Text8->text(), u"0"_qs);

  w.Check7->click();
  EXPECT_EQ(d.messages().back(), u"Velmora信息提示|您需要那种横断数据格式,这是给您留的!"_qs);
  EXPECT_EQ(d.ui.messages().back().icon, Icon::Information);

  // "绘比较图" opens the comparison-file window.
  d.state.job.SourceFileName = u"  a.ccl "_qs;
  w.Check11->click();
  EXPECT_EQ(w.statusText(), u"绘制两个断面线，进行图形比较。"_qs);
  auto* second = d.registry.find<bjwjm>(u"bjwjm"_qs);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->statusText(), u"文件1：a.ccl"_qs);
  w.Check11->click();
  EXPECT_EQ(w.statusText(), u"常规横断图绘制"_qs);
  d.registry.unload(u"bjwjm"_qs);

  w.Text16->setText(u"x"_qs);
  EXPECT_EQ(w.statusText(), u"按确定键后形成*.dxf格式图形文件，在AutoCAD下调阅(*.dxf格式)图形文件浏览。"_qs);
  w.Text5->setText(u"6"_qs);
  EXPECT_EQ(d.state.drawing.SectionsPerSheet, 6.0);

  // Leaving the end box takes its text over; with a typed page total the total box is disabled.
  d.state.drawing.PageCountMode = PageTotal::Typed;
  w.Text2->setText(u" 7+000"_qs);
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(w.Text2, &out);
  EXPECT_EQ(d.state.job.EndStationText, u" 7+000"_qs);
  EXPECT_FALSE(w.Text9->isEnabled());
  // Enter in the end box moves on to "顺水而行".
  w.show();
  w.Text2->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w.Text2, &enter);
  EXPECT_EQ(w.focusWidget(), d.option("Option1"));
  // The keypad's Enter is the same key.
  w.Text2->setFocus();
  QKeyEvent keypadEnter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
  QApplication::sendEvent(w.Text2, &keypadEnter);
  EXPECT_EQ(w.focusWidget(), d.option("Option1"));
}

TEST(Hdcad, BrowseProposesTheDrawingName) {
  const std::pair<const char16_t*, const char16_t*> names[] = {
      {u"d:\\data\\s1.ccl", u"d:\\data\\s1横断图hd.dxf"},
      {u"s1.xlsx", u"s1横断图hd.dxf"},
      {u"s1.XLS", u"s1横断图hd.dxf"},
      {u"d:/a b/road.HD", u"d:/a b/road横断图hd.dxf"},
      {u"x.hdm", u"x横断图hd.dxf"},
      {u"d:\\data\\x.dat", u"横断图hd.dxf"},
  };
  for (const auto& [path, proposed] : names) EXPECT_EQ(ProposedDrawingName(QString::fromUtf16(path)), QString::fromUtf16(proposed));

  Dialog d;
  d.w->Text9->setEnabled(true);
  d.w->SourceFileChosen(u"d:\\data\\s1.ccl"_qs);
  EXPECT_EQ(d.state.job.SourceFileName, u"d:\\data\\s1.ccl"_qs);
  EXPECT_EQ(d.w->Text16->text(), u"d:\\data\\s1.ccl"_qs);
  EXPECT_EQ(d.w->Text17->text(), u"d:\\data\\s1横断图hd.dxf"_qs);
  EXPECT_FALSE(d.w->Text9->isEnabled());
  EXPECT_TRUE(d.w->Text2->isEnabled());
  // A cancelled dialog changes nothing.
  d.w->SourceFileChosen(QString());
  d.w->DrawingFileChosen(QString());
  EXPECT_EQ(d.w->Text16->text(), u"d:\\data\\s1.ccl"_qs);
  d.w->DrawingFileChosen(u"d:\\out\\a.dxf"_qs);
  EXPECT_EQ(d.w->Text17->text(), u"d:\\out\\a.dxf"_qs);
  EXPECT_EQ(d.state.job.DxfFileName, u"d:\\out\\a.dxf"_qs);

  // The file dialog lists the files of the selected layout first.
  const std::pair<const char*, const char*> filters[] = {
      {"Option4", "ccl files(*.ccl)|*.ccl|text files"}, {"Option8", "hsy files(*.hsy)|*.hsy|ccl files"},
      {"Option19", "text files(*.txt)|*.txt|hsy"},      {"Option13", "cgh files(*.cgh)|*.cgh|text files(*.txt)|*.txt|hsy files(*.hsy)|*.hsy|shd"},
      {"Option14", "hdm files(*.hdm)|*.hdm|text"},      {"Option18", "hdm files(*.hdm)|*.hdm|text"},
      {"Option21", "hd files(*.hd)|*.hd|hdm"},          {"Option20", "Excel files(*.xls)|*.xls|Excel files(*.xlsx)"},
  };
  for (const auto& [name, start] : filters) {
    d.option(name)->click();
    EXPECT_TRUE(d.w->sourceFilter().startsWith(QLatin1String(start))) << name;
    EXPECT_TRUE(d.w->sourceFilter().endsWith(u"all files(*.*)|*.*"_qs)) << name;
  }
}

TEST(Hdcad, DrawingNameRules) {
  const struct {
    const char* typed;
    const char* name;
    const char* kept;
  } cases[] = {
      {"road.DXF", "road.dxf", ""},     {"road", "road.dxf", ""},         {"road.hd", "road.dxf", ""},
      {"road.ccl", "road.dxf", ""},     {"road .txt", "road.dxf", ""},    {"ab", "ab.dxf", ""},
      {"road.hdm", "road.hdm", ".hdm"}, {"x.abc.dxf", "x.abc", ".abc"},   {"x.ABC", "x.ABC", ".abc"},
      {"plan.rev2.dxf", "plan.rev2.dxf", ""},
  };
  for (const auto& c : cases) {
    QString kept = u"?"_qs;
    EXPECT_EQ(NormalisedDrawingName(QString::fromLatin1(c.typed), &kept), QString::fromLatin1(c.name)) << c.typed;
    EXPECT_EQ(kept, QString::fromLatin1(c.kept)) << c.typed;
  }
}

TEST(Hdcad, ApplySavesEveryLine) {
  Dialog d;
  hdcad& w = *d.w;
  d.option("Option12")->click();
  w.Text2->setText(u"80 "_qs);
  w.Check1->click();
  w.Check8->click();
  w.Text3->setText(u"4"_qs);
  w.Text8->setText(u"-12.5mm"_qs);
  w.Text9->clear();
  d.option("Option19")->click();
  w.Text12->setText(u"5"_qs);
  d.option("Option9")->click();
  d.option("Option6")->click();
  d.option("Option2")->click();
  d.option("Option17")->click();
  w.Check4->click();
  w.Combo1_Click(5);
  w.Text19->setText(u"30.5"_qs);
  w.Text20->setText(u"40"_qs);
  // A number box is read whole: "-12.5mm" is named, not saved as -12.5, and nothing is written.
  const QString before = d.settings();
  w.Command5_Click();
  EXPECT_EQ(d.messages(), QStringList{u"绘制横断图|偏移(mm)不是数字：-12.5mm"_qs});
  EXPECT_EQ(d.settings(), before);
  w.Text8->setText(u"-12.5"_qs);
  w.Command5_Click();
  EXPECT_EQ(d.messages().mid(1), QStringList{u"Velmora|设置值已更新保存，以后将默认上述设置！"_qs});
  EXPECT_EQ(d.settings(),
            u"n\n1,\"80 \"\nn\nmoren\ny\ny\ny\nn\nn\nn\n4\n5\n200\n200\n3\n-12.5 \n 0 \n1\n20\n2\n5\n 5 \nz\nn\nns\nn\n"
            u"zdy\nn\n 30.5 \n 40 \n"_qs);
  EXPECT_EQ(d.state.drawing.PaperWidth, 30.5f);
  EXPECT_EQ(d.state.drawing.LeftRightBasis, LeftRightBasisKind::NotJudged);

  // What was saved comes back at the next load.
  hdcad reloaded(AppContext{d.state, d.ui, d.registry});
  EXPECT_TRUE(reloaded.Option12->isChecked());
  EXPECT_EQ(reloaded.Text2->text(), u"80 "_qs);
  EXPECT_EQ(reloaded.Text12->text(), u"5"_qs);
  EXPECT_EQ(reloaded.Text19->text(), u"30.5"_qs);
  EXPECT_TRUE(reloaded.Option9->isChecked());

  // The ccl layout saves an empty parameter count, which loads as empty (the field as OK reads an
  // empty box) and stays empty when another layout shows it, until OK reads the box.
  d.option("Option4")->click();
  w.Command5_Click();
  EXPECT_TRUE(d.settings().contains(u"\n2\n\n 5 \n"_qs));
  hdcad ccl(AppContext{d.state, d.ui, d.registry});
  EXPECT_TRUE(ccl.Text12->text().isEmpty());
  EXPECT_EQ(d.state.job.SheetParameterCount, 0.0f);
  EXPECT_EQ(ccl.Text19->text(), u"30.5"_qs);  // the empty line kept the lines after it in place
  EXPECT_TRUE(ccl.Option9->isChecked());
  ccl.Option8->click();
  EXPECT_TRUE(ccl.Text12->isEnabled());
  EXPECT_TRUE(ccl.Text12->text().isEmpty());
  ccl.Command5_Click();
  EXPECT_TRUE(d.settings().contains(u"\n2\n\n 5 \n"_qs));  // and is saved empty again
}

TEST(Hdcad, ApplyCreatesAMissingFileAndRefusesCommasInStations) {
  Dialog d;
  ASSERT_TRUE(RemoveSettingsFile(u"hdcad.dat"_qs));
  d.w->Command5_Click();
  EXPECT_TRUE(SettingsFileExists(u"hdcad.dat"_qs));
  EXPECT_EQ(d.settings().count(QLatin1Char('\n')), 30);

  const QString before = d.settings();
  for (const char16_t* station : {u"0+000,5", u"0+\"000"}) {
    d.w->Text1->setText(QString::fromUtf16(station));
    d.w->Command5_Click();
    EXPECT_EQ(d.messages().back(), u"绘制横断图|桩号中不能有逗号或双引号，请重新输入！"_qs);
    EXPECT_EQ(d.settings(), before);
  }
}

TEST(Hdcad, FirstCompletePressOnlyReminds) {
  Dialog d;
  d.source();
  d.w->Command1_Click();
  EXPECT_EQ(d.messages(), QStringList{QString::fromUtf8(kReminder)});
  EXPECT_TRUE(d.calls.empty());
  EXPECT_EQ(d.state.run.SharedCounter, 1);
  d.w->Command1_Click();
  ASSERT_EQ(d.calls.size(), 1u);
  EXPECT_EQ(d.calls[0].first, u"conventional"_qs);
  EXPECT_EQ(d.messages().size(), 1);

  // What the driver finds in the shared records.
  const AppState& s = d.calls[0].second;
  EXPECT_EQ(s.job.SourceLayoutCode, SectionLayout::Ccl);
  EXPECT_EQ(s.job.StationKindFlag, StationFormKind::Standard);
  EXPECT_EQ(s.job.SourceFileName, d.dir.path(u"s1.ccl"_qs));
  EXPECT_EQ(s.job.DxfFileName, d.dir.path(u"s1横断图hd.dxf"_qs));
  EXPECT_EQ(s.job.StartStationText, u"0+000"_qs);
  EXPECT_EQ(s.job.EndStationText, u"10+000"_qs);
  EXPECT_FALSE(s.job.ArrangementFlag);
  EXPECT_EQ(s.drawing.PageRows, 50);
  EXPECT_EQ(s.drawing.PageColumns, 5);
  EXPECT_EQ(s.drawing.VerticalScale, 200.0);
  EXPECT_EQ(s.drawing.SectionsPerSheet, 3.0);
  EXPECT_EQ(s.drawing.PageNumber, 1);
  EXPECT_EQ(s.drawing.DrawingStyleNumber, 2);
  EXPECT_EQ(s.drawing.SketchStripWidth, 20.0);
  EXPECT_EQ(s.job.SheetParameterCount, 0.0f);
  EXPECT_EQ(s.drawing.PageCountMode, PageTotal::Counted);
  EXPECT_EQ(s.drawing.SheetOrientation, u"h"_qs);
  EXPECT_EQ(s.drawing.PaperName, u"A3"_qs);
  EXPECT_EQ(s.drawing.FlowRelationCode, FlowRelationKind::WithFlow);
  EXPECT_EQ(s.drawing.LeftRightBasis, LeftRightBasisKind::ByTravel);
  EXPECT_EQ(s.drawing.SideBasisCode, SideBasisKind::Left);
  EXPECT_TRUE(s.drawing.PrintDataFlag);
  EXPECT_TRUE(s.drawing.TitleBlockFlag);
  EXPECT_EQ(s.drawing.VerticalLineStyle, VerticalLineKind::Lines);
  EXPECT_FALSE(s.drawing.AddedPointsFlag);
  EXPECT_FALSE(s.drawing.CompareFileFlag);
  EXPECT_EQ(s.titleBlock.TbDate, u"2014.05"_qs);

  // After the run both file boxes are empty and the status names the source.
  EXPECT_TRUE(d.w->Text16->text().isEmpty());
  EXPECT_TRUE(d.w->Text17->text().isEmpty());
  EXPECT_EQ(d.w->statusText(), u"完成横断绘制："_qs + d.dir.path(u"s1.ccl"_qs));
  d.w->Command1_Click();
  EXPECT_EQ(d.messages().back(), u"绘制横断图|原始文件名没有输入"_qs);
  EXPECT_EQ(d.calls.size(), 1u);

  // Loading the window again makes the next press a reminder again.
  hdcad again(AppContext{d.state, d.ui, d.registry});
  EXPECT_EQ(d.state.run.SharedCounter, 0);
}

// OK's refusals, each with its message and without a drawing.
TEST(Hdcad, OkRefusals) {
  const struct {
    const char* name;
    std::function<void(Dialog&)> setUp;
    const char* message;  // title|text
    const char* focus;    // the box that gets the focus, if any
  } cases[] = {
      {"kept extension", [](Dialog& d) { d.w->Text17->setText(u"road.hdm"_qs); },
       "数据转换输入|保存的文件名使用.hdm是否正确？", nullptr},
      {"no end station", [](Dialog& d) { d.w->Text2->clear(); }, "绘制横断图|请输入终点桩号", "Text2"},
      // The station boxes are read at OK, before the reminder and before the drawing is offered for
      // replacing: the box that is no station gets the focus.
      {"start no station", [](Dialog& d) { d.w->Text1->setText(u"0+1O0"_qs); },
       "绘制横断图|桩号“0+1O0”既不是桩号也不是数字，请重新输入起终点桩号！", "Text1"},
      {"end no station", [](Dialog& d) { d.w->Text2->setText(u"1+2+3"_qs); },
       "绘制横断图|桩号“1+2+3”既不是桩号也不是数字，请重新输入起终点桩号！", "Text2"},
      {"page total typed with the default", [](Dialog& d) { d.w->Text9->setText(u"1"_qs); },
       "绘制横断图|总图数已默认，不需输入", "Text9"},
      {"page total missing", [](Dialog& d) { d.w->Check5->click(); }, "绘制横断图|总图数需输入", "Text9"},
      {"no survey date", [](Dialog& d) { d.w->Text15->clear(); }, "绘制横断图|输入测量时间", "Text15"},
      {"no source", [](Dialog& d) { d.w->Text16->clear(); }, "绘制横断图|原始文件名没有输入", nullptr},
      {"no drawing", [](Dialog& d) { d.w->Text17->clear(); }, "绘制横断图|保存文件名没有输入", nullptr},
      {"rows zero", [](Dialog& d) { d.w->Text3->setText(u"0"_qs); },
       "绘制横断图|图形行数必须是1到32767之间的整数，请重新输入！", "Text3"},
      {"rows empty", [](Dialog& d) { d.w->Text3->clear(); },
       "绘制横断图|图形行数必须是1到32767之间的整数，请重新输入！", "Text3"},
      {"columns fractional", [](Dialog& d) { d.w->Text6->setText(u"2.5"_qs); },
       "绘制横断图|图形列数必须是1到32767之间的整数，请重新输入！", "Text6"},
      {"columns beyond 16 bits", [](Dialog& d) { d.w->Text6->setText(u"40000"_qs); },
       "绘制横断图|图形列数必须是1到32767之间的整数，请重新输入！", "Text6"},
      {"sections per page zero", [](Dialog& d) { d.w->Text5->setText(u"0"_qs); },
       "绘制横断图|每页个数必须是1到32767之间的整数，请重新输入！", "Text5"},
      {"scale zero", [](Dialog& d) { d.w->Text7->setText(u"0"_qs); }, "绘制横断图|横向比例必须大于0，请重新输入！",
       "Text7"},
      {"scale a word", [](Dialog& d) { d.w->Text7->setText(u"abc"_qs); }, "绘制横断图|横向比例不是数字，请重新输入！",
       "Text7"},
      // The strip is drawn upwards from the slot's bottom: a negative width would draw it over the
      // distance scale, one wider than its slot above the sheet (three slots of 92 mm on A3, 14 mm
      // under the strip). A typo in it or in the offset is named here, before the reminder box.
      {"negative sketch width", [](Dialog& d) { d.w->Text14->setText(u"-20"_qs); },
       "绘制横断图|略图宽mm必须在0到78之间（略图须在每个断面位置之内），请重新输入！", "Text14"},
      {"sketch wider than its slot", [](Dialog& d) { d.w->Text14->setText(u"1e30"_qs); },
       "绘制横断图|略图宽mm必须在0到78之间（略图须在每个断面位置之内），请重新输入！", "Text14"},
      // A scale three zeros too many, or a millionth.
      {"scale past its bound", [](Dialog& d) { d.w->Text4->setText(u"200000"_qs); },
       "绘制横断图|竖向比例必须在1到1000之间（比例尺分母），请重新输入！", "Text4"},
      {"scale below 1", [](Dialog& d) { d.w->Text7->setText(u"1e-300"_qs); },
       "绘制横断图|横向比例必须在1到10000之间（比例尺分母），请重新输入！", "Text7"},
      {"sketch width a word", [](Dialog& d) { d.w->Text14->setText(u"abc"_qs); },
       "绘制横断图|略图宽mm不是数字，请重新输入！", "Text14"},
      {"offset a word", [](Dialog& d) { d.w->Text8->setText(u"abc"_qs); }, "绘制横断图|偏移(mm)不是数字，请重新输入！",
       "Text8"},
      // A typo is no number: not the rows "1", the scale "2" or the page "1" its first digit gives.
      {"rows with a letter O", [](Dialog& d) { d.w->Text3->setText(u"1O"_qs); },
       "绘制横断图|图形行数必须是1到32767之间的整数，请重新输入！", "Text3"},
      {"scale with a letter O", [](Dialog& d) { d.w->Text7->setText(u"2O0"_qs); },
       "绘制横断图|横向比例不是数字，请重新输入！", "Text7"},
      {"page number with a letter", [](Dialog& d) { d.w->Text10->setText(u"1x"_qs); },
       "绘制横断图|当前页数不是数字，请重新输入！", "Text10"},
      {"page number beyond 16 bits", [](Dialog& d) { d.w->Text10->setText(u"32768"_qs); },
       "绘制横断图|当前页数必须是1到32767之间的整数，请重新输入！", "Text10"},
      {"page number 0", [](Dialog& d) { d.w->Text10->setText(u"0"_qs); },
       "绘制横断图|当前页数必须是1到32767之间的整数，请重新输入！", "Text10"},
      {"negative base height", [](Dialog& d) { d.w->Text18->setText(u"-1"_qs); },
       "绘制横断图|基点超高必须是0到32767之间的整数，请重新输入！", "Text18"},
      {"typed total past the page bound",
       [](Dialog& d) {
         d.w->Check5->click();
         d.w->Text9->setText(u"10500"_qs);
       },
       "绘制横断图|总图数必须是1到10000之间的整数（从当前页数 1 起最多绘出 10000 页），请重新输入！", "Text9"},
      {"offset past the band", [](Dialog& d) { d.w->Text8->setText(u"400"_qs); },
       "绘制横断图|偏移(mm)必须在-150到150之间（中桩须在绘图区之内），请重新输入！", nullptr},
      // Beyond 16 bits too the box is named with the range it takes.
      {"base height beyond 16 bits", [](Dialog& d) { d.w->Text18->setText(u"-40000"_qs); },
       "绘制横断图|基点超高必须是0到32767之间的整数，请重新输入！", "Text18"},
      {"typed total beyond 16 bits",
       [](Dialog& d) {
         d.w->Check5->click();
         d.w->Text9->setText(u"70000"_qs);
       },
       "绘制横断图|总图数超出了-32768到32767的范围，请重新输入！", "Text9"},
      {"custom paper of no width",
       [](Dialog& d) {
         d.w->Combo1_Click(5);
         d.w->Text19->setText(u"0"_qs);
       },
       "绘制横断图|自定义图纸的宽度和高度必须大于0且不超过32767毫米，请重新输入！", nullptr},
      {"typed total with a letter O",
       [](Dialog& d) {
         d.w->Check5->click();
         d.w->Text9->setText(u"1O"_qs);
       },
       "绘制横断图|总图数不是数字，请重新输入！", "Text9"},
      {"parameter count with a letter", [](Dialog& d) { d.w->Text12->setText(u"3p"_qs); },
       "绘制横断图|参数个数不是数字，请重新输入！", "Text12"},
      {"custom paper width with a letter",
       [](Dialog& d) {
         d.w->Combo1_Click(5);
         d.w->Text19->setText(u"29.7x"_qs);
       },
       "绘制横断图|宽度(W)不是数字：29.7x", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d;
    d.w->show();
    d.source();
    c.setUp(d);
    d.w->Command1_Click();
    EXPECT_EQ(d.messages(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(d.calls.empty());
    EXPECT_EQ(d.state.run.SharedCounter, 0);
    if (c.focus) {
      QLineEdit* box = d.box(c.focus);
      EXPECT_TRUE(box->isEnabled());
      EXPECT_EQ(d.w->focusWidget(), box);
    }
  }
}

TEST(Hdcad, StationFormsAndEndBox) {
  // Non-standard sections pass the window's own end check without an end, and a blank end passes it
  // in either form; the range is read after, at the same OK: an end that is no number or station is
  // refused there, before the reminder and the drawing (the run used to refuse it after the question).
  Dialog d;
  d.source();
  d.option("Option12")->click();
  d.w->Text2->clear();
  d.okTwice();
  EXPECT_TRUE(d.calls.empty());
  EXPECT_EQ(d.state.run.SharedCounter, 0);
  EXPECT_EQ(d.messages().back(), u"绘制横断图|终点桩号“”既不是桩号也不是数字，请重新输入！"_qs);
  d.w->Text2->setText(u"7"_qs);
  d.okTwice();
  ASSERT_EQ(d.calls.size(), 1u);
  EXPECT_EQ(d.calls[0].second.job.StationKindFlag, StationFormKind::Numbered);

  Dialog blank;
  blank.source();
  blank.w->Text2->setText(u" "_qs);
  blank.okTwice();
  EXPECT_TRUE(blank.calls.empty());
  EXPECT_EQ(blank.messages().back(), u"绘制横断图|桩号“”既不是桩号也不是数字，请重新输入起终点桩号！"_qs);

  // A "名称待定" station form keeps the form held before.
  Dialog pending("n\n");
  pending.source();
  pending.option("Option22")->click();
  pending.okTwice();
  ASSERT_EQ(pending.calls.size(), 1u);
  EXPECT_EQ(pending.calls[0].second.job.StationKindFlag, StationFormKind::Numbered);
}

TEST(Hdcad, DrawingNamesAtOk) {
  for (const char* typed : {"road.DXF", "road", "road.hd", "road.ccl"}) {
    SCOPED_TRACE(typed);
    Dialog d;
    d.source();
    d.w->Text17->setText(d.dir.path(QString::fromLatin1(typed)));
    d.okTwice();
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(d.calls[0].second.job.DxfFileName, d.dir.path(u"road.dxf"_qs));
  }
  Dialog d;
  d.source();
  d.w->Text17->setText(d.dir.path(u"x.abc.dxf"_qs));
  d.w->Command1_Click();
  EXPECT_EQ(d.messages(), QStringList{u"数据转换输入|保存的文件名使用.abc是否正确？"_qs});
  EXPECT_TRUE(d.state.job.DxfFileName.isEmpty());  // a refused job leaves nothing in the shared records
  d.w->Text17->setText(d.dir.path(u"plan.rev2.dxf"_qs));
  d.okTwice();
  ASSERT_EQ(d.calls.size(), 1u);
  EXPECT_EQ(d.calls[0].second.job.DxfFileName, d.dir.path(u"plan.rev2.dxf"_qs));
}

TEST(Hdcad, ExistingDrawingIsOverwrittenOnlyOnNo) {
  Dialog d;
  d.source();
  test::WriteGbk(d.dir.path(u"s1横断图hd.dxf"_qs), u"old"_qs);
  d.w->Command1_Click();  // reminder
  d.ui.answer(Answer::Yes);
  d.w->Command1_Click();
  EXPECT_EQ(d.messages().back(), u"绘制横断图提示|现保存文件如被Autocad调阅可导致运行错误，建议另起保存文件名！\r\n"
                                 u"选“否”将覆盖下列已有文件：\r\n"_qs +
                                     d.dir.path(u"s1横断图hd.dxf"_qs));
  EXPECT_EQ(d.ui.messages().back().buttons, Buttons::YesNo);
  EXPECT_EQ(d.ui.messages().back().icon, Icon::Critical);
  EXPECT_EQ(d.w->statusText(), u"为避免运行错误，已经另起了保存文件名！"_qs);
  EXPECT_TRUE(d.calls.empty());
  EXPECT_FALSE(d.w->Text16->text().isEmpty());
  EXPECT_FALSE(d.w->Text17->text().isEmpty());

  d.ui.answer(Answer::No);
  d.w->Command1_Click();
  EXPECT_EQ(d.calls.size(), 1u);
  EXPECT_EQ(d.w->statusText(), u"完成横断绘制："_qs + d.dir.path(u"s1.ccl"_qs));
}

TEST(Hdcad, ComparisonFileChecks) {
  // A second file left over from an earlier comparison matters only when comparing.
  Dialog stale;
  const QString source = stale.source();
  stale.state.job.SecondFileName = source;
  stale.okTwice();
  ASSERT_EQ(stale.calls.size(), 1u);
  EXPECT_FALSE(stale.calls[0].second.drawing.CompareFileFlag);

  Dialog same;
  same.source();
  same.w->Check11->setChecked(true);
  same.registry.unload(u"bjwjm"_qs);
  same.state.job.SecondFileName = same.w->Text16->text();
  same.okTwice();
  EXPECT_EQ(same.messages().back(), u"两横断图计较|文件名2与文件名1重复，请重新选择！"_qs);
  EXPECT_EQ(same.ui.messages().back().icon, Icon::Critical);
  EXPECT_TRUE(same.calls.empty());

  // Comparing without a second file (the comparison window was cancelled).
  same.state.job.SecondFileName.clear();
  same.w->Command1_Click();
  EXPECT_EQ(same.messages().back(), u"绘制横断图|第二个文件名没有输入"_qs);
  EXPECT_TRUE(same.calls.empty());

  // With a second file the run compares, and "绘比较图" is cleared before the conventional run. The
  // boxes are all checked before the reminder, which this press shows.
  test::WriteGbk(same.dir.path(u"s2.ccl"_qs), u"0+000,1,1,0,9,SZY,1,1\n"_qs);
  same.state.job.SecondFileName = same.dir.path(u"s2.ccl"_qs);
  same.okTwice();
  ASSERT_EQ(same.calls.size(), 1u);
  EXPECT_TRUE(same.calls[0].second.drawing.CompareFileFlag);
  EXPECT_FALSE(same.w->Check11->isChecked());

  // The drawing may not be the file the run reads.
  Dialog into;
  into.source(u"road.dxf"_qs);
  into.w->Text17->setText(into.dir.path(u"road.dxf"_qs));
  into.okTwice();
  EXPECT_EQ(into.messages().back(), u"绘制横断图|计算后数据存盘文件名与原始文件名重复，请重新选择！"_qs);
  EXPECT_TRUE(into.calls.empty());
}

// The run gets the custom paper in millimetres; the window and the next run keep centimetres.
TEST(Hdcad, CustomPaperKeepsItsCentimetres) {
  Dialog d;
  d.w->Combo1_Click(5);
  d.w->Text19->setText(u"29.7"_qs);
  d.w->Text20->setText(u"42"_qs);
  d.source();
  d.okTwice();
  d.source();
  d.w->Command1_Click();
  ASSERT_EQ(d.calls.size(), 2u);
  for (const auto& call : d.calls) {
    EXPECT_EQ(call.second.drawing.PaperWidth, 297.0f);
    EXPECT_EQ(call.second.drawing.PaperHeight, 420.0f);
  }
  EXPECT_EQ(d.state.drawing.PaperWidth, 29.7f);
  d.w->Combo1_Click(5);
  EXPECT_EQ(d.w->Text19->text(), u"29.7"_qs);
  EXPECT_EQ(d.w->Text20->text(), u"42"_qs);
  d.w->Command5_Click();
  EXPECT_TRUE(d.settings().endsWith(u"\n 29.7 \n 42 \n"_qs));

  // The millimetres are the typed value times 10 held as a single, not the single of the
  // centimetres times 10 (through the single of 10.01 it would be the next single above 100.1).
  Dialog fine;
  fine.w->Combo1_Click(5);
  fine.w->Text19->setText(u"10.01"_qs);
  fine.w->Text20->setText(u"10.02"_qs);
  // A page this narrow holds no band beside a data table, and its centre stake no offset of -120 mm.
  fine.w->Check1->setChecked(false);
  fine.w->Text8->setText(u"0"_qs);
  // Nor a plan strip of 20 mm in its slots of 26 mm.
  fine.w->Text14->setText(u"10"_qs);
  fine.source();
  fine.okTwice();
  ASSERT_EQ(fine.calls.size(), 1u);
  EXPECT_EQ(fine.calls[0].second.drawing.PaperWidth, static_cast<float>(10.01 * 10));
  EXPECT_EQ(fine.calls[0].second.drawing.PaperHeight, static_cast<float>(10.02 * 10));
  EXPECT_NE(static_cast<float>(10.01 * 10), static_cast<float>(static_cast<double>(10.01f) * 10));

  // A3 leaves the paper fields as they were: the run lays its pages out in its own records.
  Dialog a3;
  a3.w->setDrivers(DefaultCrossSectionDrivers());
  a3.source();
  a3.okTwice();
  EXPECT_EQ(a3.state.drawing.PaperWidth, 42.0f);
}

TEST(Hdcad, DispatchByLayout) {
  Dialog begin;
  begin.source(u"b.hdm"_qs);
  begin.option("Option14")->click();
  begin.w->Check11->setChecked(true);
  begin.registry.unload(u"bjwjm"_qs);
  begin.state.job.SecondFileName = begin.dir.path(u"other.ccl"_qs);
  begin.okTwice();
  ASSERT_EQ(begin.calls.size(), 1u);
  EXPECT_EQ(begin.calls[0].first, u"begin"_qs);
  EXPECT_TRUE(begin.w->Check11->isChecked());  // a BEGIN run keeps the tick

  Dialog excel;
  const QString book = excel.source(u"s.xlsx"_qs);
  excel.option("Option20")->click();
  excel.w->setDrivers({{}, {}, [&excel](const CrossSectionDrawingJob& job, CrossSectionState, Ui&) {
                         excel.calls.emplace_back(u"excel"_qs, test::AsTheRunSees(excel.state, job));
                         EXPECT_EQ(excel.w->statusText(), u" 该 Excel 数据格式打开较慢，请耐心等待......！"_qs);
                       }});
  excel.okTwice();
  ASSERT_EQ(excel.calls.size(), 1u);
  EXPECT_EQ(excel.calls[0].second.job.SourceLayoutCode, SectionLayout::County);
  // The window names the workbook it was given (the run draws the files converted from it with its
  // own records).
  EXPECT_EQ(excel.w->statusText(), u"完成横断绘制："_qs + book);

  for (const char* name : {"Option8", "Option13", "Option18", "Option21", "Option19"}) {
    Dialog d;
    d.source();
    d.option(name)->click();
    d.okTwice();
    ASSERT_EQ(d.calls.size(), 1u) << name;
    EXPECT_EQ(d.calls[0].first, u"conventional"_qs) << name;
  }
}

// Every layout has its driver; one that is missing says so and leaves the window as it was.
TEST(Hdcad, DriversNotYetProvided) {
  const CrossSectionDrivers defaults = DefaultCrossSectionDrivers();
  EXPECT_TRUE(defaults.conventional && defaults.begin && defaults.excel);
  Dialog d;
  d.w->setDrivers({defaults.conventional, {}, defaults.excel});
  d.source(u"b.hdm"_qs);
  d.option("Option14")->click();
  d.okTwice();
  EXPECT_EQ(d.messages().back(), u"绘制横断图|源数据格式“begin(*.hdm)”的绘图尚未提供，请选择其他数据格式。"_qs);
  EXPECT_FALSE(d.w->Text16->text().isEmpty());
}

// Through the window to the drawing: the second press draws, with the comparison listed beside and
// drawn over every section.
TEST(Hdcad, DrawsThroughTheConventionalRun) {
  Dialog d;
  d.w->setDrivers(DefaultCrossSectionDrivers());
  test::WriteGbk(d.dir.path(u"s1.ccl"_qs), u"0+000,3,2,0,101.2,10,102.5,20,101.8,SZY,102.5,1.35\n"
                                            u"0+050,3,2,0,101.0,10,102.0,20,101.5,SZY,102.0,1.2\n"_qs);
  test::WriteGbk(d.dir.path(u"s0.ccl"_qs), u"0+000,2,1,0,100.9,20,101.1,SZY,100.9,1.2\n"
                                            u"0+050,2,2,-20,100.5,0,100.8,QJG,1,2\n"_qs);
  d.w->SourceFileChosen(d.dir.path(u"s1.ccl"_qs));
  d.w->Text2->setText(u"0+050"_qs);
  d.w->Check11->setChecked(true);
  auto* second = d.registry.find<bjwjm>(u"bjwjm"_qs);
  ASSERT_NE(second, nullptr);
  second->SecondFileChosen(d.dir.path(u"s0.ccl"_qs));
  second->Command2_Click();
  d.w->Command1_Click();
  EXPECT_FALSE(QFileInfo::exists(d.dir.path(u"s1横断图hd.dxf"_qs)));
  d.w->Command1_Click();
  const QString dxf = d.dir.path(u"s1横断图hd.dxf"_qs);
  ASSERT_TRUE(QFileInfo::exists(dxf)) << d.messages().join(u'\n').toStdString();
  ASSERT_EQ(d.messages().size(), 2);
  EXPECT_TRUE(d.messages()[1].startsWith(u"绘制横断图|横断 *.dxf 已形成，文件名："_qs));
  const QStringList entities = test::EntityTextsOfFile(dxf);
  EXPECT_EQ(entities.filter(u"POLYLINE 8=DM2 "_qs).size(), 2);
  EXPECT_EQ(entities.filter(u"TEXT 8=ydmsj "_qs).filter(u" 1=T= "_qs).size(), 2);
  EXPECT_TRUE(test::EzdxfReadsBack(dxf));
  EXPECT_EQ(d.w->statusText(), u"完成横断绘制："_qs + d.dir.path(u"s1.ccl"_qs));
  EXPECT_FALSE(d.w->Check11->isChecked());
  // The window's custom-paper and scale boxes are untouched by the run's conversions.
  EXPECT_EQ(d.w->Text7->text(), u"200"_qs);
  EXPECT_EQ(d.state.drawing.PaperWidth, 42.0f);
}

// "绘制略图" cleared and applied: after a restart the width box is empty, as the first window left
// it, and the drawing is byte for byte the drawing made before the restart (a default width would
// move every section's base line).
TEST(Hdcad, AnEmptiedSketchWidthStaysEmptyAfterARestart) {
  Dialog d;
  test::WriteGbk(d.dir.path(u"s1.ccl"_qs), u"0+000,3,2,0,101.2,10,102.5,20,101.8,SZY,102.5,1.35\n"
                                            u"0+050,3,2,0,101.0,10,102.0,20,101.5,SZY,102.0,1.2\n"_qs);
  const QString dxf = d.dir.path(u"s1横断图hd.dxf"_qs);
  const auto draw = [&](hdcad& w) {
    w.setDrivers(DefaultCrossSectionDrivers());
    w.SourceFileChosen(d.dir.path(u"s1.ccl"_qs));
    w.Text2->setText(u"0+050"_qs);
    w.Command1_Click();
    w.Command1_Click();
    EXPECT_TRUE(QFileInfo::exists(dxf)) << d.messages().join(u'\n').toStdString();
    QByteArray bytes = test::ReadBytes(dxf);
    QFile::remove(dxf);
    return bytes;
  };

  d.w->Check3->click();
  ASSERT_FALSE(d.w->Check3->isChecked());
  EXPECT_TRUE(d.w->Text14->text().isEmpty());
  d.w->Command5_Click();
  const QStringList lines = d.settings().split(u'\n');
  EXPECT_EQ(lines[18], u""_qs);  // line 19
  const QByteArray before = draw(*d.w);
  EXPECT_TRUE(d.w->Text14->text().isEmpty());
  d.w.reset();

  hdcad again(AppContext{d.state, d.ui, d.registry});
  EXPECT_FALSE(again.Check3->isChecked());
  EXPECT_FALSE(again.Text14->isEnabled());
  EXPECT_TRUE(again.Text14->text().isEmpty());
  EXPECT_EQ(d.state.drawing.SketchStripWidth, 0);
  const QByteArray after = draw(again);
  EXPECT_FALSE(before.isEmpty());
  EXPECT_TRUE(test::SameBytes(after, before));
  // The next "应 用" keeps the line empty.
  again.Command5_Click();
  EXPECT_EQ(d.settings().split(u'\n')[18], u""_qs);
}

// A run that wrote nothing claims no success: no "完成横断绘制" in the status line and the file boxes
// kept for the next try, whether the range held no section, the run refused a section or stations
// stepped back. The window's own drivers tell it how the run ended.
TEST(Hdcad, ARunThatWroteNothingClaimsNoSuccess) {
  const struct {
    const char* name;
    QString data;
  } cases[] = {
      {"no section in the range", u"5+000,3,2,0,101.2,10,102.5,20,101.8,SZY,102.5,1.35\n"_qs},
      {"a field that is no number", u"0+000,3,2,0,101.2,10,10O.5,20,101.8,SZY,102.5,1.35\n"_qs},
      {"stations stepping back", u"0+040,3,2,0,101.2,10,102.5,20,101.8,SZY,102.5,1.35\n"
                                 u"0+020,3,2,0,101.2,10,102.5,20,101.8,SZY,102.5,1.35\n"_qs},
      {"the comparison's stations", u"K0+000,3,2,0,101.2,10,102.5,20,101.8,SZY,102.5,1.35\n"_qs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d;
    d.w.reset();
    hdcad w(AppContext{d.state, d.ui, d.registry});
    d.ui.answerAllWithFirstButton();
    test::WriteGbk(d.dir.path(u"s1.ccl"_qs), c.data);
    w.SourceFileChosen(d.dir.path(u"s1.ccl"_qs));
    w.Text2->setText(u"0+050"_qs);
    if (QString::fromLatin1(c.name).startsWith(u"the comparison")) {
      test::WriteGbk(d.dir.path(u"s0.ccl"_qs), u"0+000,2,1,0,100.9,20,101.1,SZY,100.9,1.2\n"_qs);
      w.Check11->setChecked(true);
      d.registry.unload(u"bjwjm"_qs);
      d.state.job.SecondFileName = d.dir.path(u"s0.ccl"_qs);
      d.state.drawing.CompareCclFlag = true;
      d.state.job.MergeSideCode = false;
    }
    w.Command1_Click();
    w.Command1_Click();
    EXPECT_GE(d.messages().size(), 2) << d.messages().join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(d.dir.path(u"s1横断图hd.dxf"_qs)));
    EXPECT_FALSE(w.statusText().contains(u"完成"_qs)) << w.statusText().toStdString();
    EXPECT_EQ(w.Text16->text(), d.dir.path(u"s1.ccl"_qs));
  }
}

// A source station K0+100 against a comparison station 0+100: the run ends with the mismatch.
TEST(Hdcad, ComparisonMismatchEndsTheRun) {
  Dialog d;
  d.w->setDrivers(DefaultCrossSectionDrivers());
  test::WriteGbk(d.dir.path(u"s1.ccl"_qs), u"K0+100,3,2,0,101.2,10,102.5,20,101.8,SZY,102.5,1.35\n"_qs);
  test::WriteGbk(d.dir.path(u"s0.ccl"_qs), u"0+100,2,1,0,100.9,20,101.1,SZY,100.9,1.2\n"_qs);
  d.w->SourceFileChosen(d.dir.path(u"s1.ccl"_qs));
  d.w->Check11->setChecked(true);
  d.registry.unload(u"bjwjm"_qs);
  d.state.job.SecondFileName = d.dir.path(u"s0.ccl"_qs);
  d.state.drawing.CompareCclFlag = true;
  d.state.job.MergeSideCode = false;
  d.okTwice();
  EXPECT_FALSE(QFileInfo::exists(d.dir.path(u"s1横断图hd.dxf"_qs)));
  ASSERT_EQ(d.messages().size(), 2);
  EXPECT_EQ(d.messages()[1], u"绘制横断图|两个文件的桩号不对应！\r第一个文件的桩号: K0+100第二个文件的桩号: 0+100"_qs);
}

TEST(Hdcad, OpenedFromTheMainWindow) {
  test::TempDir dir;
  AppState state;
  state.titleBlock.TitleBlockStyle = 1;
  test::ScriptedUi ui;
  {
    AppShell shell(state, ui);
    shell.Main();
    MDIForm1& main = shell.mainWindow();
    QAction* item = main.findChild<QAction*>(u"mnucg"_qs);
    QAction* key = main.findChild<QAction*>(u"changgui"_qs);
    ASSERT_TRUE(item && key);
    ASSERT_TRUE(item->isEnabled());
    ASSERT_TRUE(key->isEnabled());
    item->trigger();
    auto* w = shell.windows().find<hdcad>(u"hdcad"_qs);
    ASSERT_NE(w, nullptr);
    key->trigger();
    EXPECT_EQ(shell.windows().find<hdcad>(u"hdcad"_qs), w);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr);
    EXPECT_TRUE(w->isVisible());

    w->Command6_Click();
    EXPECT_NE(shell.windows().find(u"hdmhelp"_qs), nullptr);
    w->Check11->click();
    auto* second = shell.windows().find<bjwjm>(u"bjwjm"_qs);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(second->parentWidget()), nullptr);
    w->Command2_Click();
    test::Settle();
    EXPECT_EQ(shell.windows().find(u"hdcad"_qs), nullptr);
  }
  test::Settle();
}

// The window as the user sees it in the work area, rendered offscreen into a picture in the
// temporary folder (for a look by eye; the test checks that every control fits the window's size).
TEST(Hdcad, RendersOffscreen) {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  {
    AppShell shell(state, ui);
    shell.Main();
    shell.mainWindow().resize(1024, 700);
    shell.mainWindow().findChild<QAction*>(u"mnucg"_qs)->trigger();
    auto* w = shell.windows().find<hdcad>(u"hdcad"_qs);
    ASSERT_NE(w, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_GE(w->width(), w->minimumSizeHint().width());
    EXPECT_GE(w->height(), w->minimumSizeHint().height());
    const QImage image = frame->grab().toImage();
    EXPECT_GE(image.width(), 590);
    EXPECT_TRUE(image.save(QDir::temp().filePath(u"velmora_hdcad.png"_qs)));
  }
  test::Settle();
}

}  // namespace
}  // namespace velmora
