#pragma once
// The user the properties play, where a run offers to go on: Ignore, Yes, OK (Cancel where only
// Retry would go on, so that no run loops).
#include "platform/ui_port.h"

namespace velmora {

inline Answer GoingOnAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Cancel;
    case Buttons::AbortRetryIgnore: return Answer::Ignore;
  }
  return Answer::Ok;
}

}  // namespace velmora
