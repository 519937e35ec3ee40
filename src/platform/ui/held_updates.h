#pragma once
// What a run shows of itself in its window outside a progress window (a status line, the station
// being read, the raw text of the section), at the progress rate (ProgressRate): an update goes
// through at once when the rate lets one through; otherwise it is held, the latest of each kind
// replacing the one before, and shown with the next that goes through, when the event loop next
// turns (a message box the run shows, the end of the handler that ran it) or on flush(). A text
// laid out for every item of a long run cost the window's thread more than the item.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>

#include "platform/progress_rate.h"

namespace velmora {

class HeldUpdates {
 public:
  // `context` owns the controls the updates change: no held update is shown after it is gone.
  explicit HeldUpdates(QObject* context) : context_(context) {}

  // Shows through `show` now when the rate lets an update through (with every update held), or
  // holds it in place of the update of the same `kind` held before.
  void update(int kind, std::function<void()> show) {
    held_[kind] = std::move(show);
    if (rate_.due()) return flush();
    if (timerSet_ || context_.isNull()) return;
    timerSet_ = true;
    QTimer::singleShot(0, context_.data(), [this] {
      timerSet_ = false;
      flush();
    });
  }
  // Shows every held update, in the order of their kinds.
  void flush() {
    std::map<int, std::function<void()>> shown;
    shown.swap(held_);
    for (auto& [kind, show] : shown) show();
  }
  // Forgets the held update of `kind`: what the window writes itself is newer.
  void drop(int kind) { held_.erase(kind); }
  // A new run or step: its first update goes through at once.
  void restart() { rate_.restart(); }
  // The clock the rate reads (tests).
  void setClock(ProgressRate::Clock clock) { rate_ = ProgressRate(std::move(clock)); }

 private:
  QPointer<QObject> context_;
  ProgressRate rate_;
  std::map<int, std::function<void()>> held_;
  bool timerSet_ = false;
};

}  // namespace velmora
