/*
 * Runs a group of checkable buttons in which selecting one clears the others. The buttons' own
 * checked state is the only record of the selection. A user's click passes through clicked() into
 * select(), which code may also call directly; setChecked() emits no clicked signal, so these
 * changes do not come back as clicks.
 */
#include "platform/ui/option_frame.h"

#include <QAbstractButton>

namespace velmora {

OptionFrame::OptionFrame(QObject* parent) : QObject(parent) {}

void OptionFrame::add(QAbstractButton* option, std::function<void()> onClick) {
  option->setCheckable(true);
  option->setAutoExclusive(false);
  entries_.push_back({option, std::move(onClick)});
  connect(option, &QAbstractButton::clicked, this, [this, option] { clicked(option); });
}

void OptionFrame::setClickHandler(QAbstractButton* option, std::function<void()> onClick) {
  if (Entry* e = find(option)) e->onClick = std::move(onClick);
}

OptionFrame::Entry* OptionFrame::find(const QAbstractButton* option) {
  for (Entry& e : entries_) {
    if (e.option == option) return &e;
  }
  return nullptr;
}

void OptionFrame::clicked(QAbstractButton* option) {
  // The button has already toggled itself: a click on the selected option leaves it selected and
  // runs nothing.
  if (!option->isChecked()) {
    option->setChecked(true);
    return;
  }
  // Undoes the click's own toggle, since select() runs the steps only for an option it finds
  // unchecked.
  option->setChecked(false);
  select(option);
}

void OptionFrame::select(QAbstractButton* option) {
  Entry* entry = find(option);
  if (entry == nullptr) return;
  const bool wasSelected = option->isChecked();
  for (Entry& e : entries_) {
    if (e.option != option && e.option->isChecked()) e.option->setChecked(false);
  }
  option->setChecked(true);
  if (!wasSelected && entry->onClick) {
    // The copy also keeps the callable alive if the steps call setClickHandler() or add(), which
    // can replace it or move entries_.
    const std::function<void()> steps = entry->onClick;  // the steps may select other options
    steps();
  }
}

void OptionFrame::unselect(QAbstractButton* option) {
  if (find(option) != nullptr) option->setChecked(false);
}

QAbstractButton* OptionFrame::selected() const {
  for (const Entry& e : entries_) {
    if (e.option->isChecked()) return e.option;
  }
  return nullptr;
}

bool OptionFrame::isSelected(const QAbstractButton* option) const { return option != nullptr && option->isChecked(); }

}  // namespace velmora
