// One tool run through its window in the running program, as a user runs it, timed from the press
// of OK to the end message shown: the program as main() makes it (every window registered, the main
// window shown), the window opened by its menu item, its boxes filled, OK pressed. scripts/speed.py
// starts it once per measured run on the offscreen platform, with the settings folder (SURVTOOL_DIR)
// its own, so that the window loads the settings it wrote the first time.
//
//   velmora_window ITEM END [SETTING ...]
//
// ITEM is the object name of the menu item that opens the window (the one its registration names:
// the window the item brings to the front is the one run). A SETTING
// is NAME=TEXT for a text box (its text) or a list (its text), NAME=1 or NAME=0 for an option or a
// switch (clicked when it is not so already, as a user clicks it), NAME=PATH for a button that opens
// a file dialog (a browse button: clicked, and the dialog answered with PATH, as a user picks the
// file there); they are applied in their order.
// Every message box the program shows is printed on the error stream and answered as a user running
// the tool answers it to go on: 是 where there is one (the question before files are replaced), 否
// where 是 is the box's safe answer (the drawings' "建议另起保存文件名", whose 否 replaces the files),
// otherwise its default button. OK ("确定") is pressed, as the mouse presses it, until a message box holding END
// is shown (a first OK that only reminds, as the drawing's does, is pressed again; at most three
// presses, none after a critical message); then the process
// prints
//   window run: WALL ms, processor CPU ms, N boxes shown BOXES ms
// (from the last press to that box shown on the screen; processor time of every thread of the
// process; the message boxes the run showed before the end message, questions and notes, and the
// time they were on the screen, laid out, painted and answered at once) and "peak memory: N MB",
// and ends. The status is 1 when the end message never came or a critical message was shown, 2 on
// a usage or window error.
//
// To profile that span alone: with VELMORA_PERF_CONTROL naming perf's control FIFO (perf record
// --control fifo:CTL), the driver writes "disable" to it as it starts, "enable" at the last press of
// OK and "disable" when the end message is shown, so that the record holds what the window's run
// costs and nothing of the program's start. (perf record -D -1 keeps the record off from the start,
// and with it the mappings of the libraries: their samples then have no names.)
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/start.h"
#include "peak_memory.h"
#include "processor_time.h"

namespace {

// perf's control FIFO (VELMORA_PERF_CONTROL), or null.
std::FILE* PerfControl() {
  static std::FILE* const control = [] {
    const char* path = std::getenv("VELMORA_PERF_CONTROL");
    return path != nullptr && *path != '\0' ? std::fopen(path, "w") : nullptr;
  }();
  return control;
}

void TellPerf(const char* command) {
  if (std::FILE* control = PerfControl()) {
    std::fprintf(control, "%s\n", command);
    std::fflush(control);
  }
}

void Print(const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }

// Answers every message box the program shows and notes when the end message appears.
class MessageWatch : public QObject {
 public:
  explicit MessageWatch(QString end) : end_(std::move(end)) {}

  void pressed() {
    TellPerf("enable");
    clock_.start();
    cpu_ = velmora::bench::ProcessorMs();
    boxes_ = 0;
    boxesMs_ = 0;
    asked_ = nullptr;
  }
  // The file the next file dialog shown is answered with.
  void choose(const QString& file) { chosen_ = file; }
  bool ended() const { return ended_; }
  bool critical() const { return critical_; }
  double wallMs() const { return wallMs_; }
  // The message boxes shown between the last press of OK and the end message, and the time they
  // were on the screen (their layout and painting, and the answer).
  int boxes() const { return boxes_; }
  double boxesMs() const { return boxesMs_; }
  double cpuMs() const { return cpuMs_; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Hide && !ended_ && clock_.isValid() && object == asked_) {
      // A box before the end message answered: the time it was on the screen.
      boxesMs_ += static_cast<double>(clock_.nsecsElapsed()) / 1e6 - askedAtMs_;
      asked_ = nullptr;
    }
    if (event->type() != QEvent::Show) return false;
    if (auto* dialog = qobject_cast<QFileDialog*>(object); dialog != nullptr && !chosen_.isEmpty()) {
      QTimer::singleShot(0, dialog, [dialog, file = std::exchange(chosen_, QString())] {
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();  // the file dialog's own, through the public slot
      });
      return false;
    }
    auto* box = qobject_cast<QMessageBox*>(object);
    if (box == nullptr) return false;
    if (!ended_ && clock_.isValid() && box->text().contains(end_)) {
      wallMs_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
      cpuMs_ = velmora::bench::ProcessorMs() - cpu_;
      TellPerf("disable");
      ended_ = true;
    } else if (!ended_ && clock_.isValid()) {
      // A question or a note during the run: laid out, painted and answered at once (the show
      // event comes to this filter before the box lays itself out).
      asked_ = box;
      askedAtMs_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
      ++boxes_;
    }
    // A refusal or a failure; a question before files are replaced may carry the same icon.
    if (box->icon() == QMessageBox::Critical && box->button(QMessageBox::Yes) == nullptr) critical_ = true;
    Print(QStringLiteral("message (%1): %2").arg(box->windowTitle(), box->text()));
    // A question goes on with the run: 是, or 否 where 是 is the box's safe answer (its escape
    // button: the drawings' "建议另起保存文件名", whose 否 replaces the files).
    QAbstractButton* answer = box->button(QMessageBox::Yes);
    if (answer != nullptr && answer == box->escapeButton()) answer = box->button(QMessageBox::No);
    // 确定 goes on where a question offers it beside 取消, its safe default (a section outside its slot).
    if (answer == nullptr) answer = box->button(QMessageBox::Ok);
    if (answer == nullptr) answer = box->defaultButton();
    if (answer == nullptr && !box->buttons().isEmpty()) answer = box->buttons().first();
    if (answer != nullptr) QTimer::singleShot(0, answer, &QAbstractButton::click);
    return false;
  }

 private:
  QString end_;
  QString chosen_;
  QElapsedTimer clock_;
  double cpu_ = 0;
  bool ended_ = false;
  bool critical_ = false;
  double wallMs_ = 0;
  double cpuMs_ = 0;
  QObject* asked_ = nullptr;
  double askedAtMs_ = 0;
  int boxes_ = 0;
  double boxesMs_ = 0;
};

// The window the last opening brought to the front: the work area's active window, or an
// independent one.
QWidget* OpenedWindow() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* area = top->findChild<QMdiArea*>()) {
      if (QMdiSubWindow* sub = area->activeSubWindow()) return sub->widget();
    }
  }
  QWidget* active = QApplication::activeWindow();
  return active && active->findChild<QPushButton*>() ? active : nullptr;
}

QAction* FindAction(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* a = top->findChild<QAction*>(name)) return a;
  }
  return nullptr;
}

// False (and said why) for a setting that names no control of the window or a value it cannot take.
bool Apply(QWidget* window, const QString& setting, MessageWatch& watch) {
  const qsizetype eq = setting.indexOf(u'=');
  const QString name = setting.left(eq);
  const QString value = eq < 0 ? QString() : setting.mid(eq + 1);
  QWidget* control = eq <= 0 ? nullptr : window->findChild<QWidget*>(name);
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    box->setText(value);
  } else if (auto* list = qobject_cast<QComboBox*>(control)) {
    list->setCurrentText(value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control); button && (value == u"1" || value == u"0")) {
    if (button->isChecked() != (value == u"1")) button->click();
  } else if (auto* browse = qobject_cast<QPushButton*>(control); browse && !browse->isCheckable() && !value.isEmpty()) {
    watch.choose(value);
    browse->click();
  } else {
    Print(QStringLiteral("no control to take ") + setting);
    return false;
  }
  return true;
}

QPushButton* OkButton(QWidget* window) {
  QPushButton* found = nullptr;
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (b->text().remove(u' ') == u"确定") {
      if (found) return nullptr;  // which one is meant is not clear
      found = b;
    }
  }
  return found;
}

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A press of `button` as the mouse makes it, through the application's delivery of events: what a
// run throws there (memory that ran out) meets the program's own catch, as a user's click does.
void Press(QPushButton* button) {
  const QPointF at = QRectF(button->rect()).center();
  const QPointF global = button->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(button, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(button, &release);
}

// The menu item, the window, its settings, OK: the status of the run.
int Drive(const QStringList& args, MessageWatch& watch) {
  QApplication& app = *qApp;
  int status = 0;
  QTimer::singleShot(0, &app, [&] {
    const auto fail = [&](int code, const QString& why) {
      Print(why);
      status = code;
      QApplication::quit();
    };
    Settle();
    QAction* item = FindAction(args[1]);
    if (item == nullptr || !item->isEnabled()) return fail(2, QStringLiteral("no menu item ") + args[1]);
    item->trigger();
    Settle();
    QPointer<QWidget> window = OpenedWindow();
    if (window.isNull()) return fail(2, QStringLiteral("no window opened by ") + args[1]);
    const QString name = window->objectName();
    for (qsizetype i = 3; i < args.size(); ++i) {
      if (!Apply(window, args[i], watch)) return fail(2, QStringLiteral("window ") + name);
    }
    QPointer<QPushButton> ok = OkButton(window);
    if (ok.isNull()) return fail(2, QStringLiteral("no single OK button in ") + name);
    Settle();
    // A critical box (a refusal, memory that ran out) ends the pressing: the run is over.
    for (int press = 0; press < 3 && !watch.ended() && !watch.critical() && !ok.isNull() && ok->isEnabled(); ++press) {
      watch.pressed();
      Press(ok);
    }
    if (!watch.ended()) return fail(1, QStringLiteral("no end message holding ") + args[2]);
    std::printf("window run: %.3f ms, processor %.3f ms, %d boxes shown %.3f ms\n", watch.wallMs(), watch.cpuMs(),
                watch.boxes(), watch.boxesMs());
    std::fflush(stdout);
    if (watch.critical()) status = 1;
    QApplication::quit();
  });
  QApplication::exec();
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  TellPerf("disable");
  std::unique_ptr<MessageWatch> watch;
  QStringList args;
  // The start as main() makes it; the watch answers the message boxes of the start too (a limit on
  // processes that leaves no thread to paint with).
  velmora::StartSteps steps;
  steps.applicationMade = [&](QApplication& app) {
    args = QApplication::arguments();
    watch = std::make_unique<MessageWatch>(args.value(2));
    app.installEventFilter(watch.get());
  };
  steps.run = [&] {
    if (args.size() < 3) {
      Print(QStringLiteral("usage: velmora_window ITEM END [NAME=VALUE ...]"));
      return 2;
    }
    return Drive(args, *watch);
  };
  const int status = velmora::RunProgram(argc, argv, steps);
  if (status == 0 || status == 1) Print(QStringLiteral("peak memory: %1 MB").arg(velmora::bench::PeakRssMB(), 0, 'f', 1));
  return status;
}
