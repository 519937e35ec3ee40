#include "drawing/profile_sheet.h"

#include "drawing/page_finishing.h"
#include "drawing/sheet_frame_parts.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora {
namespace {

const QString& Layer0() {
  static const QString s = QStringLiteral("0");
  return s;
}

const QString& Zdz() {
  static const QString s = QStringLiteral("ZDZ");
  return s;
}

constexpr SheetFrameLayout kProfileFrame{55, 75, u"页码", 75, 55, 65, 18, 67, 22, 6, 5, 0};

// Bands and borders of the table; returns T, the table top above the page origin.
float TableBands(DxfWriter& dxf, const DrawingRunState& run, const ProfileSheetInputs& in,
                 const DxfValue& tableLength) {
  const DxfValue& x0 = run.PageOriginX;
  const DxfValue& y0 = run.PageOriginY;
  const DxfValue left = x0 - 45;
  const DxfValue right = x0 + tableLength + 5;
  const int rows = std::min(in.ProfileRowCount, kMaxProfileRows);
  float t = 10;
  for (int i = 1; i <= rows + 1; ++i) {
    dxf.WriteDxfLine(Layer0(), left, y0 + t, right, y0 + t);
    if (i == rows + 1) break;
    const bool planSketch = static_cast<size_t>(i) < in.ProfileRowCodes.size() &&
                            in.ProfileRowCodes[static_cast<size_t>(i)] == u"PMLT";
    t += static_cast<float>(planSketch ? in.PlanSketchRowHeight : in.ProfileRowHeight);
  }
  dxf.WriteDxfLine(Layer0(), left, y0 + t, left, y0 + 10);
  dxf.WriteDxfLine(Layer0(), x0 - 3, y0 + 10, x0 - 3, y0 + t);
  dxf.WriteDxfLine(Layer0(), right, y0 + t, right, y0 + 10);
  return t;
}

DxfValue Lowered(const DxfValue& referenceHeight, float heightLimit) {
  return DxfValue((static_cast<float>(referenceHeight.number()) - heightLimit) - heightLimit);
}

// The ruler step in metres: the vertical scale over 100, halves to even. Scales of 50 and less
// would give a step of 0 and a ruler that never ends; they take a step of 1.
int RulerStep(int previewScaleV) {
  return std::max(1, static_cast<int>(RoundHalfEvenToInt32(previewScaleV / 100.0)));
}

enum class Label { None, Integer, Decimal };

// One ruler: its line from lineFrom up to 10 * ProfileRowCursor above the table top + 10, and a tick
// per step ending at tickEnd (2 mm long at even metres, 1 mm otherwise) with its label labelDx
// left of x0.
void Ruler(DxfWriter& dxf, const DrawingOptions& options, const DrawingRunState& run, const ProfileSheetInputs& in,
           float t, int step, const DxfValue& tickEnd, const DxfValue& lineFrom, Label label, int labelDx) {
  const DxfValue& y0 = run.PageOriginY;
  dxf.WriteDxfLine(Layer0(), tickEnd, lineFrom, tickEnd, y0 + t + 10 + 10 * run.ProfileRowCursor);
  const long long last = static_cast<long long>(run.ProfileRowCursor) * step;
  for (long long v = 0; v <= last; v += step) {
    const DxfValue y = y0 + ((t + 10) + static_cast<float>(v) * in.HeightLimit);
    dxf.WriteDxfLine(Layer0(), tickEnd - (v % 2 == 0 ? 2 : 1), y, tickEnd, y);
    const DxfValue text = DxfValue(options.DrawingStyleNumber) + DxfValue(v);
    const DxfValue at = run.PageOriginX - labelDx;
    if (label == Label::Integer) dxf.WriteDxfIntegerText(Layer0(), at, y, 2, text, Zdz(), 0, 0);
    if (label == Label::Decimal) dxf.WriteDxfNumberText(Layer0(), at, y, 2, text, Zdz(), 0, 0);
  }
}

// The distance baseline along the table top + 10, with a tick every PreviewScaleH / 1000 counting
// units up to the whole units the table length holds.
void Baseline(DxfWriter& dxf, const DrawingRunState& run, const ProfileSheetInputs& in, float t,
              const DxfValue& tableLength) {
  const DxfValue& x0 = run.PageOriginX;
  const DxfValue base = run.PageOriginY + t + 10;
  dxf.WriteDxfLine(Layer0(), x0, base, x0 + tableLength, base);
  const float step = static_cast<float>(in.PreviewScaleH / 1000.0);
  // A scale or a unit of 0 has no ticks (it would never end, or divide by zero).
  if (!(step > 0) || !(in.OffsetLimit > 0)) return;
  const float units = std::floor(static_cast<float>(tableLength.number()) / in.OffsetLimit);
  if (!std::isfinite(units)) return;
  const DxfValue tickFoot = run.PageOriginY + t + 8.2;
  for (float k = 0; k <= units;) {
    const DxfValue x = x0 + k * in.OffsetLimit;
    dxf.WriteDxfLine(Layer0(), x, base, x, tickFoot);
    const float next = k + step;
    if (!(next > k)) break;  // the step is lost in k's precision
    k = next;
  }
}

// A cross at every 10 mm of the table length and of the rows above it. Most of a profile's bytes:
// the few abscissas and ordinates they share are formatted once a sheet, not at every line.
void Crosses(DxfWriter& dxf, const DrawingRunState& run, const ProfileSheetInputs& in, float t) {
  if (in.WorkInteger < 1 || run.ProfileRowCursor < 1) return;
  // A coordinate, one before it and one after it.
  struct Around {
    DxfBareNumber at, before, after;
    explicit Around(const DxfValue& c) : at(c), before(c - 1), after(c + 1) {}
  };
  std::vector<Around> ys;
  ys.reserve(static_cast<size_t>(run.ProfileRowCursor));
  for (int j = 1; j <= run.ProfileRowCursor; ++j) ys.emplace_back(run.PageOriginY + t + 10 + 10 * j);
  for (int i = 1; i <= in.WorkInteger; ++i) {
    const Around x(run.PageOriginX + 10 * i);
    for (const Around& y : ys) {
      dxf.WriteDxfLine(Layer0(), x.before, y.at, x.after, y.at);
      dxf.WriteDxfLine(Layer0(), x.at, y.before, x.at, y.after);
    }
  }
}

// Grids A and B: bands; with style "y" crosses, ruler and baseline; with "n" ruler and baseline.
float GridWithRuler(DxfWriter& dxf, const DrawingOptions& options, DrawingRunState& run, const ProfileSheetInputs& in,
                    const DxfValue& tableLength, const DxfValue& referenceHeight, DxfValue& loweredHeight,
                    Label plainLabel) {
  const float t = TableBands(dxf, run, in, tableLength);
  loweredHeight = Lowered(referenceHeight, in.HeightLimit);
  const bool crosses = options.VerticalLineStyle == VerticalLineKind::Grid;
  if (!crosses && options.VerticalLineStyle != VerticalLineKind::Plain) return t;
  if (crosses) Crosses(dxf, run, in, t);
  const int step = RulerStep(in.PreviewScaleV);
  run.SheetCounter = step;
  const DxfValue& x0 = run.PageOriginX;
  Ruler(dxf, options, run, in, t, step, x0, run.PageOriginY + t + 10, crosses ? Label::Integer : plainLabel, 8);
  Baseline(dxf, run, in, t, tableLength);
  return t;
}

void Caption(DxfWriter& dxf, const DrawingOptions& options, const QString& caption, QStringList& chars,
             const DxfValue& referenceX, const DxfValue& referenceY, int left) {
  const qsizetype n = caption.size();
  if (chars.size() < n + 1) chars.resize(n + 1);
  for (qsizetype i = 1; i <= n; ++i) chars[i] = TrimBlanks(QStringView(caption).mid(i - 1, 1));
  const QString layer = QStringLiteral("zbc");
  const QString style = QStringLiteral("Hztxt");
  const DxfValue x = referenceX - left;
  const DxfValue top = DxfValue(options.PaperHeight) - 25 + referenceY;
  for (qsizetype i = 1; i <= n; ++i) {
    const QString& c = chars[i];
    const DxfValue y = top - 8 * static_cast<int>(i - 1);
    if (c == u"(" || c == u"（" || c == u")" || c == u"）") {
      dxf.WriteDxfText80(layer, x, y + 5, 5.5, c, style, -90, 0);
    } else {
      dxf.WriteDxfText80(layer, x, y, 5.5, c, style, 0, 0);
    }
  }
}

}  // namespace

float DrawProfileTableGrid(DxfWriter& dxf, const DrawingOptions& options, DrawingRunState& run,
                           const ProfileSheetInputs& in, const DxfValue& tableLength, const DxfValue& referenceHeight,
                           DxfValue& loweredHeight) {
  return GridWithRuler(dxf, options, run, in, tableLength, referenceHeight, loweredHeight, Label::Decimal);
}

float DrawProfileTableGridB(DxfWriter& dxf, const DrawingOptions& options, DrawingRunState& run,
                            const ProfileSheetInputs& in, const DxfValue& tableLength,
                            const DxfValue& referenceHeight, DxfValue& loweredHeight) {
  return GridWithRuler(dxf, options, run, in, tableLength, referenceHeight, loweredHeight, Label::Integer);
}

float DrawProfileTableGridC(DxfWriter& dxf, const DrawingOptions& options, DrawingRunState& run,
                            const ProfileSheetInputs& in, const DxfValue& tableLength,
                            const DxfValue& referenceHeight, DxfValue& loweredHeight) {
  const float t = TableBands(dxf, run, in, tableLength);
  loweredHeight = Lowered(referenceHeight, in.HeightLimit);
  const int step = RulerStep(in.PreviewScaleV);
  run.SheetCounter = step;
  const DxfValue tableFoot = run.PageOriginY + t;
  Ruler(dxf, options, run, in, t, step, run.PageOriginX - 3, tableFoot, Label::Integer, 11);
  Ruler(dxf, options, run, in, t, step, run.PageOriginX + tableLength + 5, tableFoot, Label::None, 0);
  return t;
}

void DrawProfileSheetFrame(DxfWriter& dxf, DrawingOptions& options, const DrawingRunState& run,
                           const ProfileSheetInputs& in, const QString& verticalScale,
                           const QString& horizontalScale) {
  const DxfValue& x0 = run.PageOriginX;
  DrawInnerFrame(dxf, options, run, kProfileFrame);
  if (in.CountersignBlockFlag && in.countersignBlock) {
    in.countersignBlock(dxf, QStringLiteral("tq"), Zdz(), QStringLiteral("Hztxt"), x0 - 55, run.PageOriginY,
                        options.PaperWidth, options.PaperHeight);
  }
  if (options.OuterFrameFlag) DrawOuterFrame(dxf, options, run, kProfileFrame);

  const QString tq = QStringLiteral("tq");
  const QString hztxt = QStringLiteral("Hztxt");
  const DxfValue top = run.PageOriginY + options.PaperHeight;
  dxf.WriteDxfText80(tq, x0 - 45, top - 30, 3, QStringLiteral("比例尺"), hztxt, 0, 0);
  dxf.WriteDxfText80(tq, x0 - 36, top - 28, 2, QStringLiteral("纵 1:"), hztxt, 0, 0);
  dxf.WriteDxfText80(tq, x0 - 36, top - 32, 2, QStringLiteral("横 1:"), hztxt, 0, 0);
  dxf.WriteDxfTextNarrow(tq, x0 - 32, top - 28, 2, verticalScale, Zdz(), 0, 0);
  dxf.WriteDxfTextNarrow(tq, x0 - 32, top - 32, 2, horizontalScale, Zdz(), 0, 0);

  DrawPageBox(dxf, options, run, kProfileFrame);
  DrawFileNameMargin(dxf, options, run, kProfileFrame, in.ReportRows, in.StationList);
}

void AdvanceProfileSheetFrame(DrawingOptions& options) { AdvancePageNumber(options); }

void WriteBracketedRowTexts(DxfWriter& dxf, const DrawingOptions& options, const QString& TbElevationSystem,
                            QStringList& chars, const DxfValue& referenceX, const DxfValue& referenceY) {
  Caption(dxf, options, TbElevationSystem, chars, referenceX, referenceY, 15);
}

void WriteBracketedRowTextsB(DxfWriter& dxf, const DrawingOptions& options, const QString& TbElevationSystem,
                             QStringList& chars, const DxfValue& referenceX, const DxfValue& referenceY) {
  Caption(dxf, options, TbElevationSystem, chars, referenceX, referenceY, 20);
}

}  // namespace velmora
