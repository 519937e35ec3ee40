/*
 * Works out which files a computation run writes and asks the user before they are touched.
 * CclResultName turns the chosen name into the result name, FieldComputationOutputs derives the
 * companion names from that result, and AskAboutDistanceElevationOutputs takes the finished set,
 * through all(), to the checks and the overwrite question. No state is kept between calls; the
 * order matters because each step works on the name the previous one returned.
 */
#include "fieldcalc/output_naming.h"

#include <QFileInfo>

#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_layouts.h"
#include "platform/file_messages.h"
#include "platform/replace_question.h"
#include "platform/text_writer.h"
#include "platform/text_util.h"

namespace velmora {

QString RepeatedCclMessage() { return QStringLiteral("保存的文件名多次使用*.ccl"); }

QString OutputIsInputMessage() { return QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"); }

QString CutExtensionTrimmed(const QString& name, const QStringList& extensions) {
  return TrimBlanks(CutExtension(name, extensions));
}

namespace {
// Removes the first `word` of the file-name part, joining the trimmed texts before and after it.
QString DropFileNameWord(const QString& name, const QString& word) {
  // The search starts behind the last separator, so a folder holding the word is left alone.
  const qsizetype from = LastSeparator(name) + 1;
  const qsizetype at = name.indexOf(word, from);
  if (at < 0) return name;
  // The left half still carries the folder. Blanks around the word go too: "D:\a\X 原始 数据.txt"
  // becomes "D:\a\X数据.txt".
  return TrimBlanks(QStringView(name).left(at)) + TrimBlanks(QStringView(name).mid(at + word.size()));
}
}  // namespace

QString DropRawWord(const QString& name) { return DropFileNameWord(name, QStringLiteral("原始")); }

QString DropCoordinateWord(const QString& name) { return DropFileNameWord(name, QStringLiteral("坐标")); }

std::optional<QString> CclResultName(const QString& chosen, const std::vector<QStringList>& cutSteps) {
  QString name = chosen;
  for (const QStringList& step : cutSteps) name = CutExtensionTrimmed(name, step);
  const QString ccl = QString::fromLatin1(LayoutFileEnding(SectionLayout::Ccl));
  // Tested only after every cut: with a single step that lists ".ccl", "a.ccl.ccl" shrinks to
  // "a.ccl" and is refused, while "a.ccl" shrinks to "a" and passes.
  if (HasExtension(name, ccl)) return std::nullopt;
  return TrimBlanks(DropRawWord(name) + ccl);
}

bool OutputIsInput(const QString& output, const QString& input) { return SameFile(output, input); }

QStringList ComputationOutputs::all() const {
  QStringList names;
  for (const QString* name : {&ccl, &profile, &second}) {
    if (!name->isEmpty()) names << *name;
  }
  return names;
}

ComputationOutputs FieldComputationOutputs(FieldComputation computation, const QString& format, const QString& result) {
  const std::optional<SecondFormat> second = SecondFormatForCode(TrimBlanks(format));
  ComputationOutputs out;
  out.ccl = result;
  // Each computation cuts its own extensions from the result name and ends its nky and NKL files its
  // own way.
  QStringList cut = ResultNameExtensions();
  SecondFormatOptions endings;
  switch (computation) {
    case FieldComputation::RawBook:
      break;
    case FieldComputation::Text:
      cut << QStringLiteral(".hdm");
      endings.nkySuffix = QStringLiteral("(NK).HDM");
      break;
    case FieldComputation::Reclamation:
      endings.nklSuffix = QStringLiteral("(HD).HD");
      if (second == SecondFormat::Nky) {
        // This name is built here and returned at once, so the shared writer lookup below never
        // names the reclamation nky file.
        out.second = TrimBlanks(CutExtension(result, cut) + QStringLiteral("(HDM).HDM"));
        return out;
      }
      // Must come before the common refusal below, which returns an empty set and would lose the
      // .ccl as well.
      if (!second || second == SecondFormat::Czj || second == SecondFormat::Kss || second == SecondFormat::ShuHdm) {
        return out;  // only the .ccl
      }
      break;
    case FieldComputation::Workbook:
      // Replaces the common list instead of extending it, unlike the text layouts.
      cut = QStringList{QStringLiteral(".bak"), QStringLiteral(".txt"), QStringLiteral(".csv"), QStringLiteral(".ccl"),
                        QStringLiteral(".hdm"), QStringLiteral(".xlsx"), QStringLiteral(".xls")};
      endings.nkySuffix = QStringLiteral("(NK).HDM");
      // Only the listed output is cleared; the second file is still named from result below.
      if (second == SecondFormat::ShuHdm) out.ccl.clear();
      break;
  }
  // The raw books, the text layouts and the workbooks refuse a format they have no writer of.
  if (!second || second == SecondFormat::Czj || second == SecondFormat::Kss) return {};
  // second holds a value here, since the line above returns without one. The names come from the
  // uncut result together with this computation's cut list.
  const SecondFormatNames names = SecondFormatWriter(*second, endings).names(result, cut);
  out.second = names.second;
  out.profile = names.profile;
  return out;
}

OutputsAnswer AskAboutDistanceElevationOutputs(Ui& ui, const ComputationOutputs& computation, const QString& input,
                                               const QString& title) {
  QStringList replaced;
  const QStringList outputs = computation.all();
  // Every output is compared with the input before any other question, so one clash refuses the
  // whole run.
  for (const QString& out : outputs) {
    if (OutputIsInput(out, input)) {
      ui.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, title);
      return OutputsAnswer::Refused;
    }
  }
  if (!OutputNamesMayBeWritten(ui, outputs, title)) return OutputsAnswer::Refused;
  // A run on these outputs killed (or failed) between its renames is told first.
  TellInterruptedCommit(ui, outputs, title);
  for (const QString& out : outputs) {
    if (QFileInfo::exists(NativePath(out))) replaced << NativePath(out);
  }
  // With nothing to replace no question is shown. Any answer but Yes, including a closed box,
  // counts as Kept.
  if (!replaced.isEmpty() && AskWithSafeAnswer(ui, ReplaceQuestion(replaced), Buttons::YesNo, Icon::Critical, title) != Answer::Yes) {
    return OutputsAnswer::Kept;
  }
  return OutputsAnswer::Go;
}

}  // namespace velmora
