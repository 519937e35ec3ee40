/*
 * Turns a station range into a number of sheets and words the messages shown when a drawing does
 * not fit its paper. ComputeProfileSheets does the counting, and the bound check and the sections
 * variant both go through it. The message functions only build text from measures their callers
 * have worked out, and nothing here keeps state between calls.
 */
#include "drawing/profile_sheets.h"

#include <cmath>
#include <limits>

#include "drawing/profile_paper.h"
#include "drawing/section_sheet.h"
#include "platform/numtext.h"

namespace velmora {

bool ComputeProfileSheets(double start, double end, bool titleBlock, float sheetLength, double factor,
                          float paperWidth, int16_t& count) {
  if (!(sheetLength > 0)) return false;  // also a NaN length
  const double sheet = sheetLength;
  const double length = (end - start) * factor;
  const double ratio = length / sheet;
  const double n = std::floor(ratio);
  const double rest = length - n * sheet;
  double sheets;
  // With 300 mm sheets, a length of 900 gives 3 sheets, or 4 with the title block. Length 0 is
  // kept out of this branch, as it would give 0 sheets without a title block.
  if (length > 0 && n == ratio) {
    // Continuing with 300 mm sheets: length 800 leaves a rest of 200, and on a width of 360 only
    // 160 remains, so the title block takes a fourth sheet.
    sheets = titleBlock ? n + 1 : n;
  } else if (static_cast<double>(paperWidth) - rest < 170) {
    sheets = titleBlock ? n + 2 : n + 1;
  } else {
    sheets = n + 1;
  }
  // Tested before the cast, which is undefined for a double outside 16 bits; the negated form also
  // refuses NaN.
  if (!(sheets >= std::numeric_limits<int16_t>::min() && sheets <= std::numeric_limits<int16_t>::max())) return false;
  count = static_cast<int16_t>(sheets);
  return true;
}

double FittingSheetLength(const QString& paperName, const QString& orientation, float paperWidth, double wanted) {
  // Converted on a copy: for "zdy", 42 cm becomes 390 mm, so a wanted 500 comes back as 330. The
  // height is not used.
  float w = paperWidth;
  float h = 0;
  ProfilePaperSize(paperName, orientation, w, h);
  return std::min(wanted, ProfileSheetRoom(w));
}

// Unlike FittingSheetLength, this takes paperWidth already in drawable millimetres.
QString SheetLongerThanPaperMessage(float sheetLength, float paperWidth, const QString& paperName) {
  const QString paper = paperName == QLatin1String("zdy") ? QStringLiteral("自定义") : paperName;
  return QStringLiteral("每页绘图长度 %1 mm 超出了图框：%2 图纸的图框内最多能画每页绘图长度 %3 mm 的纵断面"
                        "（表格在末端伸出 5 mm）。请减小每页绘图长度，或选用更大的图纸。")
      .arg(PlainNumberLeadingZero(sheetLength, Precision::Single), paper,
           PlainNumberLeadingZero(ProfileSheetRoom(paperWidth), Precision::Single));
}

QString TableTallerThanSheetMessage(double top, float sheetHeight) {
  return QStringLiteral("纵断表格高 %1 mm（各项行距之和），图框只有 %2 mm 高，表格上方画不下纵断面。"
                        "请减小行距、略图宽或绘制项数，或选用更大的图纸。")
      .arg(PlainNumberLeadingZero(top - 10), PlainNumberLeadingZero(sheetHeight, Precision::Single));
}

QString ReliefTooTallQuestion(const QString& station, double elevation, double needed, double room,
                              const QString& verticalScale, ReliefOf what) {
  // Drawn on, both are cut at their frame's top (a profile line ran up to 750 mm on a sheet of 297).
  const bool section = what == ReliefOf::CrossSection;
  // The needed height is rounded up, so 297.2 against a room of 297 reads 298 and not the same
  // figure twice.
  return QStringLiteral("桩号 %1 的高程 %2 按竖向比例 1:%3 需要画到图纸原点以上 %4 mm，而图框只有 %5 mm 高，"
                        "%6。\r"
                        "可加大竖向比例尺分母、提高基准高程或选用更大的图纸。按“确定”仍然绘制%7，按“取消”停止。")
      .arg(station, PlainNumberLeadingZero(elevation), verticalScale.trimmed(),
           PlainNumberLeadingZero(std::ceil(needed), Precision::Double),
           PlainNumberLeadingZero(room, Precision::Double),
           section ? QStringLiteral("横断面高出图框的部分画不到图框之内") : QStringLiteral("纵断线高出图框的部分画不到图框之内"),
           QStringLiteral("（高出的部分在图框顶边截断）"));
}

QString ProfileCutNote(const std::vector<QString>& stations) {
  if (stations.empty()) return QString();
  return QStringLiteral("\r\n纵断线高出图框的部分已在图框顶边截断（%1 处）：%2").arg(stations.size()).arg(FirstStationsList(stations));
}

bool ProfileSheetsWithinBound(double start, double end, float sheetLength, double factor, float paperWidth) {
  int16_t count = 0;
  // Counting with the title block gives the larger result, so the bound holds with or without one.
  return ComputeProfileSheets(start, end, true, sheetLength, factor, paperWidth, count) &&
         count <= kMaxProfileSheets;
}

bool ComputeProfileSheetsForSections(double start, double end, bool titleBlock, float sheetLength,
                                     double factor, float paperWidth, int16_t& count) {
  return ComputeProfileSheets(start, end, titleBlock, sheetLength, factor, paperWidth, count);
}

}  // namespace velmora
