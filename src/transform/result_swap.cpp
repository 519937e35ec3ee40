#include "transform/result_swap.h"

#include <utility>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/general_section_file.h"
#include "fieldcalc/record_pipeline.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "transform/transform_common.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

constexpr int kPointBound = 300;
constexpr int kParameterBound = 10;

// A record on its way to the writer thread: the mirrored section, or a marker record's line.
struct SwapOutput {
  SectionRecord record;
  QString markerLine;
  bool marker = false;
};

// `text` holds only ASCII characters, so that an ASCII comparison is what upper-casing gives.
bool Ascii(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

// The pair's code, upper-cased, when `code` is one of a left/right pair; null otherwise. Compared
// without upper-casing a copy: the mirror asks this of every coded point.
QString PairedCode(const QString& code) {
  static const QString pairs[][2] = {
      {QStringLiteral("ZDX"), QStringLiteral("YDX")}, {QStringLiteral("ZDM"), QStringLiteral("YDM")},
      {QStringLiteral("ZPJ"), QStringLiteral("YPJ")}, {QStringLiteral("HZ"), QStringLiteral("HY")},
      {QStringLiteral("KZ"), QStringLiteral("KY")},   {QStringLiteral("LE"), QStringLiteral("RI")},
      {QStringLiteral("DZ"), QStringLiteral("DY")},   {QStringLiteral("QFZY"), QStringLiteral("SFZY")}};
  if (!Ascii(code)) {
    // Upper-casing may turn a character outside ASCII into one inside it.
    const QString upper = code.toUpper();
    for (const auto& p : pairs) {
      if (upper == p[0]) return p[1];
      if (upper == p[1]) return p[0];
    }
    return QString();
  }
  for (const auto& p : pairs) {
    if (code.compare(p[0], Qt::CaseInsensitive) == 0) return p[1];
    if (code.compare(p[1], Qt::CaseInsensitive) == 0) return p[0];
  }
  return QString();
}

// `text` without blanks at its ends; the text itself when it has none.
QString Trimmed(QString text) {
  const QStringView view(text);  // read through a view: a non-const QString::back() would detach
  if (view.isEmpty() || (view.front() != QLatin1Char(' ') && view.back() != QLatin1Char(' '))) return text;
  return TrimBlanks(view);
}

}  // namespace

QString ExchangedSideCode(const QString& code) {
  QString paired = PairedCode(code);
  return paired.isNull() ? code : paired;
}

void MirrorSection(const SectionRecord& r, bool exchange, SectionRecord& m) {
  // Field by field, so that m keeps the storage of its points from the record before.
  m.station = r.station;
  m.kind = r.kind;
  m.markerToken = r.markerToken;
  m.trailer = r.trailer;
  m.parameters = r.parameters;
  const int n = r.pointCount();
  m.points.resize(static_cast<size_t>(n));
  m.centreIndex = n - r.centreIndex + 1;
  for (int j = 0; j < n; ++j) {
    const SectionPoint& from = r.points[static_cast<size_t>(n - 1 - j)];
    SectionPoint& to = m.points[static_cast<size_t>(j)];
    // Rounded through "####0.0#" and taken back as a single: the label form does both.
    to.distance = static_cast<float>(r.points[static_cast<size_t>(n - 1)].distance - from.distance);
    to.elevation = from.elevation;
    if (from.code.isEmpty()) to.code.clear();
    else to.code = Trimmed(exchange ? ExchangedSideCode(from.code) : from.code.toUpper());
  }
}

void SwapResultFileLeftRight(TransformState state, Ui& ui) {
  JobParameters& job = state.job;
  CurrentSection& cur = state.current;
  const bool ccl = job.SourceLayoutCodeP == QLatin1String("ccl");
  const bool standard = job.StationKindFlag == QLatin1String("y");
  const bool exchange = job.DirectionModeCode == QLatin1String("y");
  const QString errorTitle = QStringLiteral("数据左右转换错误提示");
  const double count = job.ParameterCount;
  if (!ccl && (count < 0 || count > kParameterBound || count != static_cast<int>(count))) {
    ui.message(QStringLiteral("参数个数应为 0 到 10 之间的整数，请重新输入！"), Buttons::Ok, Icon::Critical, errorTitle);
    return;
  }
  const int parameters = ccl ? 0 : static_cast<int>(count);
  if (SameFile(job.SourceFileName, job.InputFileName)) {
    ui.message(QStringLiteral("文件名重名,请改变保存文件名！"), Buttons::Ok, Icon::Question,
               QStringLiteral("成果数据左右转换"));
    return;
  }
  // The records are cut from the file and read on threads of their own, and come here in file
  // order: what runs from record to record (the stations, the questions) stays on this thread.
  QuietUi quiet;
  SectionRecordReader format = ccl ? SectionRecordReader::ForCcl(quiet, StandardTrailerKeywords(), kPointBound)
                                   : SectionRecordReader::ForGeneral(quiet, parameters, kPointBound);
  format.setKeepLabelBytes(true);
  SectionStream records(format);
  if (!records.open(NativePath(job.InputFileName))) {
    ui.message(QStringLiteral("无法打开文件：%1").arg(job.InputFileName), Buttons::Ok, Icon::Critical, errorTitle);
    return;
  }
  TextWriter out;
  if (!out.open(NativePath(job.SourceFileName))) {
    ui.message(QStringLiteral("无法创建文件：%1").arg(job.SourceFileName), Buttons::Ok, Icon::Critical, errorTitle);
    return;
  }
  // The records are mirrored, formatted and written on a thread of their own while the file is
  // read: the mirror depends on its record alone, and the reading thread is the slower of the two.
  SectionRecord mirrored;  // the writer thread's own, its storage kept from record to record
  RecordPipeline<SwapOutput> writer({[&](const SwapOutput& o) {
    if (o.marker) {
      out.write(o.markerLine);
      return;
    }
    MirrorSection(o.record, exchange, mirrored);
    if (ccl) {
      WriteCclRecord(out, mirrored, CclStyle{CountForm::Bare, LabelForm::Short, TrailerForm::OpenTyped, QStringLiteral(",")});
    } else {
      WriteGeneralRecord(out, mirrored, parameters, GeneralStyle{CountForm::Bare, LabelForm::Short});
    }
  }});
  const auto close = [&] {
    writer.finish();
    return out.commit();
  };
  const auto stop = [&](const QString& text, const QString& title) {
    ui.message(text, Buttons::Ok, Icon::Critical, title);
    close();
  };
  double startValue = 0, endValue = 0;
  if (standard) {
    startValue = StationValueSignedOrNumber(job.StartStationText);
    endValue = StationValueSignedOrNumber(job.EndStationText);
  } else {
    startValue = LeadingNumber(job.StartStationText);
    endValue = LeadingNumber(job.EndStationText);
  }
  QString previous = job.StartStationText;
  int counter = 0;
  double value = 0;
  bool endError = false;
  QString lastRead;  // the station of the record before, named when a record cannot be read
  QString asRead;  // copied rather than shared: the record's texts were made on a worker
  while (ParsedSection* read = records.next()) {
    const ReadStatus status = read->status;
    SectionRecord& record = read->record;
    CopyText(record.station, asRead);
    const QString before = std::exchange(lastRead, asRead);
    cur.CurrentStationText = asRead;
    if (standard) {
      if (!asRead.contains(QLatin1Char('+')) && !asRead.contains(QLatin1Char('-')) &&
          ui.message(asRead + QStringLiteral("桩号位置非桩号，请检查参数选择等.\r上一个断面:") + previous,
                     Buttons::AbortRetryIgnore, Icon::Critical, errorTitle) != Answer::Ignore) {
        close();
        return;
      }
      previous = asRead;
      QString station = asRead, code;
      if (!SplitAndKnow(state, ui, station, code) &&
          ui.message(station + QStringLiteral("位置字符非法输入") + code, Buttons::AbortRetryIgnore, Icon::None,
                     QStringLiteral("数据检查提示")) != Answer::Ignore) {
        close();
        return;
      }
      cur.CurrentStationText = station;
      if (const auto v = StationValueSigned(station)) value = *v;
    } else {
      value = ++counter;
    }
    if (status == ReadStatus::Error) {
      stop(ReadStopText(read->error, asRead, before, QStringLiteral("转换停止。")), errorTitle);
      return;
    }
    if (ccl && !record.isMarker() && !StandardTrailerKeywords().contains(record.trailer.keyword)) {
      stop(QStringLiteral("断面 %1 的方法关键字 %2 无法识别，转换停止。").arg(asRead, record.trailer.keyword), errorTitle);
      return;
    }
    if (value < startValue) continue;
    if (record.isMarker()) {
      SwapOutput& o = writer.slot();
      o.marker = true;
      o.markerLine = asRead + QLatin1Char(',') + record.markerToken + QStringLiteral("\r\n");
      writer.commit();
    } else {
      // Codes come from the labels as the file writes them; an unknown one is asked about.
      if (!LabelCodes(state, ui, *read, QStringLiteral("桩号后字符是否合理判断"))) {
        close();
        return;
      }
      // The mirror is measured from its new leftmost point: a centre-relative record gives its
      // centre by the one rule first.
      record.centreIndex = SectionCentreIndex(record);
      if (!CentreIndexFits(record.centreIndex, record.pointCount())) {
        stop(CentreOutsideMessage(asRead, record.centreIndex, record.pointCount()) + QStringLiteral("转换停止。"),
             errorTitle);
        return;
      }
      // What the mirror will hold: as many points, the centre counted from the other end.
      CopyText(record.trailer.keyword, job.MethodCode);
      cur.PointCount = record.pointCount();
      cur.CentreIndex = record.pointCount() - record.centreIndex + 1;
      SwapOutput& o = writer.slot();
      o.marker = false;
      std::swap(o.record, record);  // a worker's next read sets every field of the record it leaves here
      writer.commit();
    }
    const QString& endText = job.EndStationText;
    if (cur.CurrentStationText == endText || value == endValue) break;
    if (value > endValue) {
      endError = true;
      break;
    }
  }
  if (!close()) {
    ui.message(QStringLiteral("无法写入文件：%1").arg(job.SourceFileName), Buttons::Ok, Icon::Critical, errorTitle);
    return;
  }
  if (endError) {
    ui.message(EndStationErrorText(cur.CurrentStationText, job.EndStationText),
               Buttons::Ok, Icon::Critical, QStringLiteral(" 横断数据计算错误提示"));
    return;
  }
  const QString head = standard ? QStringLiteral("  左右转换数据终点桩号 : ") + cur.CurrentStationText
                                : QStringLiteral("  左右转换数据断面个数 : ") + NumberText(counter);
  ui.message(head + QStringLiteral("\r数据存盘文件名 ") + job.SourceFileName + QStringLiteral("\r按确定键继续 ..."));
}

}  // namespace velmora
