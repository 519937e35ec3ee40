#pragma once
// The furniture of a finished cross-section page: the scale note, the elevation system, the
// left/right basis and the flow relation, the page-number circle, the inner and (optionally) outer
// frame, and the source file's name down the right margin.
#include <QString>

#include <optional>
#include <vector>

#include "drawing/drawing_records.h"
#include "drawing/dxf_writer.h"
#include "drawing/sheet_layout.h"
#include "shell/shell_records.h"

namespace velmora {

// What a cross-section run keeps for the furniture of every page.
struct CrossSectionPageTexts {
  QString verticalScaleText;    // the scale denominators as texts, taken before the run converts them
  QString horizontalScaleText;
  QString flowRelationText;     // "顺水而行。", "逆水而行。" or "n" (no note)
  // The scale note: "比例尺" over the two scales (the conventional drawing), or one label
  // "比例尺 1：N" written only when both scale texts are equal (the BEGIN drawing).
  bool singleScaleLabel = false;
  // The characters of the source file's base name, one per element from 1 (element 0 unused).
  std::vector<QString> nameCharacters;
};

// The flow-relation text of FlowRelationCode: travel with the flow or against it; any other choice
// (the dialog's "n") gives "n", which writes no note.
QString FlowRelationText(FlowRelationKind flowRelation);
// The basis note of LeftRightBasis as hdcad's buttons name it ("以前进方向分左右", "以水流方向分左右");
// empty, writing no note, for any other choice.
QString LeftRightBasisCaption(LeftRightBasisKind basis);

// The characters of the name written down the right margin: the part of the source path after its
// last folder separator, without a last ".txt", ".csv", ".ccl", ".cgh", ".hdm" or (unless `cutBak` is
// false, as in the BEGIN drawing) ".bak", and without a last ".hd" (letter case ignored); at most
// kMaxFileNameChars characters, element 0 unused.
std::vector<QString> SourceNameCharacters(const QString& sourceFileName, bool cutBak = true);
// The characters of a name, one per element from 1 (element 0 unused), at most kMaxFileNameChars; a
// character outside the BMP is one element.
std::vector<QString> NameCharacterList(const QString& name);

// The page-number circle of a page at (X, Y) of W x H mm, on layer "0": radius 8 at (W - 35, H - 25),
// a line through its centre, the page number above it and the total below it (Str texts, centred,
// height 2.5, style "ZDZ").
void DrawPageNumberCircle(DxfWriter& dxf, const DxfValue& X, const DxfValue& Y, const DxfValue& W,
                          const DxfValue& H, int page, int total);

// The refusal of a typed page total below the number of the last page drawn: its page boxes would
// read "3/2". Nothing is written.
QString PageTotalTooSmallMessage(int typedTotal, int lastPage);

// The most pages a cross-section drawing counts out before it writes, as the profiles bound their
// sheets: a file of tens of thousands of sections at one a page would otherwise be drawn for minutes
// and numbered past the 16-bit page numbers. Fuzz builds allow 50.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
inline constexpr double kMaxSectionPages = 50;
#else
inline constexpr double kMaxSectionPages = 10000;
#endif

// The refusal of a drawing whose `sections` take `pages` pages, beyond kMaxSectionPages.
QString TooManySectionPagesMessage(double pages, long long sections);

// The highest page number a drawing writes: its page fields are 16-bit.
inline constexpr int kLastPageNumber = 32767;

// The total a drawing that counts its pages writes under every page number: the last page's number,
// the first page's (当前页数) plus the pages less one, so that a drawing started at page 3 with 5
// pages reads "3/7" to "7/7". Nothing when that number would pass kLastPageNumber.
std::optional<int16_t> CountedPageTotal(int firstPage, double pages);
// The refusal of a drawing whose pages, numbered from `firstPage`, would pass kLastPageNumber.
QString PageNumbersPastBoundMessage(int firstPage, double pages);

// "cad 行数超限,重新选择行数、列数" with what it means: the pages the drawing needs (`atLeast`: what a
// drawing that does not count its pages has reached) and the room of the page grid, rows times
// columns.
QString PageGridFullMessage(long long needed, int rows, int columns, bool atLeast = false);
// Whether `pages` pages fit the grid of rows x columns.
bool PagesFitGrid(double pages, int rows, int columns);

// Why a drawing cannot start from its page boxes (empty when it can), naming the box and the range it
// takes: 当前页数 (PageNumber) from 1 to kLastPageNumber; a typed 总图数 (TotalPages, when
// PageCountMode is typed) from 当前页数 to kMaxSectionPages pages on, never past
// kLastPageNumber, so that a typed total cannot lift the bound a counted one keeps.
QString PageBoxesRefusal(const DrawingOptions& options);
// The domains of those boxes, as the refusal names them: 当前页数, and a typed 总图数 from `firstPage`.
BoxBounds PageNumberBounds();
BoxBounds TypedTotalBounds(long long firstPage);
// The same of the boxes' values: the first page's number, and the typed total when there is one.
QString PageBoxesRefusal(double firstPage, std::optional<double> typedTotal);

// Raises options.PageNumber by 1 (it stays at 32767): the next page's number.
void AdvancePageNumber(DrawingOptions& options);

// Finishes the current page (origin run.PageOriginX/Y, page options.PaperWidth x PaperHeight in mm)
// and raises options.PageNumber by 1 (it stays at 32767). Frames are drawn with the widths
// run.FrameArgA/B.
void FinishCrossSectionPage(DxfWriter& dxf, DrawingOptions& options, const DrawingRunState& run,
                            const TitleBlockFields& titleBlock, const SheetLayout& layout,
                            const CrossSectionPageTexts& texts);

}  // namespace velmora
