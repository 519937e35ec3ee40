/*
 * Answers message boxes without a screen and logs progress calls as text lines. A box takes the
 * front of the answer queue, or its first button when the queue is empty. The updates counted here
 * are what progressStopped() compares with its limit.
 */
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {
Answer FirstButton(Buttons b) {
  switch (b) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
  }
  return Answer::Ok;
}
}  // namespace

Answer ScriptedUi::message(const QString& text, Buttons buttons, Icon icon, const QString& title) {
  // Comes before the recording and the queue, so this question uses up no queued answer.
  if (replaceOutputs_ && buttons != Buttons::Ok && text.startsWith(QStringLiteral("文件名已经存在"))) {
    return FirstButton(buttons);
  }
  messages_.push_back({text, buttons, icon, title.isEmpty() ? DefaultMessageTitle() : title});
  if (!answers_.empty()) {
    const Answer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  // An OK-only box needs no queued answer. The failure is not fatal: the run goes on with the
  // first button.
  if (!lenient_ && buttons != Buttons::Ok) {
    ADD_FAILURE() << "unexpected message box: " << title.toStdString() << " / " << text.toStdString();
  }
  return FirstButton(buttons);
}

void ScriptedUi::progressOpen(const QString& window, int maximum) {
  progress_ << QStringLiteral("open %1 %2").arg(window).arg(maximum);
}

void ScriptedUi::progressUpdate(const QString& window, int value, const QString& label) {
  progress_ << QStringLiteral("update %1 %2 %3").arg(window).arg(value).arg(label);
  ++updates_;
}

void ScriptedUi::progressClose(const QString& window) { progress_ << QStringLiteral("close %1").arg(window); }

}  // namespace velmora::test
