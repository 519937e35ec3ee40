#include "drawing/sheet_frame_parts.h"

#include <algorithm>

namespace velmora {

void DrawInnerFrame(DxfWriter& dxf, const DrawingOptions& options, const DrawingRunState& run,
                    const SheetFrameLayout& layout) {
  dxf.WriteDxfRectangle(QStringLiteral("内廓线"), run.FrameArgA, run.FrameArgB, run.PageOriginX - layout.innerLeft,
                        run.PageOriginY, options.PaperWidth, options.PaperHeight);
}

void DrawOuterFrame(DxfWriter& dxf, const DrawingOptions& options, const DrawingRunState& run,
                    const SheetFrameLayout& layout) {
  dxf.WriteDxfRectangle(QStringLiteral("外廓线"), run.FrameArgA, run.FrameArgB, run.PageOriginX - layout.outerLeft,
                        run.PageOriginY - 10, DxfValue(options.PaperWidth) + 30, DxfValue(options.PaperHeight) + 20);
}

void DrawPageBox(DxfWriter& dxf, DrawingOptions& options, const DrawingRunState& run, const SheetFrameLayout& layout) {
  const QString layer = QString::fromUtf16(layout.pageBoxLayer);
  const QString zdz = QStringLiteral("ZDZ");
  const DxfValue right = run.PageOriginX + options.PaperWidth;
  const DxfValue top = run.PageOriginY + options.PaperHeight;
  options.PageCountMode = NumberText(options.TotalPages);
  dxf.WriteDxfLine(layer, right - layout.boxLeft, top, right - layout.boxLeft, top - 20);
  dxf.WriteDxfLine(layer, right - layout.boxLeft, top - 20, right - layout.boxRight, top - 20);
  dxf.WriteDxfLine(layer, right - layout.boxLeft, top - 10, right - layout.boxRight, top - 10);
  dxf.WriteDxfAlignedTextNarrow(layer, right - layout.boxCentre, top - 8, 4, NumberText(options.PageNumber), zdz,
                                0, 1);
  dxf.WriteDxfAlignedTextNarrow(layer, right - layout.boxCentre, top - layout.totalBelowTop, 4, options.PageCountMode,
                                zdz, 0, 1);
  options.PageNumber += 1;
}

void DrawFileNameMargin(DxfWriter& dxf, const DrawingOptions& options, const DrawingRunState& run,
                        const SheetFrameLayout& layout, int ReportRows, std::span<const QString> StationList) {
  const QString layer = QStringLiteral("文件名");
  const QString style = QStringLiteral("Hztxt");
  const DxfValue x = run.PageOriginX + options.PaperWidth - layout.nameFromRight;
  const DxfValue top = run.PageOriginY + options.PaperHeight - layout.nameBelowTop;
  const int last = std::min({ReportRows, kMaxFileNameChars, static_cast<int>(StationList.size()) - 1});
  for (int i = 1; i <= last; ++i) {
    const QString& c = StationList[static_cast<size_t>(i)];
    const DxfValue y = top - layout.nameStep * i;
    if (c == u"(" || c == u"（") {
      dxf.WriteDxfText100(layer, x, y + 5, layout.nameHeight, c, style, -90, 0);
    } else if (c == u")" || c == u"）") {
      const DxfValue cx = layout.closingBracketShift == 0 ? x : x + layout.closingBracketShift;
      dxf.WriteDxfText100(layer, cx, y + 4, layout.nameHeight, c, style, -90, 0);
    } else if (c == u"~" || c == u"-") {
      dxf.WriteDxfText100(layer, x + 4, y + 1, layout.nameHeight, c, style, 90, 0);
    } else {
      dxf.WriteDxfText100(layer, x, y, layout.nameHeight, c, style, 0, 0);
    }
  }
}

}  // namespace velmora
