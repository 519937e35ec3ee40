#pragma once
// The window's side of a job function: a refusal shown and the refused box given the focus, as the
// user meets it at OK.
#include <QWidget>

#include "platform/window_job.h"

namespace velmora {

// True when `made` holds a job; otherwise shows its refusal and puts the focus in the box it names.
template <class Job>
bool JobMadeIn(QWidget* window, Ui& ui, const Made<Job>& made) {
  if (made.shownTo(ui)) return true;
  if (!made.refusal().box.isEmpty()) {
    if (auto* box = window->findChild<QWidget*>(made.refusal().box)) {
      box->setEnabled(true);
      box->setFocus();
    }
  }
  return false;
}

}  // namespace velmora
