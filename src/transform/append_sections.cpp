#include "transform/append_sections.h"

#include <QFile>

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

// The file holds a last line without its line end (an editor that saved it so): what is appended
// must start on a line of its own, or its first record would be joined to that line.
bool EndsInsideALine(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1)) return false;
  char last = 0;
  return file.getChar(&last) && last != '\n' && last != '\r';
}

}  // namespace

QString AppendSectionName(const QString& source) {
  QString name = FileNameOf(source);
  for (const char* ext : {".txt", ".csv", ".ccl", ".cgh", ".dxf", ".dat", ".hdm"}) {
    if (name.right(4).toLower() == QLatin1String(ext)) {
      name.chop(4);
      break;
    }
  }
  return name;
}

void AppendSectionFile(TransformState state, Ui& ui, AppendPort& port) {
  JobParameters& job = state.job;
  CheckRunState& check = state.check;
  const bool begin = job.SourceLayoutCodeP == QLatin1String("gobegin");
  if (!begin && job.SourceLayoutCodeP != QLatin1String("changgui")) {
    ui.message(QStringLiteral("请选择数据形式（“名称待定”不能合并）！"), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  // The output must not be the source: it would grow while it is read.
  if (SameFile(job.SourceFileName, job.DataFileName)) {
    ui.message(QStringLiteral("原始断面数据文件与保存断面数据文件名重复，请重新选择！"), Buttons::Ok, Icon::Critical,
               QStringLiteral("多断面数据归一并"));
    return;
  }
  const QString name = begin ? AppendSectionName(job.SourceFileName) : job.SourceFileName;
  if (name == check.PreviousSectionName) {
    ui.message(begin ? name + QStringLiteral(",该断面已被选择过!")
                     : job.SourceFileName + QStringLiteral("\r\n该文件已被选择过!"),
               Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  TextReader in;
  if (!in.open(NativePath(job.SourceFileName))) {
    ui.message(QStringLiteral("无法打开文件：%1").arg(job.SourceFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  // The first file of a series is added to a file the series did not make: the user says so first.
  if (check.SectionCounter == 0 && !MayAddToOutputs(ui, {job.DataFileName}, kTitle)) return;
  TextWriter out;
  if (!out.open(NativePath(job.DataFileName), TextWriter::Mode::WholeOrNothing, TextWriter::Append::Yes)) {
    ui.message(QStringLiteral("无法打开文件：%1").arg(job.DataFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  if (EndsInsideALine(NativePath(job.DataFileName))) out.endLine();
  if (begin) {
    state.current.CurrentStationText = name;
    out.write(name);
    out.endLine();
  }
  QString line;
  bool any = false;  // a point line was added
  while (in.readLine(line)) {
    const QString trimmed = TrimBlanks(line);
    if (trimmed.isEmpty()) continue;
    if (begin && trimmed.toLower() == QLatin1String("begin")) continue;
    out.write(line);
    out.endLine();
    any = true;
  }
  // A line past the reader's bound ended the reading, not the file: nothing is appended.
  if (in.stopped()) {
    out.discard();
    ui.message(ReadStopMessage(job.SourceFileName, in), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  in.close();
  // A file without a point line would add a bare station (or nothing) and be reported as merged.
  if (!any) {
    out.discard();
    ui.message(NothingToDoMessage(job.SourceFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  if (!out.commit()) {
    ui.message(QStringLiteral("无法写入文件：%1").arg(job.DataFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  port.clearSourceBox();
  const QString status = begin ? QStringLiteral("刚合并的断面桩号为：") + name + QStringLiteral("，请选择下一个断面数据文件！")
                               : QStringLiteral("刚选择的：") + job.SourceFileName;
  check.PreviousSectionName = name;
  state.current.WorkText = status;
  port.setStatus(status);
  ++check.SectionCounter;
}

}  // namespace velmora
