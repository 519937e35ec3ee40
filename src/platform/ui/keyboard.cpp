#include "platform/ui/keyboard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace velmora {
namespace {

// A caption as the keys compare it: without blanks and without the accelerator's '&'.
QString Bare(const QString& caption) {
  QString bare;
  for (const QChar c : caption) {
    if (!c.isSpace() && c != QLatin1Char('&')) bare += c;
  }
  return bare;
}

// In the order of preference: a window with both runs the first.
const char16_t* const kActionCaptions[] = {u"计算", u"确定", u"确定计算", u"开始转换", u"参数确定",
                                           u"确认参数", u"保存", u"保存修改"};
const char16_t* const kStepCaptions[] = {u"下一个", u"下个断面", u"下一个断面"};
const char16_t* const kExitCaptions[] = {u"退出", u"取消", u"关闭", u"停止"};

template <std::size_t N>
QAbstractButton* FirstWithCaption(const QList<QPushButton*>& buttons, const char16_t* const (&captions)[N]) {
  for (const char16_t* caption : captions) {
    for (QPushButton* b : buttons) {
      if (Bare(b->text()) == QStringView(caption)) return b;
    }
  }
  return nullptr;
}

bool Usable(const QAbstractButton* b) { return b != nullptr && b->isEnabled() && b->isVisibleTo(b->window()); }

bool IsReadOnlyBox(const QWidget* w) {
  // A choice box's line is read-only where only its list may be chosen from; the box is still a
  // control Tab must reach (a focus policy set on the line passes to the box, its focus proxy).
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly() && !qobject_cast<const QComboBox*>(e->parentWidget());
  if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->isReadOnly();
  if (const auto* t = qobject_cast<const QTextEdit*>(w)) return t->isReadOnly();
  if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->isReadOnly();
  return false;
}

class FocusOrder {
 public:
  explicit FocusOrder(QWidget* window) : window_(window) {}
  QList<QWidget*> take() {
    seen_.insert(window_);
    descend(window_);
    return std::move(order_);
  }

 private:
  void visit(QWidget* w) {
    if (w == nullptr || w->isWindow() || seen_.contains(w)) return;
    seen_.insert(w);
    const bool focusable = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !IsReadOnlyBox(w);
    if (focusable) order_ << w;
    // A control's own children (a combo box's line, a scroll area's bars) are its business; a
    // checkable group still holds the controls of its frame, a scroll area the controls it scrolls.
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
      visit(scroll->widget());
      return;
    }
    if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !qobject_cast<QGroupBox*>(w)) return;
    descend(w);
  }

  void descend(QWidget* w) {
    if (w->layout()) layout(w->layout());
    // Controls placed without a layout: by rows from the top, each row from the left.
    QList<QWidget*> rest;
    for (QObject* o : w->children()) {
      auto* c = qobject_cast<QWidget*>(o);
      if (c && !c->isWindow() && !seen_.contains(c)) rest << c;
    }
    for (const QList<QWidget*>& row : ControlRows(std::move(rest))) {
      for (QWidget* c : row) visit(c);
    }
  }

  void item(QLayoutItem* it) {
    if (it == nullptr) return;
    if (it->widget()) {
      visit(it->widget());
    } else if (it->layout()) {
      layout(it->layout());
    }
  }

  void layout(QLayout* l) {
    QList<std::pair<std::pair<int, int>, QLayoutItem*>> cells;
    for (int i = 0; i < l->count(); ++i) {
      int row = i;
      int column = 0;
      if (auto* grid = qobject_cast<QGridLayout*>(l)) {
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
      } else if (auto* form = qobject_cast<QFormLayout*>(l)) {
        QFormLayout::ItemRole role{};
        form->getItemPosition(i, &row, &role);
        column = role == QFormLayout::FieldRole ? 1 : 0;
      } else if (auto* box = qobject_cast<QBoxLayout*>(l)) {
        const QBoxLayout::Direction d = box->direction();
        if (d == QBoxLayout::RightToLeft || d == QBoxLayout::BottomToTop) row = l->count() - 1 - i;
      }
      cells.append({{row, column}, l->itemAt(i)});
    }
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& cell : cells) item(cell.second);
  }

  QWidget* window_;
  QSet<QWidget*> seen_;
  QList<QWidget*> order_;
};

bool IsMultiLineBox(const QWidget* w) { return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w); }

// The window's keys, seen by the window itself, by its multi-line boxes (which would take Enter as a
// new line) and by the frame of a sub-window (which holds the focus once its window is clicked on
// its border, and would pass Esc on to the main window).
class KeyboardDriver : public QObject {
 public:
  KeyboardDriver(QWidget* window, std::function<void()> close) : QObject(window), window_(window), close_(std::move(close)) {}
  void watch(QObject* o) {
    watched_ << o;
    o->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched_.contains(watched)) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (modifiers != Qt::NoModifier) return false;
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        // Enter on a button runs that button, as a click would; anywhere else the default action.
        auto* focused = qobject_cast<QPushButton*>(window_->focusWidget());
        QAbstractButton* target = Usable(focused) ? focused : EnterButton(window_);
        if (target) target->click();
        return true;
      }
      case Qt::Key_Escape: {
        QAbstractButton* exit = FindKeyboardButtons(window_).exit;
        if (Usable(exit)) {
          exit->click();
        } else if (exit == nullptr && close_) {
          close_();
        }
        return true;
      }
      default: return false;
    }
  }

 private:
  QWidget* window_;
  std::function<void()> close_;
  QSet<QObject*> watched_;
};

}  // namespace

KeyboardButtons FindKeyboardButtons(const QWidget* window) {
  const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
  QAbstractButton* action = nullptr;
  for (QPushButton* b : buttons) {
    if (b->isDefault()) action = b;  // a button without a caption marked as the default
  }
  if (action == nullptr) action = FirstWithCaption(buttons, kActionCaptions);
  return {action, FirstWithCaption(buttons, kStepCaptions), FirstWithCaption(buttons, kExitCaptions)};
}

QAbstractButton* EnterButton(const QWidget* window) {
  const KeyboardButtons b = FindKeyboardButtons(window);
  if (Usable(b.step)) return b.step;
  if (Usable(b.action)) return b.action;
  return nullptr;
}

QList<QList<QWidget*>> ControlRows(QList<QWidget*> controls) {
  std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
  QList<QList<QWidget*>> rows;
  for (qsizetype i = 0; i < controls.size();) {
    const QRect first = controls[i]->geometry();
    qsizetype end = i + 1;
    while (end < controls.size() && controls[end]->y() < first.y() + std::max(1, first.height() / 2)) ++end;
    QList<QWidget*> row = controls.mid(i, end - i);
    std::stable_sort(row.begin(), row.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    rows << row;
    i = end;
  }
  return rows;
}

QList<QWidget*> VisualFocusOrder(QWidget* window) {
  // A settings window keeps its 保 存 and 退 出 under its first column; Tab still reads every box of
  // the window before it reaches the buttons that end the window's work.
  QList<QWidget*> order = FocusOrder(window).take();
  std::stable_partition(order.begin(), order.end(), [](const QWidget* w) {
    const auto* b = qobject_cast<const QPushButton*>(w);
    const QString caption = b ? Bare(b->text()) : QString();
    return caption != u"保存" && caption != u"退出";
  });
  return order;
}

void DriveFromKeyboard(QWidget* window, std::function<void()> close) {
  // Result boxes keep a click's focus (to copy from them) but Tab passes them by.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (IsReadOnlyBox(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) w->setFocusPolicy(Qt::ClickFocus);
  }
  const QList<QWidget*> order = VisualFocusOrder(window);
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  auto* driver = new KeyboardDriver(window, std::move(close));
  driver->watch(window);
  // The windows' multi-line boxes show lines (a check's sections, a help text) rather than take
  // them: Tab leaves them and Enter runs the window's default action, as in any other box.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!IsMultiLineBox(w)) continue;
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setTabChangesFocus(true);
    if (auto* t = qobject_cast<QTextEdit*>(w)) t->setTabChangesFocus(true);
    driver->watch(w);
  }
  // A sub-window's frame is no stop of Tab (it would be the only one of a help window, and Esc there
  // reached the main window); it still takes a click, and then Esc closes the window all the same.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    frame->setFocusPolicy(Qt::ClickFocus);
    driver->watch(frame);
  }
}

void FocusWhereEnterActs(QWidget* window) {
  const QList<QWidget*> order = VisualFocusOrder(window);
  QWidget* focus = window->focusWidget() != nullptr ? window->focusWidget() : order.value(0);
  auto* button = qobject_cast<QPushButton*>(focus);
  if (focus == nullptr || button == nullptr) return;
  const KeyboardButtons keys = FindKeyboardButtons(window);
  if (button == keys.action || button == keys.step || button == keys.exit) return;
  for (QWidget* control : order) {
    if (qobject_cast<QPushButton*>(control) == nullptr) {
      control->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  if (keys.action != nullptr) keys.action->setFocus(Qt::OtherFocusReason);
}

}  // namespace velmora
