#pragma once
// How the field-data computation dialogs turn the chosen name into the name of the .ccl result:
// known extensions are cut (in one or more steps, each followed by trimming), a name that still ends
// in ".ccl" is refused, the word "原始" (raw) is dropped from the file name, ".ccl" is appended.
// Also the guard that keeps every output away from the file a run reads.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/ui_port.h"

namespace velmora {

// "保存的文件名多次使用*.ccl": the name still ends in ".ccl" after its extension was cut.
QString RepeatedCclMessage();
// "计算后数据存盘文件名与原始文件名重复，请重新选择！": an output would be the file that is read.
QString OutputIsInputMessage();

// Cuts the first extension of the list that ends name (letter case ignored) and trims blanks; the
// name is only trimmed when none does.
QString CutExtensionTrimmed(const QString& name, const QStringList& extensions);

// Removes the first "原始" of the file-name part (after the last "\" or "/"; the whole name when it
// has no folder): the trimmed text before it is joined to the trimmed text after it. A folder whose
// name holds the word keeps it.
QString DropRawWord(const QString& name);
// The same for the first "坐标" (coordinates) of the file-name part.
QString DropCoordinateWord(const QString& name);

// The .ccl result name for a chosen name. cutSteps are applied in order (each cuts at most one
// extension of its list, then trims); nullopt when the name still ends in ".ccl" afterwards (the
// caller shows RepeatedCclMessage()); otherwise DropRawWord, ".ccl" appended, trimmed.
// "D:\data\X横断面原始数据.txt" -> "D:\data\X横断面数据.ccl".
std::optional<QString> CclResultName(const QString& chosen, const std::vector<QStringList>& cutSteps);

// True when an output name names the file that is read (compared as canonical paths).
bool OutputIsInput(const QString& output, const QString& input);

// The four computations of the distance/elevation dialog, chosen by its input form (MethodCode,
// FieldComputationOf): the raw books ("QWG", "QJG"), the text layouts ("waixian", "waixian_sx",
// "BEGIN"), the reclamation files ("nky", "nkyhd") and the workbooks ("Excel2003", "Excel2007").
enum class FieldComputation { RawBook, Text, Reclamation, Workbook };

// Every file one run of a distance/elevation computation writes, named from the run's options: the
// workers create these and no others, and the dialog's overwrite question names those that exist.
struct ComputationOutputs {
  QString ccl;      // the .ccl result; empty where the run writes none (a workbook to "shuHDM")
  QString second;   // the second format's file (the reclamation computation's own "(HDM).HDM" for nky)
  QString profile;  // the profile file beside it; empty for formats without one
  // The names that are not empty: .ccl, profile file, second file.
  QStringList all() const;
};
// format: the second format's code word; result: the .ccl result name (CclResultName). A format the
// computation refuses gets no names (nothing is written); the reclamation computation keeps only the
// .ccl for a format it has no writer of.
ComputationOutputs FieldComputationOutputs(FieldComputation computation, const QString& format, const QString& result);

// The dialog's last word before a computation starts: an output that would be the file read is
// refused (OutputIsInputMessage), and the outputs that exist are named in one question
// (ReplaceQuestion) whose 否, like Esc, keeps them.
enum class OutputsAnswer { Go, Refused, Kept };
OutputsAnswer AskAboutDistanceElevationOutputs(Ui& ui, const ComputationOutputs& outputs, const QString& input,
                                               const QString& title);

}  // namespace velmora
