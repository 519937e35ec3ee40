#pragma once
// The Ui port for tests: answers message boxes from a queue, records every message, and fails the
// test on a message nobody expected.
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

#include "platform/ui_port.h"

namespace velmora::test {

struct RecordedMessage {
  QString text;
  Buttons buttons;
  Icon icon;
  QString title;  // as shown: the default title when the caller gave none
};

class ScriptedUi : public Ui {
 public:
  // Queues the answer to the next message box.
  ScriptedUi& answer(Answer a) {
    answers_.push_back(a);
    return *this;
  }
  // Answers a run's one question before it replaces or adds to files it finds ("文件名已经存在…") with
  // yes, without recording it: for tests of something else that run again over outputs an earlier
  // step or run left (the question itself is tested where it is asked).
  ScriptedUi& replaceExistingOutputs() {
    replaceOutputs_ = true;
    return *this;
  }
  // Lets every message box be answered with its first button (OK, Yes, Retry or Abort).
  ScriptedUi& answerAllWithFirstButton() {
    lenient_ = true;
    return *this;
  }

  Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
  void progressOpen(const QString& window, int maximum) override;
  void progressUpdate(const QString& window, int value, const QString& label) override;
  void progressClose(const QString& window) override;
  // The user presses the progress window's stop button after that many updates of it.
  ScriptedUi& stopProgressAfter(int updates) {
    stopAfter_ = updates;
    return *this;
  }
  bool progressStopped(const QString& window) override { return stopAfter_ >= 0 && updates_ >= stopAfter_; }

  const std::vector<RecordedMessage>& messages() const { return messages_; }
  const QStringList& progressLog() const { return progress_; }
  size_t pendingAnswers() const { return answers_.size(); }

 private:
  std::deque<Answer> answers_;
  std::vector<RecordedMessage> messages_;
  QStringList progress_;
  bool lenient_ = false;
  bool replaceOutputs_ = false;
  int stopAfter_ = -1;
  int updates_ = 0;
};

}  // namespace velmora::test
