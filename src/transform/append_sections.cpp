/*
 * Appends one source file per call to a shared output and keeps track of the series. MakeAppendJob
 * turns the dialog's boxes into a job or a refusal; AppendSectionFile checks the job, copies the
 * lines and commits them. The series, the source box and the status change only after a successful
 * commit, so a source that failed can be tried again.
 */
#include "transform/append_sections.h"

#include "platform/file_messages.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("多断面归一错误提示!");

}  // namespace

QString AppendSectionName(const QString& source) {
  QString name = FileNameOf(source);
  for (const char* ext : {".txt", ".csv", ".ccl", ".cgh", ".dxf", ".dat", ".hdm"}) {
    // Compares the last four characters in lower case, so "K1.TXT" gives "K1". The break removes
    // one extension at most: "a.dat.txt" gives "a.dat".
    if (name.right(4).toLower() == QLatin1String(ext)) {
      name.chop(4);
      break;
    }
  }
  return name;
}

Made<AppendJob> MakeAppendJob(const AppendBoxes& boxes) {
  AppendJob job;
  job.InputFileName = TrimBlanks(boxes.InputFileName);
  job.SaveFileName = TrimBlanks(boxes.SaveFileName);
  const QString title = QStringLiteral("多断面数据归一");
  if (job.InputFileName.isEmpty()) {
    return BoxRefusal{QStringLiteral("原始断面数据文件名没有输入"), title, Icon::Question, QStringLiteral("Text1")};
  }
  if (job.SaveFileName.isEmpty()) {
    return BoxRefusal{QStringLiteral("保存断面数据文件名没有输入"), title, Icon::Question, QStringLiteral("Text2")};
  }
  if (job.InputFileName == job.SaveFileName || SameFile(job.InputFileName, job.SaveFileName)) {
    return BoxRefusal{QStringLiteral("原始断面数据文件与保存断面数据文件名重复，请重新选择！"), QStringLiteral("多断面数据归一并"),
                      Icon::Critical, QStringLiteral("Text2")};
  }
  if (!boxes.form) return BoxRefusal{QStringLiteral("请选择数据形式（“名称待定”不能合并）！"), title, Icon::Critical, QString()};
  job.form = *boxes.form;
  return job;
}

void AppendSectionFile(const AppendJob& job, AppendSeries& series, Ui& ui, AppendPort& port) {
  const bool begin = job.form == AppendForm::BeginBlocks;
  // The output must not be the source: it would grow while it is read.
  if (SameFile(job.InputFileName, job.SaveFileName)) {
    ui.message(QStringLiteral("原始断面数据文件与保存断面数据文件名重复，请重新选择！"), Buttons::Ok, Icon::Critical,
               QStringLiteral("多断面数据归一并"));
    return;
  }
  const QString name = begin ? AppendSectionName(job.InputFileName) : job.InputFileName;
  // Compares with the last added entry only: A then A is refused, A, B, A is not. In begin mode
  // the base name counts, so files of one name from two folders are the same section; otherwise
  // the whole entered path counts.
  if (name == series.PreviousSectionName) {
    ui.message(begin ? name + QStringLiteral(",该断面已被选择过!")
                     : job.InputFileName + QStringLiteral("\r\n该文件已被选择过!"),
               Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  TextReader in;
  if (!in.open(NativePath(job.InputFileName))) {
    ui.message(QStringLiteral("无法打开文件：%1").arg(job.InputFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  // The first file of a series is added to a file the series did not make: the user says so first.
  if (series.SectionCounter == 0 && !MayAddToOutputs(ui, {job.SaveFileName}, kTitle)) return;
  TextWriter out;
  if (!out.open(NativePath(job.SaveFileName), TextWriter::Mode::WholeOrNothing, TextWriter::Append::Yes)) {
    ui.message(QStringLiteral("无法打开文件：%1").arg(job.SaveFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  if (begin) {
    // The station line goes out before the source is read, which is why the exits below discard
    // the output.
    out.write(name);
    out.endLine();
  }
  QString line;
  bool any = false;  // a point line was added
  while (in.readLine(line)) {
    const QString trimmed = TrimBlanks(line);
    if (trimmed.isEmpty()) continue;
    // Only a line that is nothing but "begin" is dropped; "begin 5" is copied.
    if (begin && trimmed.toLower() == QLatin1String("begin")) continue;
    // Writes the line as read, with its leading and trailing blanks; the trimmed copy serves the
    // tests only.
    out.write(line);
    out.endLine();
    // Stays false for a source of blank and bare "begin" lines in begin mode, since the station
    // line does not count.
    any = true;
  }
  // A line past the reader's bound ended the reading, not the file: nothing is appended.
  if (in.stopped()) {
    out.discard();
    ui.message(ReadStopMessage(job.InputFileName, in), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  in.close();
  // A file without a point line would add a bare station (or nothing) and be reported as merged.
  if (!any) {
    out.discard();
    ui.message(NothingToDoMessage(job.InputFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  if (!out.commit()) {
    ui.message(WriteFailedText(job.SaveFileName, QStringLiteral("无法写入文件：%1").arg(job.SaveFileName)), Buttons::Ok,
               Icon::Critical, kTitle);
    return;
  }
  port.clearSourceBox();
  const QString status = begin ? QStringLiteral("刚合并的断面桩号为：") + name + QStringLiteral("，请选择下一个断面数据文件！")
                               : QStringLiteral("刚选择的：") + job.InputFileName;
  series.PreviousSectionName = name;
  series.WorkText = status;
  port.setStatus(status);
  // From the second file on the counter is above zero, so the question about adding to an existing
  // output is not asked again.
  ++series.SectionCounter;
}

}  // namespace velmora
