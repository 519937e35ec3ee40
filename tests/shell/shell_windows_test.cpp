#include "platform/ui/qt_ui.h"
#include "app/app_state.h"
#include "shell/settings_reset.h"
#include "shell/ui/help_windows.h"
#include "shell/ui/progress_windows.h"
#include "shell/ui/qcblsz.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "settle.h"
#include "app/window_list.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora {
namespace {

using test::ScriptedUi;
using test::TempDir;

using test::Settle;

// The program's own Ui on real windows, its progress windows from the shell.
struct ShellOnQtUi {
  TempDir dir;
  AppState state;
  QtUi ui;
  AppShell shell{state, ui, [] {}};
  ShellOnQtUi() {
    ui.setProgressFactory([this](const QString& name) { return shell.progressWindow(name); });
    shell.Main();
  }
};

TEST(ProgressWindows, RunsReachThemThroughTheUiPort) {
  ShellOnQtUi f;
  QtUi& ui = f.ui;
  Shell& shell = f.shell;

  ui.progressOpen("hdjd", 40);
  auto* w = shell.windows().find<hdjd>("hdjd");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), u"绘图进度窗口"_qs);
  EXPECT_EQ(w->Label3->text(), u"绘图进度指示 :"_qs);
  EXPECT_EQ(w->Command1->text(), u"停  止"_qs);
  ui.progressHeading("hdjd", u"横断桩号"_qs);
  ui.progressUpdate("hdjd", 12, "0+120");
  ui.progressStatus("hdjd", u"第 2 页"_qs);
  EXPECT_EQ(w->Label1->text(), u"横断桩号"_qs);
  EXPECT_EQ(w->Label2->text(), "0+120");
  EXPECT_EQ(w->ProgressBar1->maximum(), 40);
  EXPECT_EQ(w->ProgressBar1->value(), 12);
  EXPECT_EQ(w->StatusBar1->currentMessage(), u"第 2 页"_qs);
  ui.progressClose("hdjd");
  EXPECT_EQ(shell.windows().find("hdjd"), nullptr);
  ui.progressUpdate("hdjd", 13, "0+130");  // after the window went: nothing happens
  EXPECT_EQ(shell.windows().find("hdjd"), nullptr);

  // A window a run left open: its button unloads it.
  ui.progressOpen("zdjd", 5);
  auto* z = shell.windows().find<zdjd>("zdjd");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->Label1->text(), u"纵断桩号"_qs);
  EXPECT_EQ(z->Command1->text(), u"取  消"_qs);
  z->Command1->click();
  EXPECT_EQ(shell.windows().find("zdjd"), nullptr);

  ui.progressOpen("hdjsjd", 0);
  auto* notice = shell.windows().find<hdjsjd>("hdjsjd");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->windowTitle(), u"多点换带计算进度显示"_qs);
  EXPECT_EQ(notice->Label1->text(), u"正在计算，稍后......"_qs);
  notice->Command1->click();
  EXPECT_EQ(shell.windows().find("hdjsjd"), nullptr);
  Settle();
}

// Counts the paint events the progress window "hdjd" and a control of it receive.
class PaintCount : public QObject {
 public:
  PaintCount() { qApp->installEventFilter(this); }
  ~PaintCount() override { qApp->removeEventFilter(this); }
  int window = 0;  // the window itself
  int item = 0;    // its current item (Label2)
  int bar = 0;     // its bar

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    const QString name = target->objectName();
    if (name == u"hdjd") ++window;
    if (target->parent() != nullptr && target->parent()->objectName() == u"hdjd") {
      if (name == u"Label2") ++item;
      if (name == u"ProgressBar1") ++bar;
    }
    return false;
  }
};

// The window is painted when it opens, before the run's first section; what changes in it later
// (the station, the bar) is painted once the run lets its events through.
TEST(ProgressWindows, PaintedWhenOpenedAndWhenTheRunLetsEventsThrough) {
  ShellOnQtUi f;
  QtUi& ui = f.ui;
  Shell& shell = f.shell;
  Settle();  // the main window shown on the screen
  PaintCount paints;

  ui.progressOpen("hdjd", 40);
  auto* w = shell.windows().find<hdjd>("hdjd");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_GE(paints.window, 1);
  const int item = paints.item;
  const int bar = paints.bar;
  ui.progressUpdate("hdjd", 12, "0+120");  // the first update after opening goes through
  EXPECT_GT(paints.item, item);
  EXPECT_GT(paints.bar, bar);
  EXPECT_EQ(w->Label2->text(), "0+120");
  ui.progressClose("hdjd");
  Settle();
}

// A left click on the middle of a widget, as the window system delivers it.
void Click(QWidget* w) {
  const QPointF p(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

// While a run shows its progress window, the user's clicks reach that window only; its button
// tells the run to stop, and after the run closed it every window takes clicks again.
TEST(ProgressWindows, OnlyTheirButtonTakesInputAndItStopsTheRun) {
  ShellOnQtUi f;
  QtUi& ui = f.ui;
  Shell& shell = f.shell;
  QPushButton other(u"另一个窗口"_qs);
  int otherClicks = 0;
  QObject::connect(&other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });
  other.show();

  ui.progressOpen("zdjd", 5);
  ui.progressUpdate("zdjd", 1, "0+001");
  EXPECT_FALSE(ui.progressStopped("zdjd"));
  Click(&other);
  EXPECT_EQ(otherClicks, 0);
  EXPECT_FALSE(ui.progressStopped("zdjd"));
  auto* z = shell.windows().find<zdjd>("zdjd");
  ASSERT_NE(z, nullptr);
  Click(z->Command1);
  EXPECT_EQ(shell.windows().find("zdjd"), nullptr);
  EXPECT_TRUE(ui.progressStopped("zdjd"));
  ui.progressClose("zdjd");
  EXPECT_FALSE(ui.progressStopped("zdjd"));
  Click(&other);
  EXPECT_EQ(otherClicks, 1);
  Settle();
}

TEST(SettingsReset, DeletesEveryListedFileInAnyLetterCaseAndClosesTheProgram) {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  AppShell shell(state, ui, [] {});
  shell.Main();  // writes the nine shared files
  const QString s = dir.settingsDir();
  for (const char* extra : {"RTKYBC.DAT", "hdcad.dat", "Zychange.Dat", "iangle.dat"}) test::WriteBytes(s + "/" + extra, "x");
  test::WriteBytes(s + "/other.txt", "keep");
  test::WriteBytes(s + "/hdcad.dat.bak", "keep");
  ASSERT_EQ(SettingsResetFiles().size(), 39);

  QAction* item = shell.mainWindow().findChild<QAction*>("mnuzdysz");
  item->trigger();
  auto* reset = shell.windows().find<qcblsz>("qcblsz");
  ASSERT_NE(reset, nullptr);
  EXPECT_TRUE(reset->isWindow());
  EXPECT_EQ(reset->windowTitle(), u"清除自定义参数设置"_qs);
  EXPECT_EQ(reset->StatusBar1->currentMessage(), u"执行本界面功能，可避免因软件升级带来的参数不对应！"_qs);
  shell.windows().show("guanyu");

  reset->Command2->click();  // "退  出": nothing deleted
  EXPECT_EQ(shell.windows().find("qcblsz"), nullptr);
  EXPECT_EQ(QDir(s).entryList(QDir::Files).size(), 9 + 4 + 2);

  shell.mainWindow().findChild<QAction*>("mnuxiaohelp")->trigger();
  reset = shell.windows().find<qcblsz>("qcblsz");
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->focusWidget(), reset->Command2);  // Enter runs the exit
  const QStringList present = PresentSettingsFiles();
  ASSERT_EQ(present.size(), 9 + 4);
  ui.answer(Answer::Yes);
  reset->Command1->click();
  EXPECT_EQ(QDir(s).entryList(QDir::Files), (QStringList{"hdcad.dat.bak", "other.txt"}));
  ASSERT_EQ(ui.messages().size(), 2u);
  const QString question = ui.messages()[0].text;  // every file named before any goes
  EXPECT_TRUE(question.contains(u"删除后程序将关闭。是否清除？"_qs)) << question.toStdString();
  for (const QString& name : present) EXPECT_TRUE(question.contains(name)) << name.toStdString();
  EXPECT_FALSE(question.contains(u"other.txt"_qs));
  EXPECT_EQ(ui.messages()[0].buttons, Buttons::YesNo);
  EXPECT_EQ(ui.messages()[1].text, u"设置的参数已全部清除，重新运行软件后各项参数将变为默认值！"_qs);
  EXPECT_EQ(shell.windows().find("qcblsz"), nullptr);
  EXPECT_FALSE(shell.mainWindow().isVisible());
  EXPECT_EQ(shell.windows().find("guanyu"), nullptr);  // closed with the main window
  Settle();
}

TEST(SettingsReset, WithNothingToDeleteItStillReportsAndAFileThatStaysIsNamed) {
  TempDir dir;
  EXPECT_TRUE(ResetSettingsFiles().isEmpty());  // no settings folder at all
  QDir().mkpath(dir.settingsDir() + "/gstyzs.dat");  // a folder of a listed name cannot be deleted
  test::WriteBytes(dir.settingsDir() + "/gstyfs.dat", "x");
  EXPECT_EQ(ResetSettingsFiles(), QStringList{});  // folders are not settings files
  EXPECT_FALSE(QFile::exists(dir.settingsDir() + "/gstyfs.dat"));
  EXPECT_TRUE(QDir(dir.settingsDir() + "/gstyzs.dat").exists());
}

TEST(SettingsReset, AFileThatCannotBeDeletedIsNamedAndTheOthersGo) {
  TempDir dir;
  QDir().mkpath(dir.settingsDir());
  for (const char* name : {"hdcad.dat", "zbxzh.dat", "TUQIANZDY1.DAT"}) test::WriteBytes(dir.settingsDir() + "/" + name, "x");
  const QStringList failed = ResetSettingsFiles([](const QString& path) {
    return !path.endsWith("zbxzh.dat") && QFile::remove(path);  // a locked file
  });
  EXPECT_EQ(failed, QStringList{"zbxzh.dat"});
  EXPECT_EQ(QDir(dir.settingsDir()).entryList(QDir::Files), QStringList{"zbxzh.dat"});
}

TEST(HelpWindows, EachShowsItsTextOrPictureAtItsPlace) {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  AppShell shell(state, ui, [] {});
  shell.Main();
  ASSERT_EQ(HelpTextWindows().size() + HelpPictureWindows().size(), 21u);
  for (const HelpTextLayout& layout : HelpTextWindows()) {
    const QString name = QString::fromLatin1(layout.name);
    auto* w = shell.windows().show(name);
    ASSERT_NE(w, nullptr) << layout.name;
    EXPECT_EQ(w->windowTitle(), QString::fromUtf16(layout.caption));
    auto* text = w->findChild<QPlainTextEdit*>(QString::fromLatin1(layout.control));
    ASSERT_NE(text, nullptr) << layout.name;
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_GT(text->toPlainText().size(), 600) << layout.name;
    // At its twips, moved in as far as it fits where they reach past the work area's edge.
    QMdiSubWindow* frame = shell.mainWindow().workArea()->activeSubWindow();
    const QSize room = shell.mainWindow().workArea()->viewport()->size();
    const QSize size(TwipsToPixels(layout.width), TwipsToPixels(layout.height));
    const QPoint at(std::max(0, std::min(TwipsToPixels(layout.left), room.width() - size.width())),
                    std::max(0, std::min(TwipsToPixels(layout.top), room.height() - size.height())));
    EXPECT_EQ(frame->geometry(), QRect(at, size)) << layout.name;
  }
  for (const HelpPictureLayout& layout : HelpPictureWindows()) {
    auto* w = shell.windows().find<HelpPictureWindow>(QString::fromLatin1(layout.name));
    if (!w) w = qobject_cast<HelpPictureWindow*>(shell.windows().show(QString::fromLatin1(layout.name)));
    ASSERT_NE(w, nullptr) << layout.name;
    EXPECT_EQ(w->isWindow(), IsIndependentWindow(layout.name));
    EXPECT_FALSE(w->Picture1->pixmap().isNull());
    EXPECT_FALSE(w->labels.isEmpty()) << layout.name;
  }
  shell.windows().unload("zbxhelp");
  Settle();
}

}  // namespace
}  // namespace velmora
