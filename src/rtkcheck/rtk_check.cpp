#include "rtkcheck/rtk_check.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "fieldcalc/feature_codes.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_passed.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "rtkcheck/rtkcheck_state.h"
#include "rtksections/rtk_codes.h"

namespace velmora {
namespace {

const QString kCr = QStringLiteral("\r");
const QString kHeaderTitle = QStringLiteral("RTK 横断面坐标数据错误提示！");
const QString kSectionTitle = QStringLiteral("RTK坐标格式数据检查");

bool Undefined(const QString& code) { return RtkClassifyCode(code) == RtkCodeKind::Undefined; }

bool EndsInDigit(const QString& text) {
  int digit = 0;
  IsDigitText(text.right(1), digit);
  return digit == 1;
}

}  // namespace

// A line as read: its bytes (valid until the next read), and its fields decoded into storage that
// is reused line after line.
struct RtkCheckRun::Line {
  std::string_view bytes;
  QString name, code, e, n, h;
  QString raw() const { return DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())); }
};

RtkCheckRun::RtkCheckRun(RtkCheckState state, Ui& ui, RtkCheckPort& port) : s_(state), ui_(ui), port_(port) {}
RtkCheckRun::~RtkCheckRun() = default;

bool RtkCheckRun::isOpen() const { return file_ != nullptr; }

void RtkCheckRun::close() {
  file_.reset();
  waiting_ = Waiting();
}

Made<RtkCheckJob> MakeRtkCheckJob(const RtkCheckBoxes& boxes) {
  const BoxRefusal noFile{QStringLiteral("没有选择原始文件!"), {}, Icon::None, QStringLiteral("Text1")};
  if (boxes.press == RtkCheckPress::Confirm && boxes.DataFileName.isEmpty()) return noFile;
  struct NumberBox {
    const QString& text;
    QString name;
    const char* box;
  };
  std::vector<NumberBox> numbers{{boxes.OffsetLimitText, boxes.offsetName, "Text4"},
                                 {boxes.ScaleText, QStringLiteral("屏显比例"), "Text5"}};
  if (boxes.press != RtkCheckPress::Redraw) numbers.push_back({boxes.DepthToleranceText, QStringLiteral("加减高度限差(m)"), "Text6"});
  for (const NumberBox& b : numbers) {
    if (!BoxValue(b.text)) {
      return BoxRefusal{b.name + QStringLiteral("不是数字：") + ShortExcerpt(b.text), {}, Icon::Critical, QLatin1String(b.box)};
    }
  }
  if (boxes.DataFileName.isEmpty()) return noFile;
  // The section numbers typed in the range boxes: a typo ("1O") would otherwise check from its
  // leading digits.
  if (const QString why = NumberedRangeBoxesRefusal(boxes.StartStationText, boxes.EndStationText); !why.isEmpty()) {
    return BoxRefusal{why, {}, Icon::Exclamation, QStringLiteral("Text2")};
  }
  RtkCheckJob job;
  job.DataFileName = boxes.DataFileName;
  job.RtkOffsetLimit = BoxValue(boxes.OffsetLimitText).value_or(0);
  job.PreviewScaleH = RoundHalfEvenToInt32(BoxValue(boxes.ScaleText).value_or(0));
  job.DepthTolerance = boxes.press == RtkCheckPress::Redraw ? boxes.keptDepthTolerance : BoxValue(boxes.DepthToleranceText).value_or(0);
  job.headerMode = boxes.press == RtkCheckPress::Confirm ? boxes.headerMode : boxes.keptHeaderMode;
  job.headerIsCentre = boxes.headerIsCentre;
  if (boxes.press == RtkCheckPress::Confirm && !job.headerMode && job.headerIsCentre) {
    return BoxRefusal{QStringLiteral("横断组数据含题头n,可选择此项，否则没有意义！"), {}, Icon::None, QStringLiteral("Check8")};
  }
  // The range boxes are valued whole, a station "0+100" by its metres; never by their leading digits.
  job.StartStationText = TrimBlanks(boxes.StartStationText);
  double start = StationValueFull(job.StartStationText);
  if (boxes.press == RtkCheckPress::Previous) start -= 1;
  if (start <= 0) {
    start = 1;
    job.startRaised = true;
    if (boxes.press == RtkCheckPress::Confirm) job.StartStationText = QStringLiteral("1");
  }
  job.StartStationValue = start;
  job.direction = boxes.direction;
  job.requireLeftEnd = boxes.requireLeftEnd;
  job.requireRightEnd = boxes.requireRightEnd;
  job.requireCentre = boxes.requireCentre;
  job.requireDitch = boxes.requireDitch;
  job.fit = boxes.fit;
  return job;
}

void RtkCheckRun::StartRtkCheck(const RtkCheckJob& job) {
  close();
  job_ = job;
  s_.current.CurrentStationValue = 0;
  HeadersPassedCount = 0;
  lastShown_ = false;
  s_.rtk.RtkWarningCount = 0;
  s_.check.ProcessedCount = 0;
  stopped_ = false;
  firstLine_.clear();
  linesRead_ = 0;
  file_ = std::make_unique<TextReader>();
  if (!file_->open(job_.DataFileName)) {
    file_.reset();
    port_.disableStepping();
    ui_.message(QStringLiteral("坐标数据文件 %1 无法打开！").arg(job_.DataFileName), Buttons::Ok, Icon::Critical, kHeaderTitle);
    return;
  }
  ReadAndCheckRtkSection();
}

// A structural failure ends the press: the file is closed and no further step reads it.
void RtkCheckRun::failure(const QString& text, const QString& title) {
  ui_.message(text, Buttons::Ok, Icon::Critical, title);
  close();
  port_.disableStepping();
  stopped_ = true;
}

void RtkCheckRun::store(int i, const Line& line) {
  RtkPointArrays& p = s_.rtkPoints;
  if (p.capacity() < i) p.resize(i);
  // Copied into the storage the entries have, so that the line's own stays unshared.
  CopyText(line.name, p.RtkNames[i]);
  CopyText(line.code, p.RtkCodes[i]);
  CopyText(line.e, p.RtkEastings[i]);
  CopyText(line.n, p.RtkNorthings[i]);
  RtkElevation& h = p.RtkElevations[i];
  QString* text = std::get_if<QString>(&h);
  if (!text) text = &h.emplace<QString>();
  CopyText(line.h, *text);
  s_.points.PointElevations[static_cast<size_t>(i)] = static_cast<float>(PassedFieldValue(line.h));
}

// Reads the next non-empty line with the checks of its mode; false at the end of the file or at a
// failure or stop (stopped_ set).
bool RtkCheckRun::readLine(Line& line) {
  const QString fTitle = header_ ? kHeaderTitle : QStringLiteral("ZidIz_RTK 数据格式转换错误提示");
  // A line of a section before the start section (the restart of 上一步 and 重绘 passes over the
  // sections already seen) raises no box: its warnings were shown when that section was checked.
  // They are still counted, as a run through the whole file counts them. Structural failures are
  // shown wherever they are.
  auto warn = [&](const QString& code, const QString& text, Buttons buttons, Icon icon, const QString& title) {
    const double section = HeadersPassedCount + (code == u"n" || code == u"name" ? 1 : 0);
    if (header_ && section < job_.StartStationValue) return Answer::Ok;
    return ui_.message(text, buttons, icon, title);
  };
  // The line is split as bytes (a comma or blank is never part of a GBK character); the text of the
  // whole line is decoded only for a message.
  constexpr size_t npos = std::string_view::npos;
  // A fault of the line names its text and its place in the file.
  const auto atLine = [&](const QString& text) { return WithFileLine(text, job_.DataFileName, linesRead_); };
  while (file_->readLine(line.bytes)) {
    ++linesRead_;
    const std::string_view bytes = line.bytes;
    if (TrimBlanks(bytes).empty()) continue;
    if (firstLine_.isEmpty()) firstLine_ = line.raw();
    const size_t c1 = bytes.find(',');
    if (c1 == npos) {
      failure(atLine(ShortExcerpt(line.raw()) + QStringLiteral("第一个逗号不存在。")), header_ ? kHeaderTitle : QStringLiteral("ZidIz_RTK 数据转换错误提示"));
      return false;
    }
    DecodeGbkInto(TrimBlanks(bytes.substr(0, c1)), line.name);
    const size_t c2 = bytes.find(',', c1 + 1);
    if (c2 == npos) {
      failure(atLine(ShortExcerpt(line.raw()) + QStringLiteral("第二个逗号不存在。")), fTitle);
      return false;
    }
    QString& code = line.code;
    DecodeGbkInto(TrimBlanksLeft(bytes.substr(c1 + 1, c2 - c1 - 1)), code);
    RtkLowerInPlace(code);
    // A fault of a section's line names the section's station: a header its own name, a point its
    // header's (a file cut inside a point is refused naming the section, as every reader names it).
    const auto section = [&] {
      if (!header_) return QString();
      if (code == u"n" || code == u"name") return QStringLiteral("断面 ") + line.name + QStringLiteral("：");
      return HeadersPassedCount > 0 ? QStringLiteral("断面 ") + s_.check.PreviousSectionName + QStringLiteral("：") : QString();
    };
    // A control byte in a code is named as its code, as the conversion of the sections names it.
    if (const unsigned char b = RtkCodeControlByte(code)) {
      failure(section() + RtkControlCodeMessage(line.name, b, line.raw(), job_.DataFileName, linesRead_), fTitle);
      return false;
    }
    if (header_) {
      double depth = 0;
      for (const char16_t sign : {u'+', u'-'}) {
        const qsizetype at = code.indexOf(sign);
        if (at < 0) continue;
        const QString depthText = code.mid(at + 1);
        code.truncate(at);
        if (!EndsInDigit(depthText) || !StrictNumber(depthText)) {
          warn(code, ShortExcerpt(line.raw()) + kCr + kCr + QStringLiteral("水深数字与代码组合格式错误，稍后请修改数据格式！"), Buttons::Ok,
               Icon::Question, kHeaderTitle);
          ++s_.rtk.RtkWarningCount;
        }
        depth = StrictNumber(depthText).value_or(0);  // the sign is not applied; no number, no limit test
      }
      const double t = job_.DepthTolerance;
      if (depth > t || depth < -t) {
        if (warn(code, ShortExcerpt(line.raw()) + kCr + kCr + QStringLiteral(" 水深值是否正常，继续检查？"), Buttons::OkCancel, Icon::Question,
                 kHeaderTitle) != Answer::Ok) {
          // The line's bytes live in the reader: its text is taken before the file is closed.
          const QString text = ShortExcerpt(line.raw()) + QStringLiteral("已终止程序运行，请注意修改数据代码!");
          close();
          stopped_ = true;
          ui_.message(text, Buttons::Ok, Icon::Information, QStringLiteral("DERuda改算错误提示！"));
          port_.closeWindow();
          return false;
        }
        ++s_.rtk.RtkWarningCount;
      }
      if (code == u"name") DecodeGbkInto("n", code);
      // A header station the sections' conversion refuses ("0+1O0", "0+") ends the check naming it, as
      // a typo in a number field does: no section of it can be converted.
      if (code == u"n" && RtkStationDamaged(line.name)) {
        failure(RtkDamagedStationMessage(line.name, linesRead_, line.raw()), kHeaderTitle);
        return false;
      }
      if (code == u"132100" || code == u"00000000") code.clear();
      if (Undefined(code)) {
        warn(code, ShortExcerpt(line.raw()) + kCr + kCr + QStringLiteral("代码格式存在问题，稍后请核实数据文件!"), Buttons::Ok, Icon::Question,
             kHeaderTitle);
        ++s_.rtk.RtkWarningCount;
      }
    } else {
      if (const qsizetype at = code.indexOf(u'+'); at >= 0) code.truncate(at);
      if (const qsizetype at = code.indexOf(u'-'); at >= 0) code.truncate(at);
      if (s_.current.PointCount > 300) {
        failure(QStringLiteral("当前所检查断面点数超过300，可能参数选错所致，") + kCr + QStringLiteral("请检查数据文件或参数选项(考虑题头标记)！"),
                QStringLiteral("RTK 坐标数据格式提示!"));
        return false;
      }
      if (Undefined(code)) {
        ui_.message(ShortExcerpt(line.raw()) + kCr + QStringLiteral("代码格式存在问题，请核实数据文件!"), Buttons::Ok, Icon::Critical,
                    QStringLiteral("检查点距高代模式数据错误提示！"));
        ++s_.rtk.RtkWarningCount;
      }
    }
    const size_t c3 = bytes.find(',', c2 + 1);
    if (c3 == npos) {
      failure(atLine(section() + ShortExcerpt(line.raw()) + QStringLiteral("第三个逗号不存在。")), fTitle);
      return false;
    }
    DecodeGbkInto(TrimBlanksLeft(bytes.substr(c2 + 1, c3 - c2 - 1)), line.e);
    const size_t c4 = bytes.find(',', c3 + 1);
    if (c4 == npos) {
      failure(atLine(section() + ShortExcerpt(line.raw()) + QStringLiteral("第四个逗号不存在。")), fTitle);
      return false;
    }
    DecodeGbkInto(TrimBlanksLeft(bytes.substr(c3 + 1, c4 - c3 - 1)), line.n);
    if (bytes.find(',', c4 + 1) != npos) {
      failure(atLine(section() + ShortExcerpt(line.raw()) + QStringLiteral("不符合Cass(*.DAT)格式，第5个多余逗号存在!。")), fTitle);
      return false;
    }
    DecodeGbkInto(TrimBlanks(bytes.substr(c4 + 1)), line.h);
    // The coordinates and the elevation read whole: "5283914.058x" or "10O.5" would be drawn and
    // checked at its leading digits, an empty coordinate at 0. A section point without an elevation
    // is refused as the conversion of the sections refuses it (the single-section mode's points may
    // lack one).
    const struct {
      const QString& text;
      const char16_t* label;
      bool mayBeEmpty;
    } numbers[] = {{line.e, u"东坐标", false}, {line.n, u"北坐标", false}, {line.h, u"高程", !header_}};
    for (const auto& f : numbers) {
      if (f.mayBeEmpty && IsBlankField(f.text)) continue;
      const std::optional<double> v = StrictNumber(f.text);
      if (v && std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max())) continue;
      // A number beyond what the section holds (single precision) is named as such, not as a non-number.
      failure(atLine(section() +
                     (v ? FieldOverflowMessage(line.name, QString::fromUtf16(f.label), f.text) + QStringLiteral("，检查数据：")
                        : FieldFaultMessage(line.name, QString::fromUtf16(f.label), f.text)) +
                     ShortExcerpt(line.raw())),
              fTitle);
      return false;
    }
    return true;
  }
  // A line past the reader's bound or a DOS end byte ended the reading, not the file.
  if (file_->stopped()) failure(ReadStopMessage(job_.DataFileName, *file_), fTitle);
  return false;
}

void RtkCheckRun::ReadAndCheckRtkSection() {
  if (!file_) return;  // a step never reads a closed file
  header_ = job_.headerMode;
  s_.current.PointCount = 1;
  if (header_ && waiting_.present) {
    Line w{std::string_view(), waiting_.name, waiting_.code, waiting_.e, waiting_.n, waiting_.h};
    store(1, w);
  }
  Line line;
  if (!header_) {
    while (readLine(line)) {
      store(s_.current.PointCount, line);
      ++s_.current.PointCount;
    }
    if (stopped_) return;
    --s_.current.PointCount;
    port_.plotSection();
    if (!checkSection()) return;
    ShowRtkCheckSummary();
    return;
  }
  const double wanted = job_.StartStationValue;
  double& counted = s_.current.CurrentStationValue;
  auto wait = [&](const Line& l) {
    store(1, l);
    CopyText(l.name, s_.check.PreviousSectionName);
    waiting_.present = true;
    CopyText(l.name, waiting_.name);
    CopyText(l.code, waiting_.code);
    CopyText(l.e, waiting_.e);
    CopyText(l.n, waiting_.n);
    CopyText(l.h, waiting_.h);
  };
  while (readLine(line)) {
    if (line.code == u"n" && HeadersPassedCount > 0) {
      counted += 1;
      if (HeadersPassedCount < wanted) {
        wait(line);
        s_.current.PointCount = 1;
        HeadersPassedCount += 1;
        continue;
      }
      showSection(counted - 1);
      wait(line);
      return;
    }
    if (line.code == u"n") {
      counted += 1;
      HeadersPassedCount = 1;
      s_.current.PointCount = 1;
      wait(line);
      continue;
    }
    if (s_.current.PointCount == 1 && HeadersPassedCount == 0 && line.code.isEmpty()) {
      failure(ShortExcerpt(line.raw()) + QStringLiteral("第一个横断面就没有题头标记，无法进行检查!。") + kCr + QStringLiteral("----- 或重新选择数据特性！ "),
              kHeaderTitle);
      return;
    }
    if (s_.current.PointCount >= 300) {
      failure(QStringLiteral("当前所检查断面点数超过300，可能参数选错所致，") + kCr + QStringLiteral("请检查数据文件或参数选项(考虑题头标记)！"),
              QStringLiteral("RTK 坐标数据格式提示!"));
      return;
    }
    ++s_.current.PointCount;
    store(s_.current.PointCount, line);
  }
  if (stopped_) return;
  if (HeadersPassedCount == 0 && firstLine_.isEmpty()) {
    // No point at all: the file holds nothing to check.
    failure(NothingToDoMessage(job_.DataFileName), kHeaderTitle);
    return;
  }
  if (HeadersPassedCount == 0) {
    // No header line in the whole file: there is no section to show.
    failure(firstLine_ + QStringLiteral("第一个横断面就没有题头标记，无法进行检查!。") + kCr + QStringLiteral("----- 或重新选择数据特性！ "),
            kHeaderTitle);
    return;
  }
  if (lastShown_) {
    ShowRtkCheckSummary();
    return;
  }
  lastShown_ = true;
  showSection(counted);
}

void RtkCheckRun::showSection(double ordinal) {
  port_.setStartSectionText(PlainNumber(ordinal));
  port_.setStatusText(QStringLiteral("正在检查断面：") + s_.check.PreviousSectionName + QStringLiteral(" ;") +
                      QStringLiteral(" 总点数:") + NumberText(s_.current.PointCount));
  if (!checkSection()) return;
  port_.plotSection();
}

bool RtkCheckRun::checkSection() {
  const int n = s_.current.PointCount;
  if (n <= 0) {
    port_.disableStepping();
    ui_.message(QStringLiteral("检查数据点数为零,多数原因是文件中没有标题标记!"), Buttons::Ok, Icon::Critical,
                QStringLiteral("ZidIz_RTK 数据格式转换错误提示"));
    close();
    stopped_ = true;
    return false;
  }
  const RtkPointArrays& p = s_.rtkPoints;
  const bool headerIsCentre = job_.headerIsCentre;
  int hz = 0, hy = 0, dx = 0, headers = 0, ditch = 0;
  for (int i = 1; i <= n; ++i) {
    const QString& c = p.RtkCodes[i];
    if (c == u"hz") ++hz;
    if (c == u"hy") ++hy;
    if (c == u"dx") ++dx;
    if (c == u"n") {
      ++headers;
      if (headerIsCentre) ++dx;
    }
    if (c == u"m" || c == u"mm") ++ditch;
    if (Undefined(c)) ++s_.rtk.RtkWarningCount;
  }
  const QString& name = s_.check.PreviousSectionName;
  auto say = [&](const QString& text) { ui_.message(text, Buttons::Ok, Icon::Critical, kSectionTitle); };
  if (hz > 1) say(name + QStringLiteral(" 有 ") + NumberText(hz) + QStringLiteral(" 个hz字符定义，请检查数据！"));
  if (hy > 1) say(name + QStringLiteral(" 有 ") + NumberText(hy) + QStringLiteral(" 个hy字符定义，请检查数据！"));
  if (dx > 1 && !headerIsCentre) say(name + QStringLiteral(" 有 ") + NumberText(dx) + QStringLiteral(" 个dx字符定义，请检查数据！"));
  float hi = s_.points.PointElevations[1], lo = hi;
  for (int i = 1; i <= n; ++i) {
    hi = std::max(hi, s_.points.PointElevations[static_cast<size_t>(i)]);
    lo = std::min(lo, s_.points.PointElevations[static_cast<size_t>(i)]);
  }
  if (std::fabs(lo - hi) > 50) {
    say(name + kCr + QStringLiteral("最高点高程：") + NumberText(hi, Precision::Single) + QStringLiteral(" 米，最低点高程：") +
        NumberText(lo, Precision::Single) + QStringLiteral(" 米；") + kCr + QStringLiteral("两点高差超过50米，请核实数据准确性!"));
    ++s_.rtk.RtkWarningCount;
  }
  QString missing;
  if (job_.requireLeftEnd && hz == 0) missing += QStringLiteral(" 缺少左端点hz字符；");
  if (job_.requireRightEnd && hy == 0) missing += QStringLiteral(" 缺少右端点hy字符；");
  if (job_.requireCentre && dx == 0 && !headerIsCentre) missing += QStringLiteral(" 缺少中桩dx字符；");
  if (job_.requireDitch && ditch == 0) missing += QStringLiteral(" 缺少沟底m字符。");
  if (!missing.isEmpty()) say(name + missing);
  if (job_.direction == RtkDirection::Auto) {
    if (hz == 0) say(QStringLiteral(" 自动判读缺少左端点hz字符；"));
    if (hy == 0) say(QStringLiteral(" 自动判读缺少右端点hy字符；"));
  }
  if (header_ && headers == 0) say(QStringLiteral(" 含横断标题头 , 而缺少横断标题字符；"));
  return true;
}

QString RtkCheckSummaryText(bool headerMode, ConstRtkCheckState state) {
  if (!headerMode) return QStringLiteral("共检查点数：") + NumberText(state.current.PointCount);
  QString text = QStringLiteral("共检查断面个数：") + NumberText(state.current.CurrentStationValue);
  if (state.rtk.RtkWarningCount != 0) {
    text += QStringLiteral("\r数据中有未定义代码：") + NumberText(state.rtk.RtkWarningCount) + QStringLiteral("个，请注意核实相关代码！");
  }
  return text;
}

void RtkCheckRun::ShowRtkCheckSummary() {
  close();
  port_.setStatusText(QStringLiteral("完成坐标格式检查 : ") + job_.DataFileName);
  ui_.message(RtkCheckSummaryText(job_.headerMode, s_), Buttons::Ok, Icon::Exclamation, QStringLiteral("坐标格式形式文件检查!"));
  if (job_.headerMode) {
    port_.clearInputBox();
    port_.setStartSectionText(QStringLiteral("1"));
    lastShown_ = false;
    port_.disableStepping();
    port_.clearCanvas();
  } else {
    port_.disableStepping();
  }
}

}  // namespace velmora
