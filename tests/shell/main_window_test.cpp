/*
 * Drives the application shell in process and checks its menus, toolbar, window presets, closing
 * rules and window placement. Each test builds a Fixture, which starts the shell on a temporary
 * directory and makes the main window active, then triggers actions by object name as a user's
 * click would. Results are read back from the shell's window list, the frames in the work area and
 * the messages kept by the scripted user interface. Closed windows leave the list at once but are
 * deleted later, so tests that look at deletion call Settle first.
 */
#include "app/app_state.h"
#include "shell/startup_settings.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "settle.h"
#include "app/window_list.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ScriptedUi;
using test::TempDir;

using test::Settle;

// A stand-in tool window with the controls the presets reach.
class FakeTool : public QWidget {
 public:
  // The counter goes up once per construction, so a test can tell a window that was built again
  // from one that was only brought forward.
  explicit FakeTool(int* loads) {
    ++*loads;
    auto* v = new QVBoxLayout(this);
    for (const char* name : {"Text1", "Text2", "Text3"}) {
      auto* t = new QLineEdit(this);
      t->setObjectName(name);
      // The boxes start disabled, so one found enabled later was enabled by a preset.
      t->setEnabled(false);
      v->addWidget(t);
    }
    for (const char* name : {"Option1", "Option7"}) {
      auto* o = new QRadioButton(this);
      o->setObjectName(name);
      v->addWidget(o);
    }
    // Both radio buttons have the same parent and exclude each other: selecting Option7 clears
    // Option1, and the reverse.
    findChild<QRadioButton*>("Option1")->setChecked(true);
  }
};

// Member order matters: the shell holds on to the state and the user interface, so they are
// declared before it and destroyed after it. The directory comes first and outlasts them all.
struct Fixture {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  int exits = 0;
  // Exit only raises a counter here, so the test process goes on and can check what the shell did.
  AppShell shell{state, ui, [this] { ++exits; }};

  Fixture() {
    shell.Main();
    // Qt reports keyboard focus only within the active window; without this the hasFocus checks
    // below would fail.
    QApplication::setActiveWindow(&shell.mainWindow());
  }
  // This body runs before any member is destroyed, so deletions still pending finish while the
  // shell and its state exist.
  ~Fixture() { Settle(); }
  // The search covers menu items and toolbar keys alike and gives null for an unknown name, which
  // the tests do not check before use.
  QAction* action(const QString& name) { return shell.mainWindow().findChild<QAction*>(name); }
  QMdiArea* area() { return shell.mainWindow().workArea(); }
  int framesNamed(const QString& name) {
    int n = 0;
    // Frames are counted rather than looked up, so a second frame for the same window shows as 2.
    // A frame that has lost its widget counts as nothing.
    for (QMdiSubWindow* s : area()->subWindowList()) n += s->widget() && s->widget()->objectName() == name;
    return n;
  }
};

TEST(MainWindow, StartUpShowsTheFrameAndPreparesTheSettings) {
  Fixture f;
  MDIForm1& w = f.shell.mainWindow();
  EXPECT_EQ(w.objectName(), "MDIForm1");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), " Velmora2014");
  EXPECT_EQ(w.StatusBar1->height(), 0);
  EXPECT_EQ(f.area()->background().color(), QColor(128, 128, 128));
  EXPECT_EQ(w.Toolbar1->objectName(), "Toolbar1");
  EXPECT_TRUE(w.Toolbar1->isVisible());
  for (const QString& name : StartupSettingsFiles()) EXPECT_TRUE(QFile::exists(f.dir.settingsDir() + "/" + name));
  EXPECT_EQ(f.state.titleBlock.TitleBlockStyle, 1);
  EXPECT_EQ(f.state.titleBlock.TbUnit, "Orvane");
  EXPECT_TRUE(f.ui.messages().empty());
}

TEST(MainWindow, TenMenusWithTheirItemsSeparatorsAndAccessKeys) {
  Fixture f;
  const QStringList menus{u"  数据检查(&J)"_qs,  u"常规数据计算(&C)"_qs, u"RTK断面数据处理"_qs, u"绘制断面图形(&D)"_qs,
                          u"换带计算(&H)"_qs,    u"图幅号查询(&F)"_qs,   u"工程设置(&G)"_qs,     u"格式说明(&S)"_qs,
                          u"相关功能（&X)"_qs, u"帮助(&B)"_qs};
  const QList<QAction*> top = f.shell.mainWindow().menuBar()->actions();
  ASSERT_EQ(top.size(), menus.size());
  int items = 0;
  for (int i = 0; i < menus.size(); ++i) {
    EXPECT_EQ(top[i]->text(), menus[i]);
    const QList<QAction*> entries = top[i]->menu()->actions();
    // Items and separators alternate; only "换带计算(&H)" also ends with a separator.
    const bool trailing = top[i]->objectName() == "mnuhd";
    for (int k = 0; k < entries.size(); ++k) {
      EXPECT_EQ(entries[k]->isSeparator(), k % 2 == 1) << entries[k]->objectName().toStdString();
      EXPECT_FALSE(entries[k]->objectName().isEmpty());
      EXPECT_TRUE(entries[k]->shortcut().isEmpty());
      EXPECT_FALSE(entries[k]->isCheckable());
      items += !entries[k]->isSeparator();
    }
    // Items with separators only between them make an odd number of entries: 5 items and 4
    // separators are 9. A separator at the end makes it even: 6 items and 6 separators are 12.
    EXPECT_EQ(entries.size() % 2 == 0, trailing);
  }
  // One addend for each of the ten menus, 60 in all; only the total is compared.
  EXPECT_EQ(items, 5 + 10 + 8 + 6 + 6 + 2 + 7 + 9 + 5 + 2);
  EXPECT_EQ(f.action("mnuexit")->text(), u"退出(&E)"_qs);
  EXPECT_EQ(f.action("mnujd2")->isSeparator(), true);
  // The trailing separator is drawn, not collapsed away.
  QMenu* zones = f.shell.mainWindow().findChild<QMenu*>("mnuhd");
  ASSERT_NE(zones, nullptr);
  EXPECT_FALSE(zones->actionGeometry(f.action("mnujd2")).isEmpty());
  EXPECT_EQ(f.action("mnugzhdt")->text(), u"绘制--横断图（GS）"_qs);
  EXPECT_EQ(f.action("munijisuan")->text(), u"i 角计算"_qs);
}

TEST(MainWindow, EveryItemAndKeyOpensItsWindowOrWaitsDisabledForIt) {
  Fixture f;
  // A unit name of its own, so that the drawing windows do not remind about the default one.
  f.state.titleBlock.TbUnit = u"测绘院"_qs;
  QList<QAction*> all;
  for (QAction* top : f.shell.mainWindow().menuBar()->actions()) {
    for (QAction* a : top->menu()->actions()) {
      if (!a->isSeparator()) all << a;
    }
  }
  const QList<QAction*> keys = f.shell.mainWindow().Toolbar1->actions();
  ASSERT_EQ(keys.size(), 13);
  // The keys come after the menu items, so a key may find its window already open; it must then
  // still end up visible and in front.
  all << keys;
  int opened = 0;
  for (QAction* a : all) {
    const QString name = a->objectName();
    // These two open no window: one calls the exit callback, the other only shows a notice. Both
    // have a test of their own below.
    if (name == "mnuexit" || name == "mnudxt") {
      EXPECT_TRUE(a->isEnabled());
      continue;
    }
    // Every item is named by the registration of the window it opens; an item no window names
    // waits disabled for its tool.
    const ItemTarget* t = f.shell.windows().itemTarget(name);
    // The failure is recorded without leaving the test, so one run names every item that lacks a
    // window.
    if (!t) {
      ADD_FAILURE() << name.toStdString() << ": no registered window names it";
      EXPECT_FALSE(a->isEnabled()) << name.toStdString();
      EXPECT_TRUE(a->isVisible());
      continue;
    }
    const QString window = t->window;
    ASSERT_TRUE(f.shell.windows().has(window)) << name.toStdString();
    ASSERT_TRUE(a->isEnabled()) << name.toStdString();
    a->trigger();
    QWidget* w = f.shell.windows().find(window);
    ASSERT_NE(w, nullptr) << name.toStdString();
    EXPECT_EQ(w->objectName(), window);
    EXPECT_TRUE(w->isVisible()) << name.toStdString();
    if (IsIndependentWindow(window)) {
      EXPECT_TRUE(w->isWindow());
      EXPECT_EQ(w->parentWidget(), nullptr);
    } else {
      // A window inside the work area must also be the active frame, so opening it brings it
      // forward even when it was open before.
      ASSERT_NE(f.area()->activeSubWindow(), nullptr) << name.toStdString();
      EXPECT_EQ(f.area()->activeSubWindow()->widget(), w);
    }
    // Actions are counted, not windows: two items that open the same window add 2.
    ++opened;
  }
  EXPECT_GE(opened, 13);  // at least the items of the shell's own windows (help, about, reset)
  // The drawing windows remind of the title block's default unit name (a style dialog opened
  // earlier in the loop may have loaded it); nothing else may speak up on opening.
  for (const auto& m : f.ui.messages()) {
    if (m.text != QStringLiteral("请在图签设置中输入单位名称!")) ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
  }
  // This window stands outside the main window and does not close with it, so it is unloaded by
  // name.
  f.shell.windows().unload("qcblsz");
}

TEST(MainWindow, ToolbarKeysCarryTheirTooltips) {
  Fixture f;
  const QStringList keys{"tucheck1", "tucheck2", "jisuan1", "jisuan2", "jisuan3", "pingmu", "changgui",
                         "zdt",      "zongduan", "dhd",     "rtkgsybc", "zbzh",   "RTKzygs"};
  const QList<QAction*> actions = f.shell.mainWindow().Toolbar1->actions();
  // The sizes must agree before the loop indexes both lists.
  ASSERT_EQ(actions.size(), keys.size());
  for (int i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(actions[i]->objectName(), keys[i]);
    EXPECT_FALSE(actions[i]->icon().isNull());
  }
  EXPECT_EQ(actions[1]->toolTip(), u"检查--距离、高程模式模式图形"_qs);
  EXPECT_EQ(actions[12]->toolTip(), u"点距高代便标准格式"_qs);
  // The key is named zdt, so the capital spelling matches nothing and no frame appears.
  f.shell.mainWindow().Toolbar1_ButtonClick("ZDT");  // keys are compared exactly
  EXPECT_TRUE(f.area()->subWindowList().isEmpty());
}

TEST(MainWindow, PresetsApplyOnEveryOpeningWithoutReloading) {
  Fixture f;
  int loads = 0;
  for (const char* name : {"hdgczj", "zj_zhpic", "zh", "nikoncode", "yszy", "hd92"}) {
    f.shell.windows().registerWindow(name, [&loads](ShellContext&) { return new FakeTool(&loads); });
  }
  ASSERT_TRUE(f.action("mnugczj")->isEnabled());  // enabled once its window is registered

  f.action("mnugczj")->trigger();
  QWidget* w = f.shell.windows().find("hdgczj");
  auto* text2 = w->findChild<QLineEdit*>("Text2");
  EXPECT_TRUE(text2->isEnabled());
  EXPECT_TRUE(text2->hasFocus());
  // The text and the disabled state are marks for the second opening: the text surviving shows the
  // same window was reused, the box being enabled again shows the preset ran again.
  text2->setText("31+200");
  text2->setEnabled(false);
  f.action("mnugczj")->trigger();
  EXPECT_EQ(f.shell.windows().find("hdgczj"), w);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(text2->text(), "31+200");
  EXPECT_TRUE(text2->isEnabled());

  // One window, two items: only "检查---点距高代数据" selects Option7.
  f.action("mnuzj3")->trigger();
  QWidget* check = f.shell.windows().find("zj_zhpic");
  EXPECT_TRUE(check->findChild<QRadioButton*>("Option1")->isChecked());
  f.action("mnudjgdcheck")->trigger();
  EXPECT_TRUE(check->findChild<QRadioButton*>("Option7")->isChecked());
  // Option1 is put back by hand, since Option7 is still selected from the item before; only then
  // does the next check show that tucheck2 leaves the choice alone.
  check->findChild<QRadioButton*>("Option1")->setChecked(true);
  f.action("tucheck2")->trigger();
  EXPECT_TRUE(check->findChild<QRadioButton*>("Option1")->isChecked());
  EXPECT_EQ(f.framesNamed("zj_zhpic"), 1);

  // The key jisuan1 enables and focuses Text3 of zh; the item leaves it.
  f.action("mnuzbxxz")->trigger();
  auto* text3 = f.shell.windows().find("zh")->findChild<QLineEdit*>("Text3");
  EXPECT_FALSE(text3->isEnabled());
  f.action("jisuan1")->trigger();
  EXPECT_TRUE(text3->isEnabled());
  EXPECT_TRUE(text3->hasFocus());

  // Focus only: the box keeps its enabled state.
  f.action("zbzh")->trigger();
  auto* text1 = f.shell.windows().find("nikoncode")->findChild<QLineEdit*>("Text1");
  EXPECT_FALSE(text1->isEnabled());
  f.action("mnuyszy")->trigger();
  // The box starts disabled and Qt gives no focus to a disabled widget, so having the focus also
  // shows that this item enabled it.
  EXPECT_TRUE(f.shell.windows().find("yszy")->findChild<QLineEdit*>("Text1")->hasFocus());
}

TEST(MainWindow, AClosedWindowIsLoadedAgainOnItsNextOpening) {
  Fixture f;
  int loads = 0;
  f.shell.windows().registerWindow("hbhdm", [&loads](ShellContext&) { return new FakeTool(&loads); });
  f.action("mnuhbdm")->trigger();
  // The guarded pointer turns null when the window is deleted, so it can be tested afterwards
  // where a plain pointer would dangle.
  QPointer<QWidget> first = f.shell.windows().find("hbhdm");
  first->close();  // the window's own exit button
  // The list forgets the window on closing, before the object itself is gone; the next opening
  // therefore builds a new one.
  EXPECT_EQ(f.shell.windows().find("hbhdm"), nullptr);
  Settle();
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(f.area()->subWindowList().isEmpty());  // its frame went with it

  f.action("mnuhbdm")->trigger();
  EXPECT_EQ(loads, 2);
  f.area()->activeSubWindow()->close();  // the close box
  EXPECT_EQ(f.shell.windows().find("hbhdm"), nullptr);
  f.action("mnuhbdm")->trigger();  // before Qt has deleted the closed one
  EXPECT_EQ(loads, 3);
  Settle();
  // Only the closed frame was deleted; the window opened while that deletion was pending keeps its
  // own frame.
  EXPECT_EQ(f.area()->subWindowList().size(), 1);
}

TEST(MainWindow, HelpWindowsExistOnceAndTheIndependentOnesOutliveTheMainWindow) {
  Fixture f;
  f.action("mnushuizhunbar1")->trigger();
  QWidget* help = f.shell.windows().find("shuizhunhelp");
  ASSERT_NE(help, nullptr);
  f.shell.windows().show("shuizhunhelp");  // as the help button of a tool window does
  f.action("mnushuizhunbar1")->trigger();
  EXPECT_EQ(f.shell.windows().find("shuizhunhelp"), help);
  EXPECT_EQ(f.framesNamed("shuizhunhelp"), 1);

  QWidget* picture = f.shell.windows().show("zbxhelp");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isWindow());
  f.shell.mainWindow().close();
  EXPECT_FALSE(f.shell.mainWindow().isVisible());
  EXPECT_EQ(f.shell.windows().find("shuizhunhelp"), nullptr);  // closed with the main window
  EXPECT_TRUE(picture->isVisible());
  Settle();
  // Pending deletions have run by now, so the picture was neither closed nor queued for deletion
  // along with the main window.
  EXPECT_EQ(f.shell.windows().find("zbxhelp"), picture);
}

TEST(MainWindow, TheSheetQueryOnlyShowsItsNoticeAndExitEndsAtOnce) {
  Fixture f;
  f.action("mnudxt")->trigger();
  ASSERT_EQ(f.ui.messages().size(), 1u);
  EXPECT_EQ(f.ui.messages()[0].text, u"正在调试！"_qs);
  EXPECT_EQ(f.ui.messages()[0].buttons, Buttons::Ok);
  EXPECT_TRUE(f.area()->subWindowList().isEmpty());
  EXPECT_EQ(f.exits, 0);
  // A window is opened before the exit, so that the checks below can show it is left open.
  f.action("munaboaut")->trigger();
  f.action("mnuexit")->trigger();
  EXPECT_EQ(f.exits, 1);
  EXPECT_NE(f.shell.windows().find("guanyu"), nullptr);  // nothing was closed or asked
  // The one message is still the notice from the start of the test, so the exit asked nothing.
  EXPECT_EQ(f.ui.messages().size(), 1u);
}

TEST(MainWindow, WindowsArePlacedFromTwips) {
  Fixture f;
  f.shell.windows().show("hdjd");
  QMdiSubWindow* frame = f.area()->activeSubWindow();
  ASSERT_NE(frame, nullptr);
  // A pixel is 15 twips: 3000 / 15 = 200, 2000 / 15 = 133.3, cut to 133, and 6000 x 4500 gives 400
  // x 300. The position is relative to the work area.
  EXPECT_EQ(frame->geometry(), QRect(200, 133, 400, 300));  // left 3000, top 2000, 6000 x 4500
  QWidget* reset = f.shell.windows().show("qcblsz");
  // This one is a top-level window, so its position is on the screen, not in the work area.
  EXPECT_EQ(reset->pos(), QPoint(167, 100));
  EXPECT_EQ(reset->size(), QSize(433, 233));
  f.shell.windows().unload("qcblsz");
}

}  // namespace
}  // namespace velmora
