/*
 * Drives the dialog for turning angles through its widgets and slots, from loading the settings to
 * starting a run. A click on OK turns the boxes into an AlignmentJob, refuses bad entries, asks
 * before replacing files and then calls a driver. Most tests swap that driver for one that records
 * the job, so they check what would be run; two keep the real one and look at the files it leaves.
 * The scripted UI supplies the answers, which must be queued before the click that needs them.
 */
#include "alignment/ui/fansuanangle.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "alignment/alignment_run.h"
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

// The dialog over its own settings folder; by default the real workers run.
struct Dialog {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  std::unique_ptr<fansuanangle> w;
  std::vector<AlignmentJob> calls;

  // With record true the driver only appends the job to calls, so nothing is computed and no
  // output appears. Pass false to get real files. The settings text has to be in place before the
  // window is made, because the window reads it while being built.
  explicit Dialog(const char* settings = nullptr, bool record = true) {
    RegisterWindows(registry, state);
    EnsureSettingsDir();
    if (settings) test::WriteGbk(dir.settingsDir() + u"/dq_zhexianfansuanfile.dat"_qs, QString::fromUtf8(settings));
    w = std::make_unique<fansuanangle>(AppContext{state, ui, registry});
    if (record) w->setDriver([this](const AlignmentJob& job, AlignmentState, Ui&, AlignmentPort&) { calls.push_back(job); });
  }
  ~Dialog() {
    // The window goes first, and Settle runs while the registry, UI and state it refers to still
    // exist; the members are destroyed only after this body.
    w.reset();
    test::Settle();
  }
  QString settings() const { return test::ReadGbk(dir.settingsDir() + u"/dq_zhexianfansuanfile.dat"_qs); }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : ui.messages()) out << m.title + QLatin1Char('|') + m.text;
    return out;
  }
  // Writes the points to pts.dat and tells the dialog that this file was chosen. The output box
  // then holds the same path, from which the names of the outputs are derived.
  QString input(const QString& text = u"P0,0,0\nP1,100,0\n"_qs) {
    const QString name = dir.path(u"pts.dat"_qs);
    test::WriteGbk(name, text);
    w->InputFileChosen(name);
    return name;
  }
};

TEST(Fansuanangle, LoadsDefaultsAndSettings) {
  {
    Dialog d;
    fansuanangle& w = *d.w;
    EXPECT_EQ(w.windowTitle(), u"根据坐标反算管线折角"_qs);
    // Without a settings file the dialog writes one with its defaults. The five lines are layout,
    // mode, straight interval, arc interval and start chainage; the blanks around the intervals
    // belong to the format and are dropped when the boxes are filled.
    EXPECT_EQ(d.settings(), u"DAT\nzhixian_csv\n 0 \n 0 \n0+000\n"_qs);
    EXPECT_TRUE(w.Option4->isChecked());
    EXPECT_TRUE(w.Option5->isChecked());
    EXPECT_EQ(w.Text1->text(), u"0"_qs);
    EXPECT_EQ(w.Text3->text(), u"0+000"_qs);
    EXPECT_EQ(w.statusText(), u"不含曲线要素！"_qs);
    w.grab().toImage().save(u"/tmp/fansuanangle.png"_qs);
  }
  {
    Dialog d("DNE\njiezhidian_csv\n 20 \n 10 \nK1+200\n");
    EXPECT_TRUE(d.w->Option1->isChecked());
    EXPECT_TRUE(d.w->Option7->isChecked());
    EXPECT_EQ(d.w->statusText(), u"自动附加生成折线坐标表 *.dxf 文件，在AUTOcad 中调阅！"_qs);
    EXPECT_EQ(d.w->Text1->text(), u"20"_qs);
    EXPECT_EQ(d.w->Text2->text(), u"10"_qs);
    EXPECT_EQ(d.w->Text3->text(), u"K1+200"_qs);
    EXPECT_EQ(d.w->inputFilter().left(21), u"text files(*.txt)|*.t"_qs);
  }
  {  // "quxian_csv" selects the spare input option; the output frame keeps Option5
    Dialog d("DEN\nquxian_csv\n 0 \n 0 \n0+000\n");
    EXPECT_TRUE(d.w->Option6->isChecked());
    EXPECT_TRUE(d.w->Option5->isChecked());
    d.input();
    d.w->cmdCommand3_Click();
    ASSERT_EQ(d.calls.size(), 1u);
    // The mode follows Option5, not the word from the file, while the layout from the file is kept
    // even though Option6 is checked. The next block starts from the same settings and gets the
    // file's mode instead.
    EXPECT_EQ(d.calls[0].OutputFormatCode, AlignmentMode::TurningPointTable);
    EXPECT_EQ(d.calls[0].MethodCode, AlignmentLayout::Den);
  }
  {  // selecting Option13 first keeps the mode read from the file
    Dialog d("DEN\nquxian_csv\n 0 \n 0 \n0+000\n");
    d.w->Option13->setChecked(true);
    d.input();
    d.w->cmdCommand3_Click();
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(d.calls.back().OutputFormatCode, AlignmentMode::CurveElementTable);
  }
}

TEST(Fansuanangle, OptionClicksSetTheStatusLine) {
  Dialog d;
  fansuanangle& w = *d.w;
  w.Option9->click();
  EXPECT_EQ(w.statusText(), u" 处理含曲线要素的折线！"_qs);
  w.Option7->click();
  EXPECT_EQ(w.statusText(), u"将界址点连成线！"_qs);
  w.Option8->click();
  EXPECT_EQ(w.statusText(), u"只起到连线的作用！"_qs);
  w.Option2->click();  // an input layout selects the polyline mode
  EXPECT_TRUE(w.Option5->isChecked());
  EXPECT_EQ(w.statusText(), u"不含曲线要素！"_qs);
}

TEST(Fansuanangle, OkDerivesNamesAndStartsTheWorker) {
  Dialog d;
  fansuanangle& w = *d.w;
  const QString in = d.input();
  EXPECT_EQ(w.txtText2->text(), in);
  // Both intervals end in .5 to pin down the rounding to even: 12.5 becomes 12 and 13.5 becomes
  // 14, where rounding halves up would give 13 and 14.
  w.Text1->setText(u"12.5"_qs);
  w.Text2->setText(u"13.5"_qs);
  w.Text3->setText(u" k0+100 "_qs);
  w.cmdCommand3_Click();
  ASSERT_EQ(d.calls.size(), 1u);
  const AlignmentJob j = d.calls[0];
  EXPECT_EQ(j.SourceFileName, in);
  EXPECT_EQ(j.SaveFileName, d.dir.path(u"pts.csv"_qs));
  EXPECT_EQ(j.DxfFileName, d.dir.path(u"pts.dxf"_qs));
  EXPECT_EQ(j.AuxFileName, d.dir.path(u"pts(解算后).dat"_qs));
  // The blanks around the start chainage are removed, but its small k is kept.
  EXPECT_EQ(j.StartStationText, u"k0+100"_qs);
  EXPECT_EQ(j.MethodCode, AlignmentLayout::Dat);
  EXPECT_EQ(j.StraightStationInterval, 12);
  EXPECT_EQ(j.ArcStationInterval, 14);

  struct Case {
    const char16_t* output;
    const char16_t* table;
  };
  // An .xls or .xlsx ending is replaced by .csv in any letter case, as .XLSX shows. An unknown
  // ending such as .bak counts as part of the name, so .csv is added after it.
  const Case cases[] = {{u"road.XLSX", u"road.csv"}, {u"road.txt.bak", u"road.txt.bak.csv"}, {u"a.xls", u"a.csv"}};
  for (const Case& c : cases) {
    w.txtText2->setText(d.dir.path(QString::fromUtf16(c.output)));
    w.Option7->setChecked(true);
    w.cmdCommand3_Click();
    EXPECT_EQ(d.calls.back().SaveFileName, d.dir.path(QString::fromUtf16(c.table)));
    EXPECT_EQ(d.calls.back().AuxFileName, QString());  // this mode writes no point file
    EXPECT_EQ(d.calls.back().OutputFormatCode, AlignmentMode::BoundaryPointTable);
  }
}

// The job types the words of the two choices; a word no option stands for reaches the run untyped,
// the layout's kept for the message that names it.
TEST(Fansuanangle, TheJobTypesTheWordsOfItsChoices) {
  using L = AlignmentLayout;
  using M = AlignmentMode;
  // The job is made from plain boxes, without a window. The mode word is still empty in the first
  // loop, which does not stop a job from being made.
  AlignmentBoxes b;
  b.SourceFileName = u"in.dat"_qs;
  b.SaveFileName = u"out.csv"_qs;
  const struct {
    const char* word;
    std::optional<L> layout;
  } layouts[] = {{"DAT", L::Dat}, {"DNE", L::Dne}, {"DEN", L::Den}, {"DNEH", L::Dneh}, {"dat", {}}, {"zdy", {}}};
  // The words are case-sensitive: "DAT" is a layout, "dat" is not. An unknown one leaves the
  // layout empty instead of falling back to another.
  for (const auto& c : layouts) {
    b.MethodCode = QString::fromLatin1(c.word);
    const Made<AlignmentJob> made = MakeAlignmentJob(b);
    ASSERT_TRUE(made) << c.word;
    EXPECT_EQ(made.job().MethodCode, c.layout) << c.word;
    EXPECT_EQ(made.job().UnknownMethodWord, c.layout ? QString() : b.MethodCode) << c.word;
  }
  const struct {
    const char* word;
    std::optional<M> mode;
    qsizetype outputs;  // the table as typed alone, or the table, drawing and point file derived
  } modes[] = {{"zhixian_csv", M::TurningPointTable, 3},   {"jiezhidian_csv", M::BoundaryPointTable, 2},
               {"line", M::BoundaryLine, 2},               {"quxian_csv", M::CurveElementTable, 2},
               {"zxhexianTJZH", M::TurningPointsCurvesStations, 3}, {"zdy", {}, 1}};
  // The layout word is still the unknown "zdy" from the last round above, so the number of outputs
  // depends on the mode alone. Two modes add a point file to the table and drawing.
  for (const auto& c : modes) {
    b.OutputFormatCode = QString::fromLatin1(c.word);
    const Made<AlignmentJob> made = MakeAlignmentJob(b);
    ASSERT_TRUE(made) << c.word;
    EXPECT_EQ(made.job().OutputFormatCode, c.mode) << c.word;
    EXPECT_EQ(made.job().outputs().size(), c.outputs) << c.word;
  }
}

// Each step breaks one entry and reads the newest message. Entries are repaired before the next
// step, since a bad value left behind could be reported in place of the one being tested.
TEST(Fansuanangle, OkRefusals) {
  Dialog d;
  fansuanangle& w = *d.w;
  w.cmdCommand3_Click();
  EXPECT_EQ(d.messages(), QStringList{u"Velmora|没有选择原始数据文件!"_qs});
  d.input();
  w.txtText2->setText(u"  "_qs);
  w.cmdCommand3_Click();
  EXPECT_EQ(d.messages().back(), u"Velmora|保存文件名没有输入"_qs);
  w.txtText2->setText(d.dir.path(u"out"_qs));
  // Past 16 bits, and below 0 (which would write no whole station and report success), on either box.
  for (const auto& [box, name, typed] : {std::tuple{w.Text1, u"直线段", u"40000"}, {w.Text1, u"直线段", u"-50"},
                                         {w.Text2, u"圆弧段", u"-0.6"}}) {
    // -0.6 is below 0 both as typed and when rounded to -1, so it is refused like -50.
    box->setText(QString::fromUtf16(typed));
    w.cmdCommand3_Click();
    EXPECT_EQ(d.messages().back(),
              u"根据坐标反算折角、里程！|"_qs + QString::fromUtf16(name) + u"间距必须是0到32767之间的数，请重新输入！"_qs);
    EXPECT_FALSE(QFile::exists(d.dir.path(u"out"_qs)));
    box->setText(u"100"_qs);
  }
  w.Text1->setText(u"40000"_qs);
  // A typo is no interval, named instead of drawn with its leading digits (or none); a blank box is
  // an interval of 0 (no whole stations).
  for (const char16_t* typed : {u"x", u"1O0", u"2O"}) {
    w.Text1->setText(QString::fromUtf16(typed));
    w.cmdCommand3_Click();
    EXPECT_EQ(d.messages().back(), u"根据坐标反算折角、里程！|直线段间距不是数字："_qs + QString::fromUtf16(typed));
    // The first box gets a valid value again before the second is tried, so that the message can
    // only be about the arc interval.
    w.Text1->setText(u"100"_qs);
    w.Text2->setText(QString::fromUtf16(typed));
    w.cmdCommand3_Click();
    EXPECT_EQ(d.messages().back(), u"根据坐标反算折角、里程！|圆弧段间距不是数字："_qs + QString::fromUtf16(typed));
    w.Text2->setText(u"100"_qs);
  }
  w.Text1->clear();
  // An input named like a derived output (road.csv in the boundary mode gives road.csv).
  const QString road = d.dir.path(u"road.csv"_qs);
  test::WriteGbk(road, u"A,1,2\n"_qs);
  w.InputFileChosen(road);
  w.Option7->setChecked(true);
  w.cmdCommand3_Click();
  EXPECT_EQ(d.messages().back(), u"根据坐标反算折角、里程！|计算后数据存盘文件名与原始文件名重复，请重新选择！"_qs);
  // This covers the whole test: none of the refusals above reached the driver.
  EXPECT_TRUE(d.calls.empty());
  EXPECT_EQ(test::ReadGbk(road), u"A,1,2\n"_qs);
}

TEST(Fansuanangle, ExistingTableAndDrawing) {
  Dialog d;
  fansuanangle& w = *d.w;
  d.input();
  const QString table = d.dir.path(u"pts.csv"_qs), drawing = d.dir.path(u"pts.dxf"_qs);
  const QString aux = d.dir.path(u"pts(解算后).dat"_qs);
  const QString note = u"\r\r（如果刚才的 dxf文件调阅到autocad没有退出，\r可因文件名相同导致权限等错误而中断运行！）"_qs;
  // An earlier drawing alone is asked about too, and named; 否 keeps it and runs nothing.
  test::WriteGbk(drawing, u"old"_qs);
  // The answer is queued before the click, because the question is asked while OK is being
  // handled.
  d.ui.answer(Answer::No);
  w.cmdCommand3_Click();
  ASSERT_EQ(d.ui.messages().size(), 1u);
  EXPECT_EQ(d.ui.messages()[0].title, u"根据坐标文件反算折角、里程！"_qs);
  EXPECT_EQ(d.ui.messages()[0].text, u"保存的文件名已经存在，是否覆盖现有文件？\r\n"_qs + drawing + note);
  // Besides asking, the dialog tells the user in the status line to choose another name after a
  // No.
  EXPECT_EQ(w.statusText(), u"现保存的文件名已经存在，请另起保存的文件名！"_qs);
  EXPECT_EQ(test::ReadGbk(drawing), u"old"_qs);
  EXPECT_TRUE(d.calls.empty());
  // Every earlier file in one question; 是 hands them to the run as they are: the run replaces them
  // when it ends well, and a refused run leaves them.
  test::WriteGbk(table, u"old"_qs);
  test::WriteGbk(aux, u"old"_qs);
  d.ui.answer(Answer::Yes);
  w.cmdCommand3_Click();
  ASSERT_EQ(d.ui.messages().size(), 2u);
  EXPECT_EQ(d.ui.messages()[1].text,
            u"保存的文件名已经存在，是否覆盖现有文件？\r\n"_qs + table + u"\r\n"_qs + drawing + u"\r\n"_qs + aux + note);
  // The recording driver writes nothing, so the old text shows that the dialog itself neither
  // deletes nor empties a file once the user has agreed.
  EXPECT_EQ(test::ReadGbk(drawing), u"old"_qs);
  EXPECT_EQ(d.calls.size(), 1u);
  // Option12: "zdy", no names derived, no worker.
  w.Option12->setChecked(true);
  d.ui.answer(Answer::Yes);
  w.cmdCommand3_Click();
  // The driver is called even for a choice without a type; the job carries the word "zdy" so that
  // the run can name it.
  ASSERT_EQ(d.calls.size(), 2u);
  EXPECT_FALSE(d.calls.back().MethodCode);
  EXPECT_EQ(d.calls.back().UnknownMethodWord, u"zdy"_qs);
  EXPECT_FALSE(d.calls.back().OutputFormatCode);
  // With no mode there is nothing to derive, so the list holds the name in the output box as it
  // stands, which is still the path set when the input was chosen.
  EXPECT_EQ(d.calls.back().outputs(), QStringList{d.dir.path(u"pts.dat"_qs)});
  EXPECT_EQ(test::ReadGbk(drawing), u"old"_qs);
}

// A refused run (a letter O in a coordinate, an empty one) leaves the earlier table, drawing and
// solved points byte-identical and nothing beside them.
TEST(Fansuanangle, ARefusedRunLeavesEveryEarlierFile) {
  for (const QString& input : {u"P0,0,0\nP1,1OO,0\n"_qs, u"P0,0,0\nP1,100,0\nP2,,50\n"_qs}) {
    SCOPED_TRACE(input.toStdString());
    // The real driver is needed here: what is tested is what a run leaves behind when it fails
    // after the user has agreed to the replacement.
    Dialog d(nullptr, false);
    d.input(input);
    const QStringList earlier{d.dir.path(u"pts.csv"_qs), d.dir.path(u"pts.dxf"_qs), d.dir.path(u"pts(解算后).dat"_qs)};
    // Each file contains its own name, so files swapped with one another would be noticed as well
    // as changed ones.
    for (const QString& f : earlier) test::WriteGbk(f, u"earlier "_qs + f);
    // Hidden files are listed too, so a temporary file left by the run shows up in the comparison
    // even if its name begins with a dot.
    const QStringList before = QDir(d.dir.path()).entryList(QDir::Files | QDir::Hidden);
    d.ui.answer(Answer::Yes);  // replace them
    d.w->cmdCommand3_Click();
    // At least two messages are required, the question about replacing and the refusal; with the
    // question alone, unchanged files would prove nothing.
    ASSERT_GE(d.ui.messages().size(), 2u) << d.messages().join(u'\n').toStdString();
    for (const QString& f : earlier) EXPECT_EQ(test::ReadGbk(f), u"earlier "_qs + f);
    EXPECT_EQ(QDir(d.dir.path()).entryList(QDir::Files | QDir::Hidden), before);
  }
}

TEST(Fansuanangle, ApplyWritesTheSettings) {
  Dialog d("DNEH\nline\n 5 \n 6 \n0+000\n");
  fansuanangle& w = *d.w;
  w.Option14->setChecked(true);
  w.Option9->setChecked(true);
  w.Text1->setText(u"25"_qs);
  w.Text3->setText(u" 1+500 "_qs);
  w.cmdCommand5_Click();
  EXPECT_EQ(d.messages(), QStringList{u"Velmora|设置值已更新保存，以后将默认上述设置！"_qs});
  // Only what was changed differs from the loaded file: the arc interval 6 is carried over from
  // it, and the start chainage is stored without its blanks.
  EXPECT_EQ(d.settings(), u"DNEH\nzxhexianTJZH\n 25 \n 6 \n1+500\n"_qs);
}

TEST(Fansuanangle, WholeRunEmptiesTheInputBox) {
  Dialog d(nullptr, false);
  fansuanangle& w = *d.w;
  // Option1 is the DNE layout, which fits the three-field rows that input() writes; the dialog
  // starts with DAT.
  w.Option1->click();
  d.input();
  w.Text1->setText(u"50"_qs);
  w.cmdCommand3_Click();
  // A finished run clears the input box, so another click on OK needs a file to be chosen first.
  EXPECT_TRUE(w.txtText1->text().isEmpty());
  EXPECT_TRUE(QFile::exists(d.dir.path(u"pts(解算后).dat"_qs)));
  EXPECT_TRUE(QFile::exists(d.dir.path(u"pts.dxf"_qs)));
  EXPECT_TRUE(d.messages().back().startsWith(u"根据坐标反算折角、里程结束！|共反算折角点数 ： 2 个"_qs));
}

TEST(Fansuanangle, RegisteredAndHelp) {
  Dialog d;
  // The fixture makes its window directly, so this is a separate check that the registry can open
  // the dialog by name.
  EXPECT_NE(d.registry.show(u"fansuanangle"_qs), nullptr);
  d.w->cmdCommand6_Click();
  // The help button opens its window through the same registry, where it can be found by name
  // afterwards.
  EXPECT_NE(d.registry.find(u"yuanxuxianhelp"_qs), nullptr);
}

}  // namespace
}  // namespace velmora
