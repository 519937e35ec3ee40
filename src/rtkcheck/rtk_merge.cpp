#include "rtkcheck/rtk_merge.h"

#include "platform/replacing_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <string_view>

#include "fieldcalc/output_naming.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "rtksections/rtk_codes.h"
#include "rtksections/rtk_onestep.h"
#include "rtkcheck/rtkcheck_state.h"

namespace velmora {
namespace {

constexpr int kMaxLines = 500;
const QString kCrLf = QStringLiteral("\r\n");
const QString kRefuseTitle = QStringLiteral("横断面坐标格式数据文件合并");

// A line's first two fields, as bytes: the name trimmed, the code with its leading blanks dropped.
struct Fields {
  std::string_view name;
  std::string_view code;
  // The code, lower-cased, is the header "n".
  bool header() const { return RtkBytesLowerIs(code, "n"); }
};

// One section's lines of a file as read, byte for byte (a byte that is no GBK character stays as it
// was), each followed by CR LF, in storage kept from section to section.
struct SectionLines {
  QByteArray bytes;
  int count = 0;
  void add(std::string_view line) {
    bytes.append(line.data(), static_cast<qsizetype>(line.size()));
    bytes.append("\r\n", 2);
    ++count;
  }
  void clear() {
    bytes.resize(0);
    count = 0;
  }
};

QString Text(std::string_view bytes) { return DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// One merge pass of two files into an output; the result of a pass that ran to its end.
class MergePass {
 public:
  MergePass(RtkCheckState state, Ui& ui) : s_(state), ui_(ui) {}

  // False on a failure (its message shown). `unmerged` names the first station left over. `out`
  // is open (OpenMergeOutput) and is put in place when the pass ends whole.
  bool run(const QString& first, const QString& second, TextWriter& out, QString& unmerged) {
    second_ = second;
    out_ = &out;
    if (!a_.open(first) || !b_.open(second)) {
      ui_.message(QStringLiteral("坐标数据文件 %1 无法打开！").arg(QDir::toNativeSeparators(a_.isOpen() ? second : first)),
                  Buttons::Ok, Icon::Critical, kRefuseTitle);
      return false;
    }
    int& merged = s_.check.ProcessedCount;
    merged = 0;
    int dropped = 0;
    QString firstDropped;
    std::string_view bytes;
    while (a_.readLine(bytes)) {
      if (TrimBlanks(bytes).empty()) continue;
      Fields f;
      if (!fields(bytes, true, f)) return false;
      DecodeGbkInto(f.code, s_.check.SectionNameText);
      RtkLowerInPlace(s_.check.SectionNameText);
      if (f.header()) {
        if (merged == 0 && dropped > 0) {
          // Lines before the first header line belong to no section: told once.
          ui_.message(QStringLiteral("第一个文件中题头n之前有 %1 个数据行，不属于任何断面，未合并，其中第一行：").arg(dropped) + kCrLf +
                          ShortExcerpt(firstDropped),
                      Buttons::Ok, Icon::Exclamation, QStringLiteral("ZidIz_RTK 数据合并第一个文件错误提示"));
        }
        if (merged > 0) {
          const Step step = secondSection();
          if (step == Step::Failed) return false;
          if (step == Step::Ended) {
            unmerged = Text(f.name);  // the second file has ended: this section and the rest stay unmerged
            return finish();
          }
          out_->endLine();
        }
        DecodeGbkInto(f.name, s_.current.CurrentStationText);
        bufferA_.clear();
        bufferA_.add(bytes);
        ++merged;
        continue;
      }
      if (merged == 0) {
        if (dropped++ == 0) firstDropped = Text(bytes);
        continue;
      }
      if (bufferA_.count >= kMaxLines) return limit(true);
      bufferA_.add(bytes);
    }
    // A line past the reader's bound ended the reading, not the file.
    if (a_.stopped()) {
      return fail(ReadStopMessage(first, a_), QStringLiteral("ZidIz_RTK 数据合并第一个文件错误提示"));
    }
    if (merged == 0 && dropped == 0) {
      // An empty file: told as every tool tells it.
      return fail(NothingToDoMessage(first), QStringLiteral("ZidIz_RTK 数据合并第一个文件错误提示"));
    }
    if (merged == 0) {
      // Not one section: nothing to merge, and no section 0 to compare.
      return fail(QStringLiteral("坐标数据文件 %1 中没有题头n，没有可合并的断面！").arg(QDir::toNativeSeparators(first)),
                  QStringLiteral("ZidIz_RTK 数据合并第一个文件错误提示"));
    }
    const Step step = secondSection();
    if (step == Step::Failed) return false;
    if (step == Step::More) unmerged = pendingStation_;
    return finish();
  }

 private:
  enum class Step { More, Ended, Failed };

  // Split as bytes: a comma or blank is never part of a GBK character.
  bool fields(std::string_view raw, bool firstFile, Fields& f) {
    const size_t c1 = raw.find(',');
    if (c1 == std::string_view::npos) {
      return fail(ShortExcerpt(Text(raw)) + QStringLiteral("第一个逗号不存在。"),
                  firstFile ? QStringLiteral("ZidIz_RTK 数据合并第一个文件错误提示") : secondTitle());
    }
    const size_t c2 = raw.find(',', c1 + 1);
    if (c2 == std::string_view::npos) {
      return fail(ShortExcerpt(Text(raw)) + QStringLiteral("第二个逗号不存在。"),
                  firstFile ? QStringLiteral("ZidIz_RTK 数据合并第一个文错误提示") : secondTitle());
    }
    f.name = TrimBlanks(raw.substr(0, c1));
    f.code = raw.substr(c1 + 1, c2 - c1 - 1);
    while (!f.code.empty() && f.code.front() == ' ') f.code.remove_prefix(1);
    return true;
  }
  QString second_;  // the second file's name
  static QString secondTitle() { return QStringLiteral("ZidIz_RTK 数据合并第二个文件错误提示"); }
  bool fail(const QString& text, const QString& title) {
    ui_.message(text, Buttons::Ok, Icon::Critical, title);
    return false;
  }
  bool limit(bool firstFile) {
    // Named by the section's station (the code read last is mostly empty).
    return fail(QStringLiteral("该断面点超过定义500个点，超限或数据格式错误：") +
                    ShortExcerpt(TrimBlanks(firstFile ? s_.current.CurrentStationText : stationB_)),
                firstFile ? QStringLiteral("ZidIz_RTK 数据合并第一个文错误提示") : secondTitle());
  }

  // Reads the second file's current section and writes the merged section. Ended: the second file
  // ended with this section; More: a further section follows in it.
  Step secondSection() {
    std::string_view bytes;
    while (b_.readLine(bytes)) {
      if (TrimBlanks(bytes).empty()) continue;
      Fields f;
      if (!fields(bytes, false, f)) return Step::Failed;
      if (f.header()) {
        if (!seenB_) {
          seenB_ = true;
          DecodeGbkInto(f.name, stationB_);
          continue;
        }
        if (!writeSection()) return Step::Failed;
        DecodeGbkInto(f.name, stationB_);
        pendingStation_ = stationB_;
        return Step::More;
      }
      if (bufferB_.count >= kMaxLines) {
        limit(false);
        return Step::Failed;
      }
      bufferB_.add(bytes);
    }
    if (b_.stopped()) {
      fail(ReadStopMessage(second_, b_), secondTitle());
      return Step::Failed;
    }
    return writeSection() ? Step::Ended : Step::Failed;
  }

  bool writeSection() {
    const QString stationA = TrimBlanks(s_.current.CurrentStationText);
    if (stationA != TrimBlanks(stationB_)) {
      return fail(QStringLiteral(" 两个文件中的桩号位置不对应，不能进行合并 !") + kCrLf + QStringLiteral(" 第 ") +
                      NumberText(s_.check.ProcessedCount) + QStringLiteral(" 个断面,桩号分别是: ") + ShortExcerpt(stationA) +
                      QStringLiteral("与") + ShortExcerpt(TrimBlanks(stationB_)) + kCrLf + QStringLiteral(" 请检查两个数据文件! "),
                  secondTitle());
    }
    out_->writeBytes(bufferA_.bytes);
    out_->writeBytes(bufferB_.bytes);
    bufferA_.clear();
    bufferB_.clear();
    return true;
  }

  bool finish() {
    if (CommitFailure failure; !CommitAll({out_}, failure)) return fail(CommitFailedMessage(failure), kRefuseTitle);
    return true;
  }

  RtkCheckState s_;
  Ui& ui_;
  TextReader a_, b_;
  TextWriter* out_ = nullptr;
  SectionLines bufferA_, bufferB_;
  bool seenB_ = false;
  QString stationB_;
  QString pendingStation_;
};

// The output of a pass, written beside its target and renamed over it when the pass ends whole: a
// merge that stops leaves an earlier file of that name as it was. Refused (and told) when it cannot
// be made, before anything is written.
bool OpenMergeOutput(TextWriter& out, const QString& path, Ui& ui) {
  if (out.open(path, TextWriter::Mode::WholeOrNothing)) return true;
  ui.message(OutputCannotBeMadeMessage(path), Buttons::Ok, Icon::Critical,
             kRefuseTitle);
  return false;
}

bool NamesAnInput(const QString& output, std::initializer_list<const QString*> inputs) {
  for (const QString* in : inputs) {
    if (!in->isEmpty() && OutputIsInput(output, *in)) return true;
  }
  return false;
}

void Report(RtkCheckState s, Ui& ui, RtkMergePort& port, const QString& unmerged) {
  const QString count = NumberText(s.check.ProcessedCount);
  port.setStatusText(QStringLiteral("共合并断面个数 : ") + count);
  QString text = QStringLiteral("合并断面个数：") + count;
  if (!unmerged.isEmpty()) text += kCrLf + QStringLiteral("自桩号 ") + unmerged + QStringLiteral(" 起的断面没有合并，请检查两个数据文件！");
  ui.message(text, Buttons::Ok, Icon::Exclamation, QStringLiteral("两个RTK横断面坐标数据文件合并结束!"));
  port.clearInputBoxes();
}

}  // namespace

const WindowModes& RtkMergeWindowModes() {
  static const WindowModes modes = {{"two_files", "Text1+Text2", "worker"}, {"three_files", "Text1+Text2+Text3", "worker"}};
  return modes;
}

Made<RtkMergeJob> MakeRtkMergeJob(const RtkMergeBoxes& boxes) {
  const QString merge = QStringLiteral("横断面合并");
  auto refuse = [&](const char* text, Icon icon, const QString& title, const char* box) {
    return BoxRefusal{QString::fromUtf8(text), title, icon, QString::fromLatin1(box)};
  };
  if (boxes.InputFileName.isEmpty()) return refuse("第一断面数据文件名没有输入!", Icon::Question, merge, "Text1");
  if (boxes.SecondFileName.isEmpty()) return refuse("第二断面数据文件名没有输入!", Icon::Question, merge, "Text2");
  if (RtkOutputNameMissing(boxes.DataFileName)) return refuse("合并断面数据文件名没有输入!", Icon::Question, merge, "Text4");
  RtkMergeJob job{TrimBlanks(boxes.InputFileName), TrimBlanks(boxes.SecondFileName), TrimBlanks(boxes.ThirdFileName),
                  TrimBlanks(boxes.DataFileName)};
  if (job.InputFileName == job.SecondFileName) {
    return refuse("第一数据文件与第二数据文件名重复，请重新选择！", Icon::Critical, kRefuseTitle, "Text1");
  }
  if (job.InputFileName == job.ThirdFileName) {
    return refuse("第 1 数据文件与第 3 数据文件名重复，请重新选择！", Icon::Critical, kRefuseTitle, "Text1");
  }
  if (job.SecondFileName == job.ThirdFileName) {
    return refuse("第 2 数据文件与第 3 数据文件名重复，请重新选择！", Icon::Critical, kRefuseTitle, "Text1");
  }
  return job;
}

RtkMergeEnd MergeRtkCoordinateFiles(const RtkMergeJob& job, RtkCheckState state, Ui& ui, RtkMergePort& port) {
  return job.threeFiles() ? MergeThreeRtkCoordinateFiles(job, state, ui, port) : MergeTwoRtkCoordinateFiles(job, state, ui, port);
}

RtkMergeEnd MergeTwoRtkCoordinateFiles(const RtkMergeJob& job, RtkCheckState state, Ui& ui, RtkMergePort& port) {
  if (NamesAnInput(job.DataFileName, {&job.InputFileName, &job.SecondFileName})) {
    ui.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, kRefuseTitle);
    return RtkMergeEnd::Refused;
  }
  if (!MayReplaceOutputs(ui, {job.DataFileName}, kRefuseTitle)) return RtkMergeEnd::Refused;
  TextWriter out;
  if (!OpenMergeOutput(out, job.DataFileName, ui)) return RtkMergeEnd::Failed;
  QString unmerged;
  if (!MergePass(state, ui).run(job.InputFileName, job.SecondFileName, out, unmerged)) return RtkMergeEnd::Failed;
  Report(state, ui, port, unmerged);
  return RtkMergeEnd::Merged;
}

RtkMergeEnd MergeThreeRtkCoordinateFiles(const RtkMergeJob& job, RtkCheckState state, Ui& ui, RtkMergePort& port) {
  if (NamesAnInput(job.DataFileName, {&job.InputFileName, &job.SecondFileName, &job.ThirdFileName})) {
    ui.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, kRefuseTitle);
    return RtkMergeEnd::Refused;
  }
  if (!MayReplaceOutputs(ui, {job.DataFileName}, kRefuseTitle)) return RtkMergeEnd::Refused;
  // The output is made first: a name that cannot be is refused before the first pass is written.
  TextWriter out;
  if (!OpenMergeOutput(out, job.DataFileName, ui)) return RtkMergeEnd::Failed;
  // The first two files are merged into a file of the program's own: hidden, under a name no other
  // file has, beside the output, and removed at the end whatever happens; one a killed run left is
  // removed by the next (HeldHiddenFile). A named intermediate file could replace or remove a file
  // of the user's.
  HeldHiddenFile between;
  if (!between.create(QFileInfo(NativePath(job.DataFileName)).absolutePath(), "merge", ".dat")) {
    ui.message(OutputCannotBeMadeMessage(job.DataFileName), Buttons::Ok,
               Icon::Critical, kRefuseTitle);
    return RtkMergeEnd::Failed;
  }
  QString unmerged;
  TextWriter firstPass;
  bool ok = OpenMergeOutput(firstPass, between.fileName(), ui) &&
            MergePass(state, ui).run(job.InputFileName, job.SecondFileName, firstPass, unmerged);
  QString leftOver = unmerged;
  if (ok) {
    between.holdAgain();  // the first pass's commit put a new file under its name
    unmerged.clear();
    ok = MergePass(state, ui).run(between.fileName(), job.ThirdFileName, out, unmerged);
    if (leftOver.isEmpty()) leftOver = unmerged;
  }
  if (!ok) return RtkMergeEnd::Failed;
  Report(state, ui, port, leftOver);
  return RtkMergeEnd::Merged;
}

}  // namespace velmora
