#pragma once
// A frame of option buttons that behaves as the dialogs expect: one selected at most, possibly none;
// a user's click on an unselected option selects it and runs its click steps; selecting in code does
// the same, running the steps only when the option was not selected before; unselecting in code runs
// nothing. (Qt's own exclusive buttons can neither leave a frame empty nor tell a code selection
// from a click.)
#include <QObject>

#include <functional>
#include <vector>

class QAbstractButton;

namespace velmora {

class OptionFrame : public QObject {
  Q_OBJECT

 public:
  explicit OptionFrame(QObject* parent = nullptr);

  // Adds an option; onClick runs when it becomes selected (by the user or by select()).
  void add(QAbstractButton* option, std::function<void()> onClick = {});
  void setClickHandler(QAbstractButton* option, std::function<void()> onClick);

  // Selects the option, unselects the others, and runs its click steps when it was not selected.
  void select(QAbstractButton* option);
  // Unselects the option; runs nothing.
  void unselect(QAbstractButton* option);
  // The selected option, nullptr when none is.
  QAbstractButton* selected() const;
  bool isSelected(const QAbstractButton* option) const;

 private:
  struct Entry {
    QAbstractButton* option;
    std::function<void()> onClick;
  };
  Entry* find(const QAbstractButton* option);
  void clicked(QAbstractButton* option);

  std::vector<Entry> entries_;
};

}  // namespace velmora
