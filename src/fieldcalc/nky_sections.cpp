#include "fieldcalc/nky_sections.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/nky_reader.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_records.h"
#include "fieldcalc/station_order.h"
#include "fieldcalc/station_value.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "fieldcalc/fieldcalc_state.h"

namespace velmora {

// The worker's own reclamation layout, one section: the station token as read, ",", the centre's
// elevation "####0.00", ",", N as a bare number; then one line per point, its offset from the centre
// "####0.0#", ", ", its elevation "####0.00"; then an empty line.
void AppendReclamationHdm(QByteArray& out, const QString& stationToken, const SectionRecord& section) {
  const int n = section.pointCount();
  if (section.isMarker() || section.centreIndex < 1 || section.centreIndex > n) return;
  const SectionPoint& centre = section.points[static_cast<size_t>(section.centreIndex - 1)];
  AppendText(out, stationToken);
  out += ',';
  AppendMask(out, centre.elevation, "####0.00", Precision::Single);
  out += ',';
  AppendBareNumber(out, n);
  out += "\r\n";
  for (const SectionPoint& p : section.points) {
    AppendMask(out, p.distance - centre.distance, "####0.0#", Precision::Single);
    out += ", ";
    AppendMask(out, p.elevation, "####0.00", Precision::Single);
    out += "\r\n";
  }
  out += "\r\n";
}

namespace {

constexpr QChar kCr = u'\r';

enum class Next { Go, Stop };

class NkyRun {
 public:
  NkyRun(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog)
      : job_(job), cur_(state.current), ui_(ui), dialog_(dialog) {}

  void run();

 private:
  bool prepare();
  // Closes every file. Only a run that ends well keeps its outputs (all put in place together; false
  // when one could not be stored whole); any other end leaves the earlier files as they were.
  bool closeAll(bool keep = false) {
    in_.close();
    if (!keep) {
      out_.discard();
      own_.discard();
      return true;
    }
    return out_.commit(&own_);
  }
  Next stop() {
    closeAll();
    return Next::Stop;
  }
  // Closes every file and hands the user back to the dialog's end-station box.
  Next back() {
    closeAll();
    dialog_.returnToEndStation();
    return Next::Stop;
  }
  Next section(ReclamationSectionReader& reader);
  Next endOfData();
  // The run ends after the end station's sections: the end message.
  Next endOfRange();
  Next fatal(const QString& text) {
    closeAll();
    ui_.message(text, Buttons::Ok, Icon::Critical, QStringLiteral("数据转换自检错误提示"));
    return Next::Stop;
  }
  QString stationText(const QString& token) const { return standard_ ? ReclamationStationText(token) : token; }

  const DistanceElevationJob& job_;
  CurrentSection& cur_;
  Ui& ui_;
  ZhuanhuanPort& dialog_;

  bool standard_ = true;
  const LayoutReaders* readers_ = nullptr;  // the source's, by the input form's word
  bool ownHdm_ = false;                 // the worker's own "(HDM).HDM"
  double start_ = 0;
  double end_ = 0;
  RangeEnd rangeEnd_{0};  // the end rule on end_; a station past the end before it is asked about
  double v_ = 0;
  int errors_ = 0;
  QString lastStation_;  // the last station token read, as read
  ReclamationSection read_;
  SectionRecord record_;
  TextReader in_;
  SectionOutputs out_;
  TextWriter own_;  // the worker's own "(HDM).HDM"
};

bool NkyRun::prepare() {
  standard_ = job_.StationKindCode == StationKind::Standard;
  const LayoutUse* use = FindLayout(LayoutTool::FieldSource, DistanceElevationFormCode(job_.MethodCode));
  const SectionLayout layout = use ? use->layout : SectionLayout::Nky;
  readers_ = LayoutInfo(layout).readers;
  start_ = job_.StartStationValue;
  end_ = job_.EndStationValue;
  rangeEnd_ = RangeEnd(end_);
  // Stations stepping back would leave sections of the range behind the end, or write them out of
  // order: the file is refused naming the two before any output is made (numbered sections count up).
  if (standard_) {
    if (const QString refusal = SectionFileStepsBack(job_.InputFileName, layout, start_, kDistanceElevationMaxPoints,
                                                     QStringLiteral("不能计算"));
        !refusal.isEmpty()) {
      ui_.message(refusal, Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
      return false;
    }
  }

  std::unique_ptr<SecondFormatWriter> second;
  SecondFormatNames names;
  QString own;
  const ComputationOutputs& outputs = job_.outputs;
  const SecondFormat code = job_.OutputFormatCode;
  SecondFormatOptions options;
  options.distanceMask = QStringLiteral("####0.00");
  switch (code) {
    case SecondFormat::Cgh:
    case SecondFormat::Hsy:
    case SecondFormat::Tyxhd:
    case SecondFormat::Cgl:
    case SecondFormat::Nkl:
      second = std::make_unique<SecondFormatWriter>(code, options);
      names = {outputs.second, outputs.profile};
      break;
    case SecondFormat::Nky:
      ownHdm_ = true;
      own = outputs.second;
      break;
    default:
      // No writer of this computation: only the .ccl file is written, and the user knows it.
      ui_.message(QStringLiteral("保存形式“%1”不适用于nky横断数据，本次只生成*.ccl文件。").arg(SecondFormatCode(code)),
                  Buttons::Ok, Icon::Information, ZhuanhuanTitle());
      break;
  }

  // No output may name the data file, which is opened before any output is created.
  const QString title = ZhuanhuanTitle();
  if (!own.isEmpty() && OutputIsInput(own, job_.InputFileName)) {
    ui_.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, title);
    return false;
  }
  if (!OpenRunFiles(in_, out_, job_, std::move(second), names, ui_)) return false;
  if (!own.isEmpty() && !own_.open(NativePath(own), TextWriter::Mode::WholeOrNothing)) {
    closeAll();
    ui_.message(CannotCreateMessage(own), Buttons::Ok, Icon::Critical, title);
    return false;
  }
  return true;
}

void NkyRun::run() {
  if (!prepare()) return;
  ReclamationSectionReader reader = readers_->reclamation(in_, kDistanceElevationMaxPoints);
  reader.setPointTexts(false);  // the computation needs only the numbers
  while (section(reader) == Next::Go) {
  }
}

// The book ends before the end station: the sections up to its end are the run's result.
Next NkyRun::endOfData() {
  // A value past the reader's bound ended the reading, not the file.
  if (in_.stopped()) return fatal(ReadStopMessage(job_.InputFileName, in_));
  // The end's sections were the last of the file: the run ended at its end station.
  if (rangeEnd_.reached()) return endOfRange();
  if (!closeAll(true)) {
    ui_.message(out_.failedMessage(job_.SaveFileName), Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
    return Next::Stop;
  }
  if (ShowNothingWritten(out_, job_, ui_)) return Next::Stop;
  ui_.message(QStringLiteral("已无数据可读，完成当前数据桩号 ：") + ShortExcerpt(lastStation_), Buttons::Ok, Icon::Exclamation,
              QStringLiteral(" 横断数据计算提示!"));
  dialog_.clearRawFileBox();
  return Next::Stop;
}

Next NkyRun::endOfRange() {
  ShowRunEnd(ui_, closeAll(true), job_, ComputationDoneText(job_), QStringLiteral("全站仪数据计算窗口"), out_);
  return Next::Stop;
}

Next NkyRun::section(ReclamationSectionReader& reader) {
  using Result = ReclamationSectionReader::Result;
  const Result result = reader.next(read_);
  if (result == Result::End) return endOfData();
  lastStation_ = read_.stationToken;
  const QString where = kCr + QStringLiteral("检查数据文件 :") + job_.InputFileName;
  // A station whose number part is no number ("01260.1O") would place the section nowhere.
  if (standard_ && !ReclamationStationValue(read_.stationToken)) {
    return fatal(QStringLiteral("数据当前桩号 ：") + ShortExcerpt(TrimBlanks(read_.stationToken)) + kCr +
                 QStringLiteral("桩号不是数字，数据读取紊乱。") + where);
  }
  if (standard_ && !ReclamationStationFits(read_.stationToken)) {
    return fatal(StationTooLargeMessage(read_.stationToken) + where);
  }
  const QString station = stationText(read_.stationToken);
  // The messages of a faulty section name its station as the file writes it ("01250"), and as read
  // where the two differ.
  const QString asRead = TrimBlanks(read_.stationToken);
  const QString named = ShortExcerpt(asRead == station ? station : asRead + QStringLiteral("（") + station + QStringLiteral("）"));
  // After the end's sections a section of another station ends the run unread.
  if (rangeEnd_.pastEndSections(standard_ ? StationValueSigned(station).value_or(v_) : v_ + 1)) return endOfRange();
  switch (result) {
    case Result::CutShort:
      // A section cut short by the end of the file: refused naming it, nothing written.
      return fatal(CutSectionMessage(named,
                                     read_.countToken.isEmpty()
                                         ? QStringLiteral("断面头缺少点个数")
                                         : QStringLiteral("点个数为 ") + ShortExcerpt(read_.countToken) + QStringLiteral("，点数据不足"),
                                     job_.InputFileName));
    case Result::BadCount:
      if (WholeFieldInRange(QStringView(read_.countToken), kDistanceElevationMaxPoints + 1, 999999999)) {
        closeAll();
        ShowTooManyPoints(ui_, station);
        return Next::Stop;
      }
      return fatal(QStringLiteral("数据当前桩号 ：") + named + kCr + QStringLiteral("点个数“") + ShortExcerpt(read_.countToken) +
                   QStringLiteral("”不是 1 至 500 的整数，数据读取紊乱。") + where);
    case Result::NoComma:
      // On the file's last line the file was cut inside the point line: named with its line.
      return fatal(WithLastLine(QStringLiteral("数据当前桩号 ：") + named + kCr +
                                    QStringLiteral("点数据行没有逗号，点个数与数据行不符，数据读取紊乱。") + where,
                                job_.InputFileName, in_));
    case Result::End:
    case Result::Section:
      break;
  }
  // The header's centre elevation and every point are read whole: the first field that is no number
  // (the reader notes it) stops the run naming it, never its leading digits.
  const std::optional<double> centre = StrictNumber(read_.centreElevation);
  if (!centre || !(std::fabs(*centre) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    closeAll();
    ui_.message(PointFieldRefusal(named, 0, QStringLiteral("中桩高程"), read_.centreElevation), Buttons::Ok, Icon::Critical,
                QStringLiteral("数据计算提示"));
    return Next::Stop;
  }
  if (read_.faultyPoint != 0) {
    closeAll();
    ui_.message(PointFieldRefusal(named, read_.faultyPoint, read_.faultyElevation ? QStringLiteral("高程") : QStringLiteral("距离"),
                                  read_.faultyToken),
                Buttons::Ok, Icon::Critical, QStringLiteral("数据计算提示"));
    return Next::Stop;
  }

  cur_.CurrentStationText = station;
  cur_.CentreElevation = static_cast<float>(*centre);
  std::vector<SectionPoint>& points = record_.points;
  points.clear();
  int k = 1;  // 1 + the negative distances as read; not derived again after sorting
  for (const ReclamationPoint& p : read_.points) {
    if (p.distance < 0) ++k;
    points.push_back({p.distance, p.elevation, QString()});
  }
  const int n = static_cast<int>(points.size());
  k = std::min(k, n);  // every distance negative: the centre is held at the last point

  if (standard_) {
    v_ = *ReclamationStationValue(read_.stationToken);  // its fraction included
  } else {
    v_ += 1;  // the ordinal of the section in the file, skipped ones counted
  }
  cur_.CurrentStationValue = v_;

  if (v_ < start_) return Next::Go;
  if (v_ > end_) {
    return AskBeyondEndStation(ui_, station, job_.EndStationText) == Answer::Abort ? stop() : back();
  }

  // A stray control byte after a distance is asked about as the computation of the other layouts asks
  // about a code of no meaning: what goes on takes the number alone, an error of the section's summary.
  for (const std::pair<int, QString>& stray : read_.strayDistances) {
    const QString question = StrayCodeQuestion(stray.second, station, stray.first);
    if (question.isEmpty()) continue;
    if (ui_.message(question, Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("距离后字符是否合理判断")) != Answer::Ignore) {
      return stop();
    }
    ++errors_;
  }

  const bool cumulative = job_.DistanceModeCode == DistanceMode::Cumulative;
  const bool intervals = job_.DistanceModeCode == DistanceMode::Intervals;
  CheckAnswer a = CheckZeroPoint(ui_, station, points, QString(), errors_);
  if (a == CheckAnswer::Go && cumulative) a = CheckRepeatedDistances(ui_, station, points, errors_);
  if (a == CheckAnswer::Abort) return stop();
  if (a == CheckAnswer::Retry) return back();
  if (cumulative) {
    ExchangeSortByDistance(points);
  } else if (intervals) {
    AccumulateIntervals(points, k);
  }
  if (cumulative || intervals) {
    // Distances from the leftmost point, not rounded: the writers' masks round them.
    const float base = points.front().distance;
    for (SectionPoint& p : points) p.distance = std::fabs(p.distance - base);
  }

  if (errors_ != 0) {
    const Answer a = AskErrorSummary(ui_, station, errors_);
    if (a == Answer::Abort) return stop();
    if (a == Answer::Retry) {
      closeAll();
      dialog_.showDialog();
      return Next::Stop;
    }
    errors_ = 0;
  }

  record_.station = station;
  record_.centreIndex = k;
  record_.trailer.keyword = QStringLiteral("RTK");
  record_.trailer.values = {QStringLiteral("0"), QStringLiteral("0")};
  cur_.PointCount = n;
  cur_.CentreIndex = k;
  CclStyle style;
  style.labels = LabelForm::Masked;
  style.trailer = TrailerForm::AsRead;
  out_.writeCcl(record_, style);
  out_.writeSecond(station, record_);
  if (ownHdm_) own_.writeWith([&](QByteArray& out) { AppendReclamationHdm(out, read_.stationToken, record_); });

  // The end's section is not the run's last while the same station follows.
  rangeEnd_.take(v_);
  return Next::Go;
}

}  // namespace

void ConvertNkySections(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog) {
  NkyRun(job, state, ui, dialog).run();
}

}  // namespace velmora
