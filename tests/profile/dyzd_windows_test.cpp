/*
 * Drives the real dyzdcad and dyzdxxzdy windows through their widgets and checks what they show,
 * save and hand on. Each fixture prepares a temporary settings folder and the shared AppState,
 * then builds the window, because loading reads the files at once. Tests set boxes, press buttons
 * and compare message texts, status texts, the settings files read back, and the shared state.
 * Drawing is cut off at the drivers: a press of OK that gets through lands in a recorder, which
 * keeps a snapshot of the records the run would use. One test also opens zdcad beside dyzdcad,
 * since both windows work on the same AppState.
 */
#include "profile/ui/dyzdcad.h"
#include "profile/ui/dyzdxxzdy.h"
#include "profile/ui/zdcad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/settings_file.h"
#include "app/app_state.h"
#include "shell/row_files.h"
#include "shell/ui/shell.h"
#include "support/qt_print.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include "../shell/settle.h"
#include "app/window_list.h"

namespace velmora {
namespace {

const char* const kDefaultSettings =
    "y\n0+000\n30+000\nmoren\ny\ny\nshuxian\n50\n5\n100\n10000\n0\n1\n5\n3\nh\n 29.8 \n 42 \n 300 \nn\n 0 \n";

// The window over its own settings folder (start-up row file present); the drawers replaced by
// recorders of the shared records as each call finds them.
struct Dialog {
  // Member order matters: the window and the registry hold on to state and ui, so those are
  // declared earlier and destroyed later.
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  std::unique_ptr<dyzdcad> w;
  // One entry per run: the name of the drawer that was called and the state it saw.
  std::vector<std::pair<QString, AppState>> calls;

  // The settings text must be on disk before open(), as the window reads it while loading. With
  // null no file is written, and the window then creates it from its defaults.
  explicit Dialog(const char* settings = nullptr) {
    state.titleBlock.TitleBlockStyle = 1;
    state.titleBlock.TbDate = u"2014.05"_qs;
    RegisterWindows(registry, state);
    EnsureSettingsDir();
    WriteRowFile(RowFile::SingleProfile, DefaultRowFile(RowFile::SingleProfile), RowFileForm::StartUp);
    if (settings) test::WriteGbk(dir.settingsDir() + u"/dyzdmrcad.dat"_qs, QString::fromUtf8(settings));
    open();
  }
  // The window goes first, so that Settle runs while state, ui and registry are still alive.
  ~Dialog() {
    w.reset();
    test::Settle();
  }
  // Calling this again loads a second window before the first is destroyed, because make_unique
  // finishes before the assignment. The recorders belong to one window and must be set again each
  // time.
  void open() {
    w = std::make_unique<dyzdcad>(AppContext{state, ui, registry});
    const auto recorder = [this](const char* name) {
      return [this, name](const SingleProfileJob& job, ProfileState, Ui&) {
        // The shared records as the run sees them (its own copy, RecordsOfJob).
        AppState seen = state;
        // job, drawing and check come from the run's own records; the rest of the snapshot, such
        // as the profile rows, is the shared state at the moment of the call.
        const ProfileRunRecords r = RecordsOfJob(job, state);
        seen.job = r.job;
        seen.drawing = r.drawing;
        seen.check = r.check;
        seen.titleBlock.TbDate = job.SurveyDate;
        calls.emplace_back(QString::fromLatin1(name), seen);
        // Written makes the window treat the run as finished: it empties the file boxes and
        // reports completion.
        return RunEnd::Written;
      };
    };
    w->setDrivers(recorder("grid"), recorder("lines"), recorder("nky"));
  }
  QString settings() const { return test::ReadGbk(dir.settingsDir() + u"/dyzdmrcad.dat"_qs); }
  // The file has to exist, but its content is the same whatever its ending. The path goes straight
  // to DataFileChosen, so no file dialog is involved.
  void chooseData(const QString& name = u"line.txt"_qs) {
    test::WriteGbk(dir.path(name), u"0+000,1\n"_qs);
    w->DataFileChosen(dir.path(name));
  }
  // Two presses of OK: the reminder, then the run.
  void ok() {
    // The reminder comes once: after it, a single press is enough for each later run in the same
    // test.
    w->Command1->click();
    w->Command1->click();
  }
};

TEST(Dyzdcad, FirstLoadWritesTheDefaultsAndShowsThem) {
  Dialog d;
  dyzdcad& w = *d.w;
  EXPECT_EQ(w.objectName(), u"dyzdcad"_qs);
  EXPECT_EQ(w.windowTitle(), u"单一纵断绘图窗口"_qs);
  // No settings file was there before, so this text was written by the load itself.
  EXPECT_EQ(d.settings(), QString::fromUtf8(kDefaultSettings));
  EXPECT_TRUE(w.Option3->isChecked());
  EXPECT_EQ(w.Text1->text(), u"0+000"_qs);
  EXPECT_EQ(w.Text2->text(), u"30+000"_qs);
  EXPECT_TRUE(w.Check2->isChecked());
  EXPECT_TRUE(w.Text7->text().isEmpty());
  EXPECT_TRUE(w.Check1->isChecked());
  EXPECT_TRUE(w.Check4->isChecked());
  EXPECT_FALSE(w.Check3->isChecked());
  EXPECT_TRUE(w.Option6->isChecked());
  // Text5 is read after Text6 to follow the file: 50 rows, 5 columns, vertical scale 100,
  // horizontal scale 10000.
  EXPECT_EQ(w.Text3->text() + u' ' + w.Text4->text() + u' ' + w.Text6->text() + u' ' + w.Text5->text(),
            u"50 5 100 10000"_qs);
  EXPECT_EQ(w.Text8->text() + u' ' + w.Text10->text(), u"1 5"_qs);
  EXPECT_TRUE(w.Option2->isChecked());
  EXPECT_EQ(w.Combo1->currentText(), u"A3(29.7厘米*42厘米)"_qs);
  EXPECT_EQ(w.Text12->text() + u' ' + w.Text13->text() + u' ' + w.Text9->text(), u"42 29.7 300"_qs);
  EXPECT_EQ(w.Combo2->currentText(), u"常规格式单一纵断 (.txt)"_qs);
  EXPECT_FALSE(w.boxes().reclamationFile);
  EXPECT_EQ(w.Text21->text(), u"2014.05"_qs);
  EXPECT_EQ(w.statusText(), u"当前图签为样式1。"_qs);
  // The row file's fifth value is the spare value; the page length stays the window's own.
  EXPECT_EQ(d.state.drawing.SheetDrawLength, 300.0f);
  EXPECT_EQ(d.state.profileRows.ProfileRowCount, 3);
  EXPECT_TRUE(d.ui.messages().empty());

  // Check2 and Check3 exclude each other.
  w.Check3->setChecked(true);
  EXPECT_FALSE(w.Check2->isChecked());
  EXPECT_EQ(w.Text7->text(), u"1"_qs);
  EXPECT_EQ(w.statusText(), u" 长度自动判读，高度不小于所设图幅 。"_qs);
  w.Check2->setChecked(true);
  EXPECT_FALSE(w.Check3->isChecked());
  EXPECT_TRUE(w.Text7->text().isEmpty());
  EXPECT_TRUE(w.statusText().isEmpty());

  // Paper A2: landscape 59.4 x 42 and 500; portrait changes the sizes, not the length.
  w.Combo1_Click(2);
  EXPECT_EQ(w.Text12->text() + u' ' + w.Text13->text() + u' ' + w.Text9->text(), u"59.4 42 500"_qs);
  w.Option1->setChecked(true);
  EXPECT_EQ(w.Text12->text() + u' ' + w.Text13->text() + u' ' + w.Text9->text(), u"42 59.4 500"_qs);
  EXPECT_EQ(w.Combo1->currentText(), u"A2（42.0厘米*59.4厘米）"_qs);
  // Station forms.
  w.Option4->setChecked(true);
  EXPECT_EQ(w.Text1->text() + u' ' + w.Text2->text(), u"0 30000"_qs);

  const QImage image = w.grab().toImage();
  EXPECT_FALSE(image.isNull());
  EXPECT_TRUE(image.save(QDir::temp().filePath(u"velmora_dyzdcad.png"_qs)));
}

TEST(Dyzdcad, OkRemindsThenDispatchesByFormatAndStyle) {
  Dialog d;
  dyzdcad& w = *d.w;
  w.Command1->click();
  // ASSERT rather than EXPECT, because the next line indexes the list. This refused press does not
  // use up the reminder, which still appears in ok() below.
  ASSERT_EQ(d.ui.messages().size(), 1u);
  EXPECT_EQ(d.ui.messages()[0].text, u"文件名选择数据文件。"_qs);
  d.chooseData(u"line.zd"_qs);
  // The drawing name is derived from the data file: same folder, ending dropped, suffix added.
  EXPECT_EQ(w.Text19->text(), d.dir.path(u"line图dyzd.dxf"_qs));
  EXPECT_TRUE(w.Text11->isReadOnly());
  d.ok();
  // One message from the press without a file and one reminder; the press that runs adds none.
  ASSERT_EQ(d.ui.messages().size(), 2u);
  EXPECT_EQ(d.ui.messages()[1].title, u"绘图参数等再次确定提示"_qs);
  EXPECT_EQ(d.ui.messages()[1].text, u"再次确定图签设置、起止桩号、绘图样式等选项！"_qs);
  ASSERT_EQ(d.calls.size(), 1u);
  EXPECT_EQ(d.calls[0].first, u"lines"_qs);
  const AppState& s = d.calls[0].second;
  EXPECT_EQ(s.job.DxfFileName, d.dir.path(u"line图dyzd.dxf"_qs));
  EXPECT_EQ(s.job.SourceFileName, d.dir.path(u"line.zd"_qs));
  EXPECT_EQ(s.check.PreviewScaleH, 10000);
  EXPECT_EQ(s.check.PreviewScaleV, 100);
  EXPECT_EQ(s.drawing.ProfileOptionValue, 5.0f);
  EXPECT_EQ(s.drawing.VerticalLineStyle, VerticalLineKind::Lines);
  // Row flags count from 1. With three rows, flags 1 to 3 are set and 4 to 20 must be 0.
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(s.profileRows.ProfileRowFlags[static_cast<size_t>(i)], i <= 3 ? 1 : 0);
  // Both boxes emptied; the paper back in centimetres.
  EXPECT_TRUE(w.Text11->text().isEmpty());
  EXPECT_TRUE(w.Text19->text().isEmpty());
  EXPECT_EQ(d.state.drawing.PaperWidth, 29.8f);  // line 17, in centimetres (A3 takes its size by name)
  EXPECT_EQ(w.statusText(), u"完成单一纵断绘制："_qs + d.dir.path(u"line.zd"_qs));

  // The grid style; reclamation files go to their own drawer whatever the style.
  d.chooseData();
  // Option5 stays checked for the rest of the test, so the later nky call shows that the file
  // format outranks the style. The data file is chosen anew before each run because a finished run
  // empties the boxes.
  w.Option5->setChecked(true);
  w.Command1->click();
  w.Combo2_Click(1);
  d.chooseData(u"b.zd"_qs);
  w.Command1->click();
  ASSERT_EQ(d.calls.size(), 3u);
  EXPECT_EQ(d.calls[1].first, u"grid"_qs);
  EXPECT_EQ(d.calls[2].first, u"nky"_qs);
}

// A run that wrote nothing keeps the boxes and says nothing of completion; a stopped one says so.
TEST(Dyzdcad, RunWithoutADrawingKeepsTheEntries) {
  for (const RunEnd end : {RunEnd::Stopped, RunEnd::NotWritten}) {
    Dialog d;
    dyzdcad& w = *d.w;
    const auto ends = [&end](const SingleProfileJob&, ProfileState, Ui&) { return end; };
    w.setDrivers(ends, ends, ends);
    d.chooseData(u"line.zd"_qs);
    // Taken after the file is chosen and before the run, so the NotWritten case proves the run
    // left the status text alone.
    const QString before = w.statusText();
    d.ok();
    EXPECT_EQ(w.Text11->text(), d.dir.path(u"line.zd"_qs));
    EXPECT_EQ(w.Text19->text(), d.dir.path(u"line图dyzd.dxf"_qs));
    EXPECT_EQ(w.statusText(), end == RunEnd::Stopped ? RunStoppedMessage() : before);
  }
}

TEST(Dyzdcad, ExistingDrawingAndNameEnding) {
  Dialog d;
  dyzdcad& w = *d.w;
  // With the counter at 1 the reminder is skipped, and a single press reaches the question about
  // the existing file.
  d.state.run.SharedCounter = 1;
  d.chooseData();
  test::WriteGbk(d.dir.path(u"abc.dxf"_qs), u"x"_qs);
  // The ending is left out on purpose: the window must add .dxf before it looks, or it would miss
  // the existing abc.dxf.
  w.Text19->setText(d.dir.path(u"abc"_qs));
  // Answers are queued before the click because the question is asked inside it. Yes leads to
  // another file name and no run; No draws into abc.dxf.
  d.ui.answer(Answer::Yes);
  w.Command1->click();
  EXPECT_TRUE(d.calls.empty());
  EXPECT_EQ(d.ui.messages().back().title, u"绘制单一断图提示"_qs);
  EXPECT_EQ(d.ui.messages().back().buttons, Buttons::YesNo);
  EXPECT_EQ(w.statusText(), u"为避免运行错误，已经另起了保存文件名！"_qs);
  d.ui.answer(Answer::No);
  w.Command1->click();
  ASSERT_EQ(d.calls.size(), 1u);
  EXPECT_EQ(d.calls[0].second.job.DxfFileName, d.dir.path(u"abc.dxf"_qs));
}

// Boxes a field cannot hold are refused, naming the box, before any field changes; the count box
// rules of OK put the focus on the page length.
TEST(Dyzdcad, RefusedBoxes) {
  // The box is a pointer to member, so the table can name it before any window exists; each round
  // applies it to its own window.
  struct Case {
    QLineEdit* dyzdcad::*box;
    const char* value;
    const char* text;
  };
  const Case cases[] = {
      {&dyzdcad::Text4, "0", "图形列数必须是1到32767之间的整数，请重新输入！"},
      {&dyzdcad::Text3, "40000", "图形行数必须是1到32767之间的整数，请重新输入！"},
      {&dyzdcad::Text3, "0", "图形行数必须是1到32767之间的整数，请重新输入！"},
      {&dyzdcad::Text5, "3000000000", "横向比例超出了范围，请重新输入！"},
      {&dyzdcad::Text6, "0", "竖向比例必须大于0，请重新输入！"},
      {&dyzdcad::Text9, "-1", "页长(mm)必须大于0，请重新输入！"},
      // A typo is no number: not the value its leading digits give.
      {&dyzdcad::Text4, "5O", "图形列数不是数字，请重新输入！"},
      {&dyzdcad::Text6, "2OO", "竖向比例不是数字，请重新输入！"},
      {&dyzdcad::Text9, "300x", "页长(mm)必须大于0，请重新输入！"},
  };
  // A fresh window per case keeps the message count exact: one refusal from OK and one from the
  // save button. The refusal comes before the reminder, otherwise OK would show that text instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Dialog d;
    d.chooseData();
    const DrawingOptions before = d.state.drawing;
    ((*d.w).*c.box)->setText(QString::fromLatin1(c.value));
    d.w->Command1->click();
    d.w->Command7->click();
    ASSERT_EQ(d.ui.messages().size(), 2u);
    EXPECT_EQ(d.ui.messages()[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(d.ui.messages()[1].text, QString::fromUtf8(c.text));
    EXPECT_EQ(d.state.drawing.PageColumns, before.PageColumns);
    EXPECT_EQ(d.state.drawing.SheetDrawLength, before.SheetDrawLength);
    EXPECT_EQ(d.settings(), QString::fromUtf8(kDefaultSettings));
  }
  Dialog d;
  d.chooseData();
  // With Check2 on, the total must stay empty, so a typed 3 is refused. With Check2 and Check3
  // both off, the total is required, so an empty box is refused.
  d.w->Text7->setText(u"3"_qs);
  d.w->Command1->click();
  EXPECT_EQ(d.ui.messages().back().text, u"总图数已默认，不需输入总图数"_qs);
  EXPECT_EQ(d.ui.messages().back().icon, Icon::Information);
  d.w->Check2->setChecked(false);
  d.w->Text7->clear();
  d.w->Command1->click();
  EXPECT_EQ(d.ui.messages().back().text, u"总图数不默认，需要输入总图数"_qs);
  EXPECT_EQ(d.ui.messages().back().title, u"绘制单一纵断图错误信息提示"_qs);
}

TEST(Dyzdcad, CustomPaperKeepsItsCentimetres) {
  std::string settings = kDefaultSettings;
  settings.replace(settings.find("\n3\nh\n"), 5, "\n5\nh\n");
  Dialog d(settings.c_str());
  dyzdcad& w = *d.w;
  d.state.run.SharedCounter = 1;
  // 298 mm wide: the frame holds 208 mm of sheet.
  w.Combo1_Click(5);
  EXPECT_EQ(w.Text12->text() + u' ' + w.Text13->text() + u' ' + w.Text9->text(), u"29.8 42 208"_qs);
  d.chooseData();
  w.Command1->click();
  ASSERT_EQ(d.calls.size(), 1u);
  EXPECT_EQ(d.calls[0].second.drawing.PaperWidth, 29.8f);
  EXPECT_EQ(d.calls[0].second.drawing.PaperHeight, 42.0f);
  // Choosing custom paper again after a run must give the same figures; a size left in millimetres
  // would show 298 instead of 29.8.
  w.Combo1_Click(5);
  EXPECT_EQ(w.Text12->text() + u' ' + w.Text13->text() + u' ' + w.Text9->text(), u"29.8 42 208"_qs);
}

TEST(Dyzdcad, ApplyWritesTheSettingsAndCreatesAMissingFile) {
  Dialog d;
  // The file is removed while the window is open, so the save has to create it and cannot rely on
  // the one written at load.
  QFile::remove(d.dir.settingsDir() + u"/dyzdmrcad.dat"_qs);
  d.w->Text4->setText(u"3"_qs);
  d.w->Option5->setChecked(true);
  d.w->Command7->click();
  EXPECT_EQ(d.ui.messages().back().text, u"设置值已更新保存，以后将默认上述设置！"_qs);
  EXPECT_EQ(d.settings(), u"y\n0+000\n30+000\nmoren\ny\ny\ny\n 50 \n 3 \n 100 \n 10000 \n 0 \n 1 \n 5 \n 3 \nh\n 42 \n"
                          u" 29.7 \n 300 \nn\n 0 \n"_qs);
}

// Loading this window while the profile window is open leaves that window its sheet length and rows.
TEST(Dyzdcad, TheProfileWindowKeepsItsSheetsAndRows) {
  Dialog d;
  WriteRowFile(RowFile::Profile, DefaultRowFile(RowFile::Profile), RowFileForm::StartUp);
  // Declared after d, so this window is destroyed before the state it refers to.
  zdcad profile(AppContext{d.state, d.ui, d.registry});
  std::vector<AppState> runs;
  profile.setDriver([&runs, &d](const ProfileDrawingJob&, ProfileState, Ui&, const ProfileRunPort&) { runs.push_back(d.state); });
  d.open();  // dyzdcad loads its own settings and rows meanwhile
  test::WriteGbk(d.dir.path(u"a.ccl"_qs), u"0+000,1,1,0,10,SZY,1,1\n"_qs);
  profile.DataFileChosen(d.dir.path(u"a.ccl"_qs));
  d.ui.answerAllWithFirstButton();
  profile.Command1->click();
  profile.Command1->click();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].drawing.SheetDrawLength, 300.0f);
  EXPECT_EQ(runs[0].profileRows.ProfileRowCodes[3], u"D"_qs);
  // The single profile's table has 3 rows and was loaded last, so a count of 4 shows that the
  // profile window put its own rows back before the run.
  EXPECT_EQ(runs[0].profileRows.ProfileRowCount, 4);
}

// The options window.
struct Options {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  std::unique_ptr<dyzdxxzdy> w;

  // The row file is written first, since a missing one makes the window show a message while
  // loading.
  Options() {
    RegisterWindows(registry, state);
    EnsureSettingsDir();
    WriteRowFile(RowFile::SingleProfile, DefaultRowFile(RowFile::SingleProfile), RowFileForm::StartUp);
    w = std::make_unique<dyzdxxzdy>(AppContext{state, ui, registry});
  }
  ~Options() {
    w.reset();
    test::Settle();
  }
  QString file() const { return test::ReadGbk(dir.settingsDir() + u"/dyzdxxzdyfile.dat"_qs); }
};

TEST(Dyzdxxzdy, LoadPresetsAndSave) {
  Options o;
  dyzdxxzdy& w = *o.w;
  EXPECT_EQ(w.windowTitle(), u"单一纵断绘制选项字定义"_qs);
  // Boxes 21 to 26 hold the row count, row height, sketch width, letter height, width ratio and
  // spare value.
  EXPECT_EQ(w.Text[21]->text(), u"3"_qs);
  // rowBox takes the row, counted from 1, then the column: 0 is the name, 1 the code.
  EXPECT_EQ(w.rowBox(2, 1)->text(), u"PMLT"_qs);
  EXPECT_EQ(w.Text[22]->text() + u' ' + w.Text[23]->text() + u' ' + w.Text[24]->text() + u' ' +
                w.Text[25]->text() + u' ' + w.Text[26]->text(),
            u"13 39 2 0.8 0"_qs);
  EXPECT_FALSE(w.Text27->toPlainText().isEmpty());
  const QString before = o.file();
  w.Command3->click();
  w.Command1->click();
  EXPECT_EQ(o.ui.messages().back().text, u"  保存结束。  "_qs);
  EXPECT_EQ(o.ui.messages().back().title, u"修改提示"_qs);
  // Saving the three-row preset must give back the start-up file line by line, except the count,
  // which gains a trailing space. Equal sizes are asserted first because the loop indexes both
  // lists.
  QStringList a = before.split(u'\n'), b = o.file().split(u'\n');
  ASSERT_EQ(a.size(), b.size());
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (i == 5) {
      EXPECT_EQ(a[i], u" 3"_qs);
      EXPECT_EQ(b[i], u" 3 "_qs);
    } else {
      EXPECT_EQ(a[i], b[i]) << i;
    }
  }
  // Codes as typed in the record, trimmed and upper-cased in the file; a name with a comma survives.
  w.Command7->click();
  EXPECT_EQ(w.Text[21]->text(), u"7"_qs);
  w.rowBox(3, 1)->setText(u" pmlt "_qs);
  w.rowBox(7, 0)->setText(u"设计,堤顶"_qs);
  w.Command1->click();
  EXPECT_EQ(o.state.profileRows.ProfileRowCodes[3], u" pmlt "_qs);
  // The sketch row is recognised although its code is kept in the record with spaces and in lower
  // case.
  EXPECT_EQ(o.state.profileRows.PlanSketchRowIndex, 3);
  EXPECT_TRUE(o.file().contains(u"平面略图,PMLT\n"_qs));
  // The count rule: "3" to "9" empty the rows above; "2" empties nothing.
  w.Text[21]->setText(u"2"_qs);
  EXPECT_FALSE(w.rowBox(7, 0)->text().isEmpty());
  w.Text[21]->setText(u"5"_qs);
  EXPECT_TRUE(w.rowBox(6, 0)->text().isEmpty());
  EXPECT_FALSE(w.rowBox(5, 0)->text().isEmpty());
  // A count beyond the coded rows is refused once, naming the first, and nothing is saved.
  const QString saved = o.file();
  const QString code4 = w.rowBox(4, 1)->text();
  w.rowBox(4, 1)->clear();
  w.Command1->click();
  EXPECT_EQ(o.ui.messages().back().text, u"项数与代码不对应，第 4项没有赋值。"_qs);
  EXPECT_EQ(o.file(), saved);
  // Still 7 from the last successful save, although the count box already says 5.
  EXPECT_EQ(o.state.profileRows.ProfileRowCount, 7);
  w.rowBox(4, 1)->setText(code4);
  // A count the table cannot hold is refused before anything is written.
  w.Text[21]->setText(u"21"_qs);
  w.Command1->click();
  EXPECT_EQ(o.ui.messages().back().text, u"绘制项数必须是1到20之间的整数，请重新输入！"_qs);
  EXPECT_EQ(o.file(), saved);
  w.Text[21]->setText(u"5"_qs);
  // Only values a drawing can use, read strictly: each refused, naming its box, the file kept.
  for (const auto& [box, text, message] :
       {std::tuple{21, "abc", u"绘制项数必须是1到20之间的整数，请重新输入！"_qs},
        // A table of no rows would draw every later profile without its data.
        std::tuple{21, "0", u"绘制项数必须是1到20之间的整数，请重新输入！"_qs},
        std::tuple{22, "-5", u"行距必须是1到32767之间的整数，请重新输入！"_qs},
        std::tuple{22, "abc", u"行距必须是1到32767之间的整数，请重新输入！"_qs},
        std::tuple{23, "0", u"略图宽必须是1到32767之间的整数，请重新输入！"_qs},
        std::tuple{24, "2x", u"字高必须是大于0且不超过1000的数，请重新输入！"_qs},
        std::tuple{25, "-0.8", u"宽高比必须是大于0且不超过100的数，请重新输入！"_qs},
        std::tuple{26, "", u"备用值必须是数，请重新输入！"_qs}}) {
    // The good value is put back after each case, so the next one has a single bad box and its
    // message can only be about that box.
    const QString kept = w.Text[static_cast<size_t>(box)]->text();
    w.Text[static_cast<size_t>(box)]->setText(QString::fromLatin1(text));
    w.Command1->click();
    EXPECT_EQ(o.ui.messages().back().text, message) << text;
    EXPECT_EQ(o.file(), saved) << text;
    w.Text[static_cast<size_t>(box)]->setText(kept);
  }
  // None of the refused row heights reached the shared record.
  EXPECT_EQ(o.state.profileRows.ProfileRowHeight, 13);

  const QImage image = w.grab().toImage();
  EXPECT_TRUE(image.save(QDir::temp().filePath(u"velmora_dyzdxxzdy.png"_qs)));

  // Loaded again: the name with its comma, the code upper-cased.
  o.w = std::make_unique<dyzdxxzdy>(AppContext{o.state, o.ui, o.registry});
  // Row 7 was emptied on screen by the count of 5 but never saved, so it comes back from the file.
  // Its name is read whole even though a comma also separates name and code there.
  EXPECT_EQ(o.w->rowBox(7, 0)->text(), u"设计,堤顶"_qs);
  EXPECT_EQ(o.w->rowBox(3, 1)->text(), u"PMLT"_qs);
}

TEST(Dyzdxxzdy, MissingFileLoadsTheDefaultsAndNamesIt) {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  RegisterWindows(registry, state);
  // Queued before the window is built, because the message about the missing file appears during
  // construction.
  ui.answer(Answer::Ok);
  {
    dyzdxxzdy w(AppContext{state, ui, registry});
    EXPECT_EQ(w.Text[21]->text(), u"3"_qs);
  }
  test::Settle();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.contains(u"dyzdxxzdyfile.dat"_qs));
}

}  // namespace
}  // namespace velmora
