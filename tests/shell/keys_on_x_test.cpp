// The windows that stand outside the main window (gaochazg, the settings reset qcblsz, the rotation
// sketch zbxhelp) driven with real key presses (xdotool, through the X server) on Xvfb with openbox,
// the program as main() makes it: each opens in front with the focus where Enter runs its default
// action, and after a message box it raised it is in front again and holds the focus, so that Enter
// and Esc reach it; Esc closes it. Before, the main window took the front and the focus after every
// box, and the keys reached nothing.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/program.h"
#include "support/child_run.h"
#include "support/test_files.h"
#include "x_server.h"

namespace velmora {
namespace {

QWidget* TopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == name && w->isVisible()) return w;
  }
  return nullptr;
}

QAction* Item(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* a = top->findChild<QAction*>(QString::fromLatin1(name))) return a;
  }
  return nullptr;
}

// The window `name` is the active one and holds the focus.
bool InFrontWithFocus(const QString& name) {
  QWidget* w = TopLevel(name);
  QWidget* focus = QApplication::focusWidget();
  return w != nullptr && QApplication::activeWindow() == w && QApplication::activeModalWidget() == nullptr &&
         focus != nullptr && focus->window() == w;
}

bool BoxInFront() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  return box != nullptr && QApplication::activeWindow() == box;
}

// A step: once `ready` holds, `key` is pressed (xdotool) after `before` has run; each step is given
// 10 s, the event loop running (also inside the message boxes the keys raise).
struct Step {
  const char* what;
  std::function<bool()> ready;
  const char* key;  // nullptr: nothing pressed (the last check)
  std::function<void()> before = {};
};

// The steps in order; the first that is not ready in time is named in the failure.
void Press(const std::vector<Step>& steps) {
  size_t next = 0;
  QElapsedTimer clock;
  clock.start();
  QString failed;
  QTimer tick;
  tick.setInterval(20);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (next >= steps.size() || !failed.isEmpty()) return;
    const Step& s = steps[next];
    if (!s.ready()) {
      if (clock.elapsed() > 10000) failed = QString::fromUtf8(s.what);
      return;
    }
    if (s.before) s.before();
    if (s.key != nullptr) {
      QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(s.key)});
    }
    ++next;
    clock.restart();
  });
  tick.start();
  while (next < steps.size() && failed.isEmpty()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  EXPECT_TRUE(failed.isEmpty()) << "not reached in 10 s: " << failed.toStdString();
}

// In the child, on the X display: the program, its menu items, the keys.
TEST(KeysOnX, DISABLED_WindowsOutsideTheMainWindowTakeTheKeys) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  Program program;
  const auto open = [](const char* item) {
    return [item] {
      QAction* a = Item(item);
      if (a != nullptr) a->trigger();
    };
  };
  const auto gone = [](const char* name) { return [name] { return TopLevel(QString::fromLatin1(name)) == nullptr; }; };
  // gaochazg: Enter in its first box runs 确定, refused (no file) in a box; Enter answers the box,
  // Esc closes the window.
  Press({
      {"the main window in front", [] { return QApplication::activeWindow() != nullptr; }, nullptr, {}},
      {"gaochazg opened", [] { return true; }, nullptr, open("numczg")},
      {"gaochazg in front, the focus in a box",
       [] { return InFrontWithFocus(u"gaochazg"_qs) && qobject_cast<QLineEdit*>(QApplication::focusWidget()); },
       "Return"},
      {"the refusal in front", BoxInFront, "Return"},
      {"gaochazg in front again with the focus", [] { return InFrontWithFocus(u"gaochazg"_qs); }, "Return"},
      {"the refusal again", BoxInFront, "Escape"},
      {"gaochazg in front once more", [] { return InFrontWithFocus(u"gaochazg"_qs); }, "Escape"},
      {"gaochazg closed by Esc", gone("gaochazg"), nullptr},
  });
  // qcblsz: opens on 退 出; its clear button asks first, Esc keeps every file; Esc closes it.
  Press({
      {"qcblsz opened", [] { return true; }, nullptr, open("mnuzdysz")},
      {"qcblsz in front on its exit",
       [] {
         auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget());
         return InFrontWithFocus(u"qcblsz"_qs) && b != nullptr && b->text().remove(u' ') == u"退出";
       },
       nullptr},
      {"the clear button focused",
       [] { return true; },
       "Return",
       [] {
         for (QPushButton* b : TopLevel(u"qcblsz"_qs)->findChildren<QPushButton*>()) {
           if (b->text().startsWith(u"清除")) b->setFocus();
         }
       }},
      {"its question in front", BoxInFront, "Escape"},
      {"qcblsz in front again with the focus", [] { return InFrontWithFocus(u"qcblsz"_qs); }, "Escape"},
      {"qcblsz closed by Esc", gone("qcblsz"), nullptr},
  });
  // zbxhelp, opened from the rotation window's help button: in front, Esc closes it.
  Press({
      {"zbxzh opened", [] { return true; }, nullptr, open("mnuxz")},
      {"zbxhelp opened",
       [] { return TopLevel(u"zbxzh"_qs) != nullptr || QApplication::activeWindow() != nullptr; },
       nullptr,
       [] {
         for (QWidget* top : QApplication::topLevelWidgets()) {
           if (auto* w = top->findChild<QWidget*>(u"zbxzh"_qs)) {
             if (auto* b = w->findChild<QPushButton*>(u"Command7"_qs)) b->click();
           }
         }
       }},
      // A picture and its words: nothing in it takes the focus; the keys go to the active window.
      {"zbxhelp in front", [] { QWidget* w = TopLevel(u"zbxhelp"_qs);
         return w != nullptr && QApplication::activeWindow() == w;
       },
       "Escape"},
      {"zbxhelp closed by Esc", gone("zbxhelp"), nullptr},
  });
}

TEST(KeysOnX, WindowsOutsideTheMainWindowTakeRealKeys) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
    GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh installs it)";
  }
  test::XServer x;
  if (x.display().isEmpty()) GTEST_SKIP() << x.why().toStdString();
  test::SharedDir dir;
  const test::LimitedRun run = test::RunProgram(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--gtest_filter=KeysOnX.DISABLED_*"), QStringLiteral("--gtest_also_run_disabled_tests")},
      {QStringLiteral("DISPLAY=") + x.display(), QStringLiteral("QT_QPA_PLATFORM=xcb"),
       QStringLiteral("WAYLAND_DISPLAY="), QStringLiteral("SURVTOOL_DIR=") + dir.path(QStringLiteral("survtool")),
       QStringLiteral("XDG_CONFIG_HOME=") + dir.path(), QStringLiteral("XDG_RUNTIME_DIR=")},
      0, 90000);
  if (!run.ran) GTEST_SKIP() << run.output.toStdString();
  ASSERT_FALSE(run.timedOut) << run.output.toStdString();
  EXPECT_TRUE(test::ChildTestsPassed(run)) << run.output.toStdString();
}

}  // namespace
}  // namespace velmora
