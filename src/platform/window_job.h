#pragma once
// A tool's job: the typed values its worker runs on (numbers as numbers, choices as enums, flags as
// bool), made by one function of its window from what the user typed and chose in the boxes. The
// function is a core function beside the worker, so the window's OK and the tests make a job the same
// way: a window that fills its job wrongly fails the tests that run its tool. It refuses the first
// box that cannot make a job, by name, before anything is read or written.
#include <QString>

#include <optional>
#include <utility>

#include "platform/ui_port.h"

namespace velmora {

// The refusal of one box: the message, its title and icon, and the box the window puts the focus in
// (its object name, "Text3"; empty: none).
struct BoxRefusal {
  QString text;
  QString title;
  Icon icon = Icon::Critical;
  QString box;
};

// What a job function gives: the job, or the refusal of one box.
template <class Job>
class Made {
 public:
  Made(Job job) : job_(std::move(job)) {}  // NOLINT(google-explicit-constructor): a job is a made job
  Made(BoxRefusal refusal) : refusal_(std::move(refusal)) {}  // NOLINT(google-explicit-constructor)

  explicit operator bool() const { return job_.has_value(); }
  const Job& job() const { return *job_; }
  Job& job() { return *job_; }
  const BoxRefusal& refusal() const { return refusal_; }

  // Shows the refusal, if any, as the window does; true when there is a job to run.
  bool shownTo(Ui& ui) const {
    if (job_) return true;
    ui.message(refusal_.text, Buttons::Ok, refusal_.icon, refusal_.title);
    return false;
  }

 private:
  std::optional<Job> job_;
  BoxRefusal refusal_;
};

}  // namespace velmora
