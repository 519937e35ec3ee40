#pragma once
// What workers need of the screen. Workers never touch a widget: message boxes and progress windows
// go through this interface, so every worker runs in a test with scripted answers (ScriptedUi) and in
// the program with real windows (QtUi).
#include <QString>

namespace velmora {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// The title of a message box shown without a title of its own.
inline QString DefaultMessageTitle() { return QStringLiteral("Velmora"); }

class Ui {
 public:
  virtual ~Ui() = default;

  // Shows a modal message box and returns the button pressed. An empty title gives the default title.
  virtual Answer message(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                         const QString& title = QString()) = 0;

  // Progress windows are named after their window ("hdjd", "zdjd", "hdjsjd"). open shows the window
  // with the range 0..maximum, update moves its bar (and sets its label when one is given), close
  // unloads it.
  virtual void progressOpen(const QString& window, int maximum) = 0;
  virtual void progressUpdate(const QString& window, int value, const QString& label = QString()) = 0;
  virtual void progressClose(const QString& window) = 0;
  // The heading above the current item ("横断桩号") and a line in the window's status bar, where the
  // window has them; windows without one ignore it.
  virtual void progressHeading(const QString& window, const QString& text) {}
  virtual void progressStatus(const QString& window, const QString& text) {}
  // True once the user has pressed the window's stop or cancel button since it was opened. A run asks
  // between items and then ends with its files closed and no result file written, and says so with
  // RunStoppedMessage (in its one message and its window's status bar).
  virtual bool progressStopped(const QString& window) { return false; }
};

// How a run that shows a progress window ended: its outputs written, nothing written (refused, failed,
// or nothing to do; its message said why), or stopped by the user between items (nothing written).
enum class RunEnd { Written, NotWritten, Stopped };

// The one message (and status-bar line) of a run the user stopped from its progress window: every
// output of the run is left unwritten, earlier files of those names as they were.
inline QString RunStoppedMessage() { return QStringLiteral("已停止，没有写入任何文件。"); }

// A Ui that shows nothing and answers every box with OK: for readers whose notices a caller makes
// again itself where its layout makes them.
class QuietUi : public Ui {
 public:
  Answer message(const QString&, Buttons, Icon, const QString&) override { return Answer::Ok; }
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}
};

}  // namespace velmora
