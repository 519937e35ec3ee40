#include "transform/elevation_shift.h"

#include "fieldcalc/station_order.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/ccl_file.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/station_order.h"
#include "fieldcalc/station_value.h"
#include "platform/replace_question.h"
#include "platform/byte_append.h"
#include "platform/numtext.h"
#include "platform/numtext_passed.h"
#include "platform/gbk.h"
#include "platform/file_messages.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "transform/transform_common.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

constexpr int kPointBound = 200;
const QString kTitle = QStringLiteral("数据计算错误提示");
const QString kDuplicate = QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！");

// A correction a single elevation can take: half a single's range, so the shifted value stays finite.
bool ShiftCorrectionFits(double c) { return std::fabs(c) <= static_cast<double>(std::numeric_limits<float>::max()) / 2; }

// A range text by the record rule; a text with neither sign by its number ("100" is 100).
double RangeValue(const QString& text) { return StationValueSigned(text).value_or(RangeBoxValue(text, true)); }

// Trailer values of this tool: the depth keywords' first value a single bare number; the level and
// RTK keywords' values as read; every other value bare when numeric. Appended as bytes: a number's
// text is ASCII, the same in GBK.
void AppendShiftTrailer(QByteArray& out, const MethodTrailer& t) {
  const bool depth = t.keyword == QLatin1String("SZY") || t.keyword == QLatin1String("SZY_GL") ||
                     t.keyword == QLatin1String("SJJGC");
  const bool texts = TextTrailerKeyword(t.keyword) || t.keyword == QLatin1String("RTK") ||
                     t.keyword == QLatin1String("RTK_GL");
  AppendGbk(t.keyword, out);
  for (int i = 0; i < t.values.size(); ++i) {
    const QString& v = t.values[i];
    AppendByte(out, ',');
    if (texts) {
      AppendGbk(v, out);
    } else if (depth && i == 0) {
      // The run refuses a record whose depth is no number (TrailerNumbersRefusal) before it is written.
      AppendBareNumber(out, ToSingle(PassedFieldValue(v)), Precision::Single);
    } else if (const std::optional<double> n = StrictNumber(v)) {
      AppendBareNumber(out, *n);
    } else {
      AppendGbk(v, out);
    }
  }
}

// A worker's own storage for formatting the records it read.
struct ShiftScratch {
  QString text;         // a label decoded
  QStringList labels;   // the labels reordered with their points
  std::vector<double> d;
  SectionRecord plain;  // the companion's record (its codes stay empty)
};

// What stays the same for every record of a run.
struct ShiftFormat {
  bool ccl = false;
  bool standard = false;
  bool automatic = false;
  double correction = 0;  // the manual shift's value
  SecondFormatWriter cgh{SecondFormat::Cgh};
};

// A record as its worker formatted it; a record the run refuses (it checks each in file order) is
// left without lines.
struct ShiftMade : ParsedSection::Made {
  // Its line of the output and, for a standard file, of the companion, each led by the station as
  // read (`stationBytes` of it), which the run replaces where it splits a code off the station.
  std::array<QByteArray, 2> lines;
  int stationBytes = 0;
  double stationValue = 0;  // standard stations: the value of the station as read
  int centre = 0;           // the companion's centre
};

// Runs on the worker that read the record: shifts it and formats its lines.
void FormatShifted(ParsedSection& s, ShiftScratch& w, const ShiftFormat& f) {
  ShiftMade& made = s.made<ShiftMade>();
  QByteArray& line = made.lines[0];
  QByteArray& second = made.lines[1];
  // Emptied, not cleared: each keeps its storage from record to record (clear() would free it).
  line.resize(0);
  second.resize(0);
  made.centre = 0;
  SectionRecord& r = s.record;
  if (f.standard) made.stationValue = StationValueSigned(r.station).value_or(0);
  if (s.status != ReadStatus::Record) return;
  // A marker has no elevation to shift: its line is carried over as read (the companion, like the
  // computation's second file, holds no marker).
  if (r.isMarker()) {
    AppendMarkerLine(line, r);
    return;
  }
  if (f.ccl && !StandardTrailerKeywords().contains(r.trailer.keyword)) return;
  double correction = f.correction;
  if (f.automatic) {
    // A correction the run refuses (see the run's loop) is not applied here either.
    const std::optional<double> c = s.hasExtra ? StrictNumber(s.extra) : std::nullopt;
    if (!c || !ShiftCorrectionFits(*c)) return;
    correction = *c;
  }
  const int n = r.pointCount();
  bool signedDistances = false;
  std::vector<double>& d = w.d;
  d.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    SectionPoint& p = r.points[static_cast<size_t>(i)];
    // A label's number as its text gives it (the reader passed it); a label of ASCII needs no decoding.
    d[static_cast<size_t>(i)] = PassedLabelDistance(s.labelBytes(i), w.text);
    p.elevation = static_cast<float>(p.elevation + correction);
    if (d[static_cast<size_t>(i)] < 0) signedDistances = true;
  }
  // The labels are reordered with their points (standard file, a distance below zero).
  const bool sorted = f.ccl && signedDistances;
  int centre = 1;
  if (f.ccl) {
    if (sorted) {
      QStringList& labels = w.labels;
      labels.resize(n);
      for (int i = 0; i < n; ++i) s.label(i, labels[i]);
      for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
          if (d[static_cast<size_t>(i)] > d[static_cast<size_t>(j)]) {
            std::swap(d[static_cast<size_t>(i)], d[static_cast<size_t>(j)]);
            std::swap(r.points[static_cast<size_t>(i)], r.points[static_cast<size_t>(j)]);
            labels.swapItemsAt(i, j);
          }
        }
      }
    }
    // The companion is measured from its leftmost point: its K is the centre by the one rule.
    centre = SectionCentreIndexOf(r.centreIndex, d);
    made.centre = centre;
    if (!CentreIndexFits(centre, n)) return;
    if (signedDistances) {
      const double first = d.front();
      for (double& x : d) x = std::fabs(x - first);
    }
  }
  // Room for about the record's own size at once, rather than growing each line append by append.
  const qsizetype room = static_cast<qsizetype>(s.bytes.size()) + 64;
  line.reserve(room);
  AppendGbk(r.station, line);
  made.stationBytes = static_cast<int>(line.size());
  AppendByte(line, ',');
  AppendBareNumber(line, n);
  AppendByte(line, ',');
  // A standard file's points may have been put in order: K names the centre among them, as the
  // companion's does (the K read named a place in the old order).
  AppendBareNumber(line, f.ccl ? centre : r.centreIndex);
  AppendByte(line, ',');
  for (int i = 0; i < n; ++i) {
    if (i > 0 && !f.ccl) AppendByte(line, ',');
    // A stray control byte after a label's number, let through its question, is not written.
    if (sorted) {
      AppendGbk(WithoutControlBytes(w.labels[i]), line);
    } else {
      // A label of ASCII is written as its bytes, which is what decoding and writing it gives.
      const std::string_view bytes = s.labelBytes(i);
      if (AsciiBytes(bytes)) {
        AppendWithoutControlBytes(bytes, line);
      } else {
        s.label(i, w.text);
        AppendGbk(WithoutControlBytes(w.text), line);
      }
    }
    AppendByte(line, ',');
    AppendMask(line, r.points[static_cast<size_t>(i)].elevation, "####0.00", Precision::Single);
    if (f.ccl) AppendByte(line, ',');
  }
  if (f.ccl) {
    AppendShiftTrailer(line, r.trailer);
  } else {
    for (const QString& p : r.parameters) {
      AppendByte(line, ',');
      AppendGbk(p, line);
    }
  }
  line.append("\r\n", 2);
  if (!f.ccl) return;
  // The companion's record: only what its line reads (the points without codes, the centre).
  second.reserve(room);
  SectionRecord& plain = w.plain;
  plain.centreIndex = centre;
  plain.points.resize(static_cast<size_t>(n));
  for (size_t i = 0; i < plain.points.size(); ++i) {
    plain.points[i].distance = static_cast<float>(d[i]);
    plain.points[i].elevation = r.points[i].elevation;
  }
  f.cgh.appendSection(second, r.station, plain);
}

// A record's lines as the run hands them to the writer threads.
struct ShiftOutput {
  std::array<QByteArray, 2> lines;
};

}  // namespace

QString ShiftCompanionName(const QString& outputName) {
  QString base = outputName;
  for (const char* ext : {".bak", ".txt", ".ccl", ".csv", ".cgh"}) {
    if (base.right(4).toLower() == QLatin1String(ext)) {
      base.chop(4);
      break;
    }
  }
  return base + QStringLiteral(".cgh");
}

std::vector<BoundedBox<ElevationShiftBoxes>> ElevationShiftBoundedBoxes(const ElevationShiftBoxes& boxes) {
  std::vector<BoundedBox<ElevationShiftBoxes>> declared;
  if (boxes.standardStations) declared = StationRangeBoxes<ElevationShiftBoxes>();
  const LayoutUse* source = FindLayout(LayoutTool::ElevationShift, boxes.FileFilterCode);
  if (source && source->layout != SectionLayout::Ccl) {
    declared.push_back({SectionParameterCountBounds(), &ElevationShiftBoxes::ParameterCountText});
  }
  return declared;
}

Made<ElevationShiftJob> MakeElevationShiftJob(const ElevationShiftBoxes& boxes) {
  const QString title = QStringLiteral("横断面高程数据改算");
  ElevationShiftJob job;
  job.InputFileName = TrimBlanks(boxes.InputFileName);
  if (job.InputFileName.isEmpty()) return BoxRefusal{QStringLiteral("原始数据文件名还没有选择!"), QString(), Icon::None, QString()};
  job.SaveFileName = TrimBlanks(boxes.SaveFileName);
  job.standardStations = boxes.standardStations;
  job.StartStationText = boxes.StartStationText;
  job.EndStationText = boxes.EndStationText;
  if (TrimBlanks(job.EndStationText).isEmpty()) {
    return BoxRefusal{EndBoxMissingText(job.standardStations), title, Icon::Critical,
                      job.standardStations ? QStringLiteral("Text2") : QStringLiteral("Text8")};
  }
  job.automatic = boxes.automatic;
  if (!job.automatic) {
    // The typed correction is added to every elevation: read whole, so "-1.8x" or "1O" is refused
    // instead of shifting the file by its leading digits.
    const std::optional<double> shift = StrictNumber(boxes.ElevationShiftText);
    if (!shift || !ShiftCorrectionFits(*shift)) {
      return BoxRefusal{QStringLiteral("高程改正值不是数字：") + ShortExcerpt(boxes.ElevationShiftText), title, Icon::Critical,
                        QStringLiteral("Text6")};
    }
    job.ElevationShiftValue = *shift;
  } else if (!boxes.ElevationShiftText.isEmpty()) {
    return BoxRefusal{QStringLiteral("改正值应在数据文件中体现！"), QString(), Icon::None, QString()};
  }
  // A layout without a writer would leave an empty file behind a success message.
  const LayoutUse* source = FindLayout(LayoutTool::ElevationShift, boxes.FileFilterCode);
  if (!source) return BoxRefusal{QStringLiteral("请选择原数据文件格式（“名称待定”不能计算）！"), title, Icon::Critical, QString()};
  job.layout = source->layout;
  if (job.SaveFileName.isEmpty()) return BoxRefusal{QStringLiteral("保存文件名没有输入"), title, Icon::Critical, QStringLiteral("Text5")};
  if (job.SaveFileName == job.InputFileName || SameFile(job.SaveFileName, job.InputFileName)) {
    return BoxRefusal{kDuplicate, title, Icon::Critical, QString()};
  }
  const std::optional<double> count = BoxValue(boxes.ParameterCountText);
  if (!count) {
    return BoxRefusal{QStringLiteral("参数个数不是数字：") + ShortExcerpt(boxes.ParameterCountText), title, Icon::Critical,
                      QStringLiteral("Text3")};
  }
  const bool ccl = job.layout == SectionLayout::Ccl;
  if (ccl && *count != 0) return BoxRefusal{QStringLiteral("*.ccl文件不必输入参数，请重新选择！"), title, Icon::Critical, QString()};
  if (!WithinBounds(*count, SectionParameterCountBounds())) {
    return BoxRefusal{QStringLiteral("参数个数应为 0 到 10 之间的整数，请重新输入！"), title, Icon::Critical, QStringLiteral("Text3")};
  }
  job.ParameterCount = static_cast<int>(*count);
  const bool standard = job.standardStations;
  if (const std::optional<BoxRefusal> refused = ReadRangeBoxes(
          job.StartStationText, job.EndStationText, standard, kTitle,
          {standard ? QStringLiteral("Text1") : QStringLiteral("Text7"), standard ? QStringLiteral("Text2") : QStringLiteral("Text8")},
          job.StartStationValue, job.EndStationValue)) {
    return *refused;
  }
  if (standard) {
    job.StartStationValue = RangeValue(job.StartStationText);
    job.EndStationValue = RangeValue(job.EndStationText);
  }
  return job;
}

void ShiftSectionElevations(const ElevationShiftJob& job, TransformState state, Ui& ui, ShiftPort& port,
                            const Parallelism& parallelism) {
  CurrentSection& cur = state.current;
  const bool ccl = job.layout == SectionLayout::Ccl;
  const int parameters = ccl ? 0 : job.ParameterCount;
  const bool standard = job.standardStations;
  const bool automatic = job.automatic;
  const QString& input = job.InputFileName;
  const QString& output = job.SaveFileName;
  const QString companionName = ccl ? ShiftCompanionName(output) : QString();
  if (SameFile(output, input) || (ccl && SameFile(companionName, input))) {
    ui.message(kDuplicate, Buttons::Ok, Icon::Critical, QStringLiteral("横断面高程数据改算"));
    return;
  }
  // An output named with the companion's ending ("o.cgh") is its own companion: two outputs, one
  // file, whatever the input is.
  if (ccl && SameFile(companionName, output)) {
    ui.message(SameOutputsMessage(output), Buttons::Ok, Icon::Critical, QStringLiteral("横断面高程数据改算"));
    return;
  }
  if (!MayReplaceOutputs(ui, {output, companionName}, QStringLiteral("横断面高程数据改算"))) {
    return;
  }
  // The records are cut from the file and read on threads of their own, and come here in file
  // order: what runs from record to record (the stations, the questions) stays on this thread.
  SectionRecordReader format =
      LayoutInfo(job.layout).readers->records(nullptr, {.parameterCount = parameters, .pointBound = kPointBound});
  format.setKeepLabelBytes(true);
  // Each record is shifted and formatted where it was read; this thread writes the lines in order.
  // The step owns its shape and its scratch (one a worker), so they go only with the stream.
  auto shape = std::make_shared<ShiftFormat>();
  shape->ccl = ccl;
  shape->standard = standard;
  shape->automatic = automatic;
  shape->correction = job.ElevationShiftValue;
  SectionStream records(format, parallelism, automatic ? 1 : 0,  // the automatic shift reads its value after each record
                        [shape = std::shared_ptr<const ShiftFormat>(shape),
                         scratch = std::vector<ShiftScratch>(parallelism.workerCount())](
                            ParsedSection& s, unsigned worker) mutable { FormatShifted(s, scratch[worker], *shape); });
  if (!records.open(NativePath(input))) {
    ui.message(QStringLiteral("无法打开文件：%1").arg(input), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  TextWriter companion, out;
  if (ccl && !companion.open(NativePath(companionName), TextWriter::Mode::WholeOrNothing)) {
    ui.message(QStringLiteral("无法创建文件：%1").arg(companionName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  if (!out.open(NativePath(output), TextWriter::Mode::WholeOrNothing)) {
    ui.message(QStringLiteral("无法创建文件：%1").arg(output), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  // The two files are written on threads of their own while the input is read.
  std::vector<OrderedLanes<ShiftOutput>::Consume> consumers;
  consumers.push_back([&](const ShiftOutput& o) { out.writeBytes(o.lines[0]); });
  if (ccl) consumers.push_back([&](const ShiftOutput& o) { companion.writeBytes(o.lines[1]); });
  OrderedLanes<ShiftOutput> writer(std::move(consumers));
  // Only a run that reaches its end puts the two files in place, together.
  int written = 0;  // sections handed to the writer
  CommitFailure failure;
  const auto close = [&](bool keep) {
    writer.finish();
    if (keep) return CommitAll({&out, ccl ? &companion : nullptr}, failure);
    out.discard();
    companion.discard();
    return false;
  };
  const auto stop = [&](const QString& text, const QString& title, Icon icon = Icon::Critical) {
    ui.message(text, Buttons::Ok, icon, title);
    close(false);
  };
  const double startValue = job.StartStationValue;
  const double endValue = job.EndStationValue;
  if (standard) {
    if (const QString refusal = SectionFileStepsBack(input, job.layout, state, startValue, kPointBound, parameters,
                                                     QStringLiteral("不能改算"));
        !refusal.isEmpty()) {
      stop(refusal, kTitle);
      return;
    }
  }
  // The station of this record and of the one before as read, and as split: texts of this
  // thread's, their storage handed back and forth with the records' (no text made for each record).
  QString asRead, before, station, code, label;
  int number = 0;
  RangeEnd rangeEnd(endValue);
  while (ParsedSection* read = records.next()) {
    const ReadStatus status = read->status;
    SectionRecord& r = read->record;
    ShiftMade& made = read->made<ShiftMade>();
    std::swap(before, asRead);
    asRead.swap(r.station);  // the record, read again, overwrites the older text it holds now
    double value = 0;
    CopyText(asRead, station);
    if (standard) {
      // After the end's sections a record of no station ends the run as one of another station does.
      if (rangeEnd.reached() && StationValueSigned(asRead) != endValue) break;
      // A standard station is "km+m" or, west of the start, "km-m" ("0-050" is -50 m).
      if (!StationValueSigned(asRead)) {
        if (ui.message(QStringLiteral("    ") + ShortExcerpt(before) + QStringLiteral("桩号位置后无桩号，\r检查终点桩号 ： ") +
                           job.EndStationText + QStringLiteral("。\r请检查文件") + input,
                       Buttons::AbortRetryIgnore, Icon::Critical, kTitle) == Answer::Ignore) {
          ui.message(QStringLiteral("该问题不能忽略，返回"), Buttons::Ok, Icon::Critical, kTitle);
        }
        close(false);
        return;
      }
      if (!SplitAndKnow(state, ui, station, code) &&
          ui.message(UndefinedCodeText(asRead, code, station, 0),
                     Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("桩号后字符是否合理判断")) != Answer::Ignore) {
        close(false);
        return;
      }
      // The worker valued the station as read; a code split off it leaves another text.
      value = station == asRead ? made.stationValue : StationValueSigned(station).value_or(0);
      if (!StationMetresFitText(value)) {
        stop(StationTooLargeMessage(asRead, input), kTitle);
        return;
      }
    } else {
      value = ++number;
    }
    if (rangeEnd.endsAt(value)) break;
    CopyText(station, cur.CurrentStationText);
    cur.CurrentStationValue = value;
    if (status == ReadStatus::Error) {
      stop(ReadStopText(read->fault, read->error, asRead, before, QStringLiteral("计算停止。"), job.InputFileName), kTitle);
      return;
    }
    if (r.isMarker()) {
      if (value < startValue) continue;
      ShiftOutput& o = writer.slot();
      std::swap(o.lines, made.lines);
      writer.commit();
      ++written;
      continue;
    }
    if (ccl && !StandardTrailerKeywords().contains(r.trailer.keyword)) {
      stop(QStringLiteral("数据参数选择有误，此文件数据不是标准数据，请重新判断！"), QStringLiteral("绘制纵断图错误提示"),
           Icon::Question);
      return;
    }
    // A depth written back as a number must be one: "x" was written as 0.
    if (ccl) {
      if (const QString refusal = TrailerNumbersRefusal(r, asRead, false); !refusal.isEmpty()) {
        stop(StopText(refusal, QStringLiteral("计算停止。")), kTitle);
        return;
      }
    }
    if (automatic) {
      if (!read->hasExtra) {
        stop(CutShortText(asRead, job.InputFileName), kTitle);
        return;
      }
      const QString& token = read->extra;
      // Read whole: "1e400" or "0.5x" is no correction (it was taken for 0 or its leading digits),
      // and one that puts an elevation beyond a single is none either.
      const std::optional<double> c = StrictNumber(token);
      if (!c || !ShiftCorrectionFits(*c)) {
        stop(QStringLiteral("断面 %1 的高程改正值 %2 不是数字，计算停止。").arg(asRead, token), kTitle);
        return;
      }
    }
    if (value < startValue) continue;
    // A stray control byte in a label (never an ASCII digit's last byte) is asked about.
    for (const int j : read->codedLabels) {
      read->label(j, label);
      if (!StrayBytesLetThrough(state, ui, label, station, j + 1, QStringLiteral("距离后字符是否合理判断"))) {
        close(false);
        return;
      }
    }
    if (ccl && !CentreIndexFits(made.centre, r.pointCount())) {
      stop(StopText(CentreOutsideMessage(asRead, made.centre, r.pointCount()), QStringLiteral("计算停止。")), kTitle);
      return;
    }
    if (station != asRead) {
      // A code split off the station: the lines carry the station as split.
      for (QByteArray& line : made.lines) {
        if (!line.isEmpty()) LeadWithStation(line, station, made.stationBytes);
      }
    }
    ShiftOutput& o = writer.slot();
    std::swap(o.lines, made.lines);  // each keeps the other's storage for the next
    writer.commit();
    ++written;
  }
  // A value or a record past the reader's bound ended the reading: not the file's end.
  if (records.overlong()) {
    close(false);
    ui.message(records.stopMessage(input), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  // No section in the range: nothing is written and no end is announced.
  if (written == 0) {
    close(false);
    ui.message(NothingToDoMessage(input, TrimBlanks(job.StartStationText), TrimBlanks(job.EndStationText)),
               Buttons::Ok, Icon::Exclamation, kTitle);
    return;
  }
  if (!close(true)) {
    ui.message(CommitFailedMessage(failure, QStringLiteral("无法写入文件：%1").arg(failure.failed.isEmpty() ? output : failure.failed)),
               Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  ui.message(QStringLiteral("    断面高程增减结束，终点桩号 :  ") + ShortExcerpt(cur.CurrentStationText) +
             QStringLiteral("\r数据存盘文件名 ") + output + QStringLiteral("\r按确定键继续 ..."));
  port.clearFileBoxes();
}

}  // namespace velmora
