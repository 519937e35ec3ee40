// The three title-block style dialogs, driven offscreen through their controls as the user meets
// them: opened from the menu of the program's frame started in a temporary settings folder.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

#include "drawing/ui/tq_dy.h"
#include "platform/settings_file.h"
#include "app/app_state.h"
#include "shell/title_block_files.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "app/window_list.h"

namespace velmora {
using test::ReadGbk;
using test::TempDir;
using test::WriteGbk;
namespace {

using F = TitleBlockFields;

void Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The program started in a temporary settings folder (start-up writes the nine shared files).
struct DialogRun {
  TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  AppShell shell{state, ui, [] {}};

  DialogRun() { shell.Main(); }
  ~DialogRun() { Settle(); }

  static const char* ItemOf(int style) {
    return style == 1 ? "muntuqian_zdy1" : style == 2 ? "mnutuqianys2" : "mnutuqianys3";
  }
  // Opens the dialog of a style from its menu item.
  TitleBlockDialog* open(int style) {
    QAction* a = shell.mainWindow().findChild<QAction*>(QLatin1String(ItemOf(style)));
    if (!a || !a->isEnabled()) return nullptr;
    a->trigger();
    return shell.windows().find<TitleBlockDialog>(QStringLiteral("tq_dy%1").arg(style));
  }
  void close(TitleBlockDialog* w) {
    w->Command2->click();
    Settle();
  }
  QString file(const QString& name) const { return ReadGbk(SettingsPath(name)); }
  QStringList messages() const {
    QStringList l;
    for (const test::RecordedMessage& m : ui.messages()) l << m.text;
    return l;
  }
};

const QString kSaved = QStringLiteral("设置值已更新保存，以后将默认上述设置！");

// The text boxes of each dialog in the line order of its style file.
std::vector<int> BoxesInLineOrder(int style) {
  std::vector<int> boxes;
  if (style == 1 || style == 2) {
    for (int i = 1; i <= (style == 1 ? 24 : 33); ++i) boxes.push_back(i);
  } else {
    for (int i = 1; i <= 22; ++i) boxes.push_back(i);
    boxes.insert(boxes.begin(), 30);
    boxes.insert(boxes.end(), {23, 25, 27, 24, 28, 26, 29});
  }
  return boxes;
}

// A style file whose line i holds "L<i>".
QString NumberedLines(int style) {
  QString text;
  for (size_t i = 1; i <= StyleFileFields(style).size(); ++i) text += QStringLiteral("L%1\n").arg(i);
  return text;
}

TEST(TitleBlockDialogs, OpenFromTheirMenuItemsWithTheirCaptionsPlacesAndControls) {
  DialogRun run;
  struct Case {
    int style;
    const char* caption;
    QRect frame;  // top, left, width, height in twips at 15 twips per pixel
    const char* check1;
  };
  const Case cases[] = {
      {1, " 图签自定义样式1", QRect(100, 20, 533, 393), "默认此样式"},
      {2, "图签字定义样式2", QRect(100, 20, 577, 467), "默认此样式。"},
      {3, "图签自定义样式3", QRect(100, 13, 643, 480), "默认此样式。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    TitleBlockDialog* w = run.open(c.style);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(run.open(c.style), w);  // one window at most
    EXPECT_EQ(w->objectName(), QStringLiteral("tq_dy%1").arg(c.style));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    // Placed by its twips; never smaller than its twips size nor than its controls need.
    EXPECT_EQ(frame->pos(), c.frame.topLeft());
    EXPECT_GE(frame->width(), c.frame.width());
    EXPECT_GE(frame->height(), c.frame.height());
    EXPECT_GE(w->width(), w->minimumSizeHint().width());
    EXPECT_GE(w->height(), w->minimumSizeHint().height());
    EXPECT_EQ(w->Check1->text(), QString::fromUtf8(c.check1));
    EXPECT_EQ(w->Check1->isChecked(), c.style == 1);  // start-up chose style 1
    EXPECT_EQ(w->Command1->text(), QStringLiteral("保 存"));
    EXPECT_EQ(w->Command2->text(), QStringLiteral("退 出"));
    EXPECT_EQ(w->Command3 != nullptr, c.style != 3);
    if (w->Command3) {
      EXPECT_EQ(w->Command3->text(), QStringLiteral("默 认"));
    }
    // Every box is found by its name; the elevation-system box sits in its own frame, every other
    // box on the sketch.
    const std::vector<int> boxes = BoxesInLineOrder(c.style);
    ASSERT_EQ(boxes.size(), StyleFileFields(c.style).size());
    for (int n : boxes) {
      auto* box = w->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n));
      ASSERT_NE(box, nullptr) << n;
      EXPECT_EQ(box, w->Text(n));
      const bool elevation = n == (c.style == 1 ? 14 : c.style == 2 ? 1 : 30);
      EXPECT_EQ(box->parentWidget(), elevation ? static_cast<QWidget*>(w->Frame1) : w->Picture1) << n;
      EXPECT_TRUE(w->Picture1->rect().contains(box->geometry()) || elevation) << n;
    }
    EXPECT_EQ(w->findChildren<QLineEdit*>().size(), static_cast<qsizetype>(boxes.size()));
  }
  TitleBlockDialog* w1 = run.shell.windows().find<TitleBlockDialog>(u"tq_dy1"_qs);
  EXPECT_EQ(w1->Label1->text(), QStringLiteral("高程系统："));
  EXPECT_EQ(w1->Label2->text(), QStringLiteral("单位："));
  QStringList words;
  for (const char* name : {"Label3", "Label4", "Label5"}) words << w1->findChild<QLabel*>(name)->text();
  EXPECT_EQ(words, (QStringList{"日期", "比例", "图号"}));
  EXPECT_EQ(w1->StatusBar1->currentMessage(), QStringLiteral(" 核定人 审查人 校核人 制图人 为打印成果后本人为签署！"));
  TitleBlockDialog* w3 = run.shell.windows().find<TitleBlockDialog>(u"tq_dy3"_qs);
  EXPECT_EQ(w3->Frame1->title(), QStringLiteral("高程系统"));
  EXPECT_EQ(w3->Label1, nullptr);
  EXPECT_EQ(w3->Check2->text(), QStringLiteral("每页左上角有会签栏"));
  EXPECT_EQ(w3->Check3->text(), QStringLiteral("图号自动累加（+1）"));
  EXPECT_FALSE(w3->Check2->isChecked());  // start-up wrote "n"
  EXPECT_TRUE(run.messages().isEmpty());
  run.close(w1);
  EXPECT_EQ(run.shell.windows().find(u"tq_dy1"_qs), nullptr);
}

TEST(TitleBlockDialogs, EachBoxShowsAndSavesItsLineOfTheStyleFile) {
  for (int style = 1; style <= 3; ++style) {
    SCOPED_TRACE(style);
    DialogRun run;
    WriteGbk(SettingsPath(StyleFileName(style)), NumberedLines(style));
    run.state.titleBlock.TbCertLabel = QStringLiteral("kept");
    run.state.titleBlock.TbSign6Label = QStringLiteral("kept");
    TitleBlockDialog* w = run.open(style);
    ASSERT_NE(w, nullptr);
    const std::vector<int> boxes = BoxesInLineOrder(style);
    const auto fields = StyleFileFields(style);
    for (size_t i = 0; i < boxes.size(); ++i) {
      const QString line = QStringLiteral("L%1").arg(i + 1);
      EXPECT_EQ(w->Text(boxes[i])->text(), line) << "box " << boxes[i];
      EXPECT_EQ(run.state.titleBlock.*fields[i], line);  // loading replaced the style's fields
    }
    // Fields the style file does not hold keep their values.
    if (style == 3) {
      EXPECT_EQ(run.state.titleBlock.TbCertLabel, "kept");
    }
    EXPECT_EQ(run.state.titleBlock.TbSign6Label, style == 1 ? "L10" : "kept");

    // Saving writes every box back to its line; style 1 writes its five signer names as empty lines.
    w->Command1->click();
    QString expected = NumberedLines(style);
    if (style == 1) {
      for (int name : {3, 5, 7, 9, 11}) expected.replace(QStringLiteral("L%1\n").arg(name), u"\n"_qs);
    }
    EXPECT_EQ(run.file(StyleFileName(style)), expected);
    EXPECT_EQ(run.messages(), QStringList{kSaved});
  }
}

TEST(TitleBlockDialogs, SaveSetsTheStyleChoiceAndTheCountersignFileOnly) {
  DialogRun run;
  TitleBlockFields& tb = run.state.titleBlock;
  tb.CountersignBlockFlag = true;
  WriteGbk(SettingsPath(kCountersignFile), u"y\n"_qs);
  TitleBlockDialog* w = run.open(2);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->Check1->isChecked());
  w->Check1->setChecked(true);
  w->Command1->click();
  EXPECT_EQ(tb.TitleBlockStyle, 2);
  EXPECT_EQ(run.file(kStyleChoiceFile), "2\n");
  // "n" goes to the file; the switch in memory stays until the next start-up.
  EXPECT_EQ(run.file(kCountersignFile), "n\n");
  EXPECT_TRUE(tb.CountersignBlockFlag);

  // With Check1 cleared the drawings carry no title block, whatever style was active.
  w->Check1->setChecked(false);
  w->Command1->click();
  EXPECT_EQ(tb.TitleBlockStyle, 0);
  EXPECT_EQ(run.file(kStyleChoiceFile), "0\n");
  EXPECT_EQ(run.messages(), (QStringList{kSaved, kSaved}));
}

TEST(TitleBlockDialogs, Check1ShowsAndSavesOnlyTheDialogsOwnStyle) {
  // Whatever style is active, each dialog ticks Check1 only for its own number, and "保 存" with the
  // box as shown stores its own number or 0 (no title block), in memory and in the file.
  for (int16_t active = 0; active <= 3; ++active) {
    for (int style = 1; style <= 3; ++style) {
      SCOPED_TRACE(testing::Message() << "active " << active << ", dialog " << style);
      DialogRun run;
      run.state.titleBlock.TitleBlockStyle = active;
      TitleBlockDialog* w = run.open(style);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->Check1->isChecked(), active == style);
      w->Command1->click();
      const int16_t saved = active == style ? static_cast<int16_t>(style) : int16_t{0};
      EXPECT_EQ(run.state.titleBlock.TitleBlockStyle, saved);
      EXPECT_EQ(run.file(kStyleChoiceFile), QStringLiteral("%1\n").arg(saved));
      EXPECT_EQ(run.messages(), QStringList{kSaved});
    }
  }
}

TEST(TitleBlockDialogs, Style1KeepsTypedNamesInMemoryOnly) {
  DialogRun run;
  TitleBlockDialog* w = run.open(1);
  ASSERT_NE(w, nullptr);
  w->Text(3)->setText(QStringLiteral("张三"));
  w->Text(11)->setText(QStringLiteral("李四"));
  w->Text(2)->setText(QStringLiteral("核定"));
  w->Command1->click();
  EXPECT_EQ(run.state.titleBlock.TbSign2Name, "张三");  // drawn while it stays in memory
  EXPECT_EQ(run.state.titleBlock.TbSign6Name, "李四");
  const QStringList lines = run.file(StyleFileName(1)).split(u'\n');
  EXPECT_EQ(lines[1], "核定");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[10], "");
  run.close(w);
  w = run.open(1);  // opening again reads the file: the names are gone
  EXPECT_EQ(w->Text(3)->text(), "");
  EXPECT_EQ(run.state.titleBlock.TbSign2Name, "");
}

TEST(TitleBlockDialogs, DefaultFillsTheBoxesAndExitChangesNothing) {
  struct Case {
    int style;
    QStringList defaults;  // in line order
  };
  const Case cases[] = {
      {1,
       {"Orvane", "核定", "", "审查", "", "校核", "", "制图", "", "描图", "", "勘测证号", "", "1956年黄海高程系。",
        "2012.10", "", "", "设计", "", "部分", "", "", "工程", ""}},
      {2,
       {"1956年黄海高程系。", "Orvane", "批准", "", "核定", "", "项目负责人", "", "审查", "", "校核", "", "设计", "",
        "制图", "", "设计证号", "", "", "", "", "阶段", "", "部分", "工程", "横断面图", "比例", "日 期", "2011.03",
        "业务编号", "", "图号", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    DialogRun run;
    TitleBlockDialog* w = run.open(c.style);
    ASSERT_NE(w, nullptr);
    const TitleBlockFields before = run.state.titleBlock;
    QStringList names{StyleFileName(c.style), kStyleChoiceFile, kCountersignFile, kDrawingNoAutoFile};
    QList<QByteArray> files;
    for (const QString& n : names) files << test::ReadBytes(SettingsPath(n));
    for (int n : BoxesInLineOrder(c.style)) w->Text(n)->setText(u"typed"_qs);
    w->Command3->click();
    const std::vector<int> boxes = BoxesInLineOrder(c.style);
    ASSERT_EQ(static_cast<qsizetype>(boxes.size()), c.defaults.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(w->Text(boxes[i])->text(), c.defaults[static_cast<qsizetype>(i)]) << "box " << boxes[i];
    }
    run.close(w);
    for (qsizetype i = 0; i < names.size(); ++i) EXPECT_EQ(test::ReadBytes(SettingsPath(names[i])), files[i]);
    for (TitleBlockText f : StyleFileFields(c.style)) EXPECT_EQ(run.state.titleBlock.*f, before.*f);
    EXPECT_EQ(run.state.titleBlock.TitleBlockStyle, before.TitleBlockStyle);
    EXPECT_TRUE(run.messages().isEmpty());
  }
}

TEST(TitleBlockDialogs, Style3SwitchesFollowTheFilesAndTheBoxes) {
  struct Case {
    const char* countersign;  // huiqianlan.dat
    const char* drawingNo;    // tuhaoauto.dat
    bool initially2, initially3;
  };
  // "y" ticks, "n" clears, anything else leaves the box as it was (unticked when the window loads).
  for (const Case& c : {Case{"y\n", "y\n", true, true}, Case{"Y\n", "\n", false, false},
                        Case{"n\n", "maybe\n", false, false}}) {
    SCOPED_TRACE(c.countersign);
    DialogRun run;
    WriteGbk(SettingsPath(kCountersignFile), QString::fromUtf8(c.countersign));
    WriteGbk(SettingsPath(kDrawingNoAutoFile), QString::fromUtf8(c.drawingNo));
    TitleBlockDialog* w = run.open(3);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Check2->isChecked(), c.initially2);
    EXPECT_EQ(w->Check3->isChecked(), c.initially3);
    EXPECT_EQ(run.state.titleBlock.CountersignBlockFlag, c.initially2);
    w->Check1->setChecked(true);
    w->Check2->setChecked(!c.initially2);
    w->Command1->click();
    EXPECT_EQ(run.state.titleBlock.CountersignBlockFlag, !c.initially2);
    EXPECT_EQ(run.file(kCountersignFile), c.initially2 ? "n\n" : "y\n");
    EXPECT_EQ(run.state.titleBlock.DrawingNoAutoFlag, c.initially3);
    EXPECT_EQ(run.file(kDrawingNoAutoFile), c.initially3 ? "y\n" : "n\n");
    EXPECT_EQ(run.state.titleBlock.TitleBlockStyle, 3);
    EXPECT_EQ(run.file(kStyleChoiceFile), "3\n");
  }
}

TEST(TitleBlockDialogs, TextsWithCommasQuotesAndOuterBlanksSurviveSaveAndReload) {
  // The scale and date labels of style 3 are trimmed on saving; every other box keeps what was typed,
  // commas, double quotes and outer blanks included, through the file and back.
  DialogRun run;
  TitleBlockDialog* w = run.open(3);
  ASSERT_NE(w, nullptr);
  const QString unit = QStringLiteral("水利院,测绘分院");
  const QString project = QStringLiteral("\"清水河\"治理");
  const QString title = QStringLiteral("  横断面图 ");
  w->Text(1)->setText(unit);
  w->Text(18)->setText(project);
  w->Text(22)->setText(title);
  w->Text(23)->setText(QStringLiteral(" 比例 "));
  w->Text(25)->setText(QStringLiteral("  日期"));
  w->Command1->click();
  EXPECT_EQ(run.state.titleBlock.TbScaleLabel, "比例");
  EXPECT_EQ(run.state.titleBlock.TbDateLabel, "日期");
  EXPECT_EQ(run.state.titleBlock.TbDrawingTitle, title);
  run.close(w);
  run.state.titleBlock = TitleBlockFields();
  w = run.open(3);
  EXPECT_EQ(w->Text(1)->text(), unit);
  EXPECT_EQ(w->Text(18)->text(), project);
  EXPECT_EQ(w->Text(22)->text(), title);
  EXPECT_EQ(w->Text(23)->text(), "比例");
  EXPECT_EQ(run.state.titleBlock.TbUnit, unit);
  EXPECT_EQ(run.state.titleBlock.TbProjectLabel, "工程");  // the next line is still in its place
  // Start-up reads the file the same way.
  TitleBlockFields again;
  EXPECT_TRUE(ReadStyleFile(3, again));
  EXPECT_EQ(again.TbProjectName, project);
}

TEST(TitleBlockDialogs, ShortMissingAndUnwritableFilesAreReported) {
  DialogRun run;
  // A file shorter than its layout: the lines it has, the defaults for the rest.
  WriteGbk(SettingsPath(StyleFileName(2)), u"高程\nUnit\n"_qs);
  TitleBlockDialog* w = run.open(2);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Text(1)->text(), "高程");
  EXPECT_EQ(w->Text(2)->text(), "Unit");
  EXPECT_EQ(w->Text(3)->text(), "批 准");  // the text start-up writes
  EXPECT_EQ(w->Text(32)->text(), "图 号");
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_TRUE(run.messages()[0].startsWith(u"图签设置文件内容不全"_qs));
  EXPECT_TRUE(run.messages()[0].contains(QDir::toNativeSeparators(SettingsPath(StyleFileName(2)))));
  run.close(w);

  // A missing file (the settings were reset): the defaults, and the user is told.
  ASSERT_TRUE(RemoveSettingsFile(StyleFileName(1)));
  w = run.open(1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Text(1)->text(), "Orvane");
  EXPECT_TRUE(run.messages().last().startsWith(u"图签设置文件不存在或无法读取"_qs));

  // A file that cannot be written is named instead of the success message; the others are written.
  ASSERT_TRUE(QDir().mkpath(SettingsPath(StyleFileName(1))));
  w->Check1->setChecked(false);
  w->Command1->click();
  EXPECT_EQ(run.file(kStyleChoiceFile), "0\n");
  EXPECT_TRUE(run.messages().last().startsWith(u"下列设置文件无法写入"_qs));
  EXPECT_TRUE(run.messages().last().contains(u"tuqianzdy1.dat"_qs));
  EXPECT_FALSE(run.messages().contains(kSaved));
}

}  // namespace
}  // namespace velmora
