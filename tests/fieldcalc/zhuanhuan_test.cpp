#include "fieldcalc/ui/zhuanhuan.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/output_naming.h"
#include "platform/file_messages.h"
#include "platform/replace_question.h"
#include "platform/settings_file.h"
#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include "../shell/settle.h"
#include "app/window_list.h"

namespace velmora {
namespace {

// A dialog over its own settings folder, messages answered from a script.
struct Dialog {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  std::unique_ptr<zhuanhuan> w;

  explicit Dialog(const char* settings = nullptr) {
    if (settings) {
      EnsureSettingsDir();
      test::WriteGbk(dir.settingsDir() + "/gaochengjisuan.dat", QString::fromUtf8(settings));
    }
    w = std::make_unique<zhuanhuan>(AppContext{state, ui, registry});
  }
  QRadioButton* option(const char* name) const { return w->findChild<QRadioButton*>(name); }
  QString settings() const { return test::ReadGbk(dir.settingsDir() + "/gaochengjisuan.dat"); }
  // "title|text" of every message shown, in order.
  QStringList messages() const {
    QStringList out;
    for (const auto& m : ui.messages()) out << m.title + QLatin1Char('|') + m.text;
    return out;
  }
  // A field book and the dialog set up to compute it.
  QString book(const QString& name, const QString& text = QStringLiteral("0+000,0,80p\n0+100,0,81p")) {
    test::WriteGbk(dir.path(name), text);
    w->RawFileChosen(dir.path(name));
    return dir.path(name);
  }
};

TEST(Zhuanhuan, LoadsWithDefaultSettings) {
  Dialog d;
  EXPECT_EQ(d.settings(), "z_h\n0+000,10+000\nljj\nQWG\nccl\n");
  zhuanhuan& w = *d.w;
  EXPECT_EQ(w.objectName(), "zhuanhuan");
  EXPECT_EQ(w.windowTitle(), "距离、高程模式横断原始数据计算（桩号模式）。");
  EXPECT_EQ(w.statusText(), "按确定键进行计算、存盘。");
  EXPECT_EQ(w.Text1->text(), "0+000");
  EXPECT_EQ(w.Text2->text(), "10+000");
  EXPECT_EQ(w.Label1->text(), "起点桩号=");
  for (const char* name : {"Option8", "Option6", "Option1", "Option11"}) EXPECT_TRUE(d.option(name)->isChecked()) << name;
  // Every control can be found by its name.
  for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) EXPECT_TRUE(w.findChild<QLineEdit*>(name)) << name;
  for (const char* name : {"Frame1", "Frame2", "Frame5", "Frame8"}) EXPECT_TRUE(w.findChild<QGroupBox*>(name)) << name;
  EXPECT_EQ(d.option("Option16")->text(), "距离、高程（竖向）");
  EXPECT_EQ(d.option("Option24")->text(), "nky横断hd(*.hd)");
}

TEST(Zhuanhuan, LoadsSavedSettingsAndSurvivesBadOnes) {
  Dialog saved("fz_h\n1,50\njj\nBEGIN\nshuHDM\n");
  EXPECT_TRUE(saved.option("Option9")->isChecked());
  EXPECT_EQ(saved.w->Label1->text(), "当前断面=");
  EXPECT_EQ(saved.w->Label2->text(), "断面总数=");
  EXPECT_EQ(saved.w->Text1->text(), "1");
  EXPECT_EQ(saved.w->Text2->text(), "50");
  EXPECT_TRUE(saved.option("Option7")->isChecked());
  EXPECT_TRUE(saved.option("Option10")->isChecked());
  EXPECT_TRUE(saved.option("Option16")->isChecked());
  EXPECT_EQ(saved.w->statusText(), " 同时可自动处理掉高程还多余逗号，逗号时有时无不受限制！");

  // Words outside the tables leave the initial choices; a short file gives defaults for the rest.
  Dialog odd("abc\n5+000,6+000\nxx\nyy\n");
  EXPECT_TRUE(odd.option("Option8")->isChecked());
  EXPECT_EQ(odd.w->Label1->text(), "起点桩号=");
  EXPECT_EQ(odd.w->Text1->text(), "5+000");
  EXPECT_EQ(odd.w->Text2->text(), "6+000");
  EXPECT_TRUE(odd.option("Option6")->isChecked());
  EXPECT_TRUE(odd.option("Option1")->isChecked());
  EXPECT_TRUE(odd.option("Option11")->isChecked());
}

TEST(Zhuanhuan, ApplySavesTheControls) {
  Dialog d;
  d.option("Option9")->click();
  d.option("Option3")->click();
  d.option("Option14")->click();
  d.option("Option7")->click();
  d.w->Command5_Click();
  EXPECT_EQ(d.settings(), "fz_h\n1,200\njj\nQJG\nNKL\n");
  EXPECT_EQ(d.messages(), QStringList{"Velmora|设置值已更新保存，以后将默认上述设置！"});

  // "通用*.cgh" is saved as "ccl" and handed to the worker as "cgh".
  d.option("Option11")->click();
  d.option("Option8")->click();
  d.w->Command5_Click();
  EXPECT_EQ(d.settings(), "z_h\n0+000,50+000\njj\nQJG\nccl\n");
  zhuanhuan again(AppContext{d.state, d.ui, d.registry});  // loads what was applied
  EXPECT_TRUE(again.Option3->isChecked());
  EXPECT_EQ(again.Text2->text(), "50+000");
}

TEST(Zhuanhuan, OptionClicks) {
  Dialog d;
  d.option("Option9")->click();
  EXPECT_EQ(d.w->Label2->text(), "断面总数=");
  EXPECT_EQ(d.w->Text1->text(), "1");
  EXPECT_EQ(d.w->Text2->text(), "200");
  EXPECT_EQ(d.w->windowTitle(), "距离、高程模式横断原始数据计算（非标准桩号模式）。");
  d.option("Option8")->click();
  EXPECT_EQ(d.w->Label2->text(), "终点桩号=");
  EXPECT_EQ(d.w->Text1->text(), "0+000");
  EXPECT_EQ(d.w->Text2->text(), "50+000");
  EXPECT_EQ(d.w->windowTitle(), "距离、高程模式横断原始数据计算（标准桩号模式）。");

  const struct {
    const char* option;
    const char* status;
  } hints[] = {
      {"Option2", "横向显示，距离与高程，桩号有标准语非标准之分！"},
      {"Option3", "横向显示，距离与高程，桩号有标准语非标准之分！"},  // no hint of its own
      {"Option1", "早期横断横向显示，有结制符p，桩号有标准语非标准之分！"},
      {"Option4", "竖向显示，距离与高程，桩号有标准语非标准之分！"},
      {"Option10", "同时可处理高程还多余逗号，逗号时有时无不受限制！"},
      {"Option5", "外县电子表格2003版横断数据形式！"},
      {"Option17", "外县电子表格2007版横断数据形式！"},
      {"Option18", "vu横断数据形式！"},
      {"Option14", "农垦道路横断三行高差形式,纵断自动生成!"},
      {"Option15", "农垦道路横断三行高差形式,纵断自动生成!"},  // no hint of its own
  };
  for (const auto& h : hints) {
    d.option(h.option)->click();
    EXPECT_EQ(d.w->statusText(), QString::fromUtf8(h.status)) << h.option;
  }
}

// The OK button's refusals: no worker runs and no file is created.
TEST(Zhuanhuan, OkRefusals) {
  const struct {
    const char* name;
    const char* book;    // "" for an empty field-book box
    const char* result;  // the result box; "=" for the book's name
    const char* start;
    const char* end;
    const char* options;  // options clicked first, blank-separated
    const char* message;  // title|text; %1 for the refusal of an output naming the book
  } cases[] = {
      {"no field book", "", "", "0+000", "1+000", "", "Velmora|请选择原始数据文件！"},
      {"vertical into vertical", "X.txt", "=", "0+000", "1+000", "Option4 Option16", "Velmora|同为竖向没有意义！"},
      {"no end station", "X.txt", "=", "0+000", "", "", "距离、高程横断数据计算|终点桩号没有输入"},
      {"end station without +", "X.txt", "=", "0+000", "100", "",
       "距离、高程横断数据计算|终点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：100"},
      {"start station without a sign", "X.txt", "=", "K100", "1+000", "",
       "距离、高程横断数据计算|起点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：K100"},
      {"no result name", "X.txt", "", "0+000", "1+000", "", "Velmora|保存文件名没有输入"},
      {".ccl twice", "X.txt", "Y.ccl.ccl", "0+000", "1+000", "", "距离、高程横断数据计算|保存的文件名多次使用*.ccl"},
      {"the result is the field book", "X.ccl", "=", "0+000", "1+000", "", "%1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d;
    if (*c.book) d.book(c.book);
    const QString result = QString::fromUtf8(c.result);
    d.w->Text4->setText(result == "=" ? d.w->Text3->text() : result.isEmpty() ? QString() : d.dir.path(result));
    d.w->Text1->setText(c.start);
    d.w->Text2->setText(c.end);
    for (const QString& o : QString::fromUtf8(c.options).split(' ', Qt::SkipEmptyParts)) d.option(o.toLatin1())->click();
    const QStringList before = QDir(d.dir.path()).entryList(QDir::Files);
    d.w->Command1_Click();
    QString expected = QString::fromUtf8(c.message);
    if (expected == "%1") expected = "距离、高程横断数据计算|" + OutputIsInputMessage();
    EXPECT_EQ(d.messages(), QStringList{expected});
    EXPECT_EQ(QDir(d.dir.path()).entryList(QDir::Files), before);
  }
}

TEST(Zhuanhuan, NonStandardStationsNeedNoEndStation) {
  Dialog d;
  const QString book = d.book("X.txt", "a,0,80p\nb,0,81p");
  d.option("Option9")->click();
  d.w->Text2->setText("");
  d.ui.answer(Answer::Abort);
  d.w->Command1_Click();
  // An empty end counts 0 sections: the first section passes the end at once.
  EXPECT_EQ(d.messages(), QStringList{"数据提示|a 当前桩号大于终点桩号"});
}

// OK forms the result name, fills the job and runs the worker of the input form.
TEST(Zhuanhuan, OkRunsTheWorkerWithTheResultName) {
  Dialog d;
  d.book("X原始.txt");
  d.w->Text2->setText("0+100");
  d.w->Command1_Click();
  EXPECT_EQ(test::ReadGbk(d.dir.path("X.ccl")), "0+000, 1 , 1 ,0,80.00,QWG, 0 , 0 \n0+100, 1 , 1 ,0,81.00,QWG, 0 , 0 \n");
  EXPECT_TRUE(QFile::exists(d.dir.path("X.cgh")));
  EXPECT_EQ(d.messages(), QStringList{"全站仪数据计算窗口|间距、高程模式数据计算结束，存盘文件名" + d.dir.path("X.ccl") +
                                      "\r终点桩号0+100"});

  // Running again: the results exist, the user is asked about both; No stops, Yes overwrites.
  d.ui.answer(Answer::No);
  d.w->Command1_Click();
  EXPECT_EQ(d.ui.messages().back().text, ReplaceQuestion({d.dir.path("X.ccl"), d.dir.path("X.cgh")}));
  EXPECT_EQ(d.ui.messages().back().buttons, Buttons::YesNo);
  EXPECT_EQ(d.w->statusText(), "现保存的文件名已经存在，请另起保存的文件名！");
  d.w->Text2->setText("0+000");
  d.w->Text4->setText(d.w->Text3->text());
  d.ui.answer(Answer::Yes);
  d.w->Command1_Click();
  EXPECT_FALSE(d.w->statusText().contains("覆盖了"));  // the run says what it wrote
  EXPECT_EQ(test::ReadGbk(d.dir.path("X.ccl")), "0+000, 1 , 1 ,0,80.00,QWG, 0 , 0 \n");
}

// The overwrite question names every file the run then writes, for each computation and each second
// format (their names end differently: "(NK).HDM", "(HDM).HDM", "(HD).HD", no .ccl for a workbook to
// the vertical text), and no other.
TEST(Zhuanhuan, OverwriteQuestionNamesEveryFileTheRunWrites) {
  const struct {
    const char* form;
    const char* book;
    const char* text;  // nullptr: the workbook fixture
  } computations[] = {
      {"Option1", "X原始.txt", "0+000,0,80p\n0+100,-3,81,0,80,4,79p"},
      {"Option2", "X.hdm", "0+100,-30.5zdm,81.20,-12.3,81.95,0dx,82.45,12.3,82.10\n0+150,-5,80,0,81,5,80"},
      {"Option18", "X.hdm", "01250, 194.33,  3 \n  -51.29, 195.55\n  0.0, 194.33\n  5.16, 194.37"},
      {"Option17", "X.xlsx", nullptr},
  };
  const char* formats[] = {"Option11", "Option12", "Option13", "Option14", "Option15", "Option19", "Option16"};
  for (const auto& c : computations) {
    for (const char* format : formats) {
      SCOPED_TRACE(std::string(c.form) + " " + format);
      Dialog d;
      d.ui.answerAllWithFirstButton();  // OK to every notice, Yes to the question
      d.option(c.form)->click();
      d.option(format)->click();
      if (c.text) {
        test::WriteGbk(d.dir.path(c.book), QString::fromUtf8(c.text));
      } else {
        test::WriteBytes(d.dir.path(c.book), test::ReadBytes(test::DataPath(VELMORA_TEST_DATA, "excel_sections.xlsx")));
      }
      d.w->RawFileChosen(d.dir.path(c.book));
      d.w->Text2->setText("9+999");
      const QDir folder(d.dir.path());
      d.w->Command1_Click();
      QStringList written = folder.entryList(QDir::Files);
      written.removeOne(QString::fromUtf8(c.book));
      ASSERT_FALSE(written.isEmpty());
      for (QString& name : written) name = d.dir.path(name);

      const size_t before = d.ui.messages().size();
      d.w->RawFileChosen(d.dir.path(c.book));  // a finished run empties the file box
      d.w->Command1_Click();
      QStringList asked;
      for (size_t i = before; i < d.ui.messages().size(); ++i) {
        const test::RecordedMessage& m = d.ui.messages()[i];
        if (m.buttons == Buttons::YesNo) asked = m.text.split(QStringLiteral("\r\n")).mid(1);
      }
      asked.sort();
      written.sort();
      EXPECT_EQ(asked, written);
      QStringList again = folder.entryList(QDir::Files);
      again.removeOne(QString::fromUtf8(c.book));
      EXPECT_EQ(again.size(), written.size()) << "the second run wrote other files";
    }
  }
}

// The Excel forms run the workbook computation; a book that is no workbook is named in a message.
TEST(Zhuanhuan, ExcelFormsRunTheWorkbookComputation) {
  Dialog d;
  d.option("Option17")->click();
  d.book("X.xlsx");
  d.w->Command1_Click();
  EXPECT_EQ(d.messages(), QStringList{"Excel 距离、高程数据检查|无法读取工作簿文件：" + d.dir.path("X.xlsx") +
                                      "\r文件不是 Excel 工作簿（.xls 或 .xlsx）。"});
  EXPECT_EQ(d.w->statusText(), " 该 Excel 数据格式打开较慢，请耐心等待......！");
}

// The worker hands the user back through the dialog's port.
TEST(Zhuanhuan, WorkerReachesBackIntoTheDialog) {
  Dialog d;
  d.book("X.txt", "0+000,0,80p\n0+200,0,81p");
  d.w->Text2->setText("0+100");
  d.w->show();
  d.w->Text2->setEnabled(false);  // as a run would have left it; the worker enables it again
  d.ui.answer(Answer::Retry);
  d.w->Command1_Click();
  EXPECT_EQ(d.messages(), QStringList{"数据提示|0+200 当前桩号大于终点桩号0+100"});
  EXPECT_TRUE(d.w->Text2->isEnabled());
  EXPECT_TRUE(d.w->isVisible());

  d.w->clearRawFileBox();
  EXPECT_TRUE(d.w->Text3->text().isEmpty());
  d.w->setStatusText("x");
  EXPECT_EQ(d.w->statusText(), "x");
}

// The menu item and the toolbar key open the one window in the work area; its help button shows
// ysgj; its exit button unloads it.
TEST(Zhuanhuan, OpenedFromTheMainWindow) {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  {
    AppShell shell(state, ui);
    shell.Main();
    MDIForm1& main = shell.mainWindow();
    QAction* item = main.findChild<QAction*>("mnuzhanhuan");
    QAction* key = main.findChild<QAction*>("jisuan3");
    ASSERT_TRUE(item && key);
    ASSERT_TRUE(item->isEnabled());
    ASSERT_TRUE(key->isEnabled());
    item->trigger();
    auto* w = shell.windows().find<zhuanhuan>("zhuanhuan");
    ASSERT_NE(w, nullptr);
    key->trigger();
    EXPECT_EQ(shell.windows().find<zhuanhuan>("zhuanhuan"), w);
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    // At its twips position, moved in as far as needed when that runs past the work area's edge.
    const int room = frame->mdiArea()->viewport()->width();
    EXPECT_EQ(frame->geometry(), QRect(std::min(245, room - 587), 0, 587, 480)) << "work area " << room;
    EXPECT_TRUE(w->isVisible());

    w->Command6_Click();
    EXPECT_NE(shell.windows().find("ysgj"), nullptr);
    w->Command2_Click();
    test::Settle();
    EXPECT_EQ(shell.windows().find("zhuanhuan"), nullptr);
  }
  test::Settle();
}

}  // namespace
}  // namespace velmora
