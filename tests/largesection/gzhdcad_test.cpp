/*
 * Exercises the cross-section drawing dialog by setting its widgets and calling its slots, then
 * checking its boxes, its messages, the shared AppState and the settings file gzhdcad.dat. The
 * window loads that file while it is being constructed, so a test must write the file before
 * creating the window. Choosing a source file fills the source and drawing name boxes. OK then
 * checks the boxes, reminds once, and hands a job to the driver, which in most tests records the
 * state instead of drawing. ProcessedCount in the shared state decides whether the reminder still
 * comes, so tests that want the first press to go through set it to 1. The last two tests use the
 * real drawing run and the real main window.
 */
#include "largesection/ui/gzhdcad.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "crosssection/ui/bjwjm.h"
#include "largesection/gs_run.h"
#include "platform/settings_file.h"
#include "app/app_state.h"
#include "drawing/job_records.h"
#include "shell/ui/mdiform1.h"
#include "shell/ui/shell.h"
#include "support/qt_print.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include "../shell/settle.h"
#include "app/window_list.h"

namespace velmora {
namespace {

// The window over its own settings folder, messages answered from a script, the drawing replaced by
// a recorder of the records as its run reads them (answering `runFinishes`).
struct Dialog {
  // Member order matters: the folder is made first and destroyed last, and the state, script and
  // registry are declared before the window that is built from them.
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  std::unique_ptr<gzhdcad> w;
  // One copy of the state per run, taken when the driver is called, so its size also counts the
  // runs. Later changes to the shared state do not alter a recorded entry.
  std::vector<AppState> calls;
  bool runFinishes = true;

  // With null settings no file is written and the window finds an empty folder. The title block
  // values must be in the state before the window exists, because it reads them while opening; the
  // countersign flag starts true so that a test can see the opening clear it.
  explicit Dialog(const char* settings = nullptr, int16_t style = 1) {
    state.titleBlock.TitleBlockStyle = style;
    state.titleBlock.TbElevationSystem = u"1985国家高程基准"_qs;
    state.titleBlock.TbDate = u"2014.05"_qs;
    state.titleBlock.CountersignBlockFlag = true;
    RegisterWindows(registry, state);
    if (settings) {
      EnsureSettingsDir();
      test::WriteGbk(dir.settingsDir() + u"/gzhdcad.dat"_qs, QString::fromUtf8(settings));
    }
    w = std::make_unique<gzhdcad>(AppContext{state, ui, registry});
    // The job alone is not the whole input of a run: AsTheRunSees combines it with the shared
    // state, so tests can tell what the run received from what the window left behind.
    w->setDriver([this](const GsDrawingJob& job, LargeSectionState, Ui&) {
      calls.push_back(test::AsTheRunSees(state, job));
      return runFinishes ? RunEnd::Written : RunEnd::NotWritten;
    });
  }
  // The window is destroyed explicitly, and Settle runs while the state, script and registry are
  // still alive; leaving it to member destruction would give Settle no place in between.
  ~Dialog() {
    w.reset();
    test::Settle();
  }
  QRadioButton* option(const char* name) const { return w->findChild<QRadioButton*>(QLatin1String(name)); }
  QCheckBox* check(const char* name) const { return w->findChild<QCheckBox*>(QLatin1String(name)); }
  QLineEdit* box(const char* name) const { return w->findChild<QLineEdit*>(QLatin1String(name)); }
  QString settings() const { return test::ReadGbk(dir.settingsDir() + u"/gzhdcad.dat"_qs); }
  // Each message becomes "title|text", so one string comparison checks both the box's title and
  // its wording.
  QStringList messages() const {
    QStringList out;
    for (const auto& m : ui.messages()) out << m.title + QLatin1Char('|') + m.text;
    return out;
  }
  QString lastMessage() const { return messages().isEmpty() ? QString() : messages().back(); }
  // Writes one section at 0+000 with three distance and elevation pairs (0/95, 10/96, 20/95.5) and
  // chooses it as the browse button would. The content is the same whatever extension the name
  // has, so only the name can change the outcome.
  QString source(const QString& name = u"s1.ccl"_qs) {
    test::WriteGbk(dir.path(name), u"0+000,3,2,0,95,10,96,20,95.5,SZY,1,1\n"_qs);
    w->SourceFileChosen(dir.path(name));
    return dir.path(name);
  }
};

// No settings file exists beforehand, so the window has to write one itself, which is compared
// byte for byte, and show the same defaults without any message.
TEST(Gzhdcad, OpensWithDefaultsAndWritesTheDefaultFile) {
  Dialog d;
  EXPECT_TRUE(test::FilesEqual(d.dir.settingsDir() + u"/gzhdcad.dat"_qs,
                               test::DataPath(VELMORA_TEST_DATA, u"gzhdcad_default.dat"_qs)));
  gzhdcad& w = *d.w;
  EXPECT_EQ(w.windowTitle(), u"绘制横断图参数选项（GS）"_qs);
  EXPECT_TRUE(d.messages().isEmpty());
  // The text shown after a choice is composed separately from the list entry: item 3 reads in cm
  // with full-width brackets, the shown text in 厘米 with plain ones. The boxes hold width 42 and
  // height 29.7, the landscape order.
  EXPECT_EQ(w.Combo1->currentText(), u"A3(29.7厘米*42厘米)"_qs);
  EXPECT_EQ(w.Combo1->itemText(3), u"A3（29.7cm*42.0cm）"_qs);
  EXPECT_EQ(w.Text19->text(), u"42"_qs);
  EXPECT_EQ(w.Text20->text(), u"29.7"_qs);
  EXPECT_EQ(d.state.drawing.PaperName, u"A3"_qs);
  EXPECT_EQ(w.Text1->text(), u"0+000"_qs);
  EXPECT_EQ(w.Text2->text(), u"10+000"_qs);
  EXPECT_TRUE(w.Text12->text().isEmpty());
  EXPECT_FALSE(w.Text12->isEnabled());
  for (const char* name : {"Option11", "Option10", "Option3", "Option1", "Option4", "Option6"}) {
    EXPECT_TRUE(d.option(name)->isChecked()) << name;
  }
  for (const char* name : {"Check1", "Check2", "Check3", "Check4", "Check5"}) EXPECT_TRUE(d.check(name)->isChecked()) << name;
  for (const char* name : {"Check6", "Check7", "Check8"}) EXPECT_FALSE(d.check(name)->isChecked()) << name;
  const std::pair<const char*, const char*> boxes[] = {
      {"Text3", "50"}, {"Text6", "5"},  {"Text4", "200"},  {"Text7", "200"}, {"Text5", "3"},          {"Text8", "0"},
      {"Text9", ""},   {"Text10", "1"}, {"Text14", "20"}, {"Text18", "2"},  {"Text15", "2014.05"}};
  for (const auto& [name, text] : boxes) EXPECT_EQ(d.box(name)->text(), QString::fromLatin1(text)) << name;
  EXPECT_EQ(w.statusText(), u"当前图签为样式1 ， 高程系统为：1985国家高程基准"_qs);
  // The fixture set this flag to true, so a false here comes from opening the window.
  EXPECT_FALSE(d.state.titleBlock.CountersignBlockFlag);
  for (const char* name : {"Frame1", "Frame3", "Frame4", "Frame5", "Frame6", "Frame7", "Frame8", "Frame9"}) {
    EXPECT_TRUE(w.findChild<QGroupBox*>(QLatin1String(name))) << name;
  }
  EXPECT_EQ(d.option("Option9")->text(), u" 纵向"_qs);
  EXPECT_EQ(d.check("Check8")->text(), u"绘比较断面"_qs);
}

// A stored file: every line reaches its field and its control; the load runs the rules of the boxes
// it changes (the sketch and the parameter box), and style 0 has its message.
TEST(Gzhdcad, LoadsSavedSettings) {
  // The 28 lines are read by position. For instance -5 goes to the offset box Text8, the 7 after
  // it to the page total Text9, 25 to the sketch width Text14, and the last two lines, 60 and
  // 40.5, to the custom paper's width and height.
  Dialog d("n\n3,9\nn\nshuru\nn\nn\ny\ny\nzdy\n4\n2\n100\n500\n2\n-5\n7\n3\n25\n1\n2\n5\nz\ns\nns\ny\nsingle\n"
           "60\n40.5\n",
           0);
  gzhdcad& w = *d.w;
  EXPECT_EQ(d.messages(), QStringList{u"绘制横断图|没用选择图签！"_qs});
  EXPECT_TRUE(w.Option12->isChecked());
  EXPECT_EQ(w.Label13->text(), u"当前断面="_qs);
  // Option12 selects sections by number, so the second line, "3,9", is a first and last section
  // count here and not a pair of stations.
  EXPECT_EQ(w.Text1->text(), u"3"_qs);
  EXPECT_EQ(w.Text2->text(), u"9"_qs);
  EXPECT_FALSE(w.Check1->isChecked());
  EXPECT_FALSE(w.Check5->isChecked());
  EXPECT_EQ(w.Text9->text(), u"7"_qs);
  EXPECT_FALSE(w.Check3->isChecked());
  EXPECT_EQ(w.Text14->text(), u"25"_qs);  // emptied by the rule, then the stored width
  EXPECT_FALSE(w.Check2->isChecked());
  EXPECT_TRUE(w.Check6->isChecked());
  EXPECT_TRUE(w.Check7->isChecked());
  EXPECT_FALSE(w.Check4->isChecked());
  EXPECT_EQ(w.Text12->text(), u"2"_qs);
  EXPECT_TRUE(w.Text12->isEnabled());
  EXPECT_EQ(w.Text8->text(), u"-5"_qs);
  EXPECT_TRUE(w.Option9->isChecked());
  EXPECT_EQ(w.Combo1->currentText(), u" 自定义"_qs);
  EXPECT_EQ(w.Text19->text(), u"60"_qs);
  EXPECT_EQ(w.Text20->text(), u"40.5"_qs);
  EXPECT_TRUE(w.Option13->isChecked());
  EXPECT_TRUE(w.Option2->isChecked());
  EXPECT_TRUE(w.Option14->isChecked());
  EXPECT_TRUE(w.Option7->isChecked());
  EXPECT_EQ(d.state.drawing.PaperName, u"zdy"_qs);
  // The state keeps the height in the centimetres that were typed; only a run receives
  // millimetres.
  EXPECT_EQ(d.state.drawing.PaperHeight, 40.5f);
}

// The steps share one window, so each starts from the state the one before left; moving a step can
// change what the later ones see.
TEST(Gzhdcad, ClickEffects) {
  Dialog d;
  gzhdcad& w = *d.w;
  w.Check2->setChecked(false);
  EXPECT_FALSE(w.Option6->isChecked());
  EXPECT_FALSE(w.Option7->isChecked());
  EXPECT_FALSE(w.Option6->isEnabled());
  w.Check2->setChecked(true);
  EXPECT_TRUE(w.Option7->isEnabled());
  // Ticking Check2 again enables the two title block forms but selects neither. The user has to
  // pick one, and OK refuses while none is chosen.
  EXPECT_FALSE(w.Option6->isChecked());
  w.Check3->setChecked(false);
  EXPECT_TRUE(w.Text14->text().isEmpty());
  EXPECT_FALSE(w.Text14->isEnabled());
  // Re-ticked, the plan-sketch strip takes the default 20 mm again.
  w.Check3->setChecked(true);
  EXPECT_EQ(w.Text14->text(), u"20"_qs);
  w.Check4->setChecked(false);
  // Unticking Check4 opens the parameter count box with 0 and puts the cgh and shd files at the
  // head of the source filter.
  EXPECT_EQ(w.Text12->text(), u"0"_qs);
  EXPECT_TRUE(w.Check4->isChecked() == false && w.Text12->isEnabled());
  EXPECT_TRUE(w.sourceFilter().startsWith(u"cgh files(*.cgh)|*.cgh|shd files(*.shd)"_qs));
  w.Check5->setChecked(false);
  // Unticking Check5 puts 50 in the page total; ticking it empties and disables the box. A test
  // that wants its own total must therefore type it after unticking.
  EXPECT_EQ(w.Text9->text(), u"50"_qs);
  w.Check5->setChecked(true);
  EXPECT_TRUE(w.Text9->text().isEmpty());
  EXPECT_FALSE(w.Text9->isEnabled());
  w.Option12->click();
  EXPECT_EQ(w.Label15->text(), u"断面总数="_qs);
  EXPECT_EQ(w.Text2->text(), u"200"_qs);
  w.Option11->click();
  // Going back to stations fills in 30+000, not the 10+000 the window opened with, so the earlier
  // end station is not restored.
  EXPECT_EQ(w.Text2->text(), u"30+000"_qs);
  w.Option16->click();
  EXPECT_FALSE(w.Option11->isChecked());
  // A4, then portrait swaps the boxes; the custom paper keeps its values.
  w.Combo1_Click(4);
  EXPECT_EQ(w.Text19->text(), u"29.7"_qs);
  w.Option9->click();
  EXPECT_EQ(w.Text19->text(), u"21"_qs);
  EXPECT_EQ(w.Combo1->currentText(), u" A4（21.0厘米*29.7厘米）"_qs);
  w.Combo1_Click(5);
  EXPECT_EQ(w.Text19->text(), u"100"_qs);
  w.Option10->click();
  EXPECT_EQ(w.Text19->text(), u"100"_qs);
  EXPECT_EQ(w.Text20->text(), u"50"_qs);
  w.Check8->setChecked(false);
  EXPECT_EQ(w.statusText(), u"当前图签为样式1 ， 高程系统为：1985国家高程基准"_qs);  // no change, no rule
  w.Check8->setChecked(true);
  EXPECT_EQ(w.statusText(), u"绘制两个断面线，进行图形比较。"_qs);
  // Ticking Check8 also opens a second window, found in the registry under bjwjm.
  EXPECT_NE(d.registry.find(u"bjwjm"_qs), nullptr);
  w.Check8->setChecked(false);
  EXPECT_EQ(w.statusText(), u"常规横断图绘制"_qs);
}

// Leaving the end box stores its text and, with a typed page total, disables the total box.
TEST(Gzhdcad, EndStationBox) {
  Dialog d;
  gzhdcad& w = *d.w;
  // A ticked Check5 keeps Text9 disabled by itself, so it is unticked first to let the last check
  // rest on the rule for leaving the end box.
  w.Check5->setChecked(false);
  d.state.drawing.PageCountMode = PageTotal::Typed;
  w.Text2->setText(u"2+000"_qs);
  // The event is sent straight to the box, so the test does not depend on the window really
  // holding the keyboard focus.
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(w.Text2, &out);
  EXPECT_EQ(d.state.job.EndStationText, u"2+000"_qs);
  EXPECT_FALSE(w.Text9->isEnabled());
}

TEST(Gzhdcad, BrowseProposesTheDrawingName) {
  Dialog d;
  gzhdcad& w = *d.w;
  const QString ccl = d.source(u"x.CCL"_qs);
  // A ccl or hsy extension is cut off, in upper case too, and the ending is appended in the same
  // folder: x.CCL gives x横断图hd.dxf.
  EXPECT_EQ(w.Text17->text(), d.dir.path(u"x横断图hd.dxf"_qs));
  EXPECT_EQ(d.state.job.SourceFileName, ccl);
  EXPECT_FALSE(w.Text9->isEnabled());
  d.source(u"x.hsy"_qs);
  EXPECT_EQ(w.Text17->text(), d.dir.path(u"x横断图hd.dxf"_qs));
  d.source(u"x.shd"_qs);
  // For a shd source the proposal has neither folder nor base name, only the bare ending.
  EXPECT_EQ(w.Text17->text(), u"横断图hd.dxf"_qs);
  // An empty path is what a Qt file dialog returns when cancelled; the name already in the box
  // stays.
  w.DrawingFileChosen(QString());
  EXPECT_EQ(w.Text17->text(), u"横断图hd.dxf"_qs);
}

// "应 用" writes the 28 lines (numbers bare, texts as typed), creating a missing file; a comma in a
// station box is refused before anything is written.
TEST(Gzhdcad, ApplySavesEveryLine) {
  Dialog d;
  gzhdcad& w = *d.w;
  w.Text2->setText(u"1+500"_qs);
  w.Check1->setChecked(false);
  w.Check4->setChecked(false);
  w.Text12->setText(u"2"_qs);
  w.Text8->setText(u"-7.5"_qs);
  w.Option13->setChecked(true);
  w.Option7->setChecked(true);
  w.Combo1_Click(5);
  w.Text19->setText(u"60.5"_qs);
  QFile::remove(d.dir.settingsDir() + u"/gzhdcad.dat"_qs);
  w.Command5_Click();
  EXPECT_EQ(d.lastMessage(), u"Velmora|设置值已更新保存，以后将默认上述设置！"_qs);
  // A number is written with a leading place for its sign and a trailing space, so 50 becomes " 50
  // " and -7.5 becomes "-7.5 ". The empty page total, on the line after the offset, is written as
  // 0.
  EXPECT_EQ(d.settings(), u"y\n0+000,1+500\nn\nmoren\ny\ny\nn\nn\nzdy\n 50 \n 5 \n 200 \n 200 \n 3 \n-7.5 \n 0 \n 1 \n"
                          " 20 \n 2 \n 2 \n 5 \nh\ns\nss\nz\nsingle\n 60.5 \n 50 \n"_qs);
  EXPECT_EQ(d.state.drawing.LeftRightBasis, LeftRightBasisKind::ByFlow);
  EXPECT_EQ(d.state.drawing.PaperWidth, 60.5f);

  // The second line of the file joins both stations with a comma, so a comma inside one would make
  // the line split in the wrong place when it is read back.
  w.Text1->setText(u"0+0,00"_qs);
  w.Command5_Click();
  EXPECT_EQ(d.lastMessage(), u"绘制横断图|桩号中不能有逗号或双引号，请重新输入！"_qs);
  EXPECT_TRUE(d.settings().startsWith(u"y\n0+000,1+500\n"_qs));

  // What "应 用" writes loads back as shown.
  Dialog again;
  // The fixture's own window has already loaded its defaults, so the file is replaced and a second
  // window is built to read it.
  test::WriteGbk(again.dir.settingsDir() + u"/gzhdcad.dat"_qs, d.settings());
  gzhdcad reloaded(AppContext{again.state, again.ui, again.registry});
  EXPECT_EQ(reloaded.Text8->text(), u"-7.5"_qs);
  EXPECT_EQ(reloaded.Text19->text(), u"60.5"_qs);
  EXPECT_TRUE(reloaded.Option7->isChecked());
}

// The first press either refuses the name or shows the reminder; a name that passes needs a second
// press to be drawn. "a.DXF" reaches the run as "a.dxf" and "b" as "b.dxf", while "x.dxf.dxf" and
// "x.hsy" are refused.
TEST(Gzhdcad, DrawingNamesAtOk) {
  for (const auto& [typed, message, stored] :
       {std::tuple{"x.dxf.dxf", "绘制横断面图|保存的文件名使用.dxf是否正确？", ""},
        {"x.hsy", "绘制横断面图|保存的文件名使用.hsy是否正确？", ""},
        {"a.DXF", "确定水流与方向等提示|再次确定高程系统、水流与前进方向的关系、左右划分等！", "a.dxf"},
        {"b", "确定水流与方向等提示|再次确定高程系统、水流与前进方向的关系、左右划分等！", "b.dxf"}}) {
    Dialog d;
    d.source();
    d.w->Text17->setText(QString::fromLatin1(typed));
    d.w->Command1_Click();
    EXPECT_EQ(d.lastMessage(), QString::fromUtf8(message)) << typed;
    // The name the run draws into (the job's, not left in the shared records).
    EXPECT_TRUE(d.state.job.DxfFileName.isEmpty());
    // An empty expected name marks a refused case, for which no run is tried.
    if (*stored) {
      d.w->Command1_Click();
      ASSERT_EQ(d.calls.size(), 1u);
      EXPECT_EQ(d.calls[0].job.DxfFileName, QString::fromLatin1(stored));
    }
  }
}

// The first complete press only reminds (while ProcessedCount is 0); the second hands the records to
// the run; a completed run empties both boxes.
TEST(Gzhdcad, RemindsOnceThenDraws) {
  Dialog d;
  gzhdcad& w = *d.w;
  const QString src = d.source();
  w.Text17->setText(d.dir.path(u"out"_qs));
  w.Command1_Click();
  EXPECT_EQ(d.ui.messages().back().icon, Icon::Question);
  EXPECT_EQ(d.state.check.ProcessedCount, 1);
  EXPECT_EQ(w.statusText(), u"请点击确定键,形成*.DXF文件!"_qs);
  EXPECT_TRUE(d.calls.empty());
  w.Command1_Click();
  ASSERT_EQ(d.calls.size(), 1u);
  const AppState& s = d.calls[0];
  EXPECT_EQ(s.job.SourceFileName, src);
  EXPECT_EQ(s.job.DxfFileName, d.dir.path(u"out.dxf"_qs));
  EXPECT_EQ(s.job.SourceLayoutCode, SectionLayout::Ccl);
  EXPECT_EQ(s.drawing.LeftRightBasis, LeftRightBasisKind::ByTravel);
  EXPECT_EQ(s.drawing.TitleBlockScope, TitleBlockScopeKind::EveryPage);
  EXPECT_EQ(s.drawing.SectionsPerSheet, 3);
  EXPECT_EQ(s.drawing.DrawingStyleNumber, 2);
  EXPECT_FALSE(s.drawing.CompareFileFlag);
  EXPECT_EQ(s.drawing.SideBasisCode, SideBasisKind::Left);
  EXPECT_EQ(s.titleBlock.TbDate, u"2014.05"_qs);
  EXPECT_TRUE(w.Text16->text().isEmpty());
  EXPECT_TRUE(w.Text17->text().isEmpty());
  EXPECT_EQ(w.statusText(), u"完成横断绘制："_qs + src);
  // The completed run emptied the source box, so pressing again is refused for want of a source
  // rather than drawing the same file twice.
  w.Command1_Click();
  EXPECT_EQ(d.lastMessage(), u"绘制横断图|原始文件名没有输入"_qs);

  // A run that stopped on a message leaves the boxes filled and shows no completion.
  d.runFinishes = false;
  d.source();
  // One press is enough now: the reminder was given earlier and ProcessedCount is no longer 0.
  w.Command1_Click();
  EXPECT_EQ(d.calls.size(), 2u);
  EXPECT_FALSE(w.Text16->text().isEmpty());
  EXPECT_FALSE(w.statusText().startsWith(u"完成"_qs));

  // A run stopped from its progress window says so in the status bar and keeps the boxes.
  w.setDriver([](const GsDrawingJob&, LargeSectionState, Ui&) { return RunEnd::Stopped; });
  // The boxes are still filled from the run that did not finish, so no source has to be chosen
  // again. This driver records nothing, which is why calls is not checked.
  w.Command1_Click();
  EXPECT_FALSE(w.Text16->text().isEmpty());
  EXPECT_FALSE(w.Text17->text().isEmpty());
  EXPECT_EQ(w.statusText(), RunStoppedMessage());
}

// What OK refuses, naming the box, and the focus it gives.
TEST(Gzhdcad, OkRefusals) {
  // Each case gets a fresh window with the reminder already counted, so a single press reaches the
  // checks. The change is made after the source is chosen, leaving the altered box as the only
  // fault, and no run may have started.
  const auto refusal = [](const std::function<void(gzhdcad&)>& change) {
    Dialog d;
    d.state.check.ProcessedCount = 1;
    d.source();
    change(*d.w);
    d.w->Command1_Click();
    EXPECT_TRUE(d.calls.empty());
    return d.lastMessage();
  };
  // The window's refusals carry its own title, and a typo is named as no number (not as the value
  // its leading digits give, nor as a value out of range).
  const struct {
    const char* what;
    std::function<void(gzhdcad&)> change;
    const char* message;
  } cases[] = {
      {"rows zero", [](gzhdcad& w) { w.Text3->setText(u"0"_qs); }, "图形行数必须是1到32767之间的整数，请重新输入！"},
      {"fractional count", [](gzhdcad& w) { w.Text5->setText(u"1.5"_qs); },
       "每页个数必须是1到32767之间的整数，请重新输入！"},
      {"scale zero", [](gzhdcad& w) { w.Text7->setText(u"0"_qs); }, "横向比例必须大于0，请重新输入！"},
      {"vertical scale typo", [](gzhdcad& w) { w.Text4->setText(u"2OO"_qs); }, "竖向比例不是数字，请重新输入！"},
      {"horizontal scale typo", [](gzhdcad& w) { w.Text7->setText(u"2O0"_qs); }, "横向比例不是数字，请重新输入！"},
      {"base raise beyond 16 bits", [](gzhdcad& w) { w.Text18->setText(u"40000"_qs); },
       "基点超高必须是0到32767之间的整数，请重新输入！"},
      // The slots leave the title block's strip free on every page: the strip's bound is theirs.
      {"negative sketch width", [](gzhdcad& w) { w.Text14->setText(u"-20"_qs); },
       "略图宽mm必须在0到57之间（略图须在每个断面位置之内），请重新输入！"},
      {"sketch wider than its slot", [](gzhdcad& w) { w.Text14->setText(u"500"_qs); },
       "略图宽mm必须在0到57之间（略图须在每个断面位置之内），请重新输入！"},
      {"sketch width typo", [](gzhdcad& w) { w.Text14->setText(u"abc"_qs); }, "略图宽mm不是数字，请重新输入！"},
      {"offset typo", [](gzhdcad& w) { w.Text8->setText(u"abc"_qs); }, "偏移(mm)不是数字，请重新输入！"},
      {"no end station", [](gzhdcad& w) { w.Text2->setText(u" "_qs); }, "请输入终点桩号"},
      {"end no station", [](gzhdcad& w) { w.Text2->setText(u"1+2+3"_qs); },
       "桩号“1+2+3”既不是桩号也不是数字，请重新输入起终点桩号！"},
      {"custom paper of no width",
       [](gzhdcad& w) {
         // The custom paper has to be chosen first, since choosing it fills the size boxes with
         // 100 and 50 and would overwrite the 0.
         w.Combo1_Click(5);
         w.Text19->setText(u"0"_qs);
       },
       "自定义图纸的宽度和高度必须大于0且不超过32767毫米，请重新输入！"},
      {"parameter count typo", [](gzhdcad& w) { w.Text12->setText(u"3p"_qs); }, "参数个数不是数字，请重新输入！"},
      {"paper height typo",
       [](gzhdcad& w) {
         w.Combo1_Click(5);
         w.Text20->setText(u"42O"_qs);
       },
       "高度(E)不是数字：42O"},
      {"typed total typo",
       [](gzhdcad& w) {
         w.Check5->setChecked(false);
         w.Text9->setText(u"1O"_qs);
       },
       "总图数号不是数字，请重新输入！"},
      {"no title block form",
       [](gzhdcad& w) {
         // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity
         // is lifted first; otherwise the form would stay selected.
         w.Option6->setAutoExclusive(false);
         w.Option6->setChecked(false);
       },
       "没有选择图签格式，请选择一种!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole message is compared, title included, so a refusal by a different check fails the
    // case.
    EXPECT_EQ(refusal(c.change), u"绘制横断图|"_qs + QString::fromUtf8(c.message));
  }
  // A typo or a negative width is named at the first OK, before the reminder box.
  for (const char* typed : {"abc", "-5"}) {
    SCOPED_TRACE(typed);
    Dialog first;
    first.source();
    first.w->Text14->setText(QString::fromLatin1(typed));
    first.w->Command1_Click();
    ASSERT_EQ(first.ui.messages().size(), 1u);
    EXPECT_TRUE(first.lastMessage().startsWith(u"绘制横断图|略图宽mm"_qs)) << first.lastMessage().toStdString();
    // A refused press does not count as the reminder, so the next complete press will still show
    // it.
    EXPECT_EQ(first.state.check.ProcessedCount, 0);
  }
  // The total box may be disabled (the browse button disables it): it is enabled to take the focus.
  Dialog d;
  d.state.check.ProcessedCount = 1;
  d.source();
  // With Check5 ticked the total is worked out by the program, so a typed 4 contradicts it and is
  // refused. The second half is the reverse: Check5 unticked and no total given.
  d.w->Text9->setText(u"4"_qs);
  d.w->Command1_Click();
  EXPECT_EQ(d.lastMessage(), u"绘制横断图|总图数已默认，不需输入"_qs);
  EXPECT_TRUE(d.w->Text9->isEnabled());
  d.w->Check5->setChecked(false);
  // Unticking has just put 50 in the box, so it must be cleared to reach the refusal of an empty
  // total.
  d.w->Text9->clear();
  d.w->Command1_Click();
  EXPECT_EQ(d.lastMessage(), u"绘制横断图|总图数需输入"_qs);
}

// The comparison file equal to the input is refused only when the comparison is drawn; an existing
// drawing is replaced only on No.
TEST(Gzhdcad, ComparisonNameAndExistingDrawing) {
  Dialog d;
  d.state.check.ProcessedCount = 1;
  const QString src = d.source();
  // Source and comparison name are equal, yet the run goes ahead because Check8 is not ticked.
  d.state.job.SecondFileName = src;
  d.w->Command1_Click();
  EXPECT_EQ(d.calls.size(), 1u);

  // The completed run emptied the boxes, so the source is chosen again. The refused press further
  // down leaves them filled and needs no new choice.
  d.source();
  d.w->Check8->setChecked(true);
  d.state.job.SecondFileName = src;
  d.w->Command1_Click();
  EXPECT_EQ(d.lastMessage(), u"两横断图计较|文件名2与文件名1重复，请重新选择！"_qs);
  EXPECT_EQ(d.calls.size(), 1u);

  d.w->Check8->setChecked(false);
  test::WriteGbk(d.dir.path(u"s1横断图hd.dxf"_qs), u"old"_qs);
  // Yes means keeping the old file: the press ends without a run and the count stays at 1. Only
  // the No given for the next press lets the run go ahead.
  d.ui.answer(Answer::Yes);
  d.w->Command1_Click();
  EXPECT_EQ(d.lastMessage(), u"绘制横断图提示（GS）|现保存文件如被Autocad调阅可导致运行错误，建议另起保存文件名！\r\n"
                             u"选“否”将覆盖下列已有文件：\r\n"_qs + d.dir.path(u"s1横断图hd.dxf"_qs));
  EXPECT_EQ(d.w->statusText(), u"为避免运行错误，已经另起了保存文件名！"_qs);
  EXPECT_EQ(d.calls.size(), 1u);
  d.ui.answer(Answer::No);
  d.w->Command1_Click();
  EXPECT_EQ(d.calls.size(), 2u);
}

// The run gets millimetres for a custom paper; the window keeps its centimetres.
TEST(Gzhdcad, CustomPaperKeepsItsCentimetres) {
  Dialog d;
  d.state.check.ProcessedCount = 1;
  d.source();
  d.w->Combo1_Click(5);
  d.w->Text19->setText(u"42"_qs);
  d.w->Text20->setText(u"29.7"_qs);
  d.w->Command1_Click();
  ASSERT_EQ(d.calls.size(), 1u);
  // The window's centimetres are multiplied by ten for the run: 42 becomes 420 and 29.7 becomes
  // 297. The comparison is exact, so a rounding residue in the conversion would fail here.
  EXPECT_EQ(d.calls[0].drawing.PaperWidth, 420.f);
  EXPECT_EQ(d.calls[0].drawing.PaperHeight, 297.f);
  EXPECT_EQ(d.state.drawing.PaperWidth, 42.f);
  EXPECT_EQ(d.state.drawing.PaperHeight, 29.7f);
}

// Through the real run: the drawing is written.
TEST(Gzhdcad, DrawsThroughTheGsRun) {
  Dialog d;
  // Replaces the recorder with the real drawing function, so the file checked below is really
  // written, under the name proposed from s1.ccl.
  d.w->setDriver([](const GsDrawingJob& job, LargeSectionState s, Ui& ui) { return DrawGsCrossSections(job, s, ui); });
  d.state.check.ProcessedCount = 1;
  d.source();
  d.w->Command1_Click();
  EXPECT_TRUE(QFileInfo::exists(d.dir.path(u"s1横断图hd.dxf"_qs))) << d.messages().join(u'\n').toStdString();
  EXPECT_TRUE(d.lastMessage().startsWith(u"绘制横断图|横断面 *.dxf 格式文件已形成"_qs));
}

// Opens the dialog from its menu action, as a user does, then checks its size, its help button and
// its closing. The inner block destroys the shell before the state and script it was built with.
TEST(Gzhdcad, OpenedFromTheMainWindowAndRendered) {
  test::TempDir dir;
  AppState state;
  state.titleBlock.TitleBlockStyle = 1;
  test::ScriptedUi ui;
  {
    AppShell shell(state, ui);
    shell.Main();
    shell.mainWindow().resize(1024, 700);
    QAction* item = shell.mainWindow().findChild<QAction*>(u"mnugzhdt"_qs);
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    auto* w = shell.windows().find<gzhdcad>(u"gzhdcad"_qs);
    ASSERT_NE(w, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    // A window smaller than its minimum size hint would cut off controls, so the frame must give
    // it at least that much.
    EXPECT_GE(w->width(), w->minimumSizeHint().width());
    EXPECT_GE(w->height(), w->minimumSizeHint().height());
    // The picture goes to the system's temporary folder and not to the test's own, so it can still
    // be looked at after the test.
    EXPECT_TRUE(frame->grab().toImage().save(QDir::temp().filePath(u"velmora_gzhdcad.png"_qs)));
    w->Command6_Click();
    EXPECT_NE(shell.windows().find(u"hdmhelp"_qs), nullptr);
    w->Command2_Click();
    test::Settle();
    EXPECT_EQ(shell.windows().find(u"gzhdcad"_qs), nullptr);
  }
  test::Settle();
}

}  // namespace
}  // namespace velmora
