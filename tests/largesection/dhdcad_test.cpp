// The large cross-section window dhdcad offscreen: its settings file, the load sequence with its
// click-on-change handlers, the 横向填充/断面独幅 interlock, the paper list and the OK chain.
#include "largesection/ui/dhdcad.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <tuple>

#include <memory>
#include <optional>
#include <utility>

#include "platform/settings_file.h"
#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include "../shell/settle.h"
#include "app/window_list.h"
#include "largesection/large_section_job.h"

namespace velmora {
namespace {

struct Window {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  std::unique_ptr<dhdcad> w;
  int runs = 0;
  bool finish = true;
  AppState atRun;

  explicit Window(const char* settings = nullptr) {
    RegisterWindows(registry, state);
    state.titleBlock.TitleBlockStyle = 1;
    state.titleBlock.TbElevationSystem = u"1985国家高程基准"_qs;
    if (settings) {
      EnsureSettingsDir();
      test::WriteGbk(dir.settingsDir() + u"/dhdcad.dat"_qs, QString::fromUtf8(settings));
    }
    w = std::make_unique<dhdcad>(AppContext{state, ui, registry});
    w->setDriver([this](const LargeDrawingJob& job, LargeSectionState s, Ui&) {
      ++runs;
      // What the run draws with: the job's records over the shared ones.
      atRun = state;
      const DrawingRunRecords records = RecordsOfJob(job, s);
      atRun.job = records.job;
      atRun.drawing = records.drawing;
      return finish ? RunEnd::Written : RunEnd::NotWritten;
    });
  }
  ~Window() {
    w.reset();
    test::Settle();
  }
  QString settings() const { return test::ReadGbk(dir.settingsDir() + u"/dhdcad.dat"_qs); }
  QString source(const QString& name = u"river.ccl"_qs) {
    test::WriteGbk(dir.path(name), u"0+000,1,1,0,10,SZY,1,1\n"_qs);
    w->SourceFileChosen(dir.path(name));
    return dir.path(name);
  }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : ui.messages()) out << m.title + QLatin1Char('|') + m.text;
    return out;
  }
};

TEST(Dhdcad, OpensWithTheDefaults) {
  Window d;
  EXPECT_TRUE(test::FilesEqual(d.dir.settingsDir() + u"/dhdcad.dat"_qs,
                               test::DataPath(VELMORA_TEST_DATA, u"dhdcad_default.dat"_qs)));
  dhdcad& w = *d.w;
  EXPECT_EQ(w.windowTitle(), u"绘制大横断图"_qs);
  EXPECT_TRUE(d.messages().isEmpty());
  EXPECT_TRUE(w.Option11->isChecked());
  EXPECT_EQ(w.Text2->text(), u"0+000"_qs);
  EXPECT_EQ(w.Text3->text(), u"10+000"_qs);
  EXPECT_TRUE(w.Check2->isChecked());
  EXPECT_TRUE(w.Check6->isChecked());
  EXPECT_FALSE(w.Check3->isChecked());
  EXPECT_FALSE(w.Check4->isChecked());
  EXPECT_EQ(w.Text4->text(), u"50"_qs);
  EXPECT_EQ(w.Text5->text(), u"5"_qs);
  EXPECT_EQ(w.Text8->text(), u"200"_qs);
  EXPECT_EQ(w.Text9->text(), u"200"_qs);
  EXPECT_TRUE(w.Text6->text().isEmpty());
  EXPECT_EQ(w.Text7->text(), u"1"_qs);
  EXPECT_EQ(w.Text11->text(), u"2"_qs);
  EXPECT_EQ(w.Text12->text(), u"3"_qs);
  EXPECT_EQ(w.Combo1->currentText(), u"A3(29.7厘米*42厘米)"_qs);
  EXPECT_EQ(w.Text1->text(), u"42"_qs);
  EXPECT_EQ(w.Text14->text(), u"29.7"_qs);
  EXPECT_EQ(w.Text10->text(), u"300"_qs);
  for (QRadioButton* b : {w.Option10, w.Option1, w.Option3, w.Option16, w.Option7}) {
    EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
  }
  EXPECT_EQ(d.state.drawing.VerticalLineStyle, VerticalLineKind::Lines);
  EXPECT_EQ(w.statusText(), u"当前图签为样式1。高程系统为：1985国家高程基准"_qs);
  w.grab().toImage().save(u"/tmp/dhdcad.png"_qs);

  w.Command6_Click();
  EXPECT_EQ(d.settings(), u"y\n0+000,10+000\nmoren\ny\nn\nn\n 50 \n 5 \n 200 \n 200 \n 0 \n 1 \n 2 \n 3 \n3\nh\nq\nss\n"
                          u"shuxian\nccl\nn\n 42 \n 29.7 \nn\n 300 \n"_qs);
  EXPECT_EQ(d.messages().back(), u"Velmora|设置值已更新保存，以后将默认上述设置！"_qs);
  w.Text3->setText(u"1\"2"_qs);
  w.Command6_Click();
  EXPECT_EQ(d.messages().back(), u"绘制大横断图参数提示|桩号中不能含有逗号或双引号：1\"2"_qs);
}

// The page total's choice keeps its settings word: "shuru" clears 默认图数 and is written back; a
// word the window does not know leaves the box as it opens (ticked), written back as "moren".
TEST(Dhdcad, PageTotalKeepsItsSettingsWord) {
  const QString rest = u"\ny\nn\nn\n 50 \n 5 \n 200 \n 200 \n 0 \n 1 \n 2 \n 3 \n3\nh\nq\nss\nshuxian\nccl\nn\n 42 \n"
                       u" 29.7 \nn\n 300 \n"_qs;
  for (const auto& [word, counted, saved] : {std::tuple{"shuru", false, "shuru"}, std::tuple{"moren", true, "moren"},
                                             std::tuple{"xyz", true, "moren"}}) {
    SCOPED_TRACE(word);
    const QByteArray settings = (u"y\n0+000,10+000\n"_qs + QString::fromLatin1(word) + rest).toUtf8();
    Window d(settings.constData());
    EXPECT_EQ(d.w->Check2->isChecked(), counted);
    EXPECT_EQ(d.state.drawing.PageCountMode, counted ? PageTotal::Counted : PageTotal::Typed);
    d.w->Command6_Click();
    EXPECT_EQ(d.settings(), u"y\n0+000,10+000\n"_qs + QString::fromLatin1(saved) + rest);
  }
}

// 数据类型's line keeps its word while the second 名称待定 (Option14) is chosen: the defaults' "y",
// which selects no data kind, and "begin" are written back as read; a chosen kind writes its own.
TEST(Dhdcad, DataKindKeepsItsSettingsWord) {
  const auto settings = [](const char* word) {
    return u"y\n0+000,10+000\nmoren\ny\nn\nn\n 50 \n 5 \n 200 \n 200 \n 0 \n 1 \n 2 \n 3 \n3\nh\nq\nss\nshuxian\n"_qs +
           QString::fromLatin1(word) + u"\nn\n 42 \n 29.7 \nn\n 300 \n"_qs;
  };
  for (const auto& [word, option, saved] :
       {std::tuple{"y", "Option14", "y"}, std::tuple{"begin", "Option14", "begin"}, std::tuple{"y", "Option8", "txt"}}) {
    SCOPED_TRACE(word);
    const QByteArray text = settings(word).toUtf8();
    Window d(text.constData());
    d.w->findChild<QRadioButton*>(QString::fromLatin1(option))->setChecked(true);
    d.w->Command6_Click();
    EXPECT_EQ(d.settings(), settings(saved));
  }
}

TEST(Dhdcad, FillAndOwnSheetExcludeEachOther) {
  Window d;
  dhdcad& w = *d.w;
  w.Check8->setChecked(true);
  EXPECT_EQ(w.Text5->text(), u"1"_qs);
  EXPECT_EQ(w.Text11->text(), u"10"_qs);
  // Ticking 横向填充 unticks 断面独幅, whose handler unticks 横向填充 again.
  w.Check7->setChecked(true);
  EXPECT_FALSE(w.Check7->isChecked());
  EXPECT_FALSE(w.Check8->isChecked());
  EXPECT_TRUE(w.Check7->isEnabled());
  EXPECT_TRUE(w.Check8->isEnabled());
  EXPECT_EQ(w.Combo1->currentText(), u"A3(29.7厘米*42厘米)"_qs);
  EXPECT_EQ(w.Text1->text(), u"29.7"_qs);
  EXPECT_EQ(w.Text14->text(), u"42"_qs);
  EXPECT_EQ(w.Text5->text(), u"5"_qs);
  EXPECT_EQ(w.Text8->text(), u"200"_qs);
  // 横向填充 alone empties the horizontal scale and disables 断面独幅.
  w.Check7->setChecked(true);
  EXPECT_TRUE(w.Text8->text().isEmpty());
  EXPECT_FALSE(w.Check8->isEnabled());
  EXPECT_EQ(w.statusText(), u" 横向比例尺自动判读，只需设置竖向比例尺 。"_qs);
  // Unticking 断面独幅 under 纵向 selects 横向, which writes the landscape texts of the stored paper.
  w.Check7->setChecked(false);
  d.state.drawing.PaperIndex = 2;
  w.Option9->setChecked(true);
  w.Check8->setChecked(true);
  w.Check8->setChecked(false);
  EXPECT_TRUE(w.Option10->isChecked());
  EXPECT_EQ(w.Combo1->currentText(), u"A2（42.0厘米*59.4厘米）"_qs);
  EXPECT_EQ(w.Text1->text(), u"59.4"_qs);
  // The list sets the page length; 自定义 ten times the stored width.
  w.Combo1_Click(1);
  EXPECT_EQ(w.Text10->text(), u"700"_qs);
  d.state.drawing.PaperWidth = 50;
  w.Combo1_Click(5);
  EXPECT_EQ(w.Text10->text(), u"500"_qs);
  EXPECT_EQ(d.state.drawing.PaperName, u"zdy"_qs);
  // The station forms.
  w.Option12->setChecked(true);
  EXPECT_EQ(w.Label3->text(), u"当前断面="_qs);
  EXPECT_EQ(w.Text3->text(), u"300"_qs);
  w.Option17->setChecked(true);
  EXPECT_EQ(w.Text2->text(), u"K0+000"_qs);
  EXPECT_EQ(w.boxes().StationKindFlag, u"K0+000"_qs);
}

TEST(Dhdcad, OkWarnsRemindsAndDraws) {
  Window d;
  dhdcad& w = *d.w;
  d.source(u"x.HSY"_qs);
  EXPECT_EQ(w.Text16->text(), d.dir.path(u"x图dhd.dxf"_qs));
  w.DrawingFileChosen(d.dir.path(u"a.DXF"_qs));
  w.Text10->setText(u"300.5"_qs);
  d.state.profileRows.ProfileRowNames[2] = u"平面略图"_qs;
  w.Command1_Click();
  EXPECT_EQ(d.messages().back(), u"绘制大横断图参数提示|图纸型号与每页绘图长度匹配是否合理？"_qs);
  w.Command1_Click();
  EXPECT_EQ(d.messages().back(), u"确定水流、前进方向等关系提示|再次确定高程系统、水流、前进方向、迎水面等关系！"_qs);
  EXPECT_EQ(d.runs, 0);
  w.Command1_Click();
  ASSERT_EQ(d.runs, 1);
  EXPECT_EQ(d.atRun.job.DxfFileName, d.dir.path(u"a.dxf"_qs));
  EXPECT_EQ(d.atRun.drawing.PageCountMode, PageTotal::Counted);
  EXPECT_EQ(d.atRun.drawing.PreviewScaleH, 200);
  EXPECT_EQ(d.atRun.drawing.LeftRightBasis, LeftRightBasisKind::ByFlow);
  EXPECT_EQ(d.atRun.job.FileFilterCode, SectionLayout::Ccl);
  EXPECT_EQ(d.atRun.profileRows.ProfileRowFlags[2], 1);
  EXPECT_EQ(d.atRun.profileRows.ProfileRowFlags[4], 0);
  EXPECT_EQ(d.state.drawing.PaperWidth, 42.0f);  // the window's centimetres again
  EXPECT_TRUE(w.Text15->text().isEmpty());
  EXPECT_EQ(w.statusText(), u"完成大横断绘制："_qs + d.dir.path(u"x.HSY"_qs));
}

// 数据类型 as the job reads it: the standard and the general section file; the BEGIN kind and a word
// of no button (the defaults' "y", with 名称待定 Option14 chosen) are refused.
TEST(Dhdcad, JobReadsTheDataKind) {
  const QString refused = u"数据类型“名称待定”没有对应的读取方式，不能绘制大横断图，请选择标准格式或通用格式。"_qs;
  for (const auto& [option, layout] : {std::pair{"Option7", std::optional(SectionLayout::Ccl)},
                                       std::pair{"Option8", std::optional(SectionLayout::General)},
                                       std::pair{"Option13", std::optional<SectionLayout>()},
                                       std::pair{"Option14", std::optional<SectionLayout>()}}) {
    SCOPED_TRACE(option);
    Window d;
    d.source();
    d.w->findChild<QRadioButton*>(QString::fromLatin1(option))->setChecked(true);
    const Made<LargeDrawingJob> made = MakeLargeDrawingJob(d.w->boxes());
    if (layout) {
      ASSERT_TRUE(made);
      EXPECT_EQ(made.job().FileFilterCode, *layout);
    } else {
      ASSERT_FALSE(made);
      EXPECT_EQ(made.refusal().text, refused);
    }
  }
}

TEST(Dhdcad, OkRefusals) {
  struct Case {
    std::function<void(dhdcad&)> edit;
    const char* message;
  };
  const Case cases[] = {
      {[](dhdcad& w) { w.Text16->clear(); }, "绘制大横断图参数提示|保存文件名没有输入"},
      {[](dhdcad& w) { w.Option13->setChecked(true); }, "数据类型“名称待定”没有对应的读取方式"},
      {[](dhdcad& w) { w.Text4->setText(u"0"_qs); }, "图形行数应为1至32767的整数"},
      {[](dhdcad& w) { w.Text5->setText(u"2.5"_qs); }, "图形列数应为1至32767的整数"},
      {[](dhdcad& w) { w.Text7->setText(u"40000"_qs); }, "绘制大横断图参数提示|当前页数必须是1到32767之间的整数"},
      {[](dhdcad& w) { w.Text7->setText(u"0"_qs); }, "绘制大横断图参数提示|当前页数必须是1到32767之间的整数"},
      // Below 0 the base would put the ground line through the data table.
      {[](dhdcad& w) { w.Text11->setText(u"-1"_qs); }, "绘制大横断图参数提示|基点超高必须是0到32767之间的数"},
      {[](dhdcad& w) {
         w.Check2->setChecked(false);
         w.Text6->setText(u"10500"_qs);
       },
       "绘制大横断图参数提示|总图数必须是1到10000之间的整数（从当前页数 1 起最多绘出 10000 页）"},
      {[](dhdcad& w) { w.Text9->setText(u"-1"_qs); }, "竖向比例应大于0"},
      {[](dhdcad& w) { w.Text10->setText(u"0"_qs); }, "页长(mm)应大于0"},
      // A typo is no number: named before anything is read, never taken by its leading digits.
      {[](dhdcad& w) { w.Text4->setText(u"5O"_qs); }, "绘制大横断图参数提示|图形行数不是数字：5O"},
      {[](dhdcad& w) { w.Text9->setText(u"2OO"_qs); }, "绘制大横断图参数提示|竖向比例不是数字：2OO"},
      {[](dhdcad& w) { w.Text11->setText(u"2x"_qs); }, "绘制大横断图参数提示|基点超高不是数字：2x"},
      {[](dhdcad& w) { w.Text12->setText(u"1e400"_qs); }, "绘制大横断图参数提示|参数个数不是数字：1e400"},
      {[](dhdcad& w) {
         w.Check2->setChecked(false);
         w.Text6->clear();
       },
       "绘制大横断|请输入总图数"},
      {[](dhdcad& w) { w.Text3->clear(); }, "绘制大横断|请输入终点桩号"},
      // The station boxes are read at OK, before the drawing is offered for replacing.
      {[](dhdcad& w) { w.Text3->setText(u"10000"_qs); }, "绘制大横断图参数提示|桩号“10000”不是公里+米形式（如 0+000），无法确定绘图范围。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Window d;
    d.source();
    c.edit(*d.w);
    d.w->Command1_Click();
    ASSERT_FALSE(d.messages().isEmpty());
    EXPECT_TRUE(d.messages().back().contains(QString::fromUtf8(c.message))) << d.messages().back().toStdString();
    EXPECT_EQ(d.runs, 0);
  }
}

TEST(Dhdcad, StoppedRunAndExistingDrawing) {
  Window d;
  dhdcad& w = *d.w;
  d.source();
  const QString drawing = w.Text16->text();
  test::WriteGbk(drawing, u"old"_qs);
  w.Command1_Click();  // reminder
  d.ui.answer(Answer::Yes);
  w.Command1_Click();
  EXPECT_EQ(d.runs, 0);
  EXPECT_EQ(w.statusText(), u"为避免运行错误，已经另起了保存文件名！"_qs);
  d.ui.answer(Answer::No);
  d.finish = false;
  w.Command1_Click();
  EXPECT_EQ(d.runs, 1);
  // A run that stopped on a message leaves both boxes filled and no completion text.
  EXPECT_FALSE(w.Text15->text().isEmpty());
  EXPECT_EQ(w.Text16->text(), drawing);
  EXPECT_FALSE(w.statusText().contains(u"覆盖了"_qs)) << w.statusText().toStdString();  // nothing was replaced
  EXPECT_EQ(test::ReadGbk(drawing), u"old"_qs);
  // A run stopped from its progress window says so in the status bar and keeps both boxes.
  w.setDriver([](const LargeDrawingJob&, LargeSectionState, Ui&) { return RunEnd::Stopped; });
  d.ui.answer(Answer::No);
  w.Command1_Click();
  EXPECT_FALSE(w.Text15->text().isEmpty());
  EXPECT_EQ(w.Text16->text(), drawing);
  EXPECT_EQ(w.statusText(), RunStoppedMessage());
}

TEST(Dhdcad, LoadingWarnsAndReadsRowsAndTitleBlockTexts) {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  RegisterWindows(registry, state);
  EnsureSettingsDir();
  test::WriteGbk(dir.settingsDir() + u"/dhdxx_file.dat"_qs, u" 2 \n 11 \n 2.5 \n 30 \n .8 \n 0 \n桩号,ZH\n地面高程,1\n"_qs);
  test::WriteGbk(dir.settingsDir() + u"/dhdcad.dat"_qs,
                 u"n\n3,40\nshuru\nn\ny\ny\n4\n2\n100\n0\n9\n3\n5\n2\n1\nz\ns\nns\ny\ntxt\nn\n42\n29.7\nn\n500\n"_qs);
  state.titleBlock.TbUnit = u"Orvane"_qs;
  state.titleBlock.TitleBlockStyle = 0;
  state.profileRows.ProfileRowNames[5] = u"old"_qs;
  dhdcad w(AppContext{state, ui, registry});
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].text, u"请在图签设置中输入单位名称!"_qs);
  EXPECT_EQ(ui.messages()[1].text, u"没用选择图签！"_qs);
  EXPECT_EQ(state.profileRows.ProfileRowCount, 2);
  EXPECT_EQ(state.profileRows.ProfileRowHeight, 11);
  EXPECT_TRUE(state.profileRows.ProfileRowNames[5].isEmpty());
  EXPECT_EQ(state.drawing.SketchStripWidth, 30);
  // 非标准桩号 was selected before loading: its handler does not run, the labels stay.
  EXPECT_TRUE(w.Option12->isChecked());
  EXPECT_EQ(w.Label3->text(), u"起点桩号="_qs);
  EXPECT_EQ(w.Text2->text(), u"3"_qs);
  // 纵向 with A1: the portrait texts; the horizontal scale 0 shows as saved.
  EXPECT_TRUE(w.Option9->isChecked());
  EXPECT_EQ(w.Combo1->currentText(), u" A1（59.4厘米*84.1厘米）"_qs);
  EXPECT_EQ(w.Text1->text(), u"59.4"_qs);
  EXPECT_EQ(w.Text6->text(), u"9"_qs);
  EXPECT_TRUE(w.Option2->isChecked());
  EXPECT_TRUE(w.Option4->isChecked());
  EXPECT_TRUE(w.Option15->isChecked());
  EXPECT_TRUE(w.Option8->isChecked());
  EXPECT_EQ(w.Text8->text(), u"0"_qs);
  // The end station is taken when its box loses the focus.
  w.Text3->setText(u"77"_qs);
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(w.Text3, &out);
  EXPECT_EQ(state.job.EndStationText, u"77"_qs);
  test::Settle();
}

// A paper typed into the list and confirmed with Enter is not added to it: no size belongs to it.
TEST(Dhdcad, TypedPaperStaysOutOfTheList) {
  Window d;
  dhdcad& w = *d.w;
  w.Combo1->lineEdit()->setText(u"B5"_qs);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(w.Combo1->lineEdit(), &enter);
  EXPECT_EQ(w.Combo1->count(), 6);
  EXPECT_EQ(w.Combo1->findText(u"B5"_qs), -1);
}

}  // namespace
}  // namespace velmora
