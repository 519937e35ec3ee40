#include "platform/ui/qt_ui.h"

#include "platform/text_util.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>

#include <utility>

namespace velmora {
namespace {

class DialogProgress : public ProgressWindow {
 public:
  DialogProgress(const QString& name, QWidget* parent) : dialog_(new QProgressDialog(parent)) {
    dialog_->setObjectName(name);
    dialog_->setCancelButton(nullptr);
    dialog_->setMinimumDuration(0);
    dialog_->setWindowTitle(DefaultMessageTitle());
  }
  ~DialogProgress() override { delete dialog_; }
  void setRange(int maximum) override { dialog_->setRange(0, maximum); }
  void setValue(int value, const QString& label) override {
    if (!label.isNull()) dialog_->setLabelText(label);
    dialog_->setValue(value);
  }
  void showWindow() override { dialog_->show(); }
  void closeWindow() override { dialog_->hide(); }
  QWidget* widget() const override { return dialog_.data(); }

 private:
  QPointer<QProgressDialog> dialog_;
};

// While a run works, the user's input reaches its progress window only: the window's stop button can
// end the run, and nothing else can start a second run or close a window the run still uses. Events
// to window-system objects pass, since they are handed on to the widgets this filter sees.
class ProgressWindowInputOnly : public QObject {
 public:
  explicit ProgressWindowInputOnly(QWidget* window) : window_(window) {}
  void setWindow(QWidget* window) { window_ = window; }
  QWidget* window() const { return window_.data(); }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Shortcut:
        return true;
      case QEvent::Close:
        if (!event->spontaneous()) return false;
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        break;
      default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(target);
    if (widget == nullptr) return false;
    return !(window_ && (widget == window_ || window_->isAncestorOf(widget)));
  }

 private:
  QPointer<QWidget> window_;
};

QMessageBox::StandardButtons ToQt(Buttons b) {
  switch (b) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(Icon i) {
  switch (i) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

Answer FromQt(int b, Buttons set) {
  switch (b) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: break;
  }
  // Closed without a button: the answer the box's escape would give.
  return EscapeAnswer(set);
}

QMessageBox::StandardButton ToQt(Answer a) {
  switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Ignore: return QMessageBox::Ignore;
  }
  return QMessageBox::NoButton;
}

}  // namespace

QtUi::QtUi(QWidget* parent) : parent_(parent) {}

QtUi::~QtUi() {
  delete inputFilter_;
  qDeleteAll(fallback_);
}

void QtUi::setParent(QWidget* parent) { parent_ = parent; }

Answer QtUi::message(const QString& text, Buttons buttons, Icon icon, const QString& title) {
  return show(text, buttons, icon, title, std::nullopt);
}

Answer QtUi::ask(const QString& text, Buttons buttons, Icon icon, const QString& title, Answer safe) {
  return show(text, buttons, icon, title, safe);
}

Answer QtUi::show(const QString& text, Buttons buttons, Icon icon, const QString& title, std::optional<Answer> safe) {
  showHeld();  // the progress window shows where the run stands beside the box
  // Messages break their lines with a carriage return, which a label does not show as a line break.
  QString shown = ShortMessageLines(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // The window the user was in when the box came: a window that stands outside the main window
  // (gaochazg, the settings reset) is the box's parent, so that the box stands over it, and it is
  // brought back to the front with its focus where it was once the box is answered; the window
  // manager would otherwise give the front and the focus to the main window, the box's parent.
  const auto* filterNow = static_cast<ProgressWindowInputOnly*>(inputFilter_);
  QWidget* active = QApplication::activeWindow();
  const bool outside = active != nullptr && active != parent_.data() && active->isWindow() &&
                       active->parentWidget() == nullptr && !qobject_cast<QMessageBox*>(active) &&
                       (filterNow == nullptr || filterNow->window() != active);
  const QPointer<QWidget> raiser = outside ? active : parent_.data();
  const QPointer<QWidget> focus = QApplication::focusWidget();
  QMessageBox box(ToQt(icon), title.isEmpty() ? DefaultMessageTitle() : title, shown, ToQt(buttons),
                  outside ? active : parent_.data());
  // A question with a safe answer has it as its escape and as the button Enter presses: Qt would
  // otherwise make the first button (是, 确定) the default.
  if (QAbstractButton* button = safe ? box.button(ToQt(*safe)) : nullptr) {
    box.setEscapeButton(button);
    box.setDefaultButton(ToQt(*safe));
  }
  // A box the run shows while its progress window is open takes the user's input in its stead: its
  // buttons and keys must answer it.
  auto* filter = static_cast<ProgressWindowInputOnly*>(inputFilter_);
  const QPointer<QWidget> progress = filter ? filter->window() : nullptr;
  if (filter) filter->setWindow(&box);
  const int pressed = box.exec();
  if (filter && inputFilter_ == filter) filter->setWindow(progress.data());
  if (raiser && raiser->isVisible()) {
    raiser->raise();
    raiser->activateWindow();
    if (focus && focus->window() == raiser) focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  return box.clickedButton() == nullptr ? safe.value_or(EscapeAnswer(buttons)) : FromQt(pressed, buttons);
}

ProgressWindow* QtUi::window(const QString& name) {
  if (factory_) {
    if (ProgressWindow* w = factory_(name)) return w;
  }
  auto it = fallback_.find(name);
  if (it == fallback_.end()) it = fallback_.insert(name, new DialogProgress(name, parent_.data()));
  return it.value();
}

QtUi::Held& QtUi::hold(const QString& name) {
  if (held_.window != name) {
    showHeld();
    held_.window = name;
  }
  return held_;
}

void QtUi::showHeld() {
  if (held_.window.isNull()) return;
  Held h = std::exchange(held_, Held{});
  ProgressWindow* w = window(h.window);
  if (h.heading) w->setHeading(*h.heading);
  if (h.value) w->setValue(*h.value, h.label);
  if (h.status) w->setStatus(*h.status);
}

void QtUi::progressOpen(const QString& name, int maximum) {
  if (held_.window == name) held_ = Held{};
  rate_.restart();
  lastShown_ = true;
  ProgressWindow* w = window(name);
  w->setRange(maximum);
  w->setValue(0, QString());
  w->showWindow();
  if (inputFilter_ == nullptr) {
    inputFilter_ = new ProgressWindowInputOnly(w->widget());
    qApp->installEventFilter(inputFilter_);
  } else {
    static_cast<ProgressWindowInputOnly*>(inputFilter_)->setWindow(w->widget());
  }
}

void QtUi::progressUpdate(const QString& name, int value, const QString& label) {
  Held& h = hold(name);
  h.value = value;
  if (!label.isNull()) h.label = label;
  lastShown_ = rate_.due();
  if (!lastShown_) return;
  showHeld();
  // With a progress window open the user's input is let through to it alone (see the filter).
  QApplication::processEvents(inputFilter_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void QtUi::progressClose(const QString& name) {
  showHeld();
  delete inputFilter_;
  inputFilter_ = nullptr;
  window(name)->closeWindow();
}

bool QtUi::progressStopped(const QString& name) { return window(name)->stopped(); }

void QtUi::progressHeading(const QString& name, const QString& text) {
  hold(name).heading = text;
  if (lastShown_) showHeld();
}

void QtUi::progressStatus(const QString& name, const QString& text) {
  hold(name).status = text;
  if (lastShown_) showHeld();
}

}  // namespace velmora
