#include "transform/raw_swap.h"

#include <cmath>
#include <limits>
#include <optional>

#include "fieldcalc/level_sections.h"
#include "fieldcalc/distance_elevation_raw.h"
#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/station_order.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/file_messages.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "transform/transform_common.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

constexpr int kPairBound = 200;
const QString kTitle = QStringLiteral("原始数据左右转换提示");

}  // namespace

float RawSwapDistance(double x) { return static_cast<float>(std::floor(x * 100 + 0.5) / 100); }

std::vector<BoundedBox<RawSwapBoxes>> RawSwapBoundedBoxes() { return StationRangeBoxes<RawSwapBoxes>(); }

Made<RawSwapJob> MakeRawSwapJob(const RawSwapBoxes& boxes) {
  RawSwapJob job;
  job.form = boxes.levellingBook ? RawForm::Szy : RawForm::Qwg;
  if (boxes.centreElevation) job.form = RawForm::Qyg;
  if (boxes.falseElevation) job.form = RawForm::Qjg;
  job.StartStationText = boxes.StartStationText;
  job.EndStationText = boxes.EndStationText;
  job.InputFileName = TrimBlanks(boxes.InputFileName);
  job.SaveFileName = TrimBlanks(boxes.SaveFileName);
  const QString title = QStringLiteral("左右转换错误信息提示");
  if (job.EndStationText.isEmpty()) return BoxRefusal{QStringLiteral("没有输入终点桩号"), title, Icon::Critical, QStringLiteral("Text4")};
  if (job.InputFileName.isEmpty()) return BoxRefusal{QStringLiteral("原始文件名没有输入"), title, Icon::Critical, QStringLiteral("Text1")};
  if (job.SaveFileName.isEmpty()) return BoxRefusal{QStringLiteral("保存文件名没有输入"), title, Icon::Critical, QStringLiteral("Text2")};
  if (job.SaveFileName == job.InputFileName || SameFile(job.SaveFileName, job.InputFileName)) {
    return BoxRefusal{QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"), title, Icon::Critical, QString()};
  }
  if (const std::optional<BoxRefusal> refused =
          ReadRangeBoxes(job.StartStationText, job.EndStationText, true, kTitle, {QStringLiteral("Text3"), QStringLiteral("Text4")},
                         job.StartStationValue, job.EndStationValue)) {
    return *refused;
  }
  return job;
}

void SwapRawDataLeftRight(const RawSwapJob& job, TransformState state, Ui& ui) {
  CurrentSection& cur = state.current;
  const RawForm form = job.form;
  if (SameFile(job.SaveFileName, job.InputFileName)) {
    ui.message(QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"), Buttons::Ok, Icon::Critical,
               QStringLiteral("左右转换错误信息提示"));
    return;
  }
  TextReader in;
  if (!in.open(NativePath(job.InputFileName))) {
    ui.message(QStringLiteral("无法打开文件：%1").arg(job.InputFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  // Stations stepping back would leave sections of the range behind the end, or write them out of
  // order: the book is refused naming the two before anything is written, as the computation and the
  // check refuse it.
  {
    const int headFields = form == RawForm::Qjg ? 2 : form == RawForm::Qyg ? 1 : 0;
    if (const QString refusal =
            form == RawForm::Szy ? FieldBookStepsBack(job.InputFileName, job.StartStationValue, QStringLiteral("不能转换"))
                                 : TerminatedBookStepsBack(job.InputFileName, headFields, job.StartStationValue, kPairBound,
                                                           QStringLiteral("不能转换"));
        !refusal.isEmpty()) {
      ui.message(refusal, Buttons::Ok, Icon::Critical, kTitle);
      return;
    }
  }
  if (!MayReplaceOutputs(ui, {job.SaveFileName}, kTitle)) return;
  TextWriter out;
  if (!out.open(NativePath(job.SaveFileName), TextWriter::Mode::WholeOrNothing)) {
    ui.message(QStringLiteral("无法创建文件：%1").arg(job.SaveFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  const auto stop = [&](const QString& text) {
    ui.message(text, Buttons::Ok, Icon::Critical, kTitle);
    out.discard();
  };
  // The question about an undefined code names the section and the point (0: the station's own).
  const auto codeBox = [&](const QString& token, const QString& code, const QString& section, int point) {
    return ui.message(UndefinedCodeText(token, code, section, point),
                      Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("桩号后字符是否合理判断")) == Answer::Ignore;
  };
  const double startValue = job.StartStationValue;
  const double endValue = job.EndStationValue;
  double value = 0;
  QString asRead, token, lastStation;
  RangeEnd rangeEnd(endValue);
  int written = 0;  // records in the range written (a marker before the start is written too, but
                    // a file of such markers alone has nothing in the range)
  // A marker record (an added point or a structure, "0+125,80P", "0+150,p") is copied as read: the
  // station and the marker that stands where the first value after the head fields would.
  const auto writeMarker = [&](const QString& marker) {
    out.write(asRead + QLatin1Char(',') + marker + QStringLiteral("\r\n"));
    if (value >= startValue) ++written;
  };
  for (;;) {
    do {
      if (!in.readToken(asRead)) goto finished;
      // An empty line ends a levelling book, as it ends it for the computation and the check: after
      // the last section it costs nothing; before more data the swap ends there naming it, the
      // sections before it kept.
      if (form == RawForm::Szy && TrimBlanks(asRead).isEmpty()) {
        const BookEmptyLine blank = BookEmptyLineAt(job.InputFileName);
        if (!blank.dataAfter) goto finished;
        if (in.stopped()) return stop(ReadStopMessage(job.InputFileName, in));
        in.close();
        const bool kept = written > 0;
        if (!kept) {
          out.discard();
        } else if (!out.commit()) {
          ui.message(WriteFailedText(job.SaveFileName, QStringLiteral("无法写入文件：%1").arg(job.SaveFileName)),
                     Buttons::Ok, Icon::Critical, kTitle);
          return;
        }
        ui.message(BookEndsAtEmptyLineMessage(lastStation, blank, job.InputFileName,
                                              kept ? QStringLiteral("转换结束，之前的断面已存盘。")
                                                   : QStringLiteral("没有写入任何文件。")),
                   Buttons::Ok, Icon::Exclamation, kTitle);
        return;
      }
    } while (TrimBlanks(asRead).isEmpty());
    // After the end's sections a record of no station ends the run as one of another station does.
    if (rangeEnd.reached() && StationValueSigned(asRead) != endValue) break;
    {
      if (!asRead.contains(QLatin1Char('+')) && !asRead.contains(QLatin1Char('-')) &&
          ui.message(ShortExcerpt(asRead) + QStringLiteral("桩号位置无桩号，请检查文件") + job.InputFileName, Buttons::AbortRetryIgnore,
                     Icon::Critical, kTitle) != Answer::Ignore) {
        out.discard();
        return;
      }
      QString station = asRead, code;
      if (!SplitAndKnow(state, ui, station, code) && !codeBox(asRead, code, station, 0)) {
        out.discard();
        return;
      }
      cur.CurrentStationText = station;
      if (station.contains(QLatin1Char('+')) || station.contains(QLatin1Char('-'))) {
        value = StationValueSignedOrNumber(station);
        if (!StationMetresFitText(value)) return stop(StationTooLargeMessage(asRead, job.InputFileName));
      }
      if (rangeEnd.endsAt(value)) break;
      lastStation = asRead;
      const auto cutShort = [&] {
        // A value past the reader's bound ended the reading there, not the file.
        if (in.stopped()) return stop(ReadStopMessage(job.InputFileName, in));
        stop(WithFileEnd(QStringLiteral("断面 %1 的数据不完整：文件在该断面中间结束（缺少以 p 结尾的数据），转换停止。")
                             .arg(ShortExcerpt(asRead)),
                         job.InputFileName));
      };
      // A head field (the centre-stake elevation, the backsight reading, the assumed elevation) is
      // copied as read, but only a number a single holds, as the computation and the check read it:
      // false (the run stopped naming the section and the field) for any other.
      const auto headNumber = [&](const QString& field, const QString& what) {
        if (PointFieldSingle(field, false)) return true;
        stop(IsBlankField(field) ? QStringLiteral("断面 %1 的%2为空，转换停止。").arg(ShortExcerpt(asRead), what)
                                 : QStringLiteral("断面 %1 的%2“%3”不是数字，转换停止。")
                                       .arg(ShortExcerpt(asRead), what, ShortExcerpt(field)));
        return false;
      };
      const QString firstHead = form == RawForm::Qjg ? QStringLiteral("真高") : QStringLiteral("中桩高程");
      const QString secondHead = form == RawForm::Qjg ? QStringLiteral("假高") : QStringLiteral("后视读数");
      QStringList head;
      if (form != RawForm::Qwg) {
        if (!in.readToken(token)) return cutShort();
        if (form == RawForm::Szy) {
          QString field = token, cls;
          bool flag = false;
          int length = 0;
          SplitFeatureSuffixP(field, length, cls, flag, state.drawing.AddedPointsFlag, ui);
          if (cls == QLatin1String("P") || cls == QLatin1String("PP")) {
            out.write(asRead + QLatin1Char(',') + token + QStringLiteral("\r\n"));
            if (value >= startValue) ++written;
            continue;
          }
          if (!headNumber(token, firstHead)) return;
          head << field;
        } else {
          if (token.endsWith(QLatin1Char('p'), Qt::CaseInsensitive)) {
            writeMarker(token);
            continue;
          }
          if (!headNumber(token, firstHead)) return;
          head << token;
        }
        if (form == RawForm::Szy || form == RawForm::Qjg) {
          if (!in.readToken(token)) return cutShort();
          if (token.contains(QLatin1Char('+'))) {
            stop(ShortExcerpt(asRead) + QStringLiteral("高差位置出现桩号,数据读取紊乱：") + job.InputFileName);
            return;
          }
          if (!headNumber(token, secondHead)) return;
          head << token;
        }
      }
      QStringList labels, values;
      bool marker = false;
      for (;;) {
        if (labels.size() >= kPairBound) {
          stop(QStringLiteral("断面 %1 的测点超过 %2 个，转换停止。").arg(ShortExcerpt(asRead)).arg(kPairBound));
          return;
        }
        if (!in.readToken(token)) return cutShort();
        if (token.contains(QLatin1Char('+'))) {
          stop(ShortExcerpt(asRead) + QStringLiteral("间距位置出现桩号,数据读取紊乱：") + job.InputFileName);
          return;
        }
        // A QWG marker stands where the first distance would ("0+025,P").
        if (form == RawForm::Qwg && labels.isEmpty() && token.endsWith(QLatin1Char('p'), Qt::CaseInsensitive)) {
          marker = true;
          break;
        }
        // A distance is a number, or a number followed by its code, read whole before its code is
        // looked at: an empty field, "nan" or "5x9" is refused naming the section and the field,
        // never written as 0 or "0NAN".
        const std::optional<double> number = CodedFieldNumber(token);
        if (!number || std::fabs(*number) > static_cast<double>(std::numeric_limits<float>::max()) / 2) {
          const QString point = QString::number(labels.size() + 1);
          stop(IsBlankField(token) ? QStringLiteral("断面 %1 的第 %2 点间距为空，转换停止。").arg(ShortExcerpt(asRead), point)
               : number            ? QStringLiteral("断面 %1 的第 %2 点间距“%3”超出数值范围，转换停止。")
                                         .arg(ShortExcerpt(asRead), point, ShortExcerpt(token))
                                   : QStringLiteral("断面 %1 的第 %2 点间距“%3”不是数字，转换停止。")
                                         .arg(ShortExcerpt(asRead), point, ShortExcerpt(token)));
          return;
        }
        QString distance = token, dcode;
        const bool known = SplitAndKnow(state, ui, distance, dcode);
        if (!known && !codeBox(token, dcode, cur.CurrentStationText, static_cast<int>(labels.size()) + 1)) {
          out.discard();
          return;
        }
        if (!known) dcode.clear();  // Ignore keeps the number alone
        const float d = RawSwapDistance(*number);
        // The centre stake stays " 0": a negated 0 carries no sign.
        const float negated = d == 0 ? 0.0f : -d;
        labels << NumberText(negated, Precision::Single) + (dcode == QLatin1String("shuzi") ? QString() : dcode);
        if (!in.readToken(token)) return cutShort();
        if (token.contains(QLatin1Char('+'))) {
          stop(ShortExcerpt(station) + QStringLiteral("高差位置出现桩号,数据读取紊乱：") + job.InputFileName);
          return;
        }
        // A reading is copied as read, but only a number a single holds (with the closing "p" of the
        // last one), as the computation reads it: a typo or an overflow is refused naming it, not
        // carried into a file that passes for checked.
        const bool closing = token.right(1).toUpper() == QLatin1String("P");
        if (!PointFieldSingle(token, false)) {
          const QString what = form == RawForm::Szy ? QStringLiteral("高差") : QStringLiteral("高程");
          const QString point = QString::number(labels.size());
          // Only the closing "p" is as empty as nothing at all.
          const bool blank = IsBlankField(closing ? QStringView(token).chopped(1) : QStringView(token));
          stop(blank ? QStringLiteral("断面 %1 的第 %2 点%3为空，转换停止。").arg(ShortExcerpt(asRead), point, what)
                                   : QStringLiteral("断面 %1 的第 %2 点%3“%4”不是数字，转换停止。")
                                         .arg(ShortExcerpt(asRead), point, what, ShortExcerpt(token)));
          return;
        }
        values << token;
        if (closing) break;
      }
      if (marker) {
        writeMarker(token);
        continue;
      }
      if (value < startValue) continue;
      ++written;
      out.write(asRead);
      out.writeAscii(",");
      for (const QString& h : head) {
        out.write(h);
        out.writeAscii(",");
      }
      for (int k = 0; k < labels.size(); ++k) {
        if (k > 0) out.writeAscii(",");
        out.write(labels[k]);
        out.writeAscii(",");
        out.write(values[k]);
      }
      out.endLine();
    }
  }
finished:
  // A value past the reader's bound ended the reading, not the file.
  if (in.stopped()) return stop(ReadStopMessage(job.InputFileName, in));
  in.close();
  // No record in the range (an empty file, a range beside the file's stations or reversed): nothing
  // is written and no end is announced.
  if (written == 0) {
    out.discard();
    ui.message(NothingToDoMessage(job.InputFileName, TrimBlanks(job.StartStationText), TrimBlanks(job.EndStationText)),
               Buttons::Ok, Icon::Exclamation, kTitle);
    return;
  }
  if (!out.commit()) {
    ui.message(WriteFailedText(job.SaveFileName, QStringLiteral("无法写入文件：%1").arg(job.SaveFileName)), Buttons::Ok,
               Icon::Critical, kTitle);
    return;
  }
  ui.message(QStringLiteral("转换数据终点桩号 : ") + ShortExcerpt(lastStation) + QStringLiteral("\r数据存盘文件名 ") + job.SaveFileName +
             QStringLiteral("\r按确定键继续 ..."));
}

}  // namespace velmora
