/*
 * Guards a run's outputs before it writes them. The guards for replacing, appending and drawings
 * share one order: faulty names stop the run, an interrupted commit is told, then the files that
 * exist are gathered, and a box is shown only when there are some. Their questions go through
 * AskWithSafeAnswer, which passes the safe button on to a Ui that supports one. True lets the
 * caller write; nothing here changes the outputs through its own code.
 */
#include "platform/replace_question.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include "platform/file_messages.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"

namespace velmora {

QStringList ExistingFiles(const QStringList& paths) {
  QStringList existing;
  for (const QString& path : paths) {
    // Duplicates are compared as spelled, so two different spellings of one file are both listed.
    if (!path.isEmpty() && QFile::exists(NativePath(path)) && !existing.contains(path)) existing << path;
  }
  return existing;
}

QString ReplacedFileLines(const QStringList& existing) {
  QString text;
  // With 9 files the text gives the total 9, the first 6 names and a closing ellipsis; with 6 or
  // fewer, just the names.
  const qsizetype named = std::min(existing.size(), kNamedReplacedFiles);
  if (named < existing.size()) {
    text += QStringLiteral("\r\n（共 %1 个文件，以下是前 %2 个）").arg(existing.size()).arg(named);
  }
  for (qsizetype i = 0; i < named; ++i) text += QStringLiteral("\r\n") + QDir::toNativeSeparators(existing[i]);
  if (named < existing.size()) text += QStringLiteral("\r\n……");
  return text;
}

QString ReplaceQuestion(const QStringList& existing) {
  return QStringLiteral("文件名已经存在，是否覆盖现有文件？") + ReplacedFileLines(existing);
}

bool OutputNamesMayBeWritten(Ui& ui, const QStringList& outputs, const QString& title) {
  for (const QString& out : outputs) {
    // Stops at the first fault, so the user gets one box however many names are bad.
    if (const QString fault = OutputNameFault(out); !fault.isEmpty()) {
      ui.message(fault, Buttons::Ok, Icon::Critical, title);
      return false;
    }
  }
  return true;
}

bool MayReplaceOutputs(Ui& ui, const QStringList& outputs, const QString& title) {
  if (!OutputNamesMayBeWritten(ui, outputs, title)) return false;
  // A run on these outputs killed between its renames is told first: which of them hold its output.
  TellInterruptedCommit(ui, outputs, title);
  const QStringList existing = ExistingFiles(outputs);
  // With nothing to replace no box appears; otherwise any answer but Yes refuses.
  return existing.isEmpty() ||
         AskWithSafeAnswer(ui, ReplaceQuestion(existing), Buttons::YesNo, Icon::Question, title) == Answer::Yes;
}

bool MayAddToOutputs(Ui& ui, const QStringList& outputs, const QString& title) {
  if (!OutputNamesMayBeWritten(ui, outputs, title)) return false;
  TellInterruptedCommit(ui, outputs, title);
  const QStringList existing = ExistingFiles(outputs);
  return existing.isEmpty() ||
         AskWithSafeAnswer(ui,
                           QStringLiteral("文件名已经存在，新的数据将添加到现有文件之后，是否继续？") +
                               ReplacedFileLines(existing),
                           Buttons::YesNo, Icon::Question, title) == Answer::Yes;
}

Answer EscapeAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    default: return Answer::Cancel;
  }
}

Answer AskWithSafeAnswer(Ui& ui, const QString& text, Buttons buttons, Icon icon, const QString& title, Answer safe) {
  // SafeAnswerUi is not derived from Ui, so this finds it only in an object that inherits both;
  // for others the cast gives null and `safe` is dropped.
  if (auto* asking = dynamic_cast<SafeAnswerUi*>(&ui)) return asking->ask(text, buttons, icon, title, safe);
  return ui.message(text, buttons, icon, title);
}

Answer AskWithSafeAnswer(Ui& ui, const QString& text, Buttons buttons, Icon icon, const QString& title) {
  return AskWithSafeAnswer(ui, text, buttons, icon, title, EscapeAnswer(buttons));
}

bool KeepExistingDrawing(Ui& ui, const QStringList& files, const QString& title,
                         const std::function<void(const QString&)>& status, bool warnInStatus) {
  if (!OutputNamesMayBeWritten(ui, files, title)) return false;
  TellInterruptedCommit(ui, files, title);
  const QStringList existing = ExistingFiles(files);
  if (existing.isEmpty()) return true;
  // 是 (another name) keeps every file, and is what Esc and closing the box answer: a drawing edited
  // in CAD since it was made is replaced only by 否, with its name in front of the user.
  const Answer a = AskWithSafeAnswer(ui,
                                     QStringLiteral("现保存文件如被Autocad调阅可导致运行错误，建议另起保存文件名！\r\n"
                                                    "选“否”将覆盖下列已有文件：") +
                                         ReplacedFileLines(existing),
                                     Buttons::YesNo, Icon::Critical, title, Answer::Yes);
  // Sent after the box is answered and whatever the answer was, so `status` must hold a callable
  // here.
  if (warnInStatus) status(QStringLiteral("现文件名如被Autocad调阅可导致运行错误，相反可不用另起保存文件名！"));
  // The meaning is reversed from the other guards: Yes keeps the files. Testing for No, instead of
  // Yes, makes an unexpected answer keep them too.
  if (a != Answer::No) {
    status(QStringLiteral("为避免运行错误，已经另起了保存文件名！"));
    return false;
  }
  // Nothing is replaced yet: the run says what it wrote, or why it wrote nothing.
  return true;
}


}  // namespace velmora
