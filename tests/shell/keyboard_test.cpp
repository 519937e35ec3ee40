// Every window driven from the keyboard: Enter runs the default action (the step button while a
// check runs), Esc closes the window as its exit does, Tab walks the controls in the order they are
// seen and passes read-only result boxes by. And the browse buttons that name an output open a save
// dialog that takes a name that does not exist yet.
#include "app/app_state.h"
#include "app/window_list.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/keyboard.h"
#include "settle.h"
#include "shell/settings_reset.h"
#include "shell/ui/shell.h"
#include "shell/ui/window_registry.h"
#include "support/escaping_ui.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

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
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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
    Settle();
  }
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  AppShell shell{state, ui, [] {}};
  WindowRegistry& windows() { return shell.windows(); }
};

void Press(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

// The widget Tab moves to from w: the next in the focus chain that Tab can reach.
QWidget* TabFrom(QWidget* w) {
  QWidget* n = w->nextInFocusChain();
  while (n != w && !((n->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && n->isVisibleTo(w->window()) &&
                     n->isEnabled() && n->window() == w->window() && !n->focusProxy())) {
    n = n->nextInFocusChain();
  }
  return n;
}

QString Bare(const QAbstractButton* b) { return b ? b->text().simplified().remove(QLatin1Char(' ')) : QString(); }

bool IsProgressWindow(const QString& name) {
  return name == u"hdjd" || name == u"zdjd" || name == u"hdjsjd";
}

// The buttons Enter and Esc run in every window that has them, by the caption the user sees.
struct Keys {
  const char* window;
  const char16_t* enter;  // nullptr: no default action
  const char16_t* exit;   // nullptr: Esc closes the window itself
};
constexpr Keys kKeys[] = {
    {"form2", u"确定", u"退出"},          {"zj_zhpic", u"确定", u"退出"},       {"zjhdmsj", u"确认参数", u"退出"},
    {"RTKsjcheck", u"参数确定", u"退出"}, {"jisuan", u"确定", u"退出"},         {"gaochazg", u"确定", u"取消"},
    {"hd92", u"计算", u"退出"},           {"ijisuan", u"计算", u"退出"},        {"gstyzfs", u"", u"退出"},
    {"gstyzs", u"确定", u"退出"},         {"gstyfs", u"确定", u"取消"},         {"hdddjs", u"确定", u"取消"},
    {"jiaodudanwei", u"确定", u"退出"},   {"hdcad", u"确定", u"退出"},          {"bjwjm", u"确定", u"取消"},
    {"zdcad", u"确定", u"退出"},          {"dyzdcad", u"确定", u"退出"},        {"dhdcad", u"确定", u"退出"},
    {"gzhdcad", u"确定", u"退出"},        {"dhdxx", u"确定", u"退出"},          {"RTKgsybc", u"确定", u"退出"},
    {"Rtkybc", u"确定计算", u"退出"},     {"gswqz", u"确定", u"退出"},          {"RTKhebingshuju", u"确定", u"取消"},
    {"fansuanangle", u"确定", u"退出"},   {"TUzdline", u"确定", u"退出"},       {"zbxzh", u"开始转换", u"取消"},
    {"ssygs", u"确定", u"退出"},          {"zh", u"确定", u"取消"},             {"yszy", u"确定", u"取消"},
    {"hbhdm", u"确定", u"取消"},          {"hdgczj", u"确定", u"取消"},         {"xlzhfp", u"确定", u"退出"},
    {"duoduanmianhb", u"确定", u"退出"},  {"tq_dy1", u"保存", u"退出"},         {"tq_dy3", u"保存", u"退出"},
    {"zdxxzdy", u"保存修改", u"退出"},    {"dyzdxxzdy", u"保存", u"退出"},      {"dhdxxzdy", u"保存", u"退出"},
    {"guanyu", nullptr, u"关闭"},
};

// Enter and Esc find the same kind of button in every kind of window: the computation of a
// calculator, the 确 定 of a tool, the save of a settings dialog; the exit or cancel.
TEST(Keyboard, EnterAndEscFindTheWindowsButtons) {
  Program p;
  for (const Keys& k : kKeys) {
    const QString name = QString::fromLatin1(k.window);
    SCOPED_TRACE(k.window);
    QWidget* w = p.windows().show(name);
    ASSERT_NE(w, nullptr);
    const KeyboardButtons b = FindKeyboardButtons(w);
    if (k.enter == nullptr) {
      EXPECT_EQ(b.action, nullptr);
    } else if (*k.enter == u'\0') {
      ASSERT_NE(b.action, nullptr);  // a button without a caption, marked as the default
      EXPECT_TRUE(static_cast<QPushButton*>(b.action)->isDefault());
    } else {
      EXPECT_EQ(Bare(b.action), QString::fromUtf16(k.enter));
    }
    EXPECT_EQ(Bare(b.exit), QString::fromUtf16(k.exit));
    p.windows().unload(name);
    Settle();
  }
}

// Esc closes every window but a progress window (whose Esc is its stop button), as its exit does.
TEST(Keyboard, EscClosesEveryWindow) {
  Program p;
  QStringList names = p.windows().registeredNames();
  names.sort();
  for (const QString& name : names) {
    if (IsProgressWindow(name)) continue;
    SCOPED_TRACE(name.toStdString());
    QWidget* w = p.windows().show(name);
    ASSERT_NE(w, nullptr);
    QWidget* target = w->focusWidget() ? w->focusWidget() : w;
    Press(target, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(p.windows().find(name), nullptr);
    p.windows().unload(name);
    Settle();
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

// Tab walks every window top to bottom and left to right: it never goes back up to a control on
// the left, and never stops in a read-only box.
TEST(Keyboard, TabFollowsWhatTheEyeSees) {
  Program p;
  QStringList names = p.windows().registeredNames();
  names.sort();
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QWidget* w = p.windows().show(name);
    ASSERT_NE(w, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<QWidget*> order = VisualFocusOrder(w);
    QList<QWidget*> reachable;
    for (QWidget* c : order) {
      if (c->isVisibleTo(w) && c->isEnabled()) reachable << c;
    }
    for (qsizetype i = 1; i < reachable.size(); ++i) {
      QWidget* from = reachable[i - 1];
      QWidget* to = reachable[i];
      EXPECT_EQ(TabFrom(from), to) << from->objectName().toStdString() << " -> " << to->objectName().toStdString();
      const QRect a(from->mapTo(w, QPoint(0, 0)), from->size());
      const QRect b(to->mapTo(w, QPoint(0, 0)), to->size());
      EXPECT_FALSE(b.bottom() < a.top() && b.right() < a.left())
          << "Tab goes back up and left from " << from->objectName().toStdString() << " to "
          << to->objectName().toStdString();
    }
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
      if (e->isReadOnly()) {
        EXPECT_FALSE(order.contains(e)) << e->objectName().toStdString();
      }
    }
    p.windows().unload(name);
    Settle();
  }
}

// The drawing dialog: from the source file's box Tab goes on down the window, not to the drawing's
// name at the bottom.
TEST(Keyboard, TabFromTheSourceFileGoesDownTheWindow) {
  Program p;
  QWidget* w = p.windows().show(QStringLiteral("hdcad"));
  ASSERT_NE(w, nullptr);
  auto* source = w->findChild<QLineEdit*>(QStringLiteral("Text16"));
  auto* drawing = w->findChild<QLineEdit*>(QStringLiteral("Text17"));
  ASSERT_TRUE(source && drawing);
  QWidget* next = TabFrom(source);
  while (next != source && !qobject_cast<QLineEdit*>(next)) next = TabFrom(next);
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
