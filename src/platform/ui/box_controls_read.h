#pragma once
// A window's boxes read through its declaration (platform/box_controls.h): each declared control,
// found by its object name, puts what the user left in it into its field; an option button only when
// it is ticked and a combo box only when an entry is current, so a group without a choice keeps what
// the window put there first.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "platform/box_controls.h"

namespace velmora {

template <class Boxes>
void ReadControls(const QWidget& window, const BoxControls<Boxes>& declared, Boxes& boxes) {
  const auto missing = [&window](const char* name) {
    std::fprintf(stderr, "%s has no control %s of its declared kind\n", qPrintable(window.objectName()), name);
    std::abort();
  };
  for (const BoxControl<Boxes>& c : declared.controls) {
    const QString name = QString::fromLatin1(c.name);
    switch (c.kind) {
      case ControlKind::Text:
        if (const auto* box = window.findChild<QLineEdit*>(name)) {
          c.putText(boxes, box->text());
        } else {
          missing(c.name);
        }
        break;
      case ControlKind::Switch:
        if (const auto* box = window.findChild<QCheckBox*>(name)) {
          c.putOn(boxes, box->checkState() == Qt::Checked);  // a grayed box reads as cleared
        } else {
          missing(c.name);
        }
        break;
      case ControlKind::Option:
        if (const auto* box = window.findChild<QRadioButton*>(name)) {
          if (box->isChecked()) c.choose(boxes);
        } else {
          missing(c.name);
        }
        break;
      case ControlKind::Entry:
        if (const auto* box = window.findChild<QComboBox*>(name)) {
          if (box->currentIndex() >= 0 && box->currentIndex() < c.entries) c.putEntry(boxes, box->currentIndex());
        } else {
          missing(c.name);
        }
        break;
    }
  }
}

}  // namespace velmora
