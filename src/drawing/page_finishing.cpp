/*
 * Draws the furniture that closes a cross-section page and supplies the page arithmetic and
 * refusal texts around it. FinishCrossSectionPage writes the notes, number circle, frames and name
 * column, then advances options.PageNumber, the state that links one page to the next. Its name
 * column takes a list in the form NameCharacterList builds, with element 0 unused. The bounds
 * functions decide which page numbers and totals are accepted; the message functions only build
 * text, and stopping the drawing is left to the caller.
 */
#include "drawing/page_finishing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawing/sheet_frame_parts.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {

QString FlowRelationText(FlowRelationKind flowRelation) {
  if (flowRelation == FlowRelationKind::WithFlow) return QStringLiteral("顺水而行。");
  if (flowRelation == FlowRelationKind::AgainstFlow) return QStringLiteral("逆水而行。");
  return QStringLiteral("n");
}

QString LeftRightBasisCaption(LeftRightBasisKind basis) {
  if (basis == LeftRightBasisKind::ByTravel) return QStringLiteral("以前进方向分左右");
  if (basis == LeftRightBasisKind::ByFlow) return QStringLiteral("以水流方向分左右");
  return QString();
}

std::vector<QString> SourceNameCharacters(const QString& sourceFileName, bool cutBak) {
  QString name = FileNameOf(sourceFileName);
  // ".bak" must stay last: without cutBak the last element of the list is dropped, so a further
  // extension belongs before it.
  static const QStringList kCut = {QStringLiteral(".txt"), QStringLiteral(".csv"), QStringLiteral(".ccl"),
                                   QStringLiteral(".cgh"), QStringLiteral(".hdm"), QStringLiteral(".bak")};
  const QString cut = CutExtension(name, cutBak ? kCut : kCut.mid(0, kCut.size() - 1));
  // A changed length is the sign that a listed extension was cut; ".hd" is tried only when none
  // was.
  if (cut.size() != name.size()) {
    name = cut;
  } else if (HasExtension(name, u".hd")) {
    name.chop(3);
  }
  return NameCharacterList(name);
}

std::vector<QString> NameCharacterList(const QString& name) {
  // The placeholder for element 0 is there even for an empty name, so size() - 1 is the number of
  // characters, here 0.
  std::vector<QString> chars(1);
  for (qsizetype i = 0; i < name.size() && i < kMaxFileNameChars; ++i) {
    // A character outside the BMP stays whole (its two halves are one character of the name).
    if (name[i].isHighSurrogate() && i + 1 < name.size()) {
      chars.push_back(name.mid(i, 2));
      // i counts UTF-16 units: this steps over the second half of the pair, which also uses up one
      // unit of the limit.
      ++i;
    } else {
      chars.emplace_back(name[i]);
    }
  }
  return chars;
}

void DrawPageNumberCircle(DxfWriter& dxf, const DxfValue& X, const DxfValue& Y, const DxfValue& W,
                          const DxfValue& H, int page, int total) {
  const QString zero = QStringLiteral("0");
  const QString zdz = QStringLiteral("ZDZ");
  dxf.WriteDxfCircle(zero, X + W - 35, Y + H - 25, 8);
  dxf.WriteDxfAlignedTextNarrow(zero, X + W - 35, Y + H - 22, 2.5, NumberText(page), zdz, 0, 1);
  // The ends are the centre's W - 35 less and plus the radius 8, so a change of centre or radius
  // must change this line too.
  dxf.WriteDxfLine(zero, X + W - 43, Y + H - 25, X + W - 27, Y + H - 25);
  dxf.WriteDxfAlignedTextNarrow(zero, X + W - 35, Y + H - 29.5, 2.5, NumberText(total), zdz, 0, 1);
}

void FinishCrossSectionPage(DxfWriter& dxf, DrawingOptions& options, const DrawingRunState& run,
                            const TitleBlockFields& titleBlock, const SheetLayout& layout,
                            const CrossSectionPageTexts& texts) {
  const DxfValue& X = run.PageOriginX;
  const DxfValue& Y = run.PageOriginY;
  const DxfValue W = options.PaperWidth;
  const DxfValue H = options.PaperHeight;
  const QString note = QStringLiteral("beizhu");
  const QString hz = QStringLiteral("Hztxt");

  // With a single label and two different scales no scale is written at all. The texts are
  // compared before trimming, so a difference in blanks alone counts as different.
  if (!texts.singleScaleLabel) {
    dxf.WriteDxfText80(note, X + W - 46, Y + H - 40, 2.5, QStringLiteral("比例尺"), hz, 0, 0);
    dxf.WriteDxfText80(note, X + W - 37, Y + H - 38, 2, QStringLiteral("竖 1：") + TrimBlanks(texts.verticalScaleText),
                       hz, 0, 0);
    dxf.WriteDxfText80(note, X + W - 37, Y + H - 42, 2,
                       QStringLiteral("横 1：") + TrimBlanks(texts.horizontalScaleText), hz, 0, 0);
  } else if (texts.verticalScaleText == texts.horizontalScaleText) {
    dxf.WriteDxfText80(note, X + W - 42, Y + H - 37, 2,
                       TrimBlanks(QStringLiteral("比例尺 1：") + TrimBlanks(texts.verticalScaleText)), hz, 0, 0);
  }
  dxf.WriteDxfText80(note, X + 30, Y + 11, 2, QStringLiteral("高程系统："), hz, 0, 0);
  dxf.WriteDxfText80(note, X + 39, Y + 11, 2, TrimBlanks(titleBlock.TbElevationSystem), hz, 0, 0);
  if (const QString basis = LeftRightBasisCaption(options.LeftRightBasis); !basis.isEmpty()) {
    dxf.WriteDxfText80(note, X + 70, Y + 11, 2, QStringLiteral("左右划分依据："), hz, 0, 0);
    dxf.WriteDxfText80(note, X + 83, Y + 11, 2, basis, hz, 0, 0);
  }
  // "n" is the marker FlowRelationText returns for no note; both places must use the same text.
  if (texts.flowRelationText != QLatin1String("n")) {
    dxf.WriteDxfText80(note, X + 110, Y + 11, 2, QStringLiteral("前进方向与水流关系："), hz, 0, 0);
    dxf.WriteDxfText80(note, X + 128, Y + 11, 2, texts.flowRelationText, hz, 0, 0);
  }

  // Drawn before the page number is advanced below, so the circle shows this page's own number.
  DrawPageNumberCircle(dxf, X, Y, W, H, options.PageNumber, options.TotalPages);

  const int e = layout.LeftMarginX;
  // The width takes e off again, so the right edge stays at X + W - 10 whatever the left margin;
  // top and bottom keep 10 mm each.
  dxf.WriteDxfRectangle(QStringLiteral("内廓线"), run.FrameArgA, run.FrameArgB, X + e, Y + 10, W - 10 - e, H - 20);
  if (options.OuterFrameFlag) {
    // Begins 20 mm left of the inner frame and ends at X + W, the paper's right edge, over its
    // full height.
    dxf.WriteDxfRectangle(QStringLiteral("外廓线"), run.FrameArgA, run.FrameArgB, X + e - 20, Y, W - e + 20, H);
  }

  // The count leaves out the unused element 0, so the list must hold at least that placeholder.
  DrawNameColumn(dxf, X + W - 16, Y + H - 15, 4.6, 3.6, -1, 2.5, static_cast<int>(texts.nameCharacters.size()) - 1,
                 texts.nameCharacters);
  AdvancePageNumber(options);
}

QString PageTotalTooSmallMessage(int typedTotal, int lastPage) {
  return QStringLiteral("输入的总图数 %1 小于绘出的末页页码 %2，页码会出现“%2/%1”。"
                        "请重新输入总图数或选用默认图数，图形文件没有写入。")
      .arg(typedTotal)
      .arg(lastPage);
}

QString TooManySectionPagesMessage(double pages, long long sections) {
  return QStringLiteral("%1 个断面需要绘出 %2 页，超过了 %3 页，不能绘图。请检查每页个数与桩号范围。")
      .arg(sections)
      .arg(static_cast<long long>(pages))
      .arg(static_cast<long long>(kMaxSectionPages));
}

std::optional<int16_t> CountedPageTotal(int firstPage, double pages) {
  // Summed in double, so a huge page count cannot overflow before the test. No pages count as one:
  // from page 3, both 0 and 1 give 3.
  const double last = static_cast<double>(firstPage) + std::max(pages, 1.0) - 1;
  // Written as a negated <= so that a NaN count is refused too.
  if (!(last <= kLastPageNumber)) return std::nullopt;
  return static_cast<int16_t>(std::max(last, 1.0));
}

QString PageNumbersPastBoundMessage(int firstPage, double pages) {
  return QStringLiteral("当前页数 %1 起共需 %2 页，末页页码 %3 超过了 %4，不能绘图。请减小当前页数或缩小桩号范围。")
      .arg(firstPage)
      .arg(static_cast<long long>(pages))
      .arg(static_cast<long long>(firstPage + pages - 1))
      .arg(kLastPageNumber);
}

QString PageGridFullMessage(long long needed, int rows, int columns, bool atLeast) {
  return QStringLiteral("cad 行数超限,重新选择行数、列数\r%1需要 %2 页，图形行数 %3 × 图形列数 %4 只能放 %5 页。")
      .arg(atLeast ? QStringLiteral("至少") : QString())
      .arg(needed)
      .arg(rows)
      .arg(columns)
      .arg(static_cast<long long>(rows) * columns);
}

// The product is taken in double, where large rows and columns cannot overflow an int; an exactly
// full grid still fits.
bool PagesFitGrid(double pages, int rows, int columns) {
  return pages <= static_cast<double>(rows) * static_cast<double>(columns);
}

QString PageBoxesRefusal(const DrawingOptions& options) {
  return PageBoxesRefusal(options.PageNumber, options.PageCountMode == PageTotal::Typed
                                                  ? std::optional<double>(options.TotalPages)
                                                  : std::nullopt);
}

BoxBounds PageNumberBounds() { return {QStringLiteral("当前页数"), 1, kLastPageNumber, true, {}}; }

BoxBounds TypedTotalBounds(long long first) {
  // The first page counts among the pages, hence the less one: with 10000 pages allowed, page 3
  // permits totals up to 10002, and page 30000 is held to 32767.
  const long long most = std::min<long long>(first + static_cast<long long>(kMaxSectionPages) - 1, kLastPageNumber);
  return {QStringLiteral("总图数"), static_cast<double>(first), static_cast<double>(most), true,
          QStringLiteral("（从当前页数 %1 起最多绘出 %2 页）").arg(first).arg(static_cast<long long>(kMaxSectionPages))};
}

QString PageBoxesRefusal(double firstPage, std::optional<double> typedTotal) {
  // The first page is tested before the total because the total's range starts from it, and the
  // cast below relies on a value already within bounds.
  if (!WithinBounds(firstPage, PageNumberBounds())) return BoundsRefusal(PageNumberBounds());
  if (!typedTotal) return {};
  const BoxBounds total = TypedTotalBounds(static_cast<long long>(firstPage));
  if (!WithinBounds(*typedTotal, total)) return BoundsRefusal(total);
  return {};
}

void AdvancePageNumber(DrawingOptions& options) {
  // Without the test the cast would wrap 32767 to a negative page number.
  if (options.PageNumber < INT16_MAX) options.PageNumber = static_cast<int16_t>(options.PageNumber + 1);
}

}  // namespace velmora
