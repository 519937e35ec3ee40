#pragma once
// The one question a run asks before it replaces files it finds, and the safe answer of a question:
// what Esc and closing the box give, which keeps every file.
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/ui_port.h"

namespace velmora {

// The files of `paths` that exist (each once, in the order given; empty names skipped).
QStringList ExistingFiles(const QStringList& paths);

// The names of a question, each on a line of its own after a line break. Past kNamedReplacedFiles
// files (a run of one file a station) their count and the first of them.
inline constexpr qsizetype kNamedReplacedFiles = 6;
QString ReplacedFileLines(const QStringList& existing);
// "文件名已经存在，是否覆盖现有文件？" and the names (their count and the first few past a few).
QString ReplaceQuestion(const QStringList& existing);

// The names a run will write, checked before any question about them: the first that cannot be
// written is named with its cause (OutputNameFault, stop icon, `title`) and false is returned. Every
// question below checks its names so first.
bool OutputNamesMayBeWritten(Ui& ui, const QStringList& outputs, const QString& title);

// The one question of a run that would replace files, asked where the run validates its outputs,
// after its inputs are open and before anything is written: when any of `outputs` (outputs,
// companions, reports, intermediates alike) exists, ReplaceQuestion names them under `title`. 是
// replaces them all; 否, Esc and closing the box keep every file as it is. True when the run may
// write: nothing exists, or the user said yes.
bool MayReplaceOutputs(Ui& ui, const QStringList& outputs, const QString& title);
// The same question of a run that adds to files it did not make (the first of a series that
// appends): the files are named and the run goes on only on 是.
bool MayAddToOutputs(Ui& ui, const QStringList& outputs, const QString& title);

// What a box answers when it is closed without a button (Esc, its close button): No for a yes/no
// question, Cancel where there is one, Abort for abort/retry/ignore, OK for a plain message.
Answer EscapeAnswer(Buttons buttons);

// A Ui that can make a button of a box its safe one (what Esc and closing the box answer, and the
// button Enter presses first). QtUi is one; the test Uis record the safe answer.
class SafeAnswerUi {
 public:
  virtual ~SafeAnswerUi() = default;
  virtual Answer ask(const QString& text, Buttons buttons, Icon icon, const QString& title, Answer safe) = 0;
};

// The one construction of a question whose yes replaces or deletes files, or draws a drawing with
// parts cut or out of their room: its safe answer, the one that keeps everything as it is, is both
// the button Enter presses and what Esc and closing the box answer, so a key pressed out of habit
// destroys nothing. The safe answer is the box's escape (否, 取消) unless `safe` names another: the
// drawing windows' "建议另起保存文件名" question, whose 是 keeps the file. A Ui that cannot show it so
// (the scripted ones) shows the box as any other.
Answer AskWithSafeAnswer(Ui& ui, const QString& text, Buttons buttons, Icon icon, const QString& title, Answer safe);
Answer AskWithSafeAnswer(Ui& ui, const QString& text, Buttons buttons, Icon icon, const QString& title);

// OK's guard of a drawing (and the files the run writes with it) that exists already: the question
// whether to choose another name (with the window's title), naming every file that would be replaced,
// answered in the status bar, which first repeats the warning when asked. 是, Esc and closing the box
// keep the files. True when the drawing may be written: none exists, or the user answered 否.
bool KeepExistingDrawing(Ui& ui, const QStringList& files, const QString& title,
                         const std::function<void(const QString&)>& status, bool warnInStatus = true);

}  // namespace velmora
