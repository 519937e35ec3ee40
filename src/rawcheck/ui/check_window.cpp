/*
 * Lays out the controls of the check windows by the sizes they ask for and writes a run's output
 * into them. PlaceFootRow relies on FitRows for the height of the scale frame before it places
 * anything beside or under it. Raw text, start box and status line go through held_ and may appear
 * later than the call, while button states and scale texts are set at once.
 */
#include "rawcheck/ui/check_window.h"

#include <QLineEdit>

#include <algorithm>
#include <utility>

#include "platform/ui/keyboard.h"

namespace velmora {

int FitRows(QWidget* frame, int gap) {
  QList<QWidget*> controls;
  for (QObject* o : frame->children()) {
    auto* c = qobject_cast<QWidget*>(o);
    if (c && !c->isWindow()) controls << c;
  }
  const QRect inside = frame->contentsRect();
  int top = inside.top();
  // The rows as Tab walks them (ControlRows).
  const QList<QList<QWidget*>> rows = ControlRows(std::move(controls));
  for (const QList<QWidget*>& row : rows) {
    QList<QRect> rects;
    int height = 0;
    for (QWidget* c : row) {
      QRect r = c->geometry();
      // A box's own least size is the line of its font inside its frame.
      const QSize least = qobject_cast<QLineEdit*>(c) ? c->minimumSizeHint() : c->sizeHint();
      r.setHeight(std::max(r.height(), least.height()));
      // right() is the last pixel inside a rectangle, so a control that merely touches its
      // neighbour is moved too: after one ending at 59, a control at 60 starts at 61.
      if (!rects.isEmpty() && r.left() <= rects.last().right() + 1) {
        const int right = r.right();
        // A box keeps the width it was placed with (room for a station such as "10+000") as far as
        // the frame reaches; a label or button at least what its text asks.
        const int keep = qobject_cast<QLineEdit*>(c) ? std::max(r.width(), least.width()) : least.width();
        r.setLeft(rects.last().right() + 2);
        // The right edge never moves left. A box 40 wide moved from 50 to 61 would end at 100, but
        // gets 95 when the contents end there.
        r.setRight(std::max({right, r.left() + least.width() - 1, std::min(r.left() + keep - 1, inside.right())}));
      }
      height = std::max(height, r.height());
      rects << r;
    }
    // A second pass, because the row's height is known only once all its controls have been
    // measured.
    for (qsizetype k = 0; k < row.size(); ++k) {
      QRect r = rects[k];
      r.moveTop(top + (height - r.height()) / 2);
      row[k]->setGeometry(r);
    }
    top += height + gap;
  }
  if (!rows.isEmpty()) top -= gap;
  // Adds the frame's lower margin: two rows of 20 with gap 4 from top 15 end at 59, and a frame 60
  // high with contents down to pixel 56 adds 3, giving 62.
  return top + (frame->height() - 1 - inside.bottom());
}

int PlaceFootRow(QWidget* scales, std::initializer_list<QWidget*> buttons, QWidget* status, int top, int gap) {
  scales->setGeometry(scales->x(), top, scales->width(), FitRows(scales, 0));
  int bottom = top + scales->height();
  for (QWidget* b : buttons) bottom = std::max(bottom, PlaceAt(b, top + (scales->height() - b->height()) / 2));
  // Must be worked out before PlaceAt changes the status bar's y.
  const int moved = bottom + gap - status->y();
  PlaceAt(status, bottom + gap);
  return moved;
}

void CheckWindowBase::clearRawText() {
  rawText_.clear();
  held_.drop(kRawText);
  controls_.text->clear();
}

void CheckWindowBase::appendRawText(const QString& text) {
  rawText_ += text;
  // Reads rawText_ when it runs, not when it is made, so one update shows everything appended by
  // then.
  held_.update(kRawText, [this] {
    QString shown = rawText_;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    controls_.text->setPlainText(shown);
  });
}

void CheckWindowBase::holdLine(HeldKind kind, const QString& text, std::function<QString()> current,
                               std::function<void(const QString&)> show) {
  // Read before current is moved into the closure. If the box shows "A" when "B" is held and the
  // window then writes "C", the comparison fails and "C" stays.
  QString before = current();
  held_.update(kind, [text, before = std::move(before), current = std::move(current), show = std::move(show)] {
    if (current() == before) show(text);
  });
}

void CheckWindowBase::setStartText(const QString& text) {
  QLineEdit* box = controls_.start;
  holdLine(kStartText, text, [box] { return box->text(); }, [box](const QString& t) { box->setText(t); });
}

void CheckWindowBase::setStatusText(const QString& text) {
  QStatusBar* bar = controls_.status;
  holdLine(kStatusText, text, [bar] { return bar->currentMessage(); },
           [bar](const QString& t) { bar->showMessage(t); });
}

void CheckWindowBase::setButtons(const CheckButtons& b) {
  // A field without a value leaves its button as it is.
  if (b.ok) controls_.ok->setEnabled(*b.ok);
  if (b.exit) controls_.exit->setEnabled(*b.exit);
  if (b.next) controls_.next->setEnabled(*b.next);
  if (b.redraw) controls_.redraw->setEnabled(*b.redraw);
  if (b.previous) controls_.previous->setEnabled(*b.previous);
}

void CheckWindowBase::setScaleTexts(const QString& horizontal, const QString& vertical) {
  controls_.scaleH->setText(horizontal);
  controls_.scaleV->setText(vertical);
}

void CheckWindowBase::updateAllStepButtons() {
  updateStepButtons();
  // CheckWindowBase declares no Q_OBJECT, so dynamic_cast picks the check windows out of all
  // widgets under the same top-level window.
  for (QWidget* w : window()->findChildren<QWidget*>()) {
    if (auto* other = dynamic_cast<CheckWindowBase*>(w); other && other != this) other->updateStepButtons();
  }
}

}  // namespace velmora
