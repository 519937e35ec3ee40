#include "transform/result_swap.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/layouts/layout_writers.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/station_order.h"
#include "fieldcalc/station_value.h"
#include "platform/byte_append.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/file_messages.h"
#include "platform/replace_question.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "transform/transform_common.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

constexpr int kPointBound = 300;

// A record on its way to the writer thread: its lines as its worker formatted them, or (where the
// run's codes are not those the worker took) the record, mirrored and formatted there.
struct SwapOutput {
  QByteArray lines;
  bool formatted = false;
  SectionRecord record;
};

// What stays the same for every record of a run: the writers of the source's layout, in which the
// mirror is written back.
struct SwapFormat {
  const LayoutWriters* writers = nullptr;
  bool exchange = false;
  int parameters = 0;
};

// A worker's own storage for formatting the records it read.
struct SwapScratch {
  SectionRecord coded;     // the record with the codes the run will give it and its centre by the rule
  SectionRecord mirrored;  // the storage of the mirror kept from record to record
};

// A record as its worker mirrored and formatted it. The run splits some labels' codes again, with
// questions, in file order; the codes the worker took for those points are kept (`codes`, point and
// code), and the lines hold when the run's codes are the same.
struct SwapMade : ParsedSection::Made {
  QByteArray lines;
  std::vector<std::pair<int, QString>> codes;
  int centre = 0;
  bool ready = false;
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

// The exchange's own print forms (the same for every layout it writes): bare counts, short labels,
// trailer values as the transformations carry them, a bare comma before a marker token.
void AppendMirrored(QByteArray& out, const SectionRecord& mirrored, const SwapFormat& f) {
  if (f.writers->standard) {
    f.writers->standard(out, mirrored, CclStyle{CountForm::Bare, LabelForm::Short, TrailerForm::OpenTyped, QStringLiteral(",")});
  } else {
    f.writers->general(out, mirrored, f.parameters, GeneralStyle{CountForm::Bare, LabelForm::Short});
  }
}

// Runs on the worker that read the record: gives the points the codes the run's split gives them
// (the reader's, upper-cased, for the labels it splits again: the last and those that may carry a
// code), takes the centre by the one rule, mirrors the record and formats its lines.
void FormatMirrored(ParsedSection& s, SwapScratch& w, const SwapFormat& f) {
  SwapMade& made = s.made<SwapMade>();
  made.lines.resize(0);  // emptied, not cleared: it keeps its storage from record to record
  made.codes.clear();
  made.ready = false;
  const SectionRecord& r = s.record;
  if (s.status != ReadStatus::Record) return;
  if (r.isMarker()) {
    AppendMarkerLine(made.lines, r);
    made.ready = true;
    return;
  }
  SectionRecord& c = w.coded;
  c = r;
  const int m = std::min(r.pointCount(), static_cast<int>(s.labelSpans.size()));
  QString label;
  const auto coded = [&](int j) {
    QString& code = c.points[static_cast<size_t>(j)].code;
    if (!code.isEmpty()) code = code.toUpper();
    made.codes.emplace_back(j, code);
  };
  for (const int j : s.codedLabels) {
    if (j + 1 >= m) break;
    s.label(j, label);
    if (!EndsInDigit(label)) coded(j);
  }
  if (m > 0) coded(m - 1);
  c.centreIndex = SectionCentreIndex(c);
  made.centre = c.centreIndex;
  if (!CentreIndexFits(c.centreIndex, c.pointCount())) return;
  MirrorSection(c, f.exchange, w.mirrored);
  made.lines.reserve(static_cast<qsizetype>(s.bytes.size()) + 64);
  AppendMirrored(made.lines, w.mirrored, f);
  made.ready = true;
}

// The source's layout, in which the result is written back; a word the exchange does not name is
// read and written as general records.
SectionLayout SwapLayoutOf(QStringView word) {
  const LayoutUse* use = FindLayout(LayoutTool::ResultSwap, word);
  return use ? use->layout : SectionLayout::General;
}

// Standard records (the layout written by the standard record's writer) close with a method keyword.
bool TakesParameters(SectionLayout layout) { return LayoutInfo(layout).writers->standard == nullptr; }

}  // namespace

bool SwapTakesParameters(QStringView word) { return TakesParameters(SwapLayoutOf(word)); }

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

std::vector<BoundedBox<ResultSwapBoxes>> ResultSwapBoundedBoxes(const ResultSwapBoxes& boxes) {
  std::vector<BoundedBox<ResultSwapBoxes>> declared;
  if (boxes.standardStations) declared = StationRangeBoxes<ResultSwapBoxes>();
  if (TakesParameters(SwapLayoutOf(boxes.SourceLayoutCodeP))) {
    declared.push_back({SectionParameterCountBounds(), &ResultSwapBoxes::ParameterCountText});
  }
  return declared;
}

Made<ResultSwapJob> MakeResultSwapJob(const ResultSwapBoxes& boxes) {
  ResultSwapJob job;
  job.InputFileName = TrimBlanks(boxes.InputFileName);
  job.SaveFileName = TrimBlanks(boxes.SaveFileName);
  const QString title = QStringLiteral("数据转换");
  if (job.InputFileName.isEmpty()) return BoxRefusal{QStringLiteral("原始文件名没有输入"), title, Icon::Question, QStringLiteral("Text5")};
  if (job.SaveFileName.isEmpty()) return BoxRefusal{QStringLiteral("保存文件名没有输入"), title, Icon::Question, QStringLiteral("Text4")};
  if (job.SaveFileName == job.InputFileName || SameFile(job.SaveFileName, job.InputFileName)) {
    return BoxRefusal{QStringLiteral("文件名重名,请改变保存文件名！"), QStringLiteral("成果数据左右转换"), Icon::Question,
                      QStringLiteral("Text4")};
  }
  if (TrimBlanks(boxes.EndStationText).isEmpty()) {
    return BoxRefusal{EndBoxMissingText(boxes.standardStations), title, Icon::Question, QStringLiteral("Text3")};
  }
  job.layout = SwapLayoutOf(boxes.SourceLayoutCodeP);
  if (TakesParameters(job.layout)) {
    // A typo ("1O") is no count from 0 to 10.
    const std::optional<double> count = BoxValue(boxes.ParameterCountText);
    if (!count || !WithinBounds(*count, BoundsOf(ResultSwapBoundedBoxes(boxes), &ResultSwapBoxes::ParameterCountText))) {
      return BoxRefusal{QStringLiteral("参数个数应为 0 到 10 之间的整数，请重新输入！"), QStringLiteral("数据左右转换错误提示"),
                        Icon::Critical, QStringLiteral("Text1")};
    }
    job.ParameterCount = static_cast<int>(*count);
  }
  job.standardStations = boxes.standardStations;
  job.StartStationText = boxes.StartStationText;
  job.EndStationText = boxes.EndStationText;
  if (const std::optional<BoxRefusal> refused =
          ReadRangeBoxes(job.StartStationText, job.EndStationText, job.standardStations, QStringLiteral("数据左右转换错误提示"),
                         {QStringLiteral("Text2"), QStringLiteral("Text3")}, job.StartStationValue, job.EndStationValue)) {
    return *refused;
  }
  job.exchangeCodes = boxes.exchangeCodes;
  return job;
}

void SwapResultFileLeftRight(const ResultSwapJob& job, TransformState state, Ui& ui, const Parallelism& parallelism) {
  CurrentSection& cur = state.current;
  const SectionLayoutInfo& layout = LayoutInfo(job.layout);
  const bool keyword = !TakesParameters(job.layout);
  const bool standard = job.standardStations;
  const bool exchange = job.exchangeCodes;
  const QString errorTitle = QStringLiteral("数据左右转换错误提示");
  const int parameters = keyword ? 0 : job.ParameterCount;
  if (SameFile(job.SaveFileName, job.InputFileName)) {
    ui.message(QStringLiteral("文件名重名,请改变保存文件名！"), Buttons::Ok, Icon::Question,
               QStringLiteral("成果数据左右转换"));
    return;
  }
  // The records are cut from the file and read on threads of their own, and come here in file
  // order: what runs from record to record (the stations, the questions) stays on this thread.
  SectionRecordReader format = layout.readers->records(nullptr, RecordReading{nullptr, parameters, kPointBound});
  format.setKeepLabelBytes(true);
  // Each record is mirrored and formatted where it was read; this thread checks it in file order.
  // The step owns its shape and its scratch (one a worker), so they go only with the stream.
  const SwapFormat shape{layout.writers, exchange, parameters};
  SectionStream records(format, parallelism, 0,
                        [shape, scratch = std::vector<SwapScratch>(parallelism.workerCount())](
                            ParsedSection& s, unsigned worker) mutable { FormatMirrored(s, scratch[worker], shape); });
  if (!records.open(NativePath(job.InputFileName))) {
    ui.message(QStringLiteral("无法打开文件：%1").arg(job.InputFileName), Buttons::Ok, Icon::Critical, errorTitle);
    return;
  }
  if (standard) {
    if (const QString refusal = SectionFileStepsBack(job.InputFileName, job.layout, state,
                                                     RangeBoxValue(job.StartStationText, true), kPointBound,
                                                     parameters, QStringLiteral("不能转换"));
        !refusal.isEmpty()) {
      ui.message(refusal, Buttons::Ok, Icon::Critical, errorTitle);
      return;
    }
  }
  if (!MayReplaceOutputs(ui, {job.SaveFileName}, QStringLiteral("成果数据左右转换"))) return;
  TextWriter out;
  if (!out.open(NativePath(job.SaveFileName), TextWriter::Mode::WholeOrNothing)) {
    ui.message(QStringLiteral("无法创建文件：%1").arg(job.SaveFileName), Buttons::Ok, Icon::Critical, errorTitle);
    return;
  }
  // The lines are written on a thread of their own while the file is read.
  SectionRecord mirrored;  // the writer thread's own, its storage kept from record to record
  OrderedLanes<SwapOutput> writer({[&](const SwapOutput& o) {
    if (o.formatted) {
      out.writeBytes(o.lines);
      return;
    }
    MirrorSection(o.record, exchange, mirrored);
    out.writeWith([&](QByteArray& bytes) { AppendMirrored(bytes, mirrored, shape); });
  }});
  // Only a run that reached its end puts the output in place; a stopped one leaves the earlier file.
  int written = 0;  // sections handed to the writer
  const auto close = [&](bool keep) {
    writer.finish();
    if (keep) return out.commit();
    out.discard();
    return false;
  };
  const auto stop = [&](const QString& text, const QString& title) {
    ui.message(text, Buttons::Ok, Icon::Critical, title);
    close(false);
  };
  const double startValue = job.StartStationValue;
  const double endValue = job.EndStationValue;
  QString previous = job.StartStationText;
  int counter = 0;
  double value = 0;
  RangeEnd rangeEnd(endValue);
  QString taken;     // the station of the last record the run took, named by its end
  QString lastRead;  // the station of the record before, named when a record cannot be read
  QString asRead;  // copied rather than shared: the record's texts were made on a worker
  while (ParsedSection* read = records.next()) {
    const ReadStatus status = read->status;
    SectionRecord& record = read->record;
    CopyText(record.station, asRead);
    // After the end's sections a record of no station ends the run as one of another station does.
    if (standard && rangeEnd.reached() && StationValueSigned(asRead) != endValue) break;
    const QString before = std::exchange(lastRead, asRead);
    cur.CurrentStationText = asRead;
    if (standard) {
      if (!asRead.contains(QLatin1Char('+')) && !asRead.contains(QLatin1Char('-')) &&
          ui.message(ShortExcerpt(asRead) + QStringLiteral("桩号位置非桩号，请检查参数选择等.\r上一个断面:") + ShortExcerpt(previous),
                     Buttons::AbortRetryIgnore, Icon::Critical, errorTitle) != Answer::Ignore) {
        close(false);
        return;
      }
      previous = asRead;
      QString station = asRead, code;
      if (!SplitAndKnow(state, ui, station, code) &&
          ui.message(ShortExcerpt(station) + QStringLiteral("位置字符非法输入") + code, Buttons::AbortRetryIgnore, Icon::None,
                     QStringLiteral("数据检查提示")) != Answer::Ignore) {
        close(false);
        return;
      }
      cur.CurrentStationText = station;
      if (const auto v = StationValueSigned(station)) value = *v;
      if (!StationMetresFitText(value)) {
        stop(StationTooLargeMessage(asRead, job.InputFileName), errorTitle);
        return;
      }
    } else {
      value = counter + 1;
    }
    if (rangeEnd.endsAt(value)) {
      cur.CurrentStationText = taken;
      break;
    }
    if (!standard) ++counter;
    taken = cur.CurrentStationText;
    if (status == ReadStatus::Error) {
      stop(ReadStopText(read->fault, read->error, asRead, before, QStringLiteral("转换停止。"), job.InputFileName), errorTitle);
      return;
    }
    if (keyword && !record.isMarker() && !StandardTrailerKeywords().contains(record.trailer.keyword)) {
      stop(QStringLiteral("断面 %1 的方法关键字 %2 无法识别，转换停止。").arg(asRead, record.trailer.keyword), errorTitle);
      return;
    }
    // A depth written back as a number must be one: "x" was written as 0.
    if (keyword && !record.isMarker()) {
      if (const QString refusal = TrailerNumbersRefusal(record, asRead, false); !refusal.isEmpty()) {
        stop(StopText(refusal, QStringLiteral("转换停止。")), errorTitle);
        return;
      }
    }
    if (value < startValue) continue;
    SwapMade& made = read->made<SwapMade>();
    if (record.isMarker()) {
      SwapOutput& o = writer.slot();
      o.formatted = true;
      std::swap(o.lines, made.lines);  // each keeps the other's storage for the next
      writer.commit();
      ++written;
    } else {
      // Codes come from the labels as the file writes them; an unknown one is asked about.
      if (!LabelCodes(state, ui, *read, QStringLiteral("桩号后字符是否合理判断"))) {
        close(false);
        return;
      }
      // The mirror is measured from its new leftmost point: a centre-relative record gives its
      // centre by the one rule first.
      record.centreIndex = SectionCentreIndex(record);
      if (!CentreIndexFits(record.centreIndex, record.pointCount())) {
        stop(StopText(CentreOutsideMessage(asRead, record.centreIndex, record.pointCount()), QStringLiteral("转换停止。")),
             errorTitle);
        return;
      }
      // What the mirror will hold: as many points, the centre counted from the other end.
      cur.PointCount = record.pointCount();
      cur.CentreIndex = record.pointCount() - record.centreIndex + 1;
      SwapOutput& o = writer.slot();
      o.formatted = made.ready && made.centre == record.centreIndex;
      for (const auto& [j, code] : made.codes) {
        if (!o.formatted) break;
        o.formatted = record.points[static_cast<size_t>(j)].code == code;
      }
      if (o.formatted) {
        std::swap(o.lines, made.lines);
      } else {
        std::swap(o.record, record);  // a worker's next read sets every field of the record it leaves here
      }
      writer.commit();
      ++written;
    }
  }
  // A value or a record past the reader's bound ended the reading: not the file's end.
  if (records.overlong()) {
    close(false);
    ui.message(records.stopMessage(job.InputFileName), Buttons::Ok, Icon::Critical, errorTitle);
    return;
  }
  // No section in the range (an empty file, a range beside the file's stations or reversed): nothing
  // is written and no end is announced.
  if (written == 0) {
    close(false);
    ui.message(NothingToDoMessage(job.InputFileName, TrimBlanks(job.StartStationText), TrimBlanks(job.EndStationText)),
               Buttons::Ok, Icon::Exclamation, errorTitle);
    return;
  }
  if (!close(true)) {
    ui.message(WriteFailedText(job.SaveFileName, QStringLiteral("无法写入文件：%1").arg(job.SaveFileName)), Buttons::Ok,
               Icon::Critical, errorTitle);
    return;
  }
  const QString head = standard ? QStringLiteral("  左右转换数据终点桩号 : ") + cur.CurrentStationText
                                : QStringLiteral("  左右转换数据断面个数 : ") + NumberText(counter);
  ui.message(head + QStringLiteral("\r数据存盘文件名 ") + job.SaveFileName + QStringLiteral("\r按确定键继续 ..."));
}

}  // namespace velmora
