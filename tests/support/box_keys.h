#pragma once
// Real keys on the next message box a test's code shows: once the box is up, its text, the caption of
// the button that has the focus (the one Enter presses) are recorded, and the key is pressed on that
// button as a user would. The record outlives the test's frame: the timer holds it.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <memory>

namespace velmora::test {

struct KeyedBox {
  bool seen = false;
  QString text;
  QString focused;  // the caption of the button Enter presses
  QStringList later;  // the boxes shown after it (closed unanswered, so that a test never hangs)
  int tries = 0;
};

// The visible message box (a progress window may be the active modal one beside it).
inline QMessageBox* ShownBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
  }
  return nullptr;
}

// The timers hold the record weakly: once the test lets it go, they stop.
inline void CloseLaterBoxes(const std::weak_ptr<KeyedBox>& weak) {
  const std::shared_ptr<KeyedBox> keyed = weak.lock();
  if (!keyed) return;
  if (QMessageBox* box = ShownBox()) {
    keyed->later << box->text();
    box->reject();
  }
  if (++keyed->tries < 300) QTimer::singleShot(10, [weak] { CloseLaterBoxes(weak); });
}

inline void PressOnBox(const std::weak_ptr<KeyedBox>& weak, Qt::Key key) {
  const std::shared_ptr<KeyedBox> keyed = weak.lock();
  if (!keyed) return;
  QMessageBox* box = ShownBox();
  if (box == nullptr) {
    if (++keyed->tries < 500) QTimer::singleShot(10, [weak, key] { PressOnBox(weak, key); });
    return;
  }
  keyed->seen = true;
  keyed->text = box->text();
  QWidget* target = box->focusWidget() ? box->focusWidget() : box;
  if (auto* button = qobject_cast<QAbstractButton*>(target)) keyed->focused = button->text();
  keyed->tries = 0;
  QTimer::singleShot(10, [weak] { CloseLaterBoxes(weak); });
  QTest::keyClick(target, key);
}

// Arms the key for the next box; call before the code that shows it.
inline std::shared_ptr<KeyedBox> PressOnNextBox(Qt::Key key) {
  auto keyed = std::make_shared<KeyedBox>();
  QTimer::singleShot(0, [weak = std::weak_ptr<KeyedBox>(keyed), key] { PressOnBox(weak, key); });
  return keyed;
}

// The caption Qt gives a standard button (in the program's translation).
inline QString StandardCaption(QMessageBox::StandardButton button) {
  QMessageBox box(QMessageBox::Question, QString(), QString(), button);
  return box.button(button)->text();
}

}  // namespace velmora::test
