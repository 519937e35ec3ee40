#pragma once
// Sections of an RTK run cut on a thread of their own, worked whole on workers and taken back in
// the file's order by the calling thread, which alone shows anything to the user.
//
// A worker never asks: what its section would ask or refuse is kept, in its order, as RtkQuestion
// values, and the work goes on with the answer that lets it go on (RtkGoOnAnswer). The calling
// thread shows each question in its turn, with its text, buttons, icon and title, and compares the
// real answer with the one the worker went on with. While they agree, the worker's result is the
// result; at the first that differs, the section is worked again on the calling thread from its
// kept bytes, the answers given so far replayed (RtkReplayUi) and every further question asked for
// real. So no section's output counts before the user has answered everything it asks.
#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/ordered_run.h"
#include "platform/ui_port.h"

namespace velmora {

// A message a section's work met: shown in its turn on the calling thread.
struct RtkQuestion {
  QString text;
  QString title;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  Answer assumed = Answer::Ok;  // the answer the work went on with
};

// The answer with which a section's work goes on: the only button of a notice, OK of OK/Cancel (a
// warning let pass), No of Yes/No (Yes ends the run), else the first button. Which answer is taken
// decides only how often a section is worked again, never what it gives.
inline Answer RtkGoOnAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
      return Answer::Ok;
    case Buttons::YesNo:
      return Answer::No;
    case Buttons::YesNoCancel:
      return Answer::Yes;
    case Buttons::RetryCancel:
      return Answer::Retry;
    case Buttons::AbortRetryIgnore:
      return Answer::Ignore;
  }
  return Answer::Ok;
}

// A worker's screen: keeps every message as a question and answers it with RtkGoOnAnswer.
class RtkQuestionRecorder final : public Ui {
 public:
  explicit RtkQuestionRecorder(std::vector<RtkQuestion>& to) : to_(to) {}
  Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override {
    RtkQuestion& q = to_.emplace_back();
    q.text = text;
    q.title = title;
    q.buttons = buttons;
    q.icon = icon;
    q.assumed = RtkGoOnAnswer(buttons);
    return q.assumed;
  }
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}

 private:
  std::vector<RtkQuestion>& to_;
};

// Shows a section's questions on `ui` in their order; the answers go into `answers`. True when every
// answer is the one the work went on with; false at the first that is not (the questions after it
// are not shown: the section is worked again with the answers given).
inline bool AskRtkQuestions(const std::vector<RtkQuestion>& questions, Ui& ui, std::vector<Answer>& answers) {
  answers.clear();
  for (const RtkQuestion& q : questions) {
    answers.push_back(ui.message(q.text, q.buttons, q.icon, q.title));
    if (answers.back() != q.assumed) return false;
  }
  return true;
}

// The screen of a section worked again on the calling thread: the answers already given are
// answered again without showing anything, every later message goes to the user's screen.
class RtkReplayUi final : public Ui {
 public:
  RtkReplayUi(const std::vector<Answer>& given, Ui& ui) : given_(given), ui_(ui) {}
  Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override {
    if (next_ < given_.size()) return given_[next_++];
    return ui_.message(text, buttons, icon, title);
  }
  void progressOpen(const QString& w, int m) override { ui_.progressOpen(w, m); }
  void progressUpdate(const QString& w, int v, const QString& l) override { ui_.progressUpdate(w, v, l); }
  void progressClose(const QString& w) override { ui_.progressClose(w); }

 private:
  const std::vector<Answer>& given_;
  size_t next_ = 0;
  Ui& ui_;
};

// The cutting, the working and the taking of a run's sections. cut(section) fills the next section
// (false at the end of the input); work(section, worker) works it on a worker; take(section) sees
// each in the file's order on the calling thread, false to end the run there. With inOrder all
// three run on the calling thread, one section at a time (worker 0): the same functions, so tests
// compare the two ways.
template <class Section>
class RtkSectionRun {
 public:
  using Cut = std::function<bool(Section&)>;
  using Work = std::function<void(Section&, unsigned)>;

  // The workers a run keeps state for: one, or the parallelism's.
  static unsigned WorkerCount(const Parallelism& p) { return p.inOrder ? 1u : p.workerCount(); }

  RtkSectionRun(Cut cut, Work work, const Parallelism& p) : cut_(std::move(cut)), work_(std::move(work)) {
    if (!p.inOrder) {
      ahead_ = std::make_unique<WorkAheadRun<Section>>(
          cut_, work_, Parallelism{p.workerCount(), p.batchOr(64), p.inFlightOr(4 * size_t{p.workerCount()} + 2)});
    }
  }
  RtkSectionRun(const RtkSectionRun&) = delete;
  RtkSectionRun& operator=(const RtkSectionRun&) = delete;

  // Ends the cutting and waits for it; the workers skip what is left and nothing more is taken. From
  // take() too: the section being taken stays valid until take() returns. The threads are joined
  // when the run is destroyed.
  void stop() {
    stopped_ = true;
    if (ahead_) ahead_->stop();
  }

  // Takes every section in order until take() returns false (false then) or the input ends (true).
  template <class Take>
  bool each(Take&& take) {
    if (!ahead_) {
      while (!stopped_ && cut_(one_)) {
        work_(one_, 0);
        if (!take(one_)) return false;
      }
      return true;
    }
    for (;;) {
      const std::span<Section> batch = ahead_->take();
      if (batch.empty()) return true;
      for (Section& s : batch) {
        if (!take(s)) return false;
      }
    }
  }

 private:
  Cut cut_;
  Work work_;
  Section one_;
  bool stopped_ = false;
  // Last, so that it goes first: its threads use the functions above.
  std::unique_ptr<WorkAheadRun<Section>> ahead_;
};

}  // namespace velmora
