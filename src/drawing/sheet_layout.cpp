#include "drawing/sheet_layout.h"

#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

// Page size and horizontal layout of the standard papers: the centre line C and the band L..R with
// the data table printed and without it.
struct PaperRow {
  QLatin1StringView name;
  QLatin1StringView orientation;
  int width, height;
  int cData, lData, rData;
  int cPlain, lPlain, rPlain;
};

// A0 has no layout of its own in the drawings this program follows; it is laid out like A1, every x
// scaled by the ratio of the page widths (1189/841 landscape, 841/594 portrait) and rounded to whole
// millimetres.
constexpr PaperRow kPapers[] = {
    {QLatin1StringView("A0"), QLatin1StringView("h"), 1189, 841, 650, 156, 1145, 594, 71, 1117},
    {QLatin1StringView("A0"), QLatin1StringView("z"), 841, 1189, 467, 142, 793, 425, 71, 779},
    {QLatin1StringView("A1"), QLatin1StringView("h"), 841, 594, 460, 110, 810, 420, 50, 790},
    {QLatin1StringView("A1"), QLatin1StringView("z"), 594, 841, 330, 100, 560, 300, 50, 550},
    {QLatin1StringView("A2"), QLatin1StringView("h"), 594, 420, 332, 102, 562, 302, 52, 552},
    {QLatin1StringView("A2"), QLatin1StringView("z"), 420, 594, 245, 95, 395, 215, 45, 385},
    {QLatin1StringView("A3"), QLatin1StringView("h"), 420, 297, 245, 95, 395, 215, 45, 385},
    {QLatin1StringView("A3"), QLatin1StringView("z"), 297, 420, 185, 95, 275, 150, 40, 260},
    {QLatin1StringView("A4"), QLatin1StringView("h"), 297, 210, 185, 95, 275, 153, 43, 263},
    {QLatin1StringView("A4"), QLatin1StringView("z"), 210, 297, 140, 90, 190, 110, 40, 180},
};

const QLatin1StringView kCustomPaper("zdy");
constexpr int kLeftMargin = 20;
constexpr double kTitleBlockStrip = 62;  // kept free at the bottom of every page with scope "all"
constexpr double kMaxCount = 32767;

const PaperRow* FindPaper(const QString& name, const QString& orientation) {
  for (const PaperRow& row : kPapers) {
    if (name == row.name && orientation == row.orientation) return &row;
  }
  return nullptr;
}

bool IsKnownPaperName(const QString& name) {
  for (const PaperRow& row : kPapers) {
    if (name == row.name) return true;
  }
  return false;
}

bool IsWholeCount(double v) { return std::isfinite(v) && v >= 1 && v <= kMaxCount && v == std::floor(v); }

bool IsCustomSize(float v) { return std::isfinite(v) && v > 0 && v <= kMaxCount; }

double SlotHeightFor(double pageHeight, const DrawingOptions& options) {
  const double strip = options.TitleBlockScope == TitleBlockScopeKind::EveryPage ? kTitleBlockStrip : 0;
  return std::floor((pageHeight - 20 - strip) / options.SectionsPerSheet);
}

// The centre line (without the offset) and the band of a page: the paper's row, or for a custom
// paper (PaperWidth in mm) from its width.
struct Band {
  double centre;
  int left, right;
};

std::optional<Band> BandOf(const DrawingOptions& options) {
  const bool printData = options.PrintDataFlag;
  if (options.PaperName == kCustomPaper) {
    // Either orientation. The width is a single; the right bound is rounded to a whole millimetre
    // (half to even), the centre line cut down to one.
    const float w = options.PaperWidth;
    const float centre = std::floor(w / 2.0f + (printData ? 35.0f : 10.0f));
    return Band{static_cast<double>(centre), printData ? 100 : 50, RoundHalfEvenToInt32(static_cast<double>(w - 25.0f))};
  }
  const PaperRow* row = FindPaper(options.PaperName, options.SheetOrientation);
  if (row == nullptr) return std::nullopt;
  return printData ? Band{static_cast<double>(row->cData), row->lData, row->rData}
                   : Band{static_cast<double>(row->cPlain), row->lPlain, row->rPlain};
}

}  // namespace

std::optional<OffsetRange> CentreOffsetRange(const DrawingOptions& options) {
  const std::optional<Band> band = BandOf(options);
  if (!band) return std::nullopt;
  return OffsetRange{band->left - band->centre, band->right - band->centre};
}

std::optional<BoxBounds> CentreOffsetBounds(const DrawingOptions& options) {
  const std::optional<OffsetRange> range = CentreOffsetRange(options);
  if (!range) return std::nullopt;
  // Left empty, the box is 0: the centre stake in the middle of the drawing area.
  BoxBounds bounds{QStringLiteral("偏移(mm)"), range->lowest, range->highest, false, QStringLiteral("（中桩须在绘图区之内）")};
  bounds.mayBeEmpty = true;
  return bounds;
}

BoxBounds BaseRaiseBounds() {
  // Left empty, the box is 0: the base line on the plan strip.
  BoxBounds bounds{QStringLiteral("基点超高"), 0, kMaxCount, true, {}};
  bounds.mayBeEmpty = true;
  return bounds;
}

QString SheetLayoutRefusal(const DrawingOptions& options) {
  if (!IsWholeCount(options.SectionsPerSheet)) {
    return QStringLiteral("每页个数必须是1到32767之间的整数，请重新输入！");
  }
  if (options.PageRows < 1) return QStringLiteral("图形行数必须不小于1，请重新输入！");
  if (options.PageColumns < 1) return QStringLiteral("图形列数必须不小于1，请重新输入！");
  double pageHeight = 0;
  if (options.PaperName == kCustomPaper) {
    if (!IsCustomSize(options.PaperWidth) || !IsCustomSize(options.PaperHeight)) {
      return QStringLiteral("自定义图纸的宽度和高度必须大于0且不超过32767毫米，请重新输入！");
    }
    pageHeight = options.PaperHeight;
  } else if (!IsKnownPaperName(options.PaperName)) {
    return QStringLiteral("无法识别的图纸：") + options.PaperName;
  } else if (const PaperRow* row = FindPaper(options.PaperName, options.SheetOrientation)) {
    pageHeight = row->height;
  } else {
    return QStringLiteral("无法识别的图纸方向：") + options.SheetOrientation;
  }
  if (SlotHeightFor(pageHeight, options) < 1) {
    return QStringLiteral("每页个数过多，每个断面的高度不足1毫米，请减少每页个数！");
  }
  if (!WithinBounds(options.DrawingStyleNumber, BaseRaiseBounds())) return BoundsRefusal(BaseRaiseBounds());
  if (const std::optional<BoxBounds> offset = CentreOffsetBounds(options);
      offset && !WithinBounds(options.CentreOffsetMm, *offset)) {
    return BoundsRefusal(*offset);
  }
  if (const std::optional<BoxBounds> strip = SketchStripBounds(options);
      strip && !WithinBounds(options.SketchStripWidth, *strip)) {
    return BoundsRefusal(*strip);
  }
  return {};
}

std::optional<BoxBounds> SketchStripBounds(const DrawingOptions& options) {
  double pageHeight = 0;
  if (options.PaperName == kCustomPaper) {
    if (!IsCustomSize(options.PaperHeight)) return std::nullopt;
    pageHeight = options.PaperHeight;
  } else if (const PaperRow* row = FindPaper(options.PaperName, options.SheetOrientation)) {
    pageHeight = row->height;
  } else {
    return std::nullopt;
  }
  if (!IsWholeCount(options.SectionsPerSheet)) return std::nullopt;
  // Under the strip: 2.5 mm to the section's zero, 4 mm to the scale line, the station text's 7.5 mm.
  const double room = std::floor(SlotHeightFor(pageHeight, options)) - 2.5 - 4 - 7.5;
  BoxBounds bounds{QStringLiteral("略图宽mm"), 0, std::max(0.0, std::floor(room)), false,
                   QStringLiteral("（略图须在每个断面位置之内）")};
  bounds.mayBeEmpty = true;
  return bounds;
}

bool ComputeSheetLayout(DrawingOptions& options, SheetLayout& layout, QString* refusal) {
  const QString problem = SheetLayoutRefusal(options);
  if (refusal) *refusal = problem;
  if (!problem.isEmpty()) return false;

  SheetLayout out;
  out.LeftMarginX = kLeftMargin;
  if (const PaperRow* row = FindPaper(options.PaperName, options.SheetOrientation);
      row && options.PaperName != kCustomPaper) {
    options.PaperWidth = static_cast<float>(row->width);
    options.PaperHeight = static_cast<float>(row->height);
  }
  const Band band = *BandOf(options);  // the refusal above has found the paper
  out.CentreLineX = options.CentreOffsetMm + band.centre;
  out.DrawLeftX = band.left;
  out.DrawRightX = band.right;
  out.SlotHeight = static_cast<int>(SlotHeightFor(options.PaperHeight, options));
  layout = out;
  return true;
}

}  // namespace velmora
