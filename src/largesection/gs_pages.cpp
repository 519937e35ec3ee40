/*
 * Draws the sheet furniture around the sections of a GS drawing and moves from sheet to sheet
 * through the page grid. Everything is placed from run.PageOriginX and run.PageOriginY, which are
 * set anew on each move, so a page must be finished before the next position is taken. The
 * finished_ flag ties the steps together: closing a full page sets it, pageForSection clears it
 * when a further section needs room, and FinishGsDrawing reads it to learn whether the last page
 * still lacks its frames and notes.
 */
#include "largesection/gs_pages.h"

#include <cmath>
#include <cstdint>

#include "drawing/countersign_block.h"
#include "drawing/page_finishing.h"
#include "drawing/sheet_frame_parts.h"
#include "drawing/title_block.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/station_value.h"
#include "largesection/largesection_state.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"

namespace velmora {
namespace {

const QString kHz = QStringLiteral("Hztxt");
const QString kZdz = QStringLiteral("ZDZ");
const QString kNote = QStringLiteral("beizhu");


}  // namespace

QString GsFlowRelationText(FlowRelationKind flowRelation) {
  if (flowRelation == FlowRelationKind::WithFlow) return QStringLiteral("顺水而行。");
  if (flowRelation == FlowRelationKind::AgainstFlow) return QStringLiteral("逆水而行。");
  if (flowRelation == FlowRelationKind::NotJudged) return QStringLiteral("n");
  return QString();
}

QString GsLeftRightBasisCaption(LeftRightBasisKind basis) {
  if (basis == LeftRightBasisKind::ByTravel) return QStringLiteral("以前进方向分左右。");
  if (basis == LeftRightBasisKind::ByFlow) return QStringLiteral("以水流方向分左右。");
  if (basis == LeftRightBasisKind::NotJudged) return QStringLiteral("n");
  return QString();
}

std::vector<QString> GsNameCharacters(const QString& sourceFileName) {
  using L = SectionLayout;
  static const QStringList kCut = LayoutFileEndings({L::General, L::County, L::Ccl, L::Cgh, L::Shd});
  return NameCharacterList(CutExtension(FileNameOf(sourceFileName), kCut));
}

// "HD-07" gives the prefix "HD-" and the counter 7; FinishGsPage joins them again for each page as
// "HD-07", "HD-08" and so on.
void SplitDrawingNumber(const QString& drawingNo, QString& prefix, int& counter) {
  const qsizetype n = drawingNo.size();
  if (n < 2) {
    prefix.clear();
    counter = 0;
    return;
  }
  prefix = drawingNo.left(n - 2);
  // The counter is the two digits the number ends in, read whole ("A-01" counts on from 1); two
  // other characters ("-A", "1A") count from 0 rather than from a digit found among them.
  counter = static_cast<int>(WholeFieldInRange(drawingNo.right(2), 0, 99).value_or(0));
}

// The writer, layout and texts are held by reference and must outlive this object. GsRun builds it
// before setUp fills the layout and texts, so nothing may be read from them here.
GsPages::GsPages(DxfWriter& dxf, LargeSectionState state, const SheetLayout& layout, GsPageTexts& texts)
    : dxf_(dxf), state_(state), layout_(layout), texts_(texts) {}

// Resets the grid position only; PageNumber and pagesFinished_ keep their values.
void GsPages::start() {
  column_ = 1;
  row_ = 1;
  finished_ = false;
  setOrigin();
}

// Columns and rows count from 1, and rows run downwards. On 420 x 297 paper, column 2 of row 2
// starts at (460, -337).
void GsPages::setOrigin() {
  const DrawingOptions& o = state_.drawing;
  state_.run.PageOriginX = static_cast<float>(column_ - 1) * (o.PaperWidth + 40);
  state_.run.PageOriginY = static_cast<float>(-(row_ - 1)) * (o.PaperHeight + 40);
}

void GsPages::moveToNextPosition() {
  column_ += 1;
  if (column_ > state_.drawing.PageColumns) {
    column_ = 1;
    row_ += 1;
  }
  setOrigin();
}

// A style without a drawer leaves the page without a block. Callers set run.SheetTitleText first,
// because run is handed to the drawer.
void GsPages::titleBlock() {
  const TitleBlockFields& tb = state_.titleBlock;
  const DrawingRunState& run = state_.run;
  if (const TitleBlockDrawer draw = TitleBlockForStyle(tb.TitleBlockStyle)) {
    draw(dxf_, tb, run, QString(), kZdz, kHz, run.PageOriginX, DxfValue(state_.drawing.PaperWidth) - 130, 10,
         run.PageOriginY, texts_.verticalScaleText, texts_.horizontalScaleText);
  }
}

// The order matters: the drawing number and sheet title are set before the title block is drawn,
// and PageNumber is raised only after the circle and title have used it.
void GsPages::FinishGsPage() {
  DrawingOptions& o = state_.drawing;
  DrawingRunState& run = state_.run;
  TitleBlockFields& tb = state_.titleBlock;
  const DxfValue& X = run.PageOriginX;
  const DxfValue& Y = run.PageOriginY;
  const DxfValue W = o.PaperWidth;
  const DxfValue H = o.PaperHeight;
  const int M = layout_.LeftMarginX;
  using Scope = TitleBlockScopeKind;
  const Scope scope = o.TitleBlockScope;

  if (scope == Scope::LastPage || scope == Scope::None) {
    DrawPageNumberCircle(dxf_, X, Y, W, H, o.PageNumber, o.TotalPages);
  }
  // The inner frame keeps 10 mm free on three sides and M on the left: with W = 420, H = 297 and M
  // = 25 it measures 385 x 277.
  dxf_.WriteDxfRectangle(QStringLiteral("内廓线"), run.FrameArgA, run.FrameArgB, X + M, Y + 10, W - 10 - M, H - 20);
  if (tb.CountersignBlockFlag) {
    DrawCountersignBlock(dxf_, QString(), kZdz, kHz, X + M, Y + 10, W - 10 - M, H - 20);
  }
  // Counter 7 is written "07" and 12 is written "12"; after 99 the number grows to three digits.
  if (texts_.drawingNoCounts) {
    const int c = texts_.drawingNoCounter;
    tb.TbDrawingNo = TrimBlanks(texts_.drawingNoPrefix) + (c >= 0 && c < 10 ? QStringLiteral("0") : QString()) +
                     QString::number(c);
    texts_.drawingNoCounter = c + 1;
  }
  dxf_.WriteDxfRectangle(QStringLiteral("外廓线"), run.FrameArgA, run.FrameArgB, X, Y, W, H);
  if (scope == Scope::EveryPage) {
    run.SheetTitleText = TrimBlanks(tb.TbDrawingTitle) + QStringLiteral("（") + QString::number(o.PageNumber) +
                         QStringLiteral("/") + QString::number(o.TotalPages) + QStringLiteral("）");
    titleBlock();
  }
  if (o.PageNumber < INT16_MAX) o.PageNumber = static_cast<int16_t>(o.PageNumber + 1);
  ++pagesFinished_;
  if (scope == Scope::None) {
    // Element 0 is unused, so the character count is one less than the size.
    const int n = static_cast<int>(texts_.nameCharacters.size()) - 1;
    DrawNameColumn(dxf_, X + W - 20, Y + H - 15, 6, 5, 0, -3, n, texts_.nameCharacters, QStringLiteral("0"));
  }
}

// The notes have fixed places along one line, so one left out leaves a gap and the others do not
// shift.
void GsPages::sheetNotes(bool withTotal) {
  const DrawingOptions& o = state_.drawing;
  const DrawingRunState& run = state_.run;
  const TitleBlockFields& tb = state_.titleBlock;
  const DxfValue& X = run.PageOriginX;
  const DxfValue y = run.PageOriginY + 11;
  dxf_.WriteDxfText80(kNote, X + 25, y, 2, QStringLiteral("高程系统："), kHz, 0, 0);
  if (tb.TitleBlockStyle >= 1 && tb.TitleBlockStyle <= 3) {
    dxf_.WriteDxfText80(kNote, X + 34, y, 2, TrimBlanks(tb.TbElevationSystem), kHz, 0, 0);
  }
  // Only "n" drops the note; an empty text still gets its label.
  if (texts_.flowRelationText != QLatin1String("n")) {
    dxf_.WriteDxfText80(kNote, X + 60, y, 2, QStringLiteral("前进方向与水流关系："), kHz, 0, 0);
    dxf_.WriteDxfText80(kNote, X + 78, y, 2, texts_.flowRelationText, kHz, 0, 0);
  }
  if (const QString basis = GsLeftRightBasisCaption(o.LeftRightBasis); basis != QLatin1String("n")) {
    dxf_.WriteDxfText80(kNote, X + 90, y, 2, QStringLiteral("左右划分依据："), kHz, 0, 0);
    dxf_.WriteDxfText80(kNote, X + 103, y, 2, basis, kHz, 0, 0);
  }
  if (withTotal) totalLengthNote();
}

void GsPages::totalLengthNote() {
  const DrawingRunState& run = state_.run;
  const DxfValue y = run.PageOriginY + 11;
  dxf_.WriteDxfText80(kNote, run.PageOriginX + 120, y, 2, QStringLiteral("横断总长度(Km)："), kHz, 0, 0);
  // Cut down to whole metres before the conversion: 12345.67 is shown as 12.345.
  dxf_.WriteDxfNumberText2(kNote, run.PageOriginX + 136, y, 2, std::floor(run.TotalSectionLength) / 1000, kZdz, 0, 0);
}

// The total length is left out because further sections may still add to it.
void GsPages::AdvanceGsPage() {
  FinishGsPage();
  sheetNotes(false);
  finished_ = true;
}

bool GsPages::pageForSection(Ui& ui, const QString& title, int firstPage) {
  if (!finished_) return true;
  moveToNextPosition();
  if (const DrawingOptions& o = state_.drawing; row_ > o.PageRows) {
    // PageNumber was already raised when the last page was finished, so the difference plus 1
    // includes the page now needed: first page 1 and six finished give 7.
    ui.message(PageGridFullMessage(static_cast<long long>(o.PageNumber) - firstPage + 1, o.PageRows, o.PageColumns, true),
               Buttons::Ok, Icon::Exclamation, title);
    return false;
  }
  finished_ = false;
  return true;
}

void GsPages::FinishGsDrawing(float lastSlotBottom) {
  const DrawingOptions& o = state_.drawing;
  const TitleBlockFields& tb = state_.titleBlock;
  // A page filled exactly carries its notes already; only the total is added to it, unless the title
  // block takes a page of its own.
  bool notesWritten = finished_;
  if (!finished_) FinishGsPage();
  finished_ = true;
  if (o.TitleBlockFlag) {
    const bool single = o.TitleBlockScope == TitleBlockScopeKind::LastPage;
    if (lastSlotBottom < kGsTitleBlockRoom) {
      moveToNextPosition();
      // The new page gets its own frames and takes the next page number and drawing number.
      FinishGsPage();
      notesWritten = false;
      if (single) state_.run.SheetTitleText = TrimBlanks(tb.TbDrawingTitle);
      // With the scope "all" the page's own title block is there already.
      if (o.TitleBlockScope != TitleBlockScopeKind::EveryPage) titleBlock();
    } else if (single) {
      state_.run.SheetTitleText = TrimBlanks(tb.TbDrawingTitle);
      titleBlock();
    }
  }
  // The origin has not moved since a full page was finished, so the total lands on the same line
  // as that page's notes.
  if (notesWritten) {
    totalLengthNote();
  } else {
    sheetNotes(true);
  }
}

}  // namespace velmora
