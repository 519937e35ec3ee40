// Conversion of an angle point file from decimal degrees into the compact ddd.mmssffff notation
// (DegreesToDmsCompactText: seconds cut, not rounded, to four decimals). Fields keep their order;
// blank names (blank lines) are passed over.
//
// Decisions:
// - An angle that is not a number, or a point cut short by the end of the file, stops the run: a
//   message names the point (title "角度单位互算!"), the files are closed (an earlier output stays
//   as it was: the output is whole-or-nothing) and no completion is shown. An angle is read whole
//   ("10O.5", "1e400" are refused); an empty angle is refused too, not written as 0°.
// - An input or output that cannot be opened, or an output naming the input file (compared as
//   files, not as texts), is refused before anything is written.
// - The count is 32-bit, so a file of 32768 points or more is counted right.
#include "geodesy/angle_file.h"

#include <cmath>

#include "geodesy/angle_text.h"
#include "geodesy/point_items.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "geodesy/geodesy_boxes.h"

namespace velmora {

Made<AngleFileJob> MakeAngleFileJob(const AngleFileBoxes& boxes) {
  if (boxes.InputFileName == boxes.SaveFileName) return SameAsInputRefusal(kAngleUnitTitle, QStringLiteral("Text6"));
  return AngleFileJob{boxes.InputFileName, boxes.SaveFileName};
}

std::optional<int> ConvertAngleFileToDms(const AngleFileJob& job, Ui& ui) {
  int count = 0;
  auto fail = [&ui](const QString& text) -> std::optional<int> {
    ui.message(text, Buttons::Ok, Icon::Critical, kAngleUnitTitle);
    return std::nullopt;
  };
  TextReader input;
  if (!input.open(job.InputFileName)) return fail(CannotOpenMessage(job.InputFileName));
  if (SameFile(job.SaveFileName, job.InputFileName)) {
    return fail(QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"));
  }
  if (!MayReplaceOutputs(ui, {job.SaveFileName}, kAngleUnitTitle)) return std::nullopt;
  TextWriter output;
  if (!output.open(job.SaveFileName, TextWriter::Mode::WholeOrNothing)) {
    return fail(CannotCreateMessage(job.SaveFileName));
  }
  PointItems items(input);
  QString name;
  while (items.nextName(name)) {
    double first = 0, second = 0;
    bool read = items.number(first);
    // An angle whose minutes no text can show (1e300°: its seconds are not finite) is refused as the
    // angle-unit box refuses it, not written as 0°.
    bool fits = read && std::fabs(first) < kMaxDmsDegrees;
    if (read && fits) {
      read = items.number(second);
      fits = read && std::fabs(second) < kMaxDmsDegrees;
    }
    // A line of more values than the layout is named as such.
    if (read && fits && !items.recordEnds()) read = false;
    if (!read || !fits) {
      output.discard();
      if (input.stopped()) return fail(ReadStopMessage(job.InputFileName, input));
      return fail(read ? FieldOverflowMessage(name, QStringLiteral("角度"), items.lastNumberField())
                       : items.faultMessage(name, job.InputFileName));
    }
    output.write(name);
    output.writeAscii(",");
    output.write(DegreesToDmsCompactText(first));
    output.writeAscii(",");
    output.write(DegreesToDmsCompactText(second));
    output.endLine();
    ++count;
  }
  // A value past the reader's bound or a DOS end byte ended the reading, not the file.
  if (input.stopped()) {
    output.discard();
    return fail(ReadStopMessage(job.InputFileName, input));
  }
  if (count == 0) {  // a file without a point: said so, and nothing written
    output.discard();
    return fail(NothingToDoMessage(job.InputFileName));
  }
  if (!output.commit()) return fail(WriteFailedText(job.SaveFileName, QStringLiteral("数据写入失败，请检查磁盘与路径：") + job.SaveFileName));
  ui.message(QStringLiteral("已完成") + NumberText(count) + QStringLiteral(" 个点角度单位互算，文件名为：") +
                 job.SaveFileName + QStringLiteral("。"),
             Buttons::Ok, Icon::Exclamation, QStringLiteral("角度单位信息提示！"));
  return count;
}

}  // namespace velmora
