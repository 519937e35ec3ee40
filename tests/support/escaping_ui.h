#pragma once
// A ScriptedUi that knows each box's safe answer (what Esc and closing the box give) and can answer
// every box with it, as a user who presses Esc at every question.
#include <vector>

#include "platform/replace_question.h"
#include "support/scripted_ui.h"

namespace velmora::test {

class EscapingUi : public ScriptedUi, public SafeAnswerUi {
 public:
  // Answers every box nobody queued an answer for as Esc would.
  EscapingUi& answerAllWithEscape() {
    escape_ = true;
    return *this;
  }
  Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override {
    return show(text, buttons, icon, title, EscapeAnswer(buttons), false);
  }
  Answer ask(const QString& text, Buttons buttons, Icon icon, const QString& title, Answer safe) override {
    return show(text, buttons, icon, title, safe, true);
  }
  // The safe answer of each box shown, in order (beside messages()).
  const std::vector<Answer>& safeAnswers() const { return safeAnswers_; }
  // For each box shown, whether it was asked as a question with a safe answer (whose Enter, on the
  // screen, presses that answer) rather than as a plain message.
  const std::vector<bool>& guarded() const { return guarded_; }

 private:
  Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title, Answer safe, bool guarded) {
    safeAnswers_.push_back(safe);
    guarded_.push_back(guarded);
    if (escape_ && pendingAnswers() == 0) answer(safe);
    return ScriptedUi::message(text, buttons, icon, title);
  }
  bool escape_ = false;
  std::vector<Answer> safeAnswers_;
  std::vector<bool> guarded_;
};

}  // namespace velmora::test
