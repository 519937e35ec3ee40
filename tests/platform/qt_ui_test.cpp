#include "platform/ui/qt_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <memory>
#include <utility>

#include "platform/ui/file_dialog.h"
#include "platform/ui/held_updates.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Presses the button of the given role in the next message box once it is shown.
void PressLater(QMessageBox::StandardButton button, QString* title, QString* text, QString* caption) {
  QTimer::singleShot(0, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        *title = box->windowTitle();
        *text = box->text();
        if (QAbstractButton* b = box->button(button)) {
          *caption = b->text();
          b->click();
        }
        return;
      }
    }
  });
}

TEST(QtUi, MessageBoxesUseStandardButtonsAndTheDefaultTitle) {
  QtUi ui;
  QString title, text, caption;
  PressLater(QMessageBox::Retry, &title, &text, &caption);
  EXPECT_EQ(ui.message("数据错误", Buttons::AbortRetryIgnore, Icon::Critical, QString()), Answer::Retry);
  EXPECT_EQ(title, "Velmora");
  EXPECT_EQ(text, "数据错误");
  PressLater(QMessageBox::No, &title, &text, &caption);
  EXPECT_EQ(ui.message("?", Buttons::YesNo, Icon::Question, "标题"), Answer::No);
  EXPECT_EQ(title, "标题");
  // The Chinese base translations are loaded by the test main, as by the program's main.
  EXPECT_NE(caption, "&No");
}

// Closes the next message box without a button: Esc, or its close button (reject, as the title
// bar's does). Records the button Enter would press.
void CloseLater(bool escape, QString* enter) {
  QTimer::singleShot(0, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        *enter = box->defaultButton() ? box->defaultButton()->text() : QString();
        if (escape) {
          QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(box, &press);
        } else {
          box->close();
        }
        return;
      }
    }
  });
}

// Esc and the close button answer a question as its safe button: No for a yes/no box, and the
// button the caller names where the safe answer is Yes (the drawing windows' "choose another name").
TEST(QtUi, EscAndClosingGiveTheSafeAnswer) {
  QtUi ui;
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Esc" : "closed");
    QString enter;
    CloseLater(escape, &enter);
    EXPECT_EQ(ui.message("覆盖？", Buttons::YesNo, Icon::Question, QString()), Answer::No);
    CloseLater(escape, &enter);
    EXPECT_EQ(ui.ask("另起文件名？", Buttons::YesNo, Icon::Critical, QString(), Answer::Yes), Answer::Yes);
    QMessageBox yes(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(enter, yes.button(QMessageBox::Yes)->text());  // and Enter presses it first
    CloseLater(escape, &enter);
    EXPECT_EQ(ui.message("确定", Buttons::Ok, Icon::None, QString()), Answer::Ok);
  }
}

TEST(QtUi, CarriageReturnsBreakTheLines) {
  QtUi ui;
  QString title, text, caption;
  PressLater(QMessageBox::Ok, &title, &text, &caption);
  ui.message("第一行\r第二行\r\n第三行", Buttons::Ok, Icon::None, QString());
  EXPECT_EQ(text, "第一行\n第二行\n第三行");
}

TEST(QtUi, ProgressWindowsOpenUpdateAndClose) {
  QtUi ui;
  ui.progressOpen("hdjd", 10);
  ui.progressUpdate("hdjd", 5, "5/10");
  ui.progressClose("hdjd");
  SUCCEED();
}

// A progress window that records what reaches it.
struct RecordingProgress : ProgressWindow {
  QStringList log;
  void setRange(int maximum) override { log << QStringLiteral("range %1").arg(maximum); }
  void setValue(int value, const QString& label) override {
    log << QStringLiteral("value %1").arg(value) + (label.isNull() ? QString() : QStringLiteral(" ") + label);
  }
  void showWindow() override { log << QStringLiteral("show"); }
  void closeWindow() override { log << QStringLiteral("close"); }
  void setHeading(const QString& text) override { log << QStringLiteral("heading ") + text; }
  void setStatus(const QString& text) override { log << QStringLiteral("status ") + text; }
  QStringList take() { return std::exchange(log, {}); }
};

// A run's updates reach its window, and the window's events are let through, at most every
// kProgressInterval; what was held shows with the next that goes through, before a message box and
// at the close, the latest of each line (a null label keeps the one given before).
TEST(QtUi, ProgressShownAtAHumanRate) {
  using namespace std::chrono_literals;
  RecordingProgress w;
  QtUi ui;
  ui.setProgressFactory([&w](const QString&) { return &w; });
  std::chrono::steady_clock::time_point now{};
  ui.setProgressClock([&now] { return now; });
  int events = 0;
  const auto postEvent = [&events] { QTimer::singleShot(0, [&events] { ++events; }); };

  ui.progressOpen("hdjd", 100);
  ui.progressHeading("hdjd", "横断桩号");
  EXPECT_EQ(w.take(), (QStringList{"range 100", "value 0", "show", "heading 横断桩号"}));
  postEvent();
  ui.progressUpdate("hdjd", 1, "0+010");
  ui.progressStatus("hdjd", "第 1 页");  // with the update that went through
  EXPECT_EQ(w.take(), (QStringList{"value 1 0+010", "status 第 1 页"}));
  EXPECT_EQ(events, 1);

  postEvent();
  for (int i = 2; i <= 9; ++i) {
    now += 10ms;
    ui.progressUpdate("hdjd", i, i == 9 ? QString() : QStringLiteral("0+0%1").arg(i * 10));
    ui.progressStatus("hdjd", QStringLiteral("第 %1 页").arg(i));
  }
  EXPECT_TRUE(w.take().isEmpty());
  EXPECT_EQ(events, 1);  // nothing let through in between
  now += kProgressInterval;
  ui.progressUpdate("hdjd", 10, QString());
  EXPECT_EQ(w.take(), (QStringList{"value 10 0+080", "status 第 9 页"}));
  EXPECT_EQ(events, 2);

  now += 1ms;
  ui.progressUpdate("hdjd", 11, "0+110");
  EXPECT_TRUE(w.take().isEmpty());
  QString title, text, caption;
  PressLater(QMessageBox::Ok, &title, &text, &caption);
  ui.message("cad 行数超限", Buttons::Ok, Icon::None, QString());
  EXPECT_EQ(w.take().value(0), "value 11 0+110");  // shown before the box

  now += 1ms;
  ui.progressUpdate("hdjd", 12, "0+120");
  ui.progressClose("hdjd");
  EXPECT_EQ(w.take(), (QStringList{"value 12 0+120", "close"}));

  // A new run's first update goes through at once.
  ui.progressOpen("hdjd", 5);
  ui.progressUpdate("hdjd", 1, "0+001");
  EXPECT_EQ(w.take(), (QStringList{"range 5", "value 0", "show", "value 1 0+001"}));
  ui.progressClose("hdjd");
}

// Answers the next file dialog once it is shown: chooses `name`, or cancels when it is empty.
void AnswerDialogLater(const QString& name) {
  QTimer::singleShot(0, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
        if (name.isEmpty()) {
          d->reject();
        } else {
          d->selectFile(name);
          static_cast<QDialog*>(d)->accept();  // protected in QFileDialog, public in QDialog
        }
        return;
      }
    }
  });
}

QStringList FilesBelow(const QString& dir) {
  QStringList found;
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) found << it.next();
  return found;
}

// Qt's file dialogs keep their history in a settings file of Qt's own; it must not land in $HOME.
// A window's own lines (a status, the station being read) at the same rate: the first update goes
// through, those within the interval are held with only the latest of each kind kept, shown when the
// event loop turns or on flush; a dropped one (the window wrote the control itself) is never shown,
// nor any after the window is gone.
TEST(HeldUpdates, ShowTheLatestAtTheRate) {
  auto now = std::chrono::steady_clock::time_point{};
  QStringList shown;
  auto window = std::make_unique<QObject>();
  HeldUpdates held(window.get());
  held.setClock([&now] { return now; });
  const auto show = [&shown](const QString& text) { return [&shown, text] { shown << text; }; };
  held.update(0, show(QStringLiteral("a1")));
  held.update(0, show(QStringLiteral("a2")));
  held.update(1, show(QStringLiteral("b1")));
  held.update(0, show(QStringLiteral("a3")));
  EXPECT_EQ(shown, QStringList({"a1"}));
  QApplication::processEvents();
  EXPECT_EQ(shown, QStringList({"a1", "a3", "b1"}));
  now += kProgressInterval;
  held.update(1, show(QStringLiteral("b2")));
  EXPECT_EQ(shown.back(), QStringLiteral("b2"));
  held.update(1, show(QStringLiteral("b3")));
  held.drop(1);
  held.update(0, show(QStringLiteral("a4")));
  held.flush();
  EXPECT_EQ(shown.mid(4), QStringList({"a4"}));
  held.restart();
  held.update(0, show(QStringLiteral("a5")));
  EXPECT_EQ(shown.back(), QStringLiteral("a5"));
  held.update(0, show(QStringLiteral("a6")));
  window.reset();
  QApplication::processEvents();
  EXPECT_EQ(shown.back(), QStringLiteral("a5"));
}

TEST(FileDialogs, LeaveHomeAndTheWorkingFolderUntouched) {
  test::TempDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.path("home")));
  ASSERT_TRUE(QDir().mkpath(dir.path("work")));
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
  const bool hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  const QString oldCwd = QDir::currentPath();
  qputenv("HOME", dir.path("home").toUtf8());
  qunsetenv("XDG_CONFIG_HOME");
  QDir::setCurrent(dir.path("work"));
  test::WriteBytes(dir.path("in.txt"), "x");

  AnswerDialogLater(dir.path("in.txt"));
  const QString opened = AskOpenFileName(nullptr, "打开", "text files(*.txt)|*.txt");
  AnswerDialogLater(dir.path("out.txt"));
  const QString saved = AskSaveFileName(nullptr, "保存", "text files(*.txt)|*.txt");
  AnswerDialogLater(QString());
  const QString cancelled = AskSaveFileName(nullptr, "保存", "text files(*.txt)|*.txt");

  QDir::setCurrent(oldCwd);
  qputenv("HOME", oldHome);
  if (hadXdg) qputenv("XDG_CONFIG_HOME", oldXdg);
  EXPECT_EQ(opened, dir.path("in.txt"));
  EXPECT_EQ(saved, dir.path("out.txt"));
  EXPECT_TRUE(cancelled.isEmpty());
  EXPECT_EQ(FilesBelow(dir.path("home")), QStringList());
  EXPECT_EQ(FilesBelow(dir.path("work")), QStringList());
}

}  // namespace
}  // namespace velmora
