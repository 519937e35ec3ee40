#include "transform/elevation_shift.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/record_pipeline.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/gbk.h"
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

// A range text by the record rule; a text without "+" by its number.
double RangeValue(const QString& text) { return StationValueThreeMetres(text).value_or(LeadingNumber(text)); }

// Trailer values of this tool: the depth keywords' first value a single bare number; the level and
// RTK keywords' values as read; every other value bare when numeric.
QString ShiftTrailer(const MethodTrailer& t) {
  const bool depth = t.keyword == QLatin1String("SZY") || t.keyword == QLatin1String("SZY_GL") ||
                     t.keyword == QLatin1String("SJJGC");
  const bool texts = TextTrailerKeyword(t.keyword) || t.keyword == QLatin1String("RTK") ||
                     t.keyword == QLatin1String("RTK_GL");
  QString out = t.keyword;
  for (int i = 0; i < t.values.size(); ++i) {
    const QString& v = t.values[i];
    out += QLatin1Char(',');
    if (texts) {
      out += v;
    } else if (depth && i == 0) {
      out += BareNumber(ToSingle(LeadingNumber(v)), Precision::Single);
    } else {
      out += IsNumberText(v) ? BareNumber(LeadingNumber(v)) : v;
    }
  }
  return out;
}

// A section on its way to the writer threads: the shifted record, the labels as written, and for
// the companion the distances from the leftmost point and the centre by the one rule.
struct ShiftOutput {
  QString station;
  SectionRecord record;
  // The labels as read: the record's bytes and the labels' places in them, or, where the sort
  // reordered them, the labels themselves (sorted).
  std::string bytes;
  std::vector<std::pair<uint32_t, uint32_t>> spans;
  bool sorted = false;
  QStringList labels;
  std::vector<double> d;
  int centre = 1;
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

void ShiftSectionElevations(TransformState state, Ui& ui, ShiftPort& port) {
  JobParameters& job = state.job;
  CurrentSection& cur = state.current;
  const QString& layout = job.FileFilterCode;
  const bool ccl = layout == QLatin1String("*.ccl");
  if (!ccl && layout != QLatin1String("*.cgh") && layout != QLatin1String("*.txt")) {
    ui.message(QStringLiteral("请选择原数据文件格式（“名称待定”不能计算）！"), Buttons::Ok, Icon::Critical,
               QStringLiteral("横断面高程数据改算"));
    return;
  }
  const double count = job.ParameterCount;
  if (count < 0 || count > 10 || count != std::floor(count)) {
    ui.message(QStringLiteral("参数个数应为 0 到 10 之间的整数，请重新输入！"), Buttons::Ok, Icon::Critical,
               QStringLiteral("横断面高程数据改算"));
    return;
  }
  const int parameters = ccl ? 0 : static_cast<int>(count);
  const bool standard = job.StationKindFlag == QLatin1String("y");
  const bool automatic = job.MethodCode == QLatin1String("auto");
  const QString& input = job.SourceFileName;
  const QString& output = job.InputFileName;
  if (ccl) job.SecondOutputFileName = ShiftCompanionName(output);
  if (SameFile(output, input) || (ccl && (SameFile(job.SecondOutputFileName, input) ||
                                          SameFile(job.SecondOutputFileName, output)))) {
    ui.message(kDuplicate, Buttons::Ok, Icon::Critical, QStringLiteral("横断面高程数据改算"));
    return;
  }
  // The records are cut from the file and read on threads of their own, and come here in file
  // order: what runs from record to record (the stations, the questions) stays on this thread.
  QuietUi quiet;
  SectionRecordReader format = ccl ? SectionRecordReader::ForCcl(quiet, StandardTrailerKeywords(), kPointBound)
                                   : SectionRecordReader::ForGeneral(quiet, parameters, kPointBound);
  format.setKeepLabelBytes(true);
  SectionStream records(format, automatic ? 1 : 0);  // the automatic shift reads its value after each record
  if (!records.open(NativePath(input))) {
    ui.message(QStringLiteral("无法打开文件：%1").arg(input), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  TextWriter companion, out;
  if (ccl && !companion.open(NativePath(job.SecondOutputFileName))) {
    ui.message(QStringLiteral("无法创建文件：%1").arg(job.SecondOutputFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  if (!out.open(NativePath(output))) {
    ui.message(QStringLiteral("无法创建文件：%1").arg(output), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  // The two files are formatted and written on threads of their own while the input is read.
  SectionRecord plain;  // the companion's record, the companion thread's own
  const SecondFormatWriter cgh(SecondFormat::Cgh);
  std::vector<RecordPipeline<ShiftOutput>::Consume> consumers;
  QString label;  // the writer thread's own
  consumers.push_back([&](const ShiftOutput& o) {
    const SectionRecord& r = o.record;
    const int n = r.pointCount();
    out.write(o.station);
    out.writeAscii(",");
    out.writeBare(n);
    out.writeAscii(",");
    out.writeBare(r.centreIndex);
    out.writeAscii(",");
    for (int i = 0; i < n; ++i) {
      if (i > 0 && !ccl) out.writeAscii(",");
      if (o.sorted) {
        out.write(o.labels[i]);
      } else {
        // A label of ASCII is written as its bytes, which is what decoding and writing it gives.
        const auto [at, size] = o.spans[static_cast<size_t>(i)];
        const std::string_view bytes = std::string_view(o.bytes).substr(at, size);
        if (AsciiBytes(bytes)) {
          out.writeBytes(bytes.data(), static_cast<qsizetype>(bytes.size()));
        } else {
          DecodeGbkInto(bytes.data(), static_cast<qsizetype>(bytes.size()), label);
          out.write(label);
        }
      }
      out.writeAscii(",");
      out.writeMask(r.points[static_cast<size_t>(i)].elevation, "####0.00", Precision::Single);
      if (ccl) out.writeAscii(",");
    }
    if (ccl) {
      out.write(ShiftTrailer(r.trailer));
    } else {
      for (const QString& p : r.parameters) {
        out.writeAscii(",");
        out.write(p);
      }
    }
    out.endLine();
  });
  if (ccl) {
    consumers.push_back([&](const ShiftOutput& o) {
      plain = o.record;
      plain.centreIndex = o.centre;
      for (size_t i = 0; i < plain.points.size(); ++i) {
        plain.points[i].distance = static_cast<float>(o.d[i]);
        plain.points[i].code.clear();
      }
      companion.writeWith([&](QByteArray& bytes) { cgh.appendSection(bytes, o.station, plain); });
    });
  }
  RecordPipeline<ShiftOutput> writer(std::move(consumers));
  const auto close = [&] {
    writer.finish();
    out.commit();
    if (ccl) companion.commit();
  };
  const auto stop = [&](const QString& text, const QString& title, Icon icon = Icon::Critical) {
    ui.message(text, Buttons::Ok, icon, title);
    close();
  };
  const double startValue = standard ? RangeValue(job.StartStationText) : LeadingNumber(job.StartStationText);
  const double endValue = standard ? RangeValue(job.EndStationText) : LeadingNumber(job.EndStationText);
  double correction = job.ElevationShiftValue;
  QString previous;  // the last station as read, named by the missing-plus message
  QString lastRead;  // the same for every record, named when a record cannot be read
  int number = 0;
  QString text;  // a label decoded
  bool endError = false;
  while (ParsedSection* read = records.next()) {
    const ReadStatus status = read->status;
    SectionRecord& r = read->record;
    const QString asRead = QStringView(r.station).toString();  // a copy: the record was made on a worker
    const QString before = std::exchange(lastRead, asRead);
    double value = 0;
    QString station = asRead;
    if (standard) {
      if (!asRead.contains(QLatin1Char('+'))) {
        if (ui.message(QStringLiteral("    ") + previous + QStringLiteral("桩号位置后无桩号，\r检查终点桩号 ： ") +
                           job.EndStationText + QStringLiteral("。\r请检查文件") + output,
                       Buttons::AbortRetryIgnore, Icon::Critical, kTitle) == Answer::Ignore) {
          ui.message(QStringLiteral("该问题不能忽略，返回"), Buttons::Ok, Icon::Critical, kTitle);
        }
        close();
        return;
      }
      QString code;
      if (!SplitAndKnow(state, ui, station, code) &&
          ui.message(asRead + QStringLiteral(" --- ") + code + QStringLiteral("\r字符没有定义，无法正常使用："),
                     Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("桩号后字符是否合理判断")) != Answer::Ignore) {
        close();
        return;
      }
      value = StationValueThreeMetres(station).value_or(0);
    } else {
      value = ++number;
    }
    previous = asRead;
    cur.CurrentStationText = station;
    cur.CurrentStationValue = value;
    if (status == ReadStatus::Error) {
      stop(ReadStopText(read->error, asRead, before, QStringLiteral("计算停止。")), kTitle);
      return;
    }
    if (r.isMarker()) {
      stop(QStringLiteral("断面 %1 是标记记录（%2），没有测点，计算停止。").arg(asRead, r.markerToken), kTitle);
      return;
    }
    if (ccl && !StandardTrailerKeywords().contains(r.trailer.keyword)) {
      stop(QStringLiteral("数据参数选择有误，此文件数据不是标准数据，请重新判断！"), QStringLiteral("绘制纵断图错误提示"),
           Icon::Question);
      return;
    }
    if (automatic) {
      if (!read->hasExtra) {
        stop(CutShortText(asRead), kTitle);
        return;
      }
      const QString& token = read->extra;
      if (!IsNumberText(token)) {
        stop(QStringLiteral("断面 %1 的高程改正值 %2 不是数字，计算停止。").arg(asRead, token), kTitle);
        return;
      }
      correction = LeadingNumber(token);
    }
    if (value < startValue) continue;
    const int n = r.pointCount();
    bool signedDistances = false;
    ShiftOutput& o = writer.slot();
    o.sorted = false;
    std::vector<double>& d = o.d;
    d.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      SectionPoint& p = r.points[static_cast<size_t>(i)];
      // A label's number as its text gives it; a label of ASCII needs no decoding for it.
      const std::string_view bytes = read->labelBytes(i);
      if (AsciiBytes(bytes)) {
        d[static_cast<size_t>(i)] = LeadingNumber(bytes);
      } else {
        read->label(i, text);
        d[static_cast<size_t>(i)] = LeadingNumber(text);
      }
      p.elevation = static_cast<float>(p.elevation + correction);
      if (d[static_cast<size_t>(i)] < 0) signedDistances = true;
    }
    if (ccl) {
      if (signedDistances) {
        // The labels are reordered with their points: the writer gets them as texts.
        QStringList& sorted = o.labels;
        sorted.resize(n);
        for (int i = 0; i < n; ++i) read->label(i, sorted[i]);
        o.sorted = true;
        for (int i = 0; i + 1 < n; ++i) {
          for (int j = i + 1; j < n; ++j) {
            if (d[static_cast<size_t>(i)] > d[static_cast<size_t>(j)]) {
              std::swap(d[static_cast<size_t>(i)], d[static_cast<size_t>(j)]);
              std::swap(r.points[static_cast<size_t>(i)], r.points[static_cast<size_t>(j)]);
              sorted.swapItemsAt(i, j);
            }
          }
        }
      }
      // The companion is measured from its leftmost point: its K is the centre by the one rule.
      const int centre = SectionCentreIndexOf(r.centreIndex, d);
      if (!CentreIndexFits(centre, n)) {
        stop(CentreOutsideMessage(asRead, centre, n) + QStringLiteral("计算停止。"), kTitle);
        return;
      }
      if (signedDistances) {
        const double first = d.front();
        for (double& x : d) x = std::fabs(x - first);
      }
      o.centre = centre;
    }
    std::swap(o.bytes, read->bytes);
    std::swap(o.spans, read->labelSpans);
    CopyText(station, o.station);
    std::swap(o.record, r);  // the next read sets every field of the record it leaves here
    writer.commit();
    if (value == endValue) break;
    if (value > endValue) {
      endError = true;
      break;
    }
  }
  close();
  if (endError) {
    ui.message(EndStationErrorText(cur.CurrentStationText, job.EndStationText),
               Buttons::Ok, Icon::Critical, QStringLiteral(" 横断数据高程增减"));
    return;
  }
  ui.message(QStringLiteral("    断面高程增减结束，终点桩号 :  ") + cur.CurrentStationText +
             QStringLiteral("\r数据存盘文件名 ") + output + QStringLiteral("\r按确定键继续 ..."));
  port.clearFileBoxes();
}

}  // namespace velmora
