#pragma once
// The Ui port on real windows: QMessageBox with standard buttons, and progress windows.
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/progress_rate.h"
#include "platform/replace_question.h"
#include "platform/ui_port.h"
#include <optional>

class QWidget;

namespace velmora {

// A progress window the program shows while a run works (the shell provides hdjd, zdjd, hdjsjd).
class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;
  virtual void setRange(int maximum) = 0;
  virtual void setValue(int value, const QString& label) = 0;
  virtual void showWindow() = 0;
  virtual void closeWindow() = 0;
  virtual void setHeading(const QString& text) {}
  virtual void setStatus(const QString& text) {}
  // The widget the user sees (null when there is none), and whether the user closed it with its own
  // button while it was open.
  virtual QWidget* widget() const { return nullptr; }
  virtual bool stopped() const { return false; }
};

// Progress reaches the window at most every kProgressInterval (ProgressRate), and the window's events
// are let through then, not for every item: a run's updates in between are held, the latest of each
// (bar, label, heading, status) shown with the next that goes through, before a message box and at
// the close. A status or heading given right after an update that went through goes through with it,
// so the lines of one item are shown together.
class QtUi : public Ui, public SafeAnswerUi {
 public:
  explicit QtUi(QWidget* parent = nullptr);
  ~QtUi() override;

  Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
  Answer ask(const QString& text, Buttons buttons, Icon icon, const QString& title, Answer safe) override;
  void progressOpen(const QString& window, int maximum) override;
  void progressUpdate(const QString& window, int value, const QString& label) override;
  void progressClose(const QString& window) override;
  void progressHeading(const QString& window, const QString& text) override;
  void progressStatus(const QString& window, const QString& text) override;
  bool progressStopped(const QString& window) override;

  // Supplies the progress window of a name; without one a plain progress dialog is shown.
  using ProgressFactory = std::function<ProgressWindow*(const QString& window)>;
  void setProgressFactory(ProgressFactory factory) { factory_ = std::move(factory); }
  void setParent(QWidget* parent);
  // The clock the progress rate reads (tests); empty: the steady clock.
  void setProgressClock(ProgressRate::Clock clock) { rate_ = ProgressRate(std::move(clock)); }

 private:
  // What a run gave its progress window since it was last shown.
  struct Held {
    QString window;
    std::optional<int> value;
    QString label;  // null: the label stays
    std::optional<QString> heading, status;
  };
  // A message box; with a safe answer, that answer is its Enter and its Esc.
  Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title, std::optional<Answer> safe);
  ProgressWindow* window(const QString& name);
  Held& hold(const QString& name);
  void showHeld();
  ProgressRate rate_;
  Held held_;
  bool lastShown_ = true;  // the last update went through
  QPointer<QWidget> parent_;
  ProgressFactory factory_;
  QHash<QString, ProgressWindow*> fallback_;
  QObject* inputFilter_ = nullptr;  // while a progress window is open
};

}  // namespace velmora
