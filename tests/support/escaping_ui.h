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
    return ask(text, buttons, icon, title, EscapeAnswer(buttons));
  }
  Answer ask(const QString& text, Buttons buttons, Icon icon, const QString& title, Answer safe) override {
    safeAnswers_.push_back(safe);
    if (escape_ && pendingAnswers() == 0) answer(safe);
    return ScriptedUi::message(text, buttons, icon, title);
  }
  // The safe answer of each box shown, in order (beside messages()).
  const std::vector<Answer>& safeAnswers() const { return safeAnswers_; }

 private:
  bool escape_ = false;
  std::vector<Answer> safeAnswers_;
};

}  // namespace velmora::test
