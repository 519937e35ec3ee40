#include "fieldcalc/height_diff.h"

#include <array>

#include "fieldcalc/feature_codes.h"
#include "fieldcalc/fieldcalc_state.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/section_records.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"

namespace velmora {

QString HeightDiffOutputName(const QString& saveName) {
  QString base = CutExtension(saveName, {QStringLiteral(".txt"), QStringLiteral(".ccl"), QStringLiteral(".csv")});
  if (base.size() == saveName.size() && saveName.endsWith(QLatin1String(".bak"))) base.chop(4);
  return TrimBlanks(TrimBlanks(base) + QStringLiteral("(高差变高程).txt"));
}

namespace {

constexpr QChar kCr = u'\r';

const QString& LabelFlagUnused() {
  static const QString flag = QStringLiteral("y");
  return flag;
}

class HeightDiffRun {
 public:
  HeightDiffRun(FieldCalcState state, Ui& ui) : job_(state.job), cur_(state.current), ui_(ui) {}
  ~HeightDiffRun() { closeAll(); }
  void run();

 private:
  bool prepare();
  // One record read and, unless filtered, written. False: the run has ended (message shown).
  bool record(bool& endOfBook, bool& finished);
  bool next(QString& token);
  // Closes the files. Only a run that ends well keeps its output (false when it could not be stored
  // whole); any other end leaves the earlier file as it was.
  bool closeAll(bool keep = false);
  void error(const QString& text, const QString& title) { ui_.message(text, Buttons::Ok, Icon::Critical, title); }

  JobParameters& job_;
  CurrentSection& cur_;
  Ui& ui_;
  double divisor_ = 1;
  double start_ = 0;
  double end_ = 0;
  TextReader in_;
  TextWriter out_;
  int lines_ = 0;  // records in the range written
  bool closed_ = false;

  QString kept_;
  QString lastComplete_;
  QString stationAsRead_;
  QString token_;
  QString line_;
  std::array<QString, kFieldBookPointBound + 1> distance_{};
  std::array<float, kFieldBookPointBound + 1> reading_{};
};

void HeightDiffRun::run() {
  if (!prepare()) return;
  for (;;) {
    bool endOfBook = false;
    bool finished = false;
    if (!record(endOfBook, finished)) return;
    if (endOfBook || finished) break;
  }
  if (!closeAll(true)) {
    error(WriteFailedMessage(job_.SecondOutputFileName), ComputeErrorTitle());
    return;
  }
  if (lines_ == 0) {
    ui_.message(NothingToDoMessage(job_.RawFileName, job_.StartStationText, job_.EndStationText), Buttons::Ok,
                Icon::Exclamation, ComputeErrorTitle());
    return;
  }
  ui_.message(QStringLiteral("计算数据终点桩号 :  ") + ShortExcerpt(cur_.CurrentStationText) + kCr +
              QStringLiteral("数据存盘文件名 ") + job_.SecondOutputFileName + kCr +
              QStringLiteral("按确定键继续 ..."));
}

bool HeightDiffRun::prepare() {
  divisor_ = ReadingUnitDivisor(job_.ReadingUnitCode);
  for (const bool isStart : {true, false}) {
    const QString& text = isStart ? job_.StartStationText : job_.EndStationText;
    if (!HasStationPlus(text)) {
      error(StationBoundMessage(isStart, text), ComputeErrorTitle());
      return false;
    }
  }
  start_ = *StationValueReduced(job_.StartStationText);
  end_ = *StationValueReduced(job_.EndStationText);
  job_.SecondOutputFileName = HeightDiffOutputName(job_.SaveFileName);

  if (!in_.open(NativePath(job_.RawFileName))) {
    error(CannotOpenMessage(job_.RawFileName), ComputeErrorTitle());
    return false;
  }
  if (OutputIsInput(job_.SecondOutputFileName, job_.RawFileName)) {
    error(OutputIsInputMessage(), QStringLiteral("数据计算"));
    return false;
  }
  if (!MayReplaceOutputs(ui_, {job_.SecondOutputFileName}, ComputeErrorTitle())) return false;
  if (!out_.open(NativePath(job_.SecondOutputFileName), TextWriter::Mode::WholeOrNothing)) {
    error(CannotCreateMessage(job_.SecondOutputFileName), ComputeErrorTitle());
    return false;
  }
  return true;
}

bool HeightDiffRun::next(QString& token) {
  if (in_.readToken(token)) return true;
  closeAll();
  error(CutShortMessage(lastComplete_, job_.RawFileName), ComputeErrorTitle());
  return false;
}

bool HeightDiffRun::record(bool& endOfBook, bool& finished) {
  int length = 0;
  cur_.PointCount = 1;
  if (!in_.readToken(stationAsRead_)) {
    endOfBook = true;
    return true;
  }
  cur_.CurrentStationText = stationAsRead_;
  if (!stationAsRead_.contains(QLatin1Char('+'))) {
    const QString title = ComputeErrorTitle();
    const Answer a = ui_.message(QStringLiteral("    ") + ShortExcerpt(kept_) + QStringLiteral("桩号位置后无桩号，") + kCr +
                                     QStringLiteral("检查终点桩号 ： ") + job_.EndStationText + QStringLiteral("。") +
                                     kCr + QStringLiteral("请检查文件") + job_.RawFileName,
                                 Buttons::AbortRetryIgnore, Icon::Critical, title);
    if (a == Answer::Ignore) {
      closeAll();
      error(QStringLiteral("该问题不能忽略，返回"), title);
    }
    return false;
  }
  SplitFeatureSuffix(cur_.CurrentStationText, length, cur_.TokenClass, cur_.TokenSuffixFlag, LabelFlagUnused(), ui_);
  if (!LookUpFieldBookCode(cur_, stationAsRead_, ui_)) return false;
  kept_ = cur_.CurrentStationText;
  const double value = *StationValueReduced(cur_.CurrentStationText);

  // Centre-stake elevation, or the marker that ends the record here.
  if (!next(cur_.TokenText)) return false;
  const QString centreAsRead = cur_.TokenText;
  const float h = static_cast<float>(LeadingNumber(cur_.TokenText));
  SplitFeatureSuffix(cur_.TokenText, length, cur_.TokenClass, cur_.TokenSuffixFlag, LabelFlagUnused(), ui_);
  FeatureNameForCode(cur_.TokenClass, cur_.SectionPointTotal, cur_.FeatureCodeValue);
  if (cur_.SectionPointTotal == CodeUndefined) {
    const Answer a = ui_.message(ShortExcerpt(cur_.TokenText) + QStringLiteral("位置字符非法输入") +
                                     cur_.CurrentStationText.right(1).toUpper(),
                                 Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("数据计算提示"));
    if (a != Answer::Ignore) return false;
  }
  const bool marker = cur_.TokenClass == QLatin1String("P") || cur_.TokenClass == QLatin1String("PP");
  if (!marker && cur_.TokenClass != QLatin1String("shuzi")) {
    ui_.message(ShortExcerpt(cur_.CurrentStationText) + kCr + PlainNumber(h, Precision::Single) +
                    QStringLiteral("的总点数位置只有p与pp可以输入，返回修改数据!"),
                Buttons::Ok, Icon::Critical, QStringLiteral("数据结束符错误提示"));
    return false;
  }

  if (marker) {
    lastComplete_ = cur_.CurrentStationText;
    line_ = stationAsRead_ + QStringLiteral(", ") + centreAsRead;
    out_.writeLine(line_);
    // Markers are written wherever they stand; a book of markers before the start alone has
    // nothing in the range.
    if (value >= start_) ++lines_;
  } else {
    if (!next(token_)) return false;
    const float InstrumentHeightLimit = static_cast<float>(LeadingNumber(token_) / divisor_);
    int n = 1;
    for (;; ++n) {
      if (n > kFieldBookPointBound) {
        closeAll();
        error(TooManyPointsMessage(cur_.CurrentStationText, job_.RawFileName), ComputeErrorTitle());
        return false;
      }
      if (!next(distance_[n])) return false;
      cur_.StationWorkText = distance_[n];
      if (distance_[n].contains(QLatin1Char('+'))) {
        error(QStringLiteral("间距位置出现桩号,返回修改数据文件：") + job_.RawFileName, ComputeErrorTitle());
        return false;
      }
      SplitFeatureSuffix(cur_.StationWorkText, length, cur_.TokenClass, cur_.TokenSuffixFlag, LabelFlagUnused(), ui_);
      if (!LookUpFieldBookCode(cur_, distance_[n], ui_)) return false;
      kept_ = distance_[n];
      if (!next(token_)) return false;
      if (token_.contains(QLatin1Char('+'))) {
        error(QStringLiteral("高差位置出现桩号,返回修改数据文件：") + job_.RawFileName, ComputeErrorTitle());
        return false;
      }
      reading_[n] = static_cast<float>(LeadingNumber(token_) / divisor_);
      if (!token_.isEmpty() && (token_.back() == u'p' || token_.back() == u'P')) break;
      cur_.PointCount = n + 1;
    }
    cur_.PointCount = n;
    lastComplete_ = cur_.CurrentStationText;
    if (value < start_) return true;  // before the start: nothing written, no end tests

    ++lines_;
    out_.writeWith([&](QByteArray& line) {
      AppendGbk(stationAsRead_, line);
      line += ", ";
      for (int k = 1; k <= n; ++k) {
        if (k > 1) line += ',';
        AppendGbk(distance_[k], line);
        line += ',';
        AppendMask(line, InstrumentHeightLimit + h - reading_[k], "####0.00", Precision::Single);
      }
      line += "p\r\n";
    });
  }

  if (cur_.CurrentStationText == job_.EndStationText) {
    finished = true;
    return true;
  }
  if (value > end_) {
    closeAll();
    error(QStringLiteral("终点桩号输入有问题") + kCr + QStringLiteral("数据当前桩号 ：") + cur_.CurrentStationText +
              kCr + QStringLiteral("检查终点桩号 ：") + job_.EndStationText,
          QStringLiteral(" 横断数据计算错误提示"));
    return false;
  }
  return true;
}

bool HeightDiffRun::closeAll(bool keep) {
  if (closed_) return true;
  closed_ = true;
  in_.close();
  if (!keep) {
    out_.discard();
    return true;
  }
  if (lines_ == 0) {  // nothing to keep: run() says so
    out_.discard();
    return true;
  }
  return !out_.isOpen() || out_.commit();
}

}  // namespace

void ConvertHeightDiffToElevation(FieldCalcState state, Ui& ui) { HeightDiffRun(state, ui).run(); }

}  // namespace velmora
