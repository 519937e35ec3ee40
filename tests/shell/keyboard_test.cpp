// Every window driven from the keyboard, with the keys a surveyor presses (QTest key events on what
// has the focus): Enter runs the default action (the step button while a check runs), Esc closes the
// window as its exit does, Tab and Shift+Tab walk the controls in the order they are seen and pass
// read-only result boxes by. And the browse buttons that name an output open a save
// dialog that takes a name that does not exist yet.
#include "app/app_state.h"
#include "app/window_list.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/keyboard.h"
#include "settle.h"
#include "shell/settings_reset.h"
#include "shell/ui/help_windows.h"
#include "shell/ui/shell.h"
#include "shell/ui/window_registry.h"
#include "support/escaping_ui.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "support/tool_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

namespace velmora {
namespace {

using test::ScriptedUi;
using test::Settle;
using test::TempDir;

struct Program {
  Program() {
    ui.answerAllWithFirstButton();
    shell.Main();
    QApplication::setActiveWindow(&shell.mainWindow());
    Settle();
  }
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  AppShell shell{state, ui, [] {}};
  WindowRegistry& windows() { return shell.windows(); }
};

void Press(QWidget* target, int key) { QTest::keyClick(target, static_cast<Qt::Key>(key)); }

QString Bare(const QAbstractButton* b) { return b ? b->text().simplified().remove(QLatin1Char(' ')) : QString(); }

bool IsProgressWindow(const QString& name) {
  return name == u"hdjd" || name == u"zdjd" || name == u"hdjsjd";
}

// Enter and Esc find the same kind of button in every kind of window: the computation of a
// calculator, the 确 定 of a tool, the save of a settings dialog; the exit or cancel. Every window but
// the help and progress windows states its keys (the captions the user sees) where it is registered;
// every window a row of the tool table starts is one of them. And every window opens with the focus
// where Enter runs its default action: never on a browse button, whose Enter opens a file dialog
// (RTKsjcheck and RTKhebingshuju opened so); a focused exit (the settings reset's) stays, as its
// Enter only closes the window.
TEST(Keyboard, EnterAndEscFindTheWindowsButtons) {
  Program p;
  QSet<QString> help;
  for (const HelpTextLayout& layout : HelpTextWindows()) help.insert(QString::fromLatin1(layout.name));
  for (const HelpPictureLayout& layout : HelpPictureWindows()) help.insert(QString::fromLatin1(layout.name));
  QSet<QString> stated;
  for (const QString& name : p.windows().registeredNames()) {
    SCOPED_TRACE(name.toStdString());
    const WindowDeclaration* k = p.windows().declarationOf(name);
    ASSERT_NE(k, nullptr);
    if (help.contains(name) || IsProgressWindow(name)) {
      EXPECT_EQ(k->exit, nullptr);
      continue;
    }
    if (k->exit == nullptr) {
      ADD_FAILURE() << name.toStdString() << ": its Enter and Esc buttons are not stated";
      continue;
    }
    stated.insert(name);
    QWidget* w = p.windows().show(name);
    ASSERT_NE(w, nullptr);
    const KeyboardButtons b = FindKeyboardButtons(w);
    // The focus the window has, or the first stop of its Tab order, which activation gives it.
    QWidget* focus = w->focusWidget() != nullptr ? w->focusWidget() : VisualFocusOrder(w).value(0);
    ASSERT_NE(focus, nullptr);
    if (auto* button = qobject_cast<QPushButton*>(focus)) {
      EXPECT_TRUE(button == b.action || button == b.exit || button == b.step) << Bare(button).toStdString();
    }
    if (k->enter == nullptr) {
      EXPECT_EQ(b.action, nullptr);
    } else if (*k->enter == u'\0') {
      ASSERT_NE(b.action, nullptr);  // a button without a caption, marked as the default
      EXPECT_TRUE(static_cast<QPushButton*>(b.action)->isDefault());
    } else {
      EXPECT_EQ(Bare(b.action), QString::fromUtf16(k->enter));
    }
    EXPECT_EQ(Bare(b.exit), QString::fromUtf16(k->exit));
    p.windows().unload(name);
    Settle();
  }
  for (const fuzz::ToolRow& row : fuzz::ToolTable()) {
    if (row.window && *row.window) {
      EXPECT_TRUE(stated.contains(QString::fromLatin1(row.window))) << row.name;
    }
  }
}

// Every file below `dir`, with its bytes.
QMap<QString, QByteArray> FilesBelow(const QString& dir) {
  QMap<QString, QByteArray> files;
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(QDir(dir).relativeFilePath(path), test::ReadBytes(path));
  }
  return files;
}

// Enter and then Esc pressed on the control each window opens with, every question answered as Esc
// answers it: no file is replaced or deleted, the settings files included (the settings reset opens
// on its exit, and its clearing asks first).
TEST(Keyboard, EnterAndEscOnTheFirstFocusDestroyNothing) {
  TempDir dir;
  AppState state;
  test::EscapingUi ui;
  ui.answerAllWithEscape();
  AppShell shell{state, ui, [] {}};
  shell.Main();
  Settle();
  QStringList names = shell.windows().registeredNames();
  names.sort();
  names.removeIf([](const QString& n) { return IsProgressWindow(n); });
  // Every window once, so that each has written the settings it writes on its own.
  for (const QString& name : names) {
    if (shell.windows().show(name)) shell.windows().unload(name);
    Settle();
  }
  test::WriteBytes(dir.path(QStringLiteral("成果.ccl")), "0+000,1,1,0,50,QWG,0,0\r\n");
  // A browse button that has the first focus opens its file dialog on Enter: cancelled, as Esc would.
  QTimer cancel;
  QObject::connect(&cancel, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  cancel.start(20);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
      QWidget* w = shell.windows().show(name);
      ASSERT_NE(w, nullptr);
      Settle();
      const QMap<QString, QByteArray> before = FilesBelow(dir.path(QString()));
      // A settings dialog's Enter is its 保 存: writing its own settings is what the user asks of it.
      const bool saves = key == Qt::Key_Return && Bare(FindKeyboardButtons(w).action).startsWith(QStringLiteral("保存"));
      Press(w->focusWidget() ? w->focusWidget() : w, key);
      Settle();
      const QMap<QString, QByteArray> after = FilesBelow(dir.path(QString()));
      for (auto it = before.cbegin(); it != before.cend(); ++it) {
        EXPECT_TRUE(after.contains(it.key())) << (key == Qt::Key_Return ? "Enter" : "Esc") << " deleted " << it.key().toStdString();
        EXPECT_TRUE(saves || after.value(it.key()) == it.value() || !after.contains(it.key()))
            << (key == Qt::Key_Return ? "Enter" : "Esc") << " replaced " << it.key().toStdString();
      }
      shell.windows().unload(name);
      Settle();
    }
  }
  EXPECT_TRUE(shell.mainWindow().isVisible());
}

// The settings reset opens on its exit; its clearing names what it deletes and keeps everything on
// 否 or Esc.
TEST(Keyboard, TheSettingsResetOpensOnItsExitAndAsksBeforeDeleting) {
  Program p;
  const QString s = p.dir.settingsDir();
  test::WriteBytes(s + QStringLiteral("/hdcad.dat"), "mine");
  const QMap<QString, QByteArray> before = FilesBelow(s);
  auto* reset = p.windows().show(QStringLiteral("qcblsz"));
  ASSERT_NE(reset, nullptr);
  Settle();
  EXPECT_EQ(Bare(qobject_cast<QAbstractButton*>(reset->focusWidget())), QStringLiteral("退出"));
  auto* clear = reset->findChild<QPushButton*>(QStringLiteral("Command1"));
  ASSERT_NE(clear, nullptr);
  p.ui.answer(Answer::No);  // what Esc gives too
  clear->click();
  Settle();
  ASSERT_FALSE(p.ui.messages().empty());
  const QString question = p.ui.messages().back().text;
  EXPECT_TRUE(question.contains(QStringLiteral("hdcad.dat"))) << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral(" %1 个设置文件").arg(PresentSettingsFiles().size()))) << question.toStdString();
  EXPECT_EQ(p.ui.messages().back().buttons, Buttons::YesNo);
  EXPECT_TRUE(FilesBelow(s) == before);
  EXPECT_NE(p.windows().find(QStringLiteral("qcblsz")), nullptr);
  EXPECT_TRUE(p.shell.mainWindow().isVisible());
}

// A surveyor keys in one point after another: Enter in a box computes (where the window's default
// action is the computation), a refused point leaves no earlier result on screen, Esc closes the
// window. One row per calculator that shows its results in the window.
TEST(Keyboard, ACalculatorComputesOnEnterAndClearsARefusedPoint) {
  struct Calculator {
    const char* window;
    const char* example;  // the worked example's button; nullptr: the window opens with one
    const char* compute;  // the button that computes; nullptr: Enter
    const char* box;      // the box typed into, then spoiled
    const char* spoiled;
    const char16_t* message;  // the refusal
    std::initializer_list<const char*> results;
  };
  const Calculator calculators[] = {
      {"hd92", "Command3", nullptr, "Text4", "", u"坐标没有赋值！", {"Text7", "Text8", "Text11", "Text12"}},
      {"ijisuan", nullptr, nullptr, "Text3", "abc", u"测站I1 A尺读数不是数字：abc", {"Text7", "Text8", "Label9", "Label11"}},
      {"gstyzfs", "Command5", nullptr, "Text1", "abc", u"B不是数字：abc", {"Text3", "Text4"}},
      {"jiaodudanwei", nullptr, "Command1", "Text2", "61", u"分、秒应在0至60之间（不含60），检查数据：61′30″", {"Text4"}},
  };
  Program p;
  for (const Calculator& c : calculators) {
    SCOPED_TRACE(c.window);
    const QString name = QString::fromLatin1(c.window);
    QWidget* w = p.windows().show(name);
    ASSERT_NE(w, nullptr);
    if (c.example) w->findChild<QPushButton*>(QString::fromLatin1(c.example))->click();
    auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr);
    const auto compute = [&] {
      if (c.compute) {
        w->findChild<QPushButton*>(QString::fromLatin1(c.compute))->click();
      } else {
        Press(box, Qt::Key_Return);
      }
    };
    const auto results = [&] {
      QStringList texts;
      for (const char* r : c.results) {
        const QWidget* shown = w->findChild<QWidget*>(QString::fromLatin1(r));
        texts << (shown ? shown->property("text").toString() : QStringLiteral("<missing>"));
      }
      return texts;
    };
    compute();
    for (const QString& r : results()) EXPECT_FALSE(r.isEmpty());

    const size_t before = p.ui.messages().size();
    box->setText(QString::fromUtf8(c.spoiled));  // the next point, mistyped or forgotten
    compute();
    ASSERT_EQ(p.ui.messages().size(), before + 1);
    EXPECT_EQ(p.ui.messages().back().text, QString::fromUtf16(c.message));
    for (const QString& r : results()) EXPECT_TRUE(r.isEmpty()) << r.toStdString();

    Press(box, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(p.windows().find(name), nullptr);
  }
}

// A check window runs its 确 定 on Enter until a check is running, then steps to the next section;
// a button that cannot be used is not clicked.
TEST(Keyboard, ACheckWindowStepsOnEnterWhileItsCheckRuns) {
  Program p;
  for (const char* name : {"form2", "zj_zhpic", "zjhdmsj", "RTKsjcheck"}) {
    SCOPED_TRACE(name);
    QWidget* w = p.windows().show(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr);
    const KeyboardButtons b = FindKeyboardButtons(w);
    ASSERT_NE(b.step, nullptr);
    ASSERT_NE(b.action, nullptr);
    EXPECT_FALSE(b.step->isEnabled());
    b.action->setEnabled(true);  // the RTK check's waits for its data file
    EXPECT_EQ(EnterButton(w), b.action);
    b.step->setEnabled(true);  // as a running check leaves it
    EXPECT_EQ(EnterButton(w), b.step);
    b.step->setEnabled(false);
    b.action->setEnabled(false);  // neither can be used: Enter runs nothing
    EXPECT_EQ(EnterButton(w), nullptr);
    p.windows().unload(QString::fromLatin1(name));
    Settle();
  }
}

// What has the focus in the program: where the next key goes.
QWidget* Focused() { return QApplication::focusWidget(); }

// A key pressed on the keyboard: it goes to the control that has the focus.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = Focused();
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

QString Named(const QWidget* w) {
  if (w == nullptr) return QStringLiteral("<nothing>");
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

bool IsReadOnly(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
  if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->isReadOnly();
  return false;
}

// The controls a surveyor must reach with Tab, found without the keyboard module: every enabled,
// visible control that takes the focus from Tab, except a read-only box and the parts of a control
// (whose focus is the control's).
QSet<QWidget*> ControlsToReach(QWidget* window) {
  QSet<QWidget*> controls;
  for (QWidget* c : window->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(window) || !c->isEnabled() || c->focusProxy() || IsReadOnly(c)) continue;
    // A choice box is a control whatever its line: Tab must reach it even where only its list may be
    // chosen from.
    if ((c->focusPolicy() & Qt::TabFocus) != Qt::TabFocus && !qobject_cast<QComboBox*>(c)) continue;
    bool part = false;
    for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget()) {
      if ((p->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !qobject_cast<QGroupBox*>(p)) part = true;
    }
    if (!part) controls.insert(c);
  }
  return controls;
}

// The option buttons a radio button goes with: its button group, or the auto-exclusive options of
// its parent; empty for any other control.
QSet<const QWidget*> OptionGroup(const QWidget* w) {
  const auto* option = qobject_cast<const QRadioButton*>(w);
  QSet<const QWidget*> group;
  if (option == nullptr) return group;
  if (option->group()) {
    for (const QAbstractButton* b : option->group()->buttons()) group.insert(b);
  } else if (option->autoExclusive()) {
    for (const QObject* o : option->parent()->children()) {
      if (const auto* r = qobject_cast<const QRadioButton*>(o); r && r->autoExclusive()) group.insert(r);
    }
  }
  group.insert(option);
  return group;
}

// Tab, pressed on the keyboard, walks every control of every window top to bottom and left to right
// and comes round to the first again; Shift+Tab walks back the same way. It never stops in a
// read-only box or on the window's frame, and it never leaves the window. Where a window has no
// control to stop at (a help window), the focus stays where it is. Esc then closes the window,
// wherever Tab left the focus.
TEST(Keyboard, TabAndShiftTabWalkEveryWindowAndEscClosesIt) {
  Program p;
  QStringList names = p.windows().registeredNames();
  names.sort();
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QWidget* w = p.windows().show(name);
    ASSERT_NE(w, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    w->activateWindow();
    QCoreApplication::processEvents();
    QList<QWidget*> visual;
    for (QWidget* c : VisualFocusOrder(w)) {
      if (c->isVisibleTo(w) && c->isEnabled()) visual << c;
    }
    const QSet<QWidget*> toReach = ControlsToReach(w);
    for (QWidget* c : toReach) EXPECT_TRUE(visual.contains(c)) << "Tab never reaches " << Named(c).toStdString();
    for (QWidget* c : visual) EXPECT_TRUE(toReach.contains(c)) << "Tab stops at " << Named(c).toStdString();
    // 保 存 and 退 出 end the window's work: every box and choice comes before them, whichever
    // column they stand under.
    const auto ends = [](const QWidget* c) {
      const QString bare = Bare(qobject_cast<const QAbstractButton*>(c));
      return bare == u"保存" || bare == u"退出";
    };
    for (qsizetype i = 1; i < visual.size(); ++i) {
      EXPECT_FALSE(ends(visual[i - 1]) && !ends(visual[i]))
          << "Tab reaches " << Named(visual[i - 1]).toStdString() << " before " << Named(visual[i]).toStdString();
    }
    for (qsizetype i = 1; i < visual.size(); ++i) {
      const QRect a(visual[i - 1]->mapTo(w, QPoint(0, 0)), visual[i - 1]->size());
      const QRect b(visual[i]->mapTo(w, QPoint(0, 0)), visual[i]->size());
      EXPECT_FALSE(b.bottom() < a.top() && b.right() < a.left())
          << "Tab goes back up and left from " << Named(visual[i - 1]).toStdString() << " to " << Named(visual[i]).toStdString();
    }
    if (visual.isEmpty()) {
      // The window's one box (a help text) has the focus; Tab keeps it in the window.
      QWidget* box = w->focusWidget() ? w->focusWidget() : w;
      box->setFocus(Qt::MouseFocusReason);
      Key(Qt::Key_Tab);
      EXPECT_TRUE(w->isAncestorOf(Focused())) << "Tab moves to " << Named(Focused()).toStdString();
    } else {
      // Tab round the window: each stop further down the visual order, until it comes back to the
      // first. A group of option buttons is one stop (the arrow keys move within it).
      visual.first()->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(Focused(), visual.first()) << Named(Focused()).toStdString();
      QList<QWidget*> stops{visual.first()};
      for (qsizetype k = 0; k <= visual.size(); ++k) {
        Key(Qt::Key_Tab);
        if (Focused() == stops.first()) break;
        const qsizetype at = visual.indexOf(Focused());
        ASSERT_GT(at, visual.indexOf(stops.last()))
            << "Tab goes from " << Named(stops.last()).toStdString() << " to " << Named(Focused()).toStdString();
        stops << Focused();
      }
      EXPECT_EQ(Focused(), stops.first()) << "Tab does not come round to " << Named(stops.first()).toStdString();
      for (QWidget* c : visual) {
        bool reached = stops.contains(c);
        for (const QWidget* option : OptionGroup(c)) reached = reached || stops.contains(option);
        EXPECT_TRUE(reached) << "Tab never reaches " << Named(c).toStdString();
      }
      // Shift+Tab: the same stops backwards.
      for (qsizetype k = 1; k <= stops.size(); ++k) {
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        QWidget* expected = stops[(stops.size() - k) % stops.size()];
        EXPECT_EQ(Focused(), expected)
            << "Shift+Tab " << k << " goes to " << Named(Focused()).toStdString() << ", not " << Named(expected).toStdString();
        if (Focused() != expected) break;
      }
      Key(Qt::Key_Tab);
    }
    if (IsProgressWindow(name)) {  // its Esc is its stop button, tried with the progress windows
      p.windows().unload(name);
      Settle();
      continue;
    }
    Key(Qt::Key_Escape);
    Settle();
    EXPECT_EQ(p.windows().find(name), nullptr) << "Esc on " << Named(Focused()).toStdString() << " leaves it open";
    p.windows().unload(name);
    Settle();
  }
}

// Esc that reaches a window's frame (the frame of a sub-window takes the keys while it holds the
// focus, as after a click on it) closes the window all the same, and the main window stays open.
TEST(Keyboard, EscOnAWindowsFrameClosesTheWindow) {
  Program p;
  for (const char* name : {"ruanjianjs", "cglctu", "hdcad", "zdxxzdy", "form2"}) {
    SCOPED_TRACE(name);
    QWidget* w = p.windows().show(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    w->activateWindow();
    QCoreApplication::processEvents();
    QTest::keyClick(frame, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(p.windows().find(QString::fromLatin1(name)), nullptr);
    EXPECT_TRUE(p.shell.mainWindow().isVisible());
  }
}

// The check windows' list of sections and the settings windows' read-only notes show lines, they do
// not take them: Enter there runs the window's default action and adds no line, Tab goes on to the
// next control.
TEST(Keyboard, EnterInAListOrReadOnlyBoxRunsTheDefaultAction) {
  struct Box {
    const char* window;
    const char* box;
  };
  Program p;
  for (const Box& b : {Box{"form2", "Text1"}, Box{"zj_zhpic", "Text1"}, Box{"zjhdmsj", "Text1"},
                       Box{"zdxxzdy", "Text33"}, Box{"dyzdxxzdy", "Text27"}}) {
    SCOPED_TRACE(b.window);
    QWidget* w = p.windows().show(QString::fromLatin1(b.window));
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    auto* box = w->findChild<QPlainTextEdit*>(QString::fromLatin1(b.box));
    ASSERT_NE(box, nullptr);
    QAbstractButton* action = FindKeyboardButtons(w).action;
    ASSERT_NE(action, nullptr);
    box->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(Focused(), box);
    const QString before = box->toPlainText();
    QSignalSpy clicked(action, &QAbstractButton::clicked);
    Key(Qt::Key_Return);
    Settle();
    EXPECT_EQ(clicked.count(), 1);
    if (p.windows().find(QString::fromLatin1(b.window)) == w) {
      EXPECT_EQ(box->toPlainText(), before);
      if (!box->isReadOnly()) {
        box->setFocus(Qt::MouseFocusReason);
        Key(Qt::Key_Tab);
        EXPECT_NE(Focused(), box);
        EXPECT_TRUE(w->isAncestorOf(Focused()));
        EXPECT_EQ(box->toPlainText(), before);
      }
    }
    p.windows().unload(QString::fromLatin1(b.window));
    Settle();
  }
}

// Controls placed without a layout, grouped into the rows Tab walks and the check windows lay out
// again: a control whose top lies within the upper half of a row's first control joins that row
// (an option button raised a pixel or two beside its label), one lower starts the next; each row
// from the left, whatever the order the controls were made in.
TEST(Keyboard, ControlsWithoutALayoutFormRowsByTheirTops) {
  struct Place {
    const char* name;
    QRect rect;
  };
  struct Case {
    std::initializer_list<Place> places;
    const char* rows;  // rows separated by '|', names in a row by ' '
  };
  const Case cases[] = {
      {{{"b", {100, 10, 50, 20}}, {"a", {0, 12, 50, 20}}}, "a b"},
      {{{"a", {0, 10, 50, 20}}, {"b", {60, 19, 50, 20}}}, "a b"},            // 9 px lower: within the upper half
      {{{"a", {0, 10, 50, 20}}, {"b", {60, 20, 50, 20}}}, "a|b"},            // 10 px lower: the next row
      {{{"c", {0, 40, 50, 20}}, {"b", {60, 8, 50, 24}}, {"a", {0, 10, 50, 20}}}, "a b|c"},  // made out of order
      {{{"a", {0, 0, 50, 1}}, {"b", {60, 0, 50, 1}}, {"c", {0, 1, 50, 1}}}, "a b|c"},       // lines 1 px high
  };
  for (const Case& c : cases) {
    QWidget frame;
    QList<QWidget*> controls;
    for (const Place& p : c.places) {
      auto* w = new QWidget(&frame);
      w->setObjectName(QLatin1String(p.name));
      w->setGeometry(p.rect);
      controls << w;
    }
    QStringList rows;
    for (const QList<QWidget*>& row : ControlRows(controls)) {
      QStringList names;
      for (const QWidget* w : row) names << w->objectName();
      rows << names.join(QLatin1Char(' '));
    }
    EXPECT_EQ(rows.join(QLatin1Char('|')).toStdString(), c.rows);
  }
}

// The drawing dialog: from the source file's box Tab goes on down the window, not to the drawing's
// name at the bottom.
TEST(Keyboard, TabFromTheSourceFileGoesDownTheWindow) {
  Program p;
  QWidget* w = p.windows().show(QStringLiteral("hdcad"));
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  auto* source = w->findChild<QLineEdit*>(QStringLiteral("Text16"));
  auto* drawing = w->findChild<QLineEdit*>(QStringLiteral("Text17"));
  ASSERT_TRUE(source && drawing);
  source->setFocus(Qt::TabFocusReason);
  do {
    Key(Qt::Key_Tab);
  } while (Focused() != source && !qobject_cast<QLineEdit*>(Focused()));
  QWidget* next = Focused();
  EXPECT_NE(next, drawing);
  EXPECT_GT(next->mapTo(w, QPoint(0, 0)).y(), source->mapTo(w, QPoint(0, 0)).y());
  EXPECT_LT(next->mapTo(w, QPoint(0, 0)).y(), drawing->mapTo(w, QPoint(0, 0)).y());
}

// Answers the next file dialog as a user typing a name: the dialog's mode is recorded, the name is
// typed into its name box and accepted; a question the dialog asks then is recorded and refused.
// The script outlives the test's own frame: its timers hold it.
struct DialogScript {
  QString typed;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  bool seen = false;
  bool asked = false;
  int tries = 0;
};

void Step(const std::shared_ptr<DialogScript>& script) {
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
    script->asked = true;
    box->reject();
    return;
  }
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (!dialog) {
    if (!script->seen && ++script->tries < 300) QTimer::singleShot(10, [script] { Step(script); });
    return;
  }
  script->seen = true;
  script->mode = dialog->acceptMode();
  if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(script->typed);
  QTimer::singleShot(50, [script] { Step(script); });  // a question about the name, if one comes
  static_cast<QDialog*>(dialog)->accept();
}

std::shared_ptr<DialogScript> Arm(const QString& typed) {
  auto script = std::make_shared<DialogScript>();
  script->typed = typed;
  QTimer::singleShot(0, [script] { Step(script); });
  return script;
}

TEST(SaveDialog, AcceptsANewNameAndAsksNothingAboutAnOldOne) {
  TempDir dir;
  for (const bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "an existing file" : "a new name");
    const QString path = dir.path(QStringLiteral("新图.dxf"));
    if (exists) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto script = Arm(path);
    const QString chosen = AskSaveFileName(nullptr, QStringLiteral("保存"), QStringLiteral("dxf files(*.dxf)|*.dxf"));
    EXPECT_TRUE(script->seen);
    EXPECT_FALSE(script->asked);
    EXPECT_EQ(chosen, path);
  }
}

// The browse buttons that name an output: each opens a save dialog, and a name that does not exist
// yet lands in its box.
TEST(SaveDialog, OutputBrowseButtonsTakeANewName) {
  struct Output {
    const char* window;
    const char* button;
    const char* box;
    std::function<void(QWidget*)> prepare;
  };
  const auto check = [](const char* name) {
    return [name](QWidget* w) {
      if (auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(name))) b->setChecked(true);
    };
  };
  const Output outputs[] = {
      {"zdcad", "Command3", "Text16", {}},
      {"dyzdcad", "Command4", nullptr, {}},
      {"RTKgsybc", "Command2", "Text2", check("Option16")},
      {"hd92", "Command6", "Text19", check("Check1")},
      {"gstyzs", "Command2", "Text4", {}},
      {"jiaodudanwei", "Command4", "Text6", {}},
      {"RTKhebingshuju", "Command3", "Text4", {}},
      {"xlzhfp", "Command2", "Text4", {}},
  };
  Program p;
  for (const Output& o : outputs) {
    SCOPED_TRACE(o.window);
    QWidget* w = p.windows().show(QString::fromLatin1(o.window));
    ASSERT_NE(w, nullptr);
    if (o.prepare) o.prepare(w);
    auto* button = w->findChild<QAbstractButton*>(QString::fromLatin1(o.button));
    ASSERT_NE(button, nullptr);
    const QString path = p.dir.path(QStringLiteral("新成果_%1.dat").arg(QString::fromLatin1(o.window)));
    const auto script = Arm(path);
    button->click();
    Settle();
    EXPECT_TRUE(script->seen);
    if (!script->seen) continue;
    EXPECT_EQ(script->mode, QFileDialog::AcceptSave);
    EXPECT_FALSE(script->asked);
    if (o.box) {
      EXPECT_EQ(w->findChild<QLineEdit*>(QString::fromLatin1(o.box))->text(), path);
    }
    p.windows().unload(QString::fromLatin1(o.window));
    Settle();
  }
}

}  // namespace
}  // namespace velmora
