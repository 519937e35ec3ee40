#pragma once
// The Ui port on real windows: QMessageBox with standard buttons, and progress windows.
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/replace_question.h"
#include "platform/ui_port.h"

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

 private:
  ProgressWindow* window(const QString& name);
  QPointer<QWidget> parent_;
  ProgressFactory factory_;
  QHash<QString, ProgressWindow*> fallback_;
  QObject* inputFilter_ = nullptr;  // while a progress window is open
};

}  // namespace velmora
