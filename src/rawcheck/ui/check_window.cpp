#include "rawcheck/ui/check_window.h"

#include <QLineEdit>

#include <algorithm>

namespace velmora {

int FitRows(QWidget* frame, int gap) {
  QList<QWidget*> controls;
  for (QObject* o : frame->children()) {
    auto* c = qobject_cast<QWidget*>(o);
    if (c && !c->isWindow()) controls << c;
  }
  std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
  const QRect inside = frame->contentsRect();
  int top = inside.top();
  for (qsizetype i = 0; i < controls.size();) {
    // A row: the controls whose tops lie within the upper half of its first one.
    const QRect first = controls[i]->geometry();
    qsizetype end = i + 1;
    while (end < controls.size() && controls[end]->y() < first.y() + std::max(1, first.height() / 2)) ++end;
    std::stable_sort(controls.begin() + i, controls.begin() + end,
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    QList<QRect> rects;
    int height = 0;
    for (qsizetype k = i; k < end; ++k) {
      QRect r = controls[k]->geometry();
      // A box's own least size is the line of its font inside its frame.
      const QSize least = qobject_cast<QLineEdit*>(controls[k]) ? controls[k]->minimumSizeHint() : controls[k]->sizeHint();
      r.setHeight(std::max(r.height(), least.height()));
      if (!rects.isEmpty() && r.left() <= rects.last().right() + 1) {
        const int right = r.right();
        r.setLeft(rects.last().right() + 2);
        r.setRight(std::max(right, r.left() + least.width() - 1));
      }
      height = std::max(height, r.height());
      rects << r;
    }
    for (qsizetype k = i; k < end; ++k) {
      QRect r = rects[k - i];
      r.moveTop(top + (height - r.height()) / 2);
      controls[k]->setGeometry(r);
    }
    top += height + gap;
    i = end;
  }
  if (!controls.isEmpty()) top -= gap;
  return top + (frame->height() - 1 - inside.bottom());
}

int PlaceFootRow(QWidget* scales, std::initializer_list<QWidget*> buttons, QWidget* status, int top, int gap) {
  scales->setGeometry(scales->x(), top, scales->width(), FitRows(scales, 0));
  int bottom = top + scales->height();
  for (QWidget* b : buttons) bottom = std::max(bottom, PlaceAt(b, top + (scales->height() - b->height()) / 2));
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
  held_.update(kRawText, [this] {
    QString shown = rawText_;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    controls_.text->setPlainText(shown);
  });
}

void CheckWindowBase::holdLine(HeldKind kind, const QString& text, std::function<QString()> current,
                               std::function<void(const QString&)> show) {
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
  for (QWidget* w : window()->findChildren<QWidget*>()) {
    if (auto* other = dynamic_cast<CheckWindowBase*>(w); other && other != this) other->updateStepButtons();
  }
}

}  // namespace velmora
