#include "rtksections/rtk_reader.h"

#include <QDir>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/file_messages.h"

#include "platform/numtext.h"
#include "platform/numtext_passed.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "rtksections/rtk_codes.h"
#include "rtksections/rtksections_state.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("RTK坐标数据转换为距离错误提示");

// The first point (lowest index) whose code, lower-cased, is `code`; 0 when none.
int FirstCoded(const RtkPointArrays& p, int n, const char16_t* code) {
  for (int i = 1; i <= n; ++i) {
    if (p.RtkCodes[i].toLower() == code) return i;
  }
  return 0;
}

}  // namespace

bool ReadRtkCoordinateFile(const QString& path, RtkCoordinateLayout layout, RtkDirection mode, RtkSectionsState state, Ui& ui) {
  RtkPointArrays& p = state.rtkPoints;
  int& n = state.current.PointCount;
  n = 0;
  state.rtk.LeftEndCode = false;
  state.rtk.RightEndCode = false;
  const bool cass = layout == RtkCoordinateLayout::Cass;
  TextReader reader;
  if (!reader.open(path)) {
    ui.message(QStringLiteral("坐标数据文件 %1 无法打开！").arg(QDir::toNativeSeparators(path)), Buttons::Ok, Icon::Critical, kTitle);
    return false;
  }
  int hz = 0, hy = 0;
  QString raw;
  // A refusal of a line names its text and its place in the file.
  qint64 lineNumber = 0;
  const auto atLine = [&](const QString& text) { return WithFileLine(text, path, lineNumber); };
  while (reader.readLine(raw)) {
    ++lineNumber;
    const QString line = TrimBlanks(raw);
    // An empty line (a trailing one, as editors leave) holds no point in either layout.
    if (line.isEmpty()) continue;
    if (n >= RtkPointArrays::kMaxPoints) {
      ui.message(QStringLiteral("坐标文件的点数超过300个，不能改算：") + QDir::toNativeSeparators(path), Buttons::Ok,
                 Icon::Critical, kTitle);
      return false;
    }
    qsizetype c[5];
    int found = 0;
    for (qsizetype from = 0; found < 5; ++found) {
      const qsizetype at = line.indexOf(u',', from);
      if (at < 0) break;
      c[found] = at;
      from = at + 1;
    }
    if (found != 4) {
      static const char16_t* const kTexts[] = {u"第一个逗号不存在。", u"第二个逗号不存在。", u"第三个逗号不存在。",
                                               u"第四个逗号不存在。", u"第五个多余逗号存在。"};
      ui.message(atLine(QString::fromUtf16(kTexts[found == 5 ? 4 : found]) + ShortExcerpt(line)), Buttons::Ok, Icon::Critical,
                 kTitle);
      return false;
    }
    auto field = [&](int k) {
      const qsizetype from = k == 0 ? 0 : c[k - 1] + 1;
      const qsizetype to = k == 4 ? line.size() : c[k];
      return QStringView(line).mid(from, to - from);
    };
    const int i = n + 1;
    if (p.capacity() < i) p.resize(i);
    // Every coordinate and the elevation read whole: "5283914.058x", "10O.5" or an empty northing
    // would be a point placed by its leading digits or at 0, and the section drawn through it.
    {
      const QString name = TrimBlanks(field(0));
      static constexpr std::pair<int, const char16_t*> kCass[] = {{2, u"东坐标"}, {3, u"北坐标"}, {4, u"高程"}};
      static constexpr std::pair<int, const char16_t*> kZhd[] = {{1, u"北坐标"}, {2, u"东坐标"}, {3, u"高程"}};
      bool sound = true;
      for (const auto& [k, label] : cass ? kCass : kZhd) {
        // An empty elevation has its own message below (the layout may be the wrong one).
        if (cass && k == 4 && IsBlankField(field(k))) continue;
        if (!cass && k == 1 && IsBlankField(field(k))) continue;
        const std::optional<double> v = StrictNumber(field(k));
        if (v && std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max())) continue;
        // A number beyond what the section holds (single precision) is named as such, not as a non-number.
        const QString fault = v ? FieldOverflowMessage(name, QString::fromUtf16(label), field(k)) + QStringLiteral("，检查数据：")
                                : FieldFaultMessage(name, QString::fromUtf16(label), TrimBlanks(field(k)));
        ui.message(atLine(fault + ShortExcerpt(line)), Buttons::Ok, Icon::Critical, kTitle);
        sound = false;
        break;
      }
      if (!sound) return false;
    }
    // A control byte in a code is refused naming it: shown, the code would lose it.
    if (const unsigned char b = RtkCodeControlByte(field(cass ? 1 : 4))) {
      ui.message(RtkControlCodeMessage(TrimBlanks(field(0)), b, line, path, lineNumber), Buttons::Ok, Icon::Critical, kTitle);
      return false;
    }
    if (cass) {
      const QString code = TrimBlanksLeft(field(1));
      if (code.toLower() == u"n") {
        ui.message(QStringLiteral("含题头定义,已剔除该行坐标数据!\r\n") + ShortExcerpt(line), Buttons::Ok, Icon::Critical, kTitle);
        continue;
      }
      const QString elevation = TrimBlanks(field(4));
      if (elevation.isEmpty()) {
        ui.message(atLine(TrimBlanks(field(0)) + QStringLiteral("点高程为空值，可能断面数据坐标格式选错。")), Buttons::Ok, Icon::Critical,
                   QStringLiteral("Cass_RTK 坐标数据转换为距离错误提示"));
        return false;
      }
      if (code.toLower() == u"hz") ++hz;
      if (code.toLower() == u"hy") ++hy;
      p.RtkNames[i] = TrimBlanks(field(0));
      p.RtkCodes[i] = code;
      p.RtkEastings[i] = TrimBlanksLeft(field(2));
      p.RtkNorthings[i] = PlainNumberLeadingZero(PassedFieldValue(field(3)));
      p.RtkElevations[i] = elevation;
    } else {
      const QString northing = TrimBlanksLeft(field(1));
      if (northing.isEmpty()) {
        ui.message(atLine(TrimBlanks(field(0)) + QStringLiteral("点北坐标为空值，可能断面数据坐标格式选错。")), Buttons::Ok, Icon::Critical,
                   QStringLiteral("ZHD_RTK 坐标数据转换为距离错误提示"));
        return false;
      }
      p.RtkNames[i] = TrimBlanks(field(0));
      p.RtkNorthings[i] = northing;
      p.RtkEastings[i] = TrimBlanksLeft(field(2));
      p.RtkElevations[i] = PassedFieldValue(field(3));
      p.RtkCodes[i] = TrimBlanks(field(4));
    }
    n = i;
  }
  // A line past the reader's bound ended the reading, not the file.
  if (reader.stopped()) {
    ui.message(ReadStopMessage(path, reader), Buttons::Ok, Icon::Critical, kTitle);
    return false;
  }
  if (hz > 1 || hy > 1) {
    ui.message(QStringLiteral("有 ") + NumberText(hz) + QStringLiteral(" 个hz字符，有 ") + NumberText(hy) +
                   QStringLiteral(" 个hy字符输入！\r\n请检查数据或重新选择改算方式！"),
               Buttons::Ok, Icon::Critical, QStringLiteral("RTK坐标数据转换错误提示"));
    return false;
  }
  if (n == 0) {
    ui.message(NothingToDoMessage(QDir::toNativeSeparators(path)), Buttons::Ok, Icon::Critical, kTitle);
    return false;
  }
  if (FirstCoded(p, n, u"hz")) state.rtk.LeftEndCode = true;
  if (FirstCoded(p, n, u"hy")) state.rtk.RightEndCode = true;
  auto swapFirst = [&](const char16_t* code, int slot) {
    if (const int i = FirstCoded(p, n, code)) p.swapPoints(i, slot);
  };
  if (mode == RtkDirection::Auto) {
    swapFirst(u"hz", 1);
    swapFirst(u"hy", n);
  } else if (mode == RtkDirection::LeftStraight) {
    swapFirst(u"hz", 1);
  } else if (mode == RtkDirection::RightStraight) {
    swapFirst(u"hy", 1);
  }
  return true;
}

}  // namespace velmora
