#include "rawcheck/ui/check_window.h"

namespace velmora {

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
