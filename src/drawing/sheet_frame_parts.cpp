/*
 * Draws the fixed parts around a page's content: two nested frames, a corner box with page number
 * and page total, and a text written downwards in the margin. Positions are worked out from the
 * run's page origin and the paper size, with offsets from SheetFrameLayout, and go straight to the
 * DxfWriter. The functions don't call one another, except that DrawFileNameMargin places its
 * column through DrawNameColumn. DrawPageBox alone changes the options it is given, so it belongs
 * once on each page.
 */
#include "drawing/sheet_frame_parts.h"

#include <algorithm>

#include "drawing/page_finishing.h"

namespace velmora {

void DrawInnerFrame(DxfWriter& dxf, const DrawingOptions& options, const DrawingRunState& run,
                    const SheetFrameLayout& layout) {
  dxf.WriteDxfRectangle(QStringLiteral("内廓线"), run.FrameArgA, run.FrameArgB, run.PageOriginX - layout.innerLeft,
                        run.PageOriginY, options.PaperWidth, options.PaperHeight);
}

void DrawOuterFrame(DxfWriter& dxf, const DrawingOptions& options, const DrawingRunState& run,
                    const SheetFrameLayout& layout) {
  // Starting 10 below the origin with 20 added to the height leaves 10 above the paper height too;
  // across, 30 - outerLeft remains on the right.
  dxf.WriteDxfRectangle(QStringLiteral("外廓线"), run.FrameArgA, run.FrameArgB, run.PageOriginX - layout.outerLeft,
                        run.PageOriginY - 10, DxfValue(options.PaperWidth) + 30, DxfValue(options.PaperHeight) + 20);
}

void DrawPageBox(DxfWriter& dxf, DrawingOptions& options, const DrawingRunState& run, const SheetFrameLayout& layout) {
  const QString layer = QString::fromUtf16(layout.pageBoxLayer);
  const QString zdz = QStringLiteral("ZDZ");
  const DxfValue right = run.PageOriginX + options.PaperWidth;
  const DxfValue top = run.PageOriginY + options.PaperHeight;
  // Both texts are taken before AdvancePageNumber changes the options, so the box shows the values
  // held on entry.
  const QString number = NumberText(options.PageNumber);
  const QString total = NumberText(options.TotalPages);
  AdvancePageNumber(options);
  dxf.WriteDxfLine(layer, right - layout.boxLeft, top, right - layout.boxLeft, top - 20);
  dxf.WriteDxfLine(layer, right - layout.boxLeft, top - 20, right - layout.boxRight, top - 20);
  dxf.WriteDxfLine(layer, right - layout.boxLeft, top - 10, right - layout.boxRight, top - 10);
  dxf.WriteDxfAlignedTextNarrow(layer, right - layout.boxCentre, top - 8, 4, number, zdz, 0, 1);
  dxf.WriteDxfAlignedTextNarrow(layer, right - layout.boxCentre, top - layout.totalBelowTop, 4, total,
                                zdz, 0, 1);
}

void DrawNameColumn(DxfWriter& dxf, const DxfValue& x, const DxfValue& top, const DxfValue& step,
                    const DxfValue& height, const DxfValue& closingShift, const DxfValue& dashShift, int count,
                    std::span<const QString> chars, const QString& layer) {
  const QString style = QStringLiteral("Hztxt");
  // Element 0 of chars is skipped, so a span of 5 gives at most 4 characters; an empty span gives
  // -1 and draws nothing. The cast comes before the subtraction to keep that -1 signed.
  const int last = std::min({count, kMaxFileNameChars, static_cast<int>(chars.size()) - 1});
  for (int i = 1; i <= last; ++i) {
    const QString& c = chars[static_cast<size_t>(i)];
    // The first character already sits one step below top: top 200 and step 6 give 194, then 188.
    const DxfValue y = top - step * i;
    if (c == u"(" || c == u"（") {
      dxf.WriteDxfText100(layer, x, y + 5, height, c, style, -90, 0);
    } else if (c == u")" || c == u"）") {
      const DxfValue cx = closingShift.number() == 0 ? x : x + closingShift;
      dxf.WriteDxfText100(layer, cx, y + 4, height, c, style, -90, 0);
    } else if (c == u"~" || c == u"-") {
      dxf.WriteDxfText100(layer, x + dashShift, y + 1, height, c, style, 90, 0);
    } else {
      dxf.WriteDxfText100(layer, x, y, height, c, style, 0, 0);
    }
  }
}

void DrawFileNameMargin(DxfWriter& dxf, const DrawingOptions& options, const DrawingRunState& run,
                        const SheetFrameLayout& layout, int ReportRows, std::span<const QString> StationList) {
  // ReportRows serves as the character count, and dashes move 4 to the right.
  DrawNameColumn(dxf, run.PageOriginX + options.PaperWidth - layout.nameFromRight,
                 run.PageOriginY + options.PaperHeight - layout.nameBelowTop, layout.nameStep, layout.nameHeight,
                 layout.closingBracketShift, 4, ReportRows, StationList);
}

}  // namespace velmora
