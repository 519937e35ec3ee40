#include "transform/chainage_renumber.h"

#include <QStringList>

#include <cmath>
#include <vector>

#include "fieldcalc/feature_codes.h"
#include "fieldcalc/ccl_file.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/station_order.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "transform/transform_common.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

constexpr int kLineBound = 5000;
constexpr int kRecordPointBound = 1000;  // points of one record of a standard section file
const QString kCommaText = QStringLiteral("逗号不存在,数据格式有问题。");

bool KnownExtension(const QString& ext, std::initializer_list<const char*> list) {
  for (const char* e : list) {
    if (ext == QLatin1String(e)) return true;
  }
  return false;
}

struct Line {
  QString text;
  QString station;  // before the first comma, trimmed
  QString tail;     // from the first comma on
  double number = 0;
  // The new station of the line's number: written from the value with the station's prefix and
  // code ("K0+050zdm" renumbered by 1000 m is "K1+050zdm").
  QString renumbered(double x) const {
    const StationParts parts = SplitStation(station);
    return StationTextOf(x, parts.prefix, parts.code);
  }
};

}  // namespace

QString RenumberOutputName(const QString& input, const QString& suffix) {
  const QString ext = input.right(4).toLower();
  if (!KnownExtension(ext, {".txt", ".ism", ".dat", ".csv", ".ccl", ".cgh", ".hdm"})) return QString();
  return TrimBlanks(input.left(input.size() - 4)) + suffix + ext;
}

std::vector<BoundedBox<RenumberBoxes>> RenumberBoundedBoxes(const RenumberBoxes& boxes) {
  std::vector<BoundedBox<RenumberBoxes>> declared;
  if (boxes.mode == RenumberMode::Reversal || boxes.mode == RenumberMode::Reset) declared = StationRangeBoxes<RenumberBoxes>();
  if (boxes.mode == RenumberMode::Reset) declared.push_back({StationBounds(QStringLiteral("原起点改为")), &RenumberBoxes::LastStationText});
  return declared;
}

Made<RenumberJob> MakeRenumberJob(const RenumberBoxes& boxes) {
  RenumberJob job;
  if (boxes.InputFileName.isEmpty()) return BoxRefusal{QStringLiteral("请选择原始数据文件！"), QString(), Icon::None, QString()};
  if (boxes.SaveFileName.isEmpty()) return BoxRefusal{QStringLiteral("请选择保存数据文件！"), QString(), Icon::None, QString()};
  const QString duplicate = QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！");
  if (boxes.InputFileName == boxes.SaveFileName || SameFile(boxes.InputFileName, boxes.SaveFileName)) {
    return BoxRefusal{duplicate, QStringLiteral("桩号改变界面"), Icon::Critical, QString()};
  }
  job.InputFileName = boxes.InputFileName;
  job.SaveFileName = boxes.SaveFileName;
  if (!KnownExtension(job.SaveFileName.right(4).toLower(), {".txt", ".ism", ".dat", ".csv", ".ccl", ".cgh", ".hdm"})) {
    job.SaveFileName += QStringLiteral(".txt");
  }
  job.StartStationText = TrimBlanks(boxes.StartStationText);
  job.EndStationText = TrimBlanks(boxes.EndStationText);
  const bool sort = boxes.mode == RenumberMode::Sort;
  const QString title = sort ? QStringLiteral("桩号重新排序!") : QStringLiteral("桩号倒排");
  if (!boxes.mode) return BoxRefusal{QStringLiteral("请选择功能！"), title, Icon::Critical, QString()};
  job.mode = *boxes.mode;
  // The boxes a function uses must hold stations with "+".
  std::optional<BoxRefusal> refused;
  const auto boxValue = [&](const QString& text, const QString& what, const char* box, double& value) {
    const auto v = StationValueSigned(text);
    if (!v || !StationMetresFitText(*v)) {
      refused = BoxRefusal{QStringLiteral("%1“%2”不是标准桩号（公里+米），请重新输入！").arg(what, ShortExcerpt(text)), title,
                           Icon::Critical, QString::fromLatin1(box)};
      return false;
    }
    value = *v;
    return true;
  };
  if (job.mode == RenumberMode::Reversal || job.mode == RenumberMode::Reset) {
    if (!boxValue(job.StartStationText, QStringLiteral("起点桩号"), "Text2", job.StartStationValue) ||
        !boxValue(job.EndStationText, QStringLiteral("终点桩号"), "Text3", job.EndStationValue) ||
        (job.mode == RenumberMode::Reset &&
         !boxValue(TrimBlanks(boxes.LastStationText), QStringLiteral("原起点改为"), "Text5", job.LastStationValue))) {
      return *refused;
    }
  }
  if (sort) {
    QString name = job.SaveFileName;
    if (KnownExtension(name.right(4).toLower(), {".dat", ".ism", ".cgh", ".dxf", ".cgl", ".txt", ".cvs"})) name.chop(4);
    const QString ccl = QString::fromLatin1(LayoutFileEnding(SectionLayout::Ccl));
    if (name.right(ccl.size()).toLower() != ccl) name = TrimBlanks(name) + ccl;
    job.SaveFileName = name;
    if (SameFile(job.SaveFileName, job.InputFileName)) return BoxRefusal{duplicate, QStringLiteral("桩号改变界面"), Icon::Critical, QString()};
  }
  return job;
}

void RenumberLineChainage(const RenumberJob& job, TransformState state, Ui& ui, RenumberPort& port) {
  CurrentSection& cur = state.current;
  const bool reversal = job.mode == RenumberMode::Reversal, reset = job.mode == RenumberMode::Reset,
             sort = job.mode == RenumberMode::Sort, order = job.mode == RenumberMode::Order;
  const QString title = sort ? QStringLiteral("桩号重新排序!") : QStringLiteral("桩号倒排");
  const double start = job.StartStationValue, end = job.EndStationValue, newStart = job.LastStationValue;
  if (SameFile(job.SaveFileName, job.InputFileName)) {
    ui.message(QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"), Buttons::Ok, Icon::Critical,
               QStringLiteral("桩号改变界面"));
    return;
  }
  TextReader in;
  if (!in.open(NativePath(job.InputFileName))) {
    ui.message(QStringLiteral("无法打开文件：%1").arg(job.InputFileName), Buttons::Ok, Icon::Critical, title);
    return;
  }
  if (!MayReplaceOutputs(ui, {job.SaveFileName}, title)) return;
  // One line: its station, tail and number (the station's code cut first). The number keeps the
  // metres' fraction and reads "0-050" as -50 m: a renumbered 0+050.5 is 1+050.5, not 1+050.
  // False for a line without a comma, or whose station has neither "+" nor "-".
  QString problem;
  // The line read last, counted from 1 (the reset, the reversal and the sort).
  qint64 lineNo = 0;
  const auto readLine = [&](QString& text) {
    if (!in.readLine(text)) return false;
    ++lineNo;
    return true;
  };
  // A standard section file (".ccl") is renumbered record by record: each line is read by the
  // layout's one reader first, so a typo in a count, a distance or an elevation ("10O.5", "", "nan")
  // is refused naming the section and the token, as every other tool of the layout refuses it, rather
  // than copied under a new station. Other layouts keep the tail unread.
  const bool records = job.InputFileName.right(4).compare(QLatin1String(LayoutFileEnding(SectionLayout::Ccl)), Qt::CaseInsensitive) == 0;
  SectionRecordReader recordReader = SectionRecordReader::ForCcl(StandardTrailerKeywords(), kRecordPointBound);
  SectionRecord record;
  recordReader.setKeepTokens(true);
  recordReader.setKeepElevationTexts(false);
  const auto parse = [&](Line& l) {
    problem.clear();
    const qsizetype comma = l.text.indexOf(QLatin1Char(','));
    if (comma < 0) {
      problem = (reversal ? kCommaText + QStringLiteral("\r\n") : kCommaText) + ShortExcerpt(l.text);
      // The file's last line cut before its first comma is a file cut short: named by the line it
      // ends on, as every refusal of a cut file names it.
      if (lineNo == in.lastLine()) problem = WithFileEnd(problem, job.InputFileName);
      return false;
    }
    l.station = TrimBlanks(QStringView(l.text).left(comma));
    l.tail = l.text.mid(comma);
    QString cut = l.station;
    int length = 0;
    SplitFeatureSuffix(cut, length, cur.TokenClass, cur.TokenSuffixFlag, state.drawing.AddedPointsFlag, ui);
    const auto v = StationValueSigned(cut);
    if (!v) {
      problem = QStringLiteral("桩号“%1”不是标准桩号（公里+米），无法改变桩号。").arg(ShortExcerpt(l.station));
      return false;
    }
    if (!StationMetresFitText(*v)) {
      problem = StationTooLargeMessage(l.station);
      return false;
    }
    l.number = *v;
    cur.CurrentStationText = l.station;
    if (records) {
      const QByteArray bytes = EncodeGbk(l.text);
      if (recordReader.read(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), record) ==
          ReadStatus::Error) {
        // A line is one record: it cannot have lost step with the line before.
        problem = ReadStopText(recordReader.fault(), recordReader.error(), l.station, QString(), QStringLiteral("桩号改变停止。"), job.InputFileName);
        // A record cut short on a line with lines after it: the file did not end there, the section
        // was cut on this line, which is named.
        if (recordReader.fault() == ReadFault::CutShort && lineNo != in.lastLine()) {
          problem = WithFileLine(StopText(QStringLiteral("断面 %1 的数据不完整：该断面的记录在本行中间结束。").arg(ShortExcerpt(l.station)),
                                          QStringLiteral("桩号改变停止。")),
                                 job.InputFileName, lineNo);
        }
        return false;
      }
      // A stray control byte in a label is asked about (an answer that ends the run leaves
      // `problem` empty); one let through is not copied.
      const QStringList& labels = recordReader.tokens().labels;
      for (qsizetype j = 0; j < labels.size(); ++j) {
        const QString kept = WithoutControlBytes(labels[j]);
        if (kept == labels[j]) continue;
        if (!StrayBytesLetThrough(state, ui, labels[j], record.station, static_cast<int>(j) + 1,
                                  QStringLiteral("距离后字符是否合理判断"))) {
          return false;
        }
        l.tail.replace(labels[j], kept);
      }
    }
    return true;
  };
  // A line refused: its message, where the refusal is not an answer that ended the run already.
  const auto refused = [&] {
    if (!problem.isEmpty()) ui.message(problem, Buttons::Ok, Icon::Critical, title);
  };
  const auto tooMany = [&] {
    ui.message(QStringLiteral("保留的断面超过 %1 行，无法处理，没有生成文件。").arg(kLineBound), Buttons::Ok, Icon::Critical,
               title);
  };
  // No line to renumber, reverse or sort: one message, and no file written.
  const auto nothing = [&](const QString& from, const QString& to) {
    ui.message(NothingToDoMessage(job.InputFileName, from, to), Buttons::Ok, Icon::Exclamation, title);
  };
  // The reset and the reversal work from the start to the end in file order: a station stepping back
  // would leave sections of the range out (or find none there), so such a file is refused naming
  // both stations before anything is written, as every reader of a range refuses it.
  if (reset || reversal) {
    TextReader look;
    if (look.open(NativePath(job.InputFileName))) {
      StationOrderLook order(start, job.InputFileName, QStringLiteral("无法改变桩号"));
      QString text;
      while (look.readLine(text)) {
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma < 0) continue;  // refused by the reading itself, naming its line
        const QString station = TrimBlanks(QStringView(text).left(comma));
        const std::optional<double> value = DrawingStationValue(station);
        if (!value) continue;
        if (const QString refusal = order.next(*value, ShortExcerpt(station)); !refusal.isEmpty()) {
          ui.message(refusal, Buttons::Ok, Icon::Critical, title);
          return;
        }
      }
    }
  }
  std::vector<Line> kept;
  Line l;
  TextWriter out;
  // A line past the reader's bound ended the reading, not the file: refused, nothing written.
  const auto overlong = [&] {
    if (!in.stopped()) return false;
    ui.message(ReadStopMessage(job.InputFileName, in), Buttons::Ok, Icon::Critical, title);
    out.discard();
    return true;
  };
  const auto openOutput = [&] {
    if (out.open(NativePath(job.SaveFileName), TextWriter::Mode::WholeOrNothing)) return true;
    ui.message(QStringLiteral("无法创建文件：%1").arg(job.SaveFileName), Buttons::Ok, Icon::Critical, title);
    return false;
  };
  // The output replaces an earlier file only once it is stored whole.
  const auto committed = [&] {
    if (out.commit()) return true;
    ui.message(WriteFailedText(job.SaveFileName, QStringLiteral("数据写入失败，请检查磁盘与路径：") + job.SaveFileName),
               Buttons::Ok, Icon::Critical, title);
    return false;
  };
  // A new value beyond a station text (two values near 1e15 m added) is refused with nothing written.
  const auto newValueFits = [&](const Line& line, double number) {
    if (StationMetresFitText(number)) return true;
    ui.message(QStringLiteral("桩号 %1 改变后的数值过大（须小于 1e15 米），无法写成桩号，没有生成文件。").arg(ShortExcerpt(line.station)),
               Buttons::Ok, Icon::Critical, title);
    out.discard();
    return false;
  };
  const auto writeRenumbered = [&](const Line& line, double number) {
    out.write(line.renumbered(number));
    out.write(TrimBlanksRight(line.tail));
    out.endLine();
  };

  if (order) {
    while (in.readLine(l.text)) {
      if (TrimBlanks(l.text).isEmpty()) continue;
      if (static_cast<int>(kept.size()) >= kLineBound) return tooMany();
      kept.push_back(l);
    }
    if (overlong()) return;
    in.close();
    if (kept.empty()) return nothing(QString(), QString());
    if (!openOutput()) return;
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
      out.write(it->text);
      out.endLine();
    }
    if (!committed()) return;
    ui.message(QStringLiteral("线路桩号倒排计算结束!\r\n数据文件名: ") + job.SaveFileName);
    port.clearInputBox();
    return;
  }

  if (reset) {
    // The output is created with its first line: a range without a line writes nothing.
    bool opened = false;
    QString last;
    RangeEnd rangeEnd(end);
    while (readLine(l.text)) {
      if (TrimBlanks(l.text).isEmpty()) continue;  // an empty line is passed over, as every reader passes it
      if (!parse(l)) {
        refused();
        out.discard();
        return;
      }
      if (l.number < start) continue;
      if (rangeEnd.endsAt(l.number)) break;
      if (!newValueFits(l, l.number - start + newStart)) return;
      if (!opened && !openOutput()) return;
      opened = true;
      last = l.renumbered(l.number - start + newStart);
      writeRenumbered(l, l.number - start + newStart);
    }
    if (overlong()) return;
    if (!opened) return nothing(TrimBlanks(job.StartStationText), TrimBlanks(job.EndStationText));
    if (!committed()) return;
    ui.message(QStringLiteral("线路桩号重新排序计算结束，终点桩号 : ") + ShortExcerpt(last) + QStringLiteral("\r\n数据存盘文件名 ") +
               job.SaveFileName);
    port.clearOutputBox();
    port.clearInputBox();
    return;
  }

  // The reversal and the sort keep their lines in memory (no temporary file).
  RangeEnd rangeEnd(end);
  while (readLine(l.text)) {
    if (TrimBlanks(l.text).isEmpty()) continue;
    if (!parse(l)) {
      refused();
      return;
    }
    if (reversal && l.number < start) continue;
    if (reversal && rangeEnd.endsAt(l.number)) break;
    if (static_cast<int>(kept.size()) >= kLineBound) return tooMany();
    kept.push_back(l);
  }
  if (overlong()) return;
  in.close();
  if (reversal) {
    if (kept.empty()) return nothing(TrimBlanks(job.StartStationText), TrimBlanks(job.EndStationText));
    const QString lastStation = kept.back().station;
    port.setStatus(QStringLiteral("  当前横断面数据终点桩号为 ： ") + lastStation);
    // The last kept line must be the end station: compared by value, the line's as every line is
    // valued (prefix and code dropped, "0-050" -50 m), so "K1+100" in the file is the end "1+100".
    if (kept.back().number != end) {
      ui.message(QStringLiteral("界面输入终点桩号：") + job.EndStationText + QStringLiteral("\r\n原数据文件终点桩号：") +
                     ShortExcerpt(lastStation) + QStringLiteral("\r\n两个参数不一致，可导致结果不正确，请检查终点桩号！"),
                 Buttons::Ok, Icon::Critical, title);
      return;
    }
    for (const Line& line : kept) {
      if (!newValueFits(line, end - line.number)) return;
    }
    if (!openOutput()) return;
    QString last;
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
      last = it->renumbered(end - it->number);
      writeRenumbered(*it, end - it->number);
    }
    if (!committed()) return;
    ui.message(QStringLiteral("线路桩号倒排计算结束，终点桩号 : ") + ShortExcerpt(last) + QStringLiteral("\r\n数据存盘文件名 ") +
               job.SaveFileName);
    port.clearOutputBox();
    port.clearInputBox();
    return;
  }
  // The sort: the exchange sort as the tool has always done it (ties can change their order).
  for (size_t i = 0; i + 1 < kept.size(); ++i) {
    for (size_t j = i + 1; j < kept.size(); ++j) {
      if (kept[i].number > kept[j].number) std::swap(kept[i], kept[j]);
    }
  }
  if (kept.empty()) return nothing(QString(), QString());
  if (!openOutput()) return;
  for (const Line& line : kept) {
    out.write(line.text);
    out.endLine();
  }
  if (!committed()) return;
  ui.message(QStringLiteral("线路桩号重新排序计算结束，终点桩号 : ") + (kept.empty() ? QString() : ShortExcerpt(kept.back().station)) +
             QStringLiteral("\r\n数据存盘文件名 ") + job.SaveFileName);
  port.clearOutputBox();
  port.clearInputBox();
}

}  // namespace velmora
